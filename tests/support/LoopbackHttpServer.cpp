/*
 * Serves HTTP on loopback from one background thread that takes connections one after another. The
 * constructor binds and listens before starting the thread, so the port is known and clients can
 * queue at once. The test and the thread share the atomic stop flag and request count; the list of
 * held sockets belongs to the thread until it has been joined.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace Rillway::Testing {

namespace {

// A TCP socket bound to 127.0.0.1 on a port the system picks; answers the port.
int BindLoopback(int& port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind 127.0.0.1");
    }
    socklen_t length = sizeof address;
    // Reads back the port chosen for the 0 above; it arrives in network byte order.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// True also when the peer has hung up or failed; the read that follows then reports it. A timeout
// gives false.
bool Readable(int fd, int milliseconds)
{
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, milliseconds) > 0;
}

const char* Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(int status, Mode mode) : m_status(status), m_mode(mode)
{
    m_listen = BindLoopback(m_port);
    if (listen(m_listen, 8) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        close(m_listen);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Flag, join, then close: the thread may use these sockets until it has ended.
    m_stop = true;
    m_thread.join();
    for (int fd : m_held)
        close(fd);
    close(m_listen);
}

bool LoopbackHttpServer::WaitForRequests(int count) const
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_requests.load() < count && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return m_requests.load() >= count;
}

void LoopbackHttpServer::Serve()
{
    while (!m_stop) {
        // The short wait lets the loop notice the stop flag within about 20 ms when no client
        // comes.
        if (!Readable(m_listen, 20))
            continue;
        int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            Answer(client);
    }
}

void LoopbackHttpServer::Answer(int client)
{
    // Read the request head (up to its blank line).
    std::string head;
    char buffer[1024];
    // The blank line may be split over two reads, so the whole head so far is searched. A client
    // that closes early or fails ends the loop.
    while (head.find("\r\n\r\n") == std::string::npos && !m_stop) {
        if (!Readable(client, 20))
            continue;
        ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    // Counted before the reply goes out, so a client that has its answer is already in the count.
    // Other methods are answered but not counted.
    if (head.rfind("GET ", 0) == 0)
        ++m_requests;
    if (m_mode == Mode::Silent) {
        // Kept open until the destructor, because closing it would end the client's wait.
        m_held.push_back(client);
        return;
    }
    std::string body = "ok\n";
    std::string reply = "HTTP/1.1 " + std::to_string(m_status) + " " + Reason(m_status) +
                        "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
    ssize_t sent = write(client, reply.data(), reply.size());
    (void)sent;
    close(client);
}

ClosedLoopbackPort::ClosedLoopbackPort() { m_socket = BindLoopback(m_port); }

ClosedLoopbackPort::~ClosedLoopbackPort() { close(m_socket); }

} // namespace Rillway::Testing
