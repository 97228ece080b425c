#include "FuzzTempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Rillway {

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "rillway-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path = pattern;
    }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

} // namespace

const std::string& FuzzTempFolder::Path()
{
    static const Folder folder;
    return folder.path;
}

std::string FuzzTempFolder::Write(const std::string& pName, std::string_view pText)
{
    // A plain write, not the game's file service: the target writes a file for
    // every input, and the service's flush to disk would cost more than the game.
    const std::string path = Path() + "/" + pName;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(pText.data(), static_cast<std::streamsize>(pText.size()));
    if (!out.flush())
        throw std::runtime_error(path + ": cannot be written");
    return path;
}

} // namespace Rillway
