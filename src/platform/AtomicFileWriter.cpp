// Writing a file whole through a temporary beside it.
#include "platform/AtomicFileWriter.h"

#include <cctype>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Rillway {

namespace {

namespace fs = std::filesystem;

// A temporary is the target's name, this, and mkstemp's six letters or digits.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporaryLetters = 6;
// As many as the kernel follows before it gives up.
constexpr int kMaxLinks = 40;

// The path with its symbolic links followed to the file they name, which need
// not exist yet; false for a loop of links.
bool FollowLinks(std::string& pPath)
{
    for (int hops = 0;; ++hops) {
        struct stat link {};
        if (lstat(pPath.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return true;
        std::error_code error;
        const fs::path target = fs::read_symlink(pPath, error);
        if (error || hops == kMaxLinks)
            return false;
        pPath = target.is_absolute() ? target.string() : (fs::path(pPath).parent_path() / target).string();
    }
}

bool IsTemporaryOf(std::string_view pEntry, std::string_view pName)
{
    if (pEntry.size() != pName.size() + kTemporaryInfix.size() + kTemporaryLetters || !pEntry.starts_with(pName) ||
        pEntry.substr(pName.size(), kTemporaryInfix.size()) != kTemporaryInfix)
        return false;
    for (char c : pEntry.substr(pEntry.size() - kTemporaryLetters))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A write holds its temporary locked until the rename, so only the leftovers
// of a write that was killed can be locked here.
void RemoveStaleTemporaries(const std::string& pFolder, const std::string& pName)
{
    DIR* folder = opendir(pFolder.c_str());
    if (!folder)
        return;
    while (const dirent* entry = readdir(folder)) {
        if (!IsTemporaryOf(entry->d_name, pName))
            continue;
        const int fd = openat(dirfd(folder), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat file {};
        if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(folder), entry->d_name, 0);
        close(fd);
    }
    closedir(folder);
}

bool WriteWhole(int pFd, std::string_view pText, int& pError)
{
    const char* data = pText.data();
    std::size_t left = pText.size();
    while (left > 0) {
        const ssize_t written = write(pFd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            pError = written < 0 ? errno : EIO;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Appends smaller than this wait in the buffer.
constexpr size_t kBufferSize = 1 << 20;

} // namespace

const char* AtomicFileWriter::KindOf(unsigned pMode)
{
    if (S_ISDIR(pMode))
        return "a folder";
    if (S_ISFIFO(pMode))
        return "a FIFO";
    if (S_ISCHR(pMode) || S_ISBLK(pMode))
        return "a device";
    if (S_ISSOCK(pMode))
        return "a socket";
    return "a special file";
}

std::string AtomicFileWriter::ErrorText(int pError)
{
    std::string text = std::generic_category().message(pError);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Fail(std::string pWhy)
{
    m_lastError = std::move(pWhy);
    m_failed = true;
    return false;
}

void AtomicFileWriter::Discard()
{
    if (m_fd < 0)
        return;
    unlink(m_temporary.c_str());
    close(m_fd);
    m_fd = -1;
}

bool AtomicFileWriter::Open(const std::string& pPath)
{
    Discard();
    m_failed = false;
    m_buffer.clear();
    m_target = pPath;
    if (!FollowLinks(m_target))
        return Fail(ErrorText(ELOOP));
    struct stat old {};
    const bool exists = stat(m_target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return Fail(std::string("it is ") + KindOf(old.st_mode) + ", not a regular file");
    const fs::path targetPath(m_target);
    m_folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    RemoveStaleTemporaries(m_folder, targetPath.filename().string());

    m_temporary = m_target + std::string(kTemporaryInfix) + std::string(kTemporaryLetters, 'X');
    m_fd = mkstemp(m_temporary.data());
    if (m_fd < 0)
        return Fail(ErrorText(errno));
    // Held until after the rename, so that no other write takes it for a leftover.
    flock(m_fd, LOCK_EX | LOCK_NB);
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    mode_t mode = old.st_mode & 07777;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(m_fd, mode);
    return true;
}

bool AtomicFileWriter::Flush()
{
    int error = 0;
    if (!m_buffer.empty() && !WriteWhole(m_fd, m_buffer, error))
        return Fail(ErrorText(error));
    m_buffer.clear();
    return true;
}

bool AtomicFileWriter::Append(std::string_view pText)
{
    if (m_fd < 0 || m_failed)
        return false;
    if (m_buffer.size() + pText.size() < kBufferSize) {
        m_buffer += pText;
        return true;
    }
    if (!Flush())
        return false;
    int error = 0;
    if (pText.size() >= kBufferSize)
        return WriteWhole(m_fd, pText, error) || Fail(ErrorText(error));
    m_buffer = pText;
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (m_fd < 0 || m_failed || !Flush()) {
        Discard();
        return false;
    }
    int error = 0;
    bool ok = true;
    if (fsync(m_fd) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok)
        unlink(m_temporary.c_str());
    if (close(m_fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    m_fd = -1;
    if (!ok)
        return Fail(ErrorText(error));

    // The rename lives in the folder: until the folder is flushed, a crash may bring the old file back.
    const int folderFd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = folderFd < 0 ? errno : 0;
    if (folderFd >= 0) {
        if (fsync(folderFd) != 0)
            error = errno;
        close(folderFd);
    }
    // EINVAL: a file system that cannot flush a folder, where the rename is as safe as it gets.
    if (error != 0 && error != EINVAL)
        return Fail("the folder could not be flushed: " + ErrorText(error));
    return true;
}

} // namespace Rillway
