// A small tmpfs mounted on a folder, to run out of disk space for real.
#pragma once

#include <cstddef>
#include <string>

namespace Rillway::Testing {

class SmallDisk {
public:
    // Mounts `bytes` of tmpfs on `folder` (created when missing), in a mount namespace of
    // the test process's own, so that the mount never outlives the process. Mounted() says
    // whether that was permitted.
    SmallDisk(const std::string& folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    // Takes every free byte, so that the next write needing space fails; Free gives them back.
    void Fill();
    void Free();

private:
    std::string m_folder;
    bool m_mounted = false;
};

} // namespace Rillway::Testing
