#include "platform/Resources.h"

#include "platform/DiskFileText.h"
#include "platform/InputText.h"
#include "platform/Json.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Rillway {

std::string Resources::DataDir()
{
    if (const char* dir = std::getenv("RILLWAY_DATA_DIR"); dir && *dir)
        return dir;
    // An installed game keeps its data in share/rillway beside its bin folder; the
    // place is found once, from where the running program lies.
    static const std::string found = [] {
        namespace fs = std::filesystem;
        std::error_code failed;
        fs::path program = fs::read_symlink("/proc/self/exe", failed);
        fs::path installed = program.parent_path().parent_path() / "share" / "rillway";
        if (!failed && fs::exists(installed / "scene" / "scene.json", failed))
            return installed.string();
        return std::string(RILLWAY_DATA_DIR);
    }();
    return found;
}

std::string Resources::PathOf(const std::string& name)
{
    std::string relative = name.rfind("Data/", 0) == 0 ? name.substr(5) : name;
    if (relative.find(".json") == std::string::npos)
        relative += ".json";
    return DataDir() + "/" + relative;
}

Json Resources::LoadJson(const std::string& name) { return LoadJsonFile(PathOf(name)); }

Json Resources::LoadJsonFile(const std::string& path)
{
    DiskFileText files;
    const std::optional<std::string> text = files.ReadAllText(path);
    if (!text)
        throw std::runtime_error(path + ": cannot be read: " + files.LastError());
    // Bounded in depth, as the scene loader walks what it reads by recursion;
    // a number beyond any double is malformed too.
    return InputText::ParseJson(*text, path);
}

} // namespace Rillway
