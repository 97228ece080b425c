// The scene files of data/scene/. An input is a file name on its first line
// ("MainUIPanel.json") and that file's new content after it; the game then
// loads its scene with that file in place of the shipped one and plays the
// road through every screen on it. A scene the loader refuses stops the game
// before it starts, with status 2 and one line that names a scene file.
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "FuzzTempFolder.h"

#include "platform/Resources.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Rillway {
namespace {

namespace fs = std::filesystem;

// The shipped data folder, and a folder of links to its files that the game
// is pointed at, so that one scene file at a time can be replaced.
struct DataFolder {
    std::string m_shipped;
    std::string m_links;
};

const DataFolder& Folder()
{
    static const DataFolder folder = [] {
        const DataFolder made{Resources::DataDir(), FuzzTempFolder::Path() + "/data"};
        fs::create_directories(made.m_links + "/scene");
        for (const fs::directory_entry& entry : fs::directory_iterator(made.m_shipped))
            if (entry.path().filename() != "scene")
                fs::create_symlink(entry.path(), made.m_links + "/" + entry.path().filename().string());
        for (const fs::directory_entry& entry : fs::directory_iterator(made.m_shipped + "/scene"))
            fs::create_symlink(entry.path(), made.m_links + "/scene/" + entry.path().filename().string());
        setenv("RILLWAY_DATA_DIR", made.m_links.c_str(), 1);
        return made;
    }();
    return folder;
}

std::string Shipped(const DataFolder& pFolder, const std::string& pName)
{
    std::ifstream in(pFolder.m_shipped + "/scene/" + pName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos)
        return 0;
    const std::string name = text.substr(0, lineEnd);
    const DataFolder& folder = Folder();
    const std::string path = folder.m_links + "/scene/" + name;
    // Only the game's own scene files, each by its plain name; a name too
    // long for the file system names none of them.
    std::error_code noSuchFile;
    if (name.empty() || name.find('/') != std::string::npos || !fs::is_symlink(path, noSuchFile))
        return 0;
    fs::remove(path);
    FuzzTempFolder::Write("data/scene/" + name, std::string_view(text).substr(lineEnd + 1));
    const FuzzGameOutcome outcome = FuzzGame::Play(FuzzGame::kRoad, {});
    fs::remove(path);
    fs::create_symlink(folder.m_shipped + "/scene/" + name, path);
    FuzzCheck(outcome.m_status == 0 || (outcome.m_status == 2 && outcome.m_err.find(".json") != std::string::npos &&
                                         outcome.m_err.find('\n') == outcome.m_err.size() - 1),
              "a scene the game cannot start with is refused with one line naming the file", outcome.m_err);
    // The seeds hold the shipped files, so the tests keep the road in step with the scene.
    FuzzCheck(!(outcome.AnyTapRefused() && text.substr(lineEnd + 1) == Shipped(folder, name)),
              "the road takes every tap on the shipped scene", outcome.m_out);
    return 0;
}
