#include "platform/SceneLoader.h"

#include "platform/JsonFields.h"
#include "platform/Resources.h"

#include <stdexcept>

namespace Rillway {

namespace {
std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}
} // namespace

std::unique_ptr<GameObject> SceneLoader::LoadFile(const std::string& path) const
{
    return Build(Resources::LoadJsonFile(path), path, FolderOf(path), "");
}

std::unique_ptr<GameObject> SceneLoader::Build(const Json& node, const std::string& file, const std::string& folder,
                                               const std::string& parentPath) const
{
    if (node.is_object() && node.contains("include")) {
        std::string included = folder + "/" + node["include"].get<std::string>();
        return Build(Resources::LoadJsonFile(included), included, FolderOf(included), parentPath);
    }
    std::string where = parentPath.empty() ? "(top)" : parentPath;
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string())
        throw std::runtime_error(file + ": object under " + where + " has no name");
    std::string name = node["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    try {
        auto object = std::make_unique<GameObject>(name);
        if (node.contains("position"))
            object->localPosition = ReadVec3(node["position"]);
        if (node.contains("scale"))
            object->localScale = ReadVec3(node["scale"]);
        if (node.contains("scale") && node["scale"].size() == 2)
            object->localScale.z = 1;
        if (node.contains("size"))
            object->size = ReadVec2(node["size"]);
        object->angle = node.value("angle", 0.f);
        object->SetActive(node.value("active", true));
        for (const auto& cj : node.value("components", Json::array())) {
            std::string type = cj.at("type").get<std::string>();
            auto component = m_factory.Make(type);
            if (!component)
                throw std::runtime_error("unknown component type \"" + type + "\"");
            component->Configure(cj);
            object->AttachComponent(std::move(component));
        }
        for (const auto& child : node.value("children", Json::array()))
            object->AddChild(Build(child, file, folder, path));
        return object;
    } catch (const Json::exception& e) {
        throw std::runtime_error(file + ": object " + path + ": " + e.what());
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(file + ": object " + path + ": " + e.what());
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        if (what.rfind(file, 0) == 0 || what.find(".json:") != std::string::npos)
            throw;
        throw std::runtime_error(file + ": object " + path + ": " + what);
    }
}

} // namespace Rillway
