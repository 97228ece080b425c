/*
 * Keeps the object tree and runs the components' hooks as objects are shown, hidden, added or
 * destroyed. Parents own their children, and each object caches whether it and all its parents are
 * active; that cache is brought up to date before any hook runs. Entering a scene lists components
 * with its registry and then wakes the active ones, Awake once and OnEnable at each showing.
 * Destruction only marks objects at first, and ObjectRef answers null from then on.
 */
#include "platform/GameObject.h"

#include "platform/LiveRegistry.h"
#include "platform/Scene.h"

#include <algorithm>

namespace Rillway {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_serial(LiveRegistry<GameObject>::Enter(this)) {}

GameObject::~GameObject()
{
    // Children go before components, the reverse of what the member order would give, and both
    // while this object is still registered.
    m_children.clear();
    m_components.clear();
    LiveRegistry<GameObject>::Leave(m_serial);
}

GameObject* GameObject::GetChild(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::Find(std::string_view path) const
{
    // Takes one name off the front per round: "Contain/CoinTxt" looks for Contain, then for
    // CoinTxt below it. Among children of the same name only the first is followed, and an empty
    // path answers this object.
    const GameObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (const auto& child : node->m_children)
            if (child->m_name == part) {
                next = child.get();
                break;
            }
        if (!next)
            return nullptr;
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path(const GameObject* from) const
{
    if (!m_parent || m_parent == from)
        return m_name;
    return m_parent->Path(from) + "/" + m_name;
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child)
{
    GameObject* raw = child.get();
    // The link to the parent must stand before the refresh, which reads the parent's cached flag,
    // and before the hooks, which may look up the tree.
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    raw->RefreshActiveInHierarchy();
    if (IsInScene())
        raw->NotifyEnteredScene();
    return raw;
}

GameObject* GameObject::CreateChild(std::string name) { return AddChild(std::make_unique<GameObject>(std::move(name))); }

std::unique_ptr<GameObject> GameObject::DetachFromParent()
{
    if (!m_parent)
        return nullptr;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership moves out before the erase, which would otherwise destroy this object. The caller
    // then holds the subtree, and dropping the result frees it.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    m_parent = nullptr;
    RefreshActiveInHierarchy();
    return self;
}

void GameObject::SetAsFirstSibling()
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Only this object jumps; the others keep their order. Moving C in A, B, C gives C, A, B.
    std::rotate(siblings.begin(), it, it + 1);
}

void GameObject::SetAsLastSibling()
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::rotate(it, it + 1, siblings.end());
}

int GameObject::GetSiblingIndex() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

Scene* GameObject::SceneOf() const
{
    const GameObject* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return node->m_scene;
}

void GameObject::SetActive(bool active)
{
    if (m_active == active)
        return;
    // Read before the flag changes, as hooks run only on a real change: under a hidden parent both
    // states are false and none is called.
    bool wasActive = activeInHierarchy();
    m_active = active;
    RefreshActiveInHierarchy();
    if (IsInScene() && !m_destroyed)
        SetActiveState(wasActive);
}

void GameObject::RefreshActiveInHierarchy()
{
    bool active = m_active && (!m_parent || m_parent->m_activeInHierarchy);
    // Children depend on this value and their own flags alone, so when it stays the same nothing
    // below needs a visit.
    if (active == m_activeInHierarchy)
        return;
    m_activeInHierarchy = active;
    for (auto& child : m_children)
        child->RefreshActiveInHierarchy();
}

void GameObject::SetActiveState(bool wasActive)
{
    bool isActive = activeInHierarchy();
    if (isActive && !wasActive)
        Enable();
    else if (!isActive && wasActive)
        Disable();
}

void GameObject::Enable()
{
    // Iterate by index: a hook may add components or children (those are woken as
    // they arrive), or hide or destroy this object, which leaves the rest asleep.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (m_destroyed || !activeInHierarchy())
            return;
        Component* c = m_components[i].get();
        if (c->IsDestroyed() || c->m_enabled)
            continue;
        if (!c->awoken) {
            // Set before the call, so that Awake runs once even if it hides and shows the object
            // again.
            c->awoken = true;
            if (c->m_registry)
                c->m_registry->Woken(c);
            c->Awake();
            if (m_destroyed || !activeInHierarchy())
                return;
        }
        // Asked again because Awake may have led to a nested Enable that already did this.
        if (!c->m_enabled) {
            c->m_enabled = true;
            c->OnEnable();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (m_destroyed || !activeInHierarchy())
            return;
        // A child hidden by its own flag stays asleep with all below it, until its own SetActive
        // wakes it.
        if (m_children[i]->m_active)
            m_children[i]->Enable();
    }
}

void GameObject::Disable()
{
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (!c->IsDestroyed() && c->m_enabled) {
            c->m_enabled = false;
            c->OnDisable();
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_active)
            m_children[i]->Disable();
}

void GameObject::NotifyEnteredScene()
{
    if (Scene* scene = SceneOf()) {
        // Before any hook of the newcomers runs, so that each sees its caption.
        scene->captions().ApplyAll(*this);
        // The whole subtree is listed before Enable, which reports woken components to the
        // registry.
        EnterRegistry(scene->Components());
    }
    if (activeInHierarchy())
        Enable();
}

void GameObject::EnterRegistry(ComponentRegistry& registry)
{
    for (auto& c : m_components)
        registry.Enter(c.get());
    for (auto& child : m_children)
        child->EnterRegistry(registry);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->m_owner = this;
    m_components.push_back(std::move(component));
    Scene* scene = SceneOf();
    if (scene)
        scene->Components().Enter(raw);
    // On a hidden object or a detached template the component stays asleep; Enable wakes it later.
    if (scene && activeInHierarchy() && !m_destroyed) {
        raw->awoken = true;
        scene->Components().Woken(raw);
        raw->Awake();
        if (!raw->m_enabled && !m_destroyed && activeInHierarchy()) {
            raw->m_enabled = true;
            raw->OnEnable();
        }
    }
    return raw;
}

Vec3 GameObject::WorldScale() const
{
    Vec3 s = localScale;
    for (const GameObject* p = m_parent; p; p = p->m_parent) {
        s.x *= p->localScale.x;
        s.y *= p->localScale.y;
        s.z *= p->localScale.z;
    }
    return s;
}

// Parents' scales count but their angles do not. A child at (3, 4) under a top object at (10, 0)
// with scale 2 sits at (16, 8).
Vec3 GameObject::WorldPosition() const
{
    if (!m_parent)
        return localPosition;
    Vec3 base = m_parent->WorldPosition();
    Vec3 s = m_parent->WorldScale();
    return {base.x + s.x * localPosition.x, base.y + s.y * localPosition.y, base.z + s.z * localPosition.z};
}

std::unique_ptr<GameObject> GameObject::Clone() const
{
    auto copy = std::make_unique<GameObject>(m_name);
    copy->localPosition = localPosition;
    copy->angle = angle;
    copy->localScale = localScale;
    copy->size = size;
    copy->m_active = m_active;
    // The copy has no parent yet, so its own flag decides. Each cloned child is refreshed once
    // linked, which carries a hidden parent down its subtree.
    copy->m_activeInHierarchy = m_active;
    for (const auto& c : m_components) {
        auto cloned = c->Clone();
        cloned->m_owner = copy.get();
        copy->m_components.push_back(std::move(cloned));
    }
    for (const auto& child : m_children) {
        auto clonedChild = child->Clone();
        clonedChild->m_parent = copy.get();
        clonedChild->RefreshActiveInHierarchy();
        copy->m_children.push_back(std::move(clonedChild));
    }
    return copy;
}

void GameObject::MarkDestroyed()
{
    m_destroyed = true;
    for (auto& c : m_components) {
        // OnDestroy runs while the component is not yet marked and still listed, though its object
        // already counts as destroyed. The memory stays until the owner lets go of it.
        c->OnDestroy();
        c->m_destroyed = true;
        if (c->m_registry)
            c->m_registry->Leave(c.get());
    }
    for (auto& child : m_children)
        child->MarkDestroyed();
    LiveRegistry<GameObject>::Leave(m_serial);
}

void SetShown(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

GameObject* ObjectRef::get() const
{
    // The registry is asked before m_ptr is followed, since the object may be gone. The serial
    // tells it from a newer object at the same address.
    return m_ptr && LiveRegistry<GameObject>::IsAlive(m_ptr, m_serial) && !m_ptr->IsDestroyed() ? m_ptr : nullptr;
}

} // namespace Rillway
