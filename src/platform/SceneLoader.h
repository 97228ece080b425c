// Builds object trees from the scene files of data/scene/.
#pragma once

#include "platform/ComponentFactory.h"
#include "platform/GameObject.h"
#include "platform/JsonFwd.h"

#include <memory>
#include <string>
#include <vector>

namespace Rillway {

// An object in a scene file:
//   {"name": "...", "position": [x, y], "angle": a, "scale": [x, y], "size": [w, h],
//    "active": true, "components": [{"type": "Image", ...settings}], "children": [...]}
// A child may instead be {"include": "file.json"}, another file of the same folder.
class SceneLoader {
public:
    explicit SceneLoader(const ComponentFactory& factory) : m_factory(factory) {}

    // Throws std::runtime_error naming the file and the object path of a fault.
    std::unique_ptr<GameObject> LoadFile(const std::string& path) const;
    std::unique_ptr<GameObject> Build(const Json& node, const std::string& file, const std::string& folder,
                                      const std::string& parentPath) const;

private:
    // `including` holds the files whose includes led here, to catch a file that includes itself.
    std::unique_ptr<GameObject> BuildNode(const Json& node, const std::string& file, const std::string& folder,
                                          const std::string& parentPath, std::vector<std::string>& including) const;

    const ComponentFactory& m_factory;
};

} // namespace Rillway
