#include "support/SmallDisk.h"

#include <filesystem>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace Rillway::Testing {

namespace {

// Once per process: later mounts land in the private namespace, and children see them.
bool InOwnMountNamespace()
{
    static const bool done
        = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

std::string FillerPath(const std::string& folder) { return folder + "/filler"; }

} // namespace

SmallDisk::SmallDisk(const std::string& folder, std::size_t bytes) : m_folder(folder)
{
    std::filesystem::create_directories(folder);
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    m_mounted = InOwnMountNamespace() && mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        umount2(m_folder.c_str(), MNT_DETACH);
}

void SmallDisk::Fill()
{
    int fd = open(FillerPath(m_folder).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    // Whole pages first, then single bytes into whatever is left of the last one.
    static const char page[4096] = {};
    while (write(fd, page, sizeof page) > 0) {
    }
    while (write(fd, page, 1) > 0) {
    }
    close(fd);
}

void SmallDisk::Free() { unlink(FillerPath(m_folder).c_str()); }

} // namespace Rillway::Testing
