/*
 * A detached thread blocks on the stream and fills a queue under the lock; Next takes from its
 * front, and Ended tells a finished input from a slow one.
 */
#include "app/driver/LineReader.h"

#include <thread>

namespace Rillway {

LineReader::LineReader(std::istream& in) : m_state(std::make_shared<State>())
{
    // Copies the shared pointer rather than `this`, so the state lives until both sides let go.
    std::thread([state = m_state, &in] {
        for (std::string line; std::getline(in, line);) {
            std::lock_guard<std::mutex> hold(state->lock);
            state->lines.push_back(std::move(line));
            state->arrived.notify_one();
        }
        std::lock_guard<std::mutex> hold(state->lock);
        state->ended = true;
        state->arrived.notify_one();
    }).detach();
}

std::optional<std::string> LineReader::Next(std::chrono::milliseconds patience)
{
    std::unique_lock<std::mutex> hold(m_state->lock);
    m_state->arrived.wait_for(hold, patience, [&] { return !m_state->lines.empty() || m_state->ended; });
    // Tests the queue, not `ended`: lines queued before the end still come out.
    if (m_state->lines.empty())
        return std::nullopt;
    std::string line = std::move(m_state->lines.front());
    m_state->lines.pop_front();
    return line;
}

bool LineReader::Ended() const
{
    std::lock_guard<std::mutex> hold(m_state->lock);
    return m_state->ended && m_state->lines.empty();
}

} // namespace Rillway
