// The loaded scene: its top-level objects, creation from templates, destruction.
#pragma once

#include "platform/GameObject.h"
#include "platform/LiveRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace Rillway {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game is playing; the newest scene unless another was made current.
    static Scene* Active();
    void MakeActive();

    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    GameObject* CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // The first top-level object of that name, or a slash path below it.
    GameObject* Find(const std::string& path) const;

    // A copy of the template placed as the last child of `parent` (or at the top level).
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Removes an object at once; its memory is freed at the end of the frame.
    void Destroy(GameObject* object);
    void FreeDestroyed();

    // The first live component of type T on a shown object, in creation order.
    template <class T>
    T* FindObjectOfType() const
    {
        for (const auto& [serial, component] : LiveRegistry<Component>::Objects()) {
            (void)serial;
            auto* t = dynamic_cast<T*>(component);
            if (!t || component->IsDestroyed())
                continue;
            GameObject* owner = component->gameObject();
            if (owner && owner->SceneOf() == this && owner->activeInHierarchy())
                return t;
        }
        return nullptr;
    }
    // Shown objects of that name anywhere in the scene, in tree order.
    std::vector<GameObject*> FindShownObjects(const std::string& name) const;

    // Every live component of the scene in creation order (a snapshot).
    std::vector<Component*> LiveComponents() const;

private:
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<std::unique_ptr<GameObject>> m_destroyed;
};

} // namespace Rillway
