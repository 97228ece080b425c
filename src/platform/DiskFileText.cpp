#include "platform/DiskFileText.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace Rillway {

std::optional<std::string> DiskFileText::ReadAllText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return buffer.str();
}

bool DiskFileText::WriteAllText(const std::string& path, const std::string& text)
{
    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    const char* data = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0 && ok) {
        ssize_t written = write(fd, data, left);
        if (written <= 0)
            ok = false;
        else {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

} // namespace Rillway
