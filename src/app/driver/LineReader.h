// Reads a stream line by line on a thread of its own, so that a window goes on drawing
// while a person types the next command.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Rillway {

class LineReader {
public:
    // `in` must outlive the program's reading of it (standard input does).
    explicit LineReader(std::istream& in);

    // The next line as soon as it is there, waiting at most `patience`; nothing when
    // none came in time or the input has ended.
    std::optional<std::string> Next(std::chrono::milliseconds patience);
    bool Ended() const;

private:
    // Shared with the reading thread, which may outlive this object while it waits
    // for a line that never comes.
    struct State {
        std::mutex lock;
        std::condition_variable arrived;
        std::deque<std::string> lines;
        bool ended = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace Rillway
