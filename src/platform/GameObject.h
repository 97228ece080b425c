// A named node of the scene: children in drawing order, shown flag, transform, components.
#pragma once

#include "platform/Component.h"
#include "platform/Vec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    GameObject* GetChild(int index) const;
    // A descendant by slash path ("Contain/CoinTxt"); hidden objects count.
    GameObject* Find(std::string_view path) const;
    // The slash path from the top of the tree (or from below `from`), this object's name last.
    std::string Path(const GameObject* from = nullptr) const;

    // Appends a child (drawn on top of its siblings) and answers it.
    GameObject* AddChild(std::unique_ptr<GameObject> child);
    GameObject* CreateChild(std::string name);

    // Sibling order is drawing order: later siblings draw on top.
    void SetAsFirstSibling();
    void SetAsLastSibling();
    int GetSiblingIndex() const;

    void SetActive(bool active);
    bool activeSelf() const { return m_active; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // True for objects that sit in a scene (not in a detached template).
    bool IsInScene() const { return SceneOf() != nullptr; }
    Scene* SceneOf() const;

    Vec3 localPosition;
    float angle = 0; // degrees, counterclockwise positive
    Vec3 localScale{1, 1, 1};
    Vec2 size;       // UI rectangle, before scale
    bool dontDestroyOnLoad = false;

    // Position of the object's centre on the canvas, and its total scale.
    Vec3 WorldPosition() const;
    Vec3 WorldScale() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const
    {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        for (const auto& child : m_children)
            child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // A deep copy, detached, with cloned components (not yet awoken).
    std::unique_ptr<GameObject> Clone() const;

    std::uint64_t Serial() const { return m_serial; }
    bool IsDestroyed() const { return m_destroyed; }

    // Called by the scene when this subtree enters or leaves the live scene.
    void NotifyEnteredScene();
    void MarkDestroyed();

private:
    friend class Scene;
    void SetActiveState(bool wasActive);
    void Enable();
    void Disable();
    // Brings the cached activeInHierarchy of this subtree in line after this
    // object's flag or its parent changed.
    void RefreshActiveInHierarchy();
    // Lists the subtree's components with the scene's registry.
    void EnterRegistry(ComponentRegistry& registry);
    // Only destruction takes an object out of the scene, so the registry need
    // not follow objects that leave it alive.
    std::unique_ptr<GameObject> DetachFromParent();

    std::string m_name;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_active = true;
    // m_active here and on every parent, kept up to date as flags and parents change.
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    std::uint64_t m_serial;
};

// Shows or hides an object the scene may not have.
void SetShown(GameObject* object, bool shown);

// A checked reference to an object that may be destroyed while it is held.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(GameObject* object) : m_ptr(object), m_serial(object ? object->Serial() : 0) {}
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    GameObject* m_ptr = nullptr;
    std::uint64_t m_serial = 0;
};

} // namespace Rillway
