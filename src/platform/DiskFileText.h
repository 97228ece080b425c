// Whole-file text I/O on disk; a write never leaves a half-written file behind.
#pragma once

#include "platform/IFileText.h"

#include <cstddef>

namespace Rillway {

class DiskFileText : public IFileText {
public:
    // More than any file the game or its tools read (a daily catalogue built
    // from many runs is tens of megabytes), and little enough that a file that
    // never ends (/dev/zero, a pipe from `yes`) is refused before memory runs out.
    static constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

    explicit DiskFileText(std::size_t pMaxReadBytes = kMaxReadBytes) : m_maxReadBytes(pMaxReadBytes) {}

    // A folder at the path is no file, and one longer than the most it reads is
    // refused: either reads as nothing.
    std::optional<std::string> ReadAllText(const std::string& path) override;
    // Writes through an AtomicFileWriter, so a crash or a full disk keeps the
    // old content; its rules on links, targets that are no regular file and
    // leftover temporaries hold here. Answers false also when only the last
    // step, the folder's flush, failed: the new content is then in place, but
    // a crash could still bring the old one back.
    bool WriteAllText(const std::string& path, const std::string& text) override;

    // Why the last read or write that failed did, for a message:
    // "it is a folder", "no space left on device", "it is longer than 256 MiB".
    const std::string& LastError() const { return m_lastError; }

private:
    // Keeps pWhy for LastError; answers false.
    bool Fail(std::string pWhy);

    std::size_t m_maxReadBytes;
    std::string m_lastError;
};

} // namespace Rillway
