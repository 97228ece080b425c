/*
 * Reads and writes whole text files, keeping the reason for a failure in m_lastError. Reading
 * gathers blocks into one string and hands it out only once the end is reached; writing goes
 * through a fresh AtomicFileWriter per call. A success does not clear an earlier reason, so
 * LastError speaks for the latest call only when that call failed.
 */
#include "platform/DiskFileText.h"

#include "platform/AtomicFileWriter.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Rillway {

bool DiskFileText::Fail(std::string pWhy)
{
    m_lastError = std::move(pWhy);
    return false;
}

std::optional<std::string> DiskFileText::ReadAllText(const std::string& path)
{
    // Plain reads, so that a failure part way is seen as one and never taken
    // for an empty or shortened file.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(AtomicFileWriter::ErrorText(errno));
        return std::nullopt;
    }
    struct stat file {};
    if (fstat(fd, &file) == 0 && S_ISDIR(file.st_mode)) {
        close(fd);
        Fail("it is a folder");
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // The reason is taken before close, which may change errno.
            Fail(AtomicFileWriter::ErrorText(errno));
            close(fd);
            return std::nullopt;
        }
        // Checked before appending, so text never outgrows the limit; a file of exactly that
        // length still passes.
        if (text.size() + static_cast<std::size_t>(got) > m_maxReadBytes) {
            close(fd);
            const bool mebibytes = m_maxReadBytes % (std::size_t{1} << 20) == 0;
            Fail("it is longer than " + std::to_string(mebibytes ? m_maxReadBytes >> 20 : m_maxReadBytes) +
                 (mebibytes ? " MiB" : " bytes"));
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

bool DiskFileText::WriteAllText(const std::string& path, const std::string& text)
{
    AtomicFileWriter writer;
    if (writer.Open(path) && writer.Append(text) && writer.Commit())
        return true;
    return Fail(writer.LastError());
}

} // namespace Rillway
