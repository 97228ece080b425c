#include "platform/DiskFileText.h"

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

const char* KindOf(mode_t pMode)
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

bool WriteWhole(int pFd, const std::string& pText, int& pError)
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

// "no space left on device", to follow a colon in a message.
std::string SystemMessage(int pError)
{
    std::string text = std::generic_category().message(pError);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

} // namespace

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
        Fail(SystemMessage(errno));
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
            Fail(SystemMessage(errno));
            close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

bool DiskFileText::WriteAllText(const std::string& path, const std::string& text)
{
    std::string target = path;
    if (!FollowLinks(target))
        return Fail(SystemMessage(ELOOP));
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return Fail(std::string("it is ") + KindOf(old.st_mode) + ", not a regular file");
    const fs::path targetPath(target);
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    RemoveStaleTemporaries(folder, targetPath.filename().string());

    std::string temp = target + std::string(kTemporaryInfix) + std::string(kTemporaryLetters, 'X');
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return Fail(SystemMessage(errno));
    // Held until after the rename, so that no other write takes it for a leftover.
    flock(fd, LOCK_EX | LOCK_NB);
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    mode_t mode = old.st_mode & 07777;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);
    int error = 0;
    bool ok = WriteWhole(fd, text, error);
    if (ok && fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok)
        unlink(temp.c_str());
    if (close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (!ok)
        return Fail(SystemMessage(error));

    // The rename lives in the folder: until the folder is flushed, a crash may bring the old file back.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    error = folderFd < 0 ? errno : 0;
    if (folderFd >= 0) {
        if (fsync(folderFd) != 0)
            error = errno;
        close(folderFd);
    }
    // EINVAL: a file system that cannot flush a folder, where the rename is as safe as it gets.
    if (error != 0 && error != EINVAL)
        return Fail("the folder could not be flushed: " + SystemMessage(error));
    return true;
}

} // namespace Rillway
