/*
 * Turns scene JSON into a tree of GameObjects, depth first. BuildNode creates an object, sets its
 * fields, attaches its components and then calls itself for the children; an include is replaced
 * by the tree of the file it names. Faults travel up as exceptions, gaining the key, the file and
 * the object path on the way. The finished tree belongs to the caller and is not yet in a scene.
 */
#include "platform/SceneLoader.h"

#include "platform/Json.h"
#include "platform/InputText.h"
#include "platform/JsonFields.h"
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Rillway {

namespace {
// "data/scene/main.json" gives "data/scene"; a bare file name gives ".", so that adding "/" and a
// name still makes a relative path.
std::string FolderOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Reads one field, naming it when its value is malformed.
template <class Read>
auto ReadField(const Json& node, const std::string& key, Read read)
{
    // Both kinds become a runtime_error that begins with the key; the last handler in BuildNode
    // then adds the file and the object path.
    try {
        return read(node.at(key));
    } catch (const Json::exception& e) {
        throw std::runtime_error(key + ": " + InputText::WithoutLibraryTag(e.what()));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(key + ": " + e.what());
    }
}

// A list the object may leave out; anything else in its place is refused, not walked.
const Json& ListField(const Json& node, const std::string& key)
{
    // Static, because the function returns a reference that must outlive the call.
    static const Json none = Json::array();
    const auto it = node.find(key);
    if (it == node.end())
        return none;
    if (!it->is_array())
        throw std::runtime_error(key + ": expected a list, found " + InputText::Describe(*it));
    return *it;
}

float ReadFloat(const Json& value) { return value.get<float>(); }
bool ReadBool(const Json& value) { return value.get<bool>(); }
} // namespace

std::unique_ptr<GameObject> SceneLoader::LoadFile(const std::string& path) const
{
    return Build(Resources::LoadJsonFile(path), path, FolderOf(path), "");
}

std::unique_ptr<GameObject> SceneLoader::Build(const Json& node, const std::string& file, const std::string& folder,
                                               const std::string& parentPath) const
{
    // The starting file goes in first, so an include that leads back to it is caught as well.
    std::vector<std::string> including{std::filesystem::path(file).lexically_normal().string()};
    return BuildNode(node, file, folder, parentPath, including);
}

std::unique_ptr<GameObject> SceneLoader::BuildNode(const Json& node, const std::string& file,
                                                   const std::string& folder, const std::string& parentPath,
                                                   std::vector<std::string>& including) const
{
    std::string where = parentPath.empty() ? "(top)" : parentPath;
    if (node.is_object() && node.contains("include")) {
        if (!node["include"].is_string())
            throw std::runtime_error(file + ": the include under " + where + " must name a file");
        std::string included = folder + "/" + node["include"].get<std::string>();
        // Normalised so that two spellings compare equal: "data/scene/./a.json" becomes
        // "data/scene/a.json".
        std::string normal = std::filesystem::path(included).lexically_normal().string();
        if (std::find(including.begin(), including.end(), normal) != including.end())
            throw std::runtime_error(file + ": includes " + included + " under " + where +
                                     ", which is already being read");
        including.push_back(normal);
        // The parent path goes down unchanged, since the included object takes the place of this
        // node; other fields beside "include" are not read. Includes inside that file are resolved
        // from its own folder.
        auto object = BuildNode(Resources::LoadJsonFile(included), included, FolderOf(included), parentPath, including);
        // The list is the current chain of includes, not a history, so two siblings may include
        // the same file. An exception skips this line, but it also ends the whole build and the
        // list with it.
        including.pop_back();
        return object;
    }
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string())
        throw std::runtime_error(file + ": object under " + where + " has no name");
    std::string name = node["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    try {
        auto object = std::make_unique<GameObject>(name);
        if (node.contains("position"))
            object->localPosition = ReadField(node, "position", ReadVec3);
        if (node.contains("scale")) {
            object->localScale = ReadField(node, "scale", ReadVec3);
            // A scale of two numbers leaves the depth unscaled: [2, 3] becomes 2, 3, 1.
            if (node["scale"].size() == 2)
                object->localScale.z = 1;
        }
        if (node.contains("size"))
            object->size = ReadField(node, "size", ReadVec2);
        if (node.contains("angle"))
            object->angle = ReadField(node, "angle", ReadFloat);
        if (node.contains("active"))
            object->SetActive(ReadField(node, "active", ReadBool));
        for (const auto& cj : ListField(node, "components")) {
            if (!cj.is_object() || !cj.contains("type"))
                throw std::runtime_error("components: each must be an object with its \"type\", found " +
                                         InputText::Describe(cj));
            std::string type = ReadField(cj, "type", [](const Json& v) { return v.get<std::string>(); });
            auto component = m_factory.Make(type);
            if (!component)
                throw std::runtime_error("unknown component type \"" + InputText::Excerpt(type) + "\"");
            try {
                // Settings are read before the component is attached, so one with bad settings
                // never reaches the object.
                component->Configure(cj);
            } catch (const Json::exception& e) {
                throw std::runtime_error("component " + type + ": " + InputText::WithoutLibraryTag(e.what()));
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error("component " + type + ": " + e.what());
            }
            object->AttachComponent(std::move(component));
        }
        // Children are added in file order, with this object's path as their parent path.
        for (const auto& child : ListField(node, "children"))
            object->AddChild(BuildNode(child, file, folder, path, including));
        return object;
    } catch (const Json::exception& e) {
        throw std::runtime_error(file + ": object " + path + ": " + InputText::WithoutLibraryTag(e.what()));
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(file + ": object " + path + ": " + e.what());
    } catch (const std::runtime_error& e) {
        std::string what = e.what();
        // An error from a child passes through the handler of each ancestor, and only the
        // innermost may add the place. A fault in "A/B" starts with the file name when it reaches
        // "A", so it goes on as it is; one from an included file starts with another name and is
        // known by ".json:".
        if (what.rfind(file, 0) == 0 || what.find(".json:") != std::string::npos)
            throw;
        throw std::runtime_error(file + ": object " + path + ": " + what);
    }
}

} // namespace Rillway
