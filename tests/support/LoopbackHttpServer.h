// A tiny HTTP server on 127.0.0.1 for the connectivity probe's tests: a thread
// that answers every request with a fixed status, or holds every connection
// without a word. It stops when it goes out of scope.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Rillway::Testing {

class LoopbackHttpServer {
public:
    enum class Mode { Answer, Silent };

    explicit LoopbackHttpServer(int status = 200, Mode mode = Mode::Answer);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/probe"; }
    // Request lines seen so far ("GET /probe HTTP/1.1").
    int Requests() const { return m_requests.load(); }
    // Waits (up to a few real seconds) until `count` requests have arrived.
    bool WaitForRequests(int count) const;

private:
    void Serve();
    void Answer(int client);

    int m_status;
    Mode m_mode;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_requests{0};
    std::vector<int> m_held;
    std::thread m_thread;
};

// A port on 127.0.0.1 that refuses every connection: bound, so no one else can
// take it while the test runs, but never listening.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;

    int Port() const { return m_port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/probe"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace Rillway::Testing
