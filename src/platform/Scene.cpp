/*
 * Owns the top-level objects and keeps one process-wide pointer to the current scene. Objects
 * enter through AddRoot or under a parent; Destroy takes them out of the tree at once but parks
 * them in m_destroyed, so raw pointers to them stay valid until FreeDestroyed.
 */
#include "platform/Scene.h"

#include <algorithm>

namespace Rillway {

namespace {
Scene*& ActiveScene()
{
    static Scene* active = nullptr;
    return active;
}

void CollectShown(GameObject* node, const std::string& name, std::vector<GameObject*>& out)
{
    // A hidden node ends the walk here, so nothing below it is collected either.
    if (!node->activeSelf())
        return;
    if (node->name() == name)
        out.push_back(node);
    for (const auto& child : node->children())
        CollectShown(child.get(), name, out);
}
} // namespace

Scene::Scene() { ActiveScene() = this; }

Scene::~Scene()
{
    // Every root is marked before the first one is freed.
    for (auto& root : m_roots)
        root->MarkDestroyed();
    m_roots.clear();
    m_destroyed.clear();
    // Another scene may be current by now, and its pointer must survive this one's end.
    if (ActiveScene() == this)
        ActiveScene() = nullptr;
}

Scene* Scene::Active() { return ActiveScene(); }

void Scene::MakeActive() { ActiveScene() = this; }

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> root)
{
    GameObject* raw = root.get();
    raw->m_scene = this;
    m_roots.push_back(std::move(root));
    // Comes last, so code run by this notice already finds the object in the scene.
    raw->NotifyEnteredScene();
    return raw;
}

void Scene::ShowCaptionsIn(const std::string& language)
{
    if (!m_captions.SetLanguage(language))
        return;
    for (const auto& root : m_roots)
        m_captions.ApplyAll(*root);
}

GameObject* Scene::CreateRoot(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

GameObject* Scene::Find(const std::string& path) const
{
    // "A/B/C" looks for a root "A", then for "B/C" below it; a later root also named "A" is not
    // tried.
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& root : m_roots)
        if (root->name() == head)
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent)
{
    auto copy = original.Clone();
    if (parent)
        return parent->AddChild(std::move(copy));
    return AddRoot(std::move(copy));
}

void Scene::Destroy(GameObject* object)
{
    if (!object || object->IsDestroyed())
        return;
    // Disabled while still attached and not yet marked, so it leaves from its usual place in the
    // tree.
    if (object->IsInScene() && object->activeInHierarchy())
        object->Disable();
    object->MarkDestroyed();
    if (object->parent()) {
        m_destroyed.push_back(object->DetachFromParent());
        return;
    }
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [object](const auto& r) { return r.get() == object; });
    if (it != m_roots.end()) {
        // Out of the scene, so nothing added to it later is woken or found.
        object->m_scene = nullptr;
        m_destroyed.push_back(std::move(*it));
        // The move left a null pointer in this slot, and the loops over m_roots dereference every
        // entry.
        m_roots.erase(it);
    }
}

void Scene::FreeDestroyed() { m_destroyed.clear(); }

std::vector<GameObject*> Scene::FindShownObjects(const std::string& name) const
{
    std::vector<GameObject*> out;
    for (const auto& root : m_roots)
        CollectShown(root.get(), name, out);
    return out;
}

} // namespace Rillway
