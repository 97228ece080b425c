/*
 * Remembers which object the keyboard acts on and draws four corners around it. The target is kept
 * as a function and asked anew on each use, so the ring follows whatever it returns now. Tab
 * movement gathers the reachable controls, sorts them in reading order and steps from the focused
 * one.
 */
#include "platform/KeyFocus.h"

#include "platform/Button.h"
#include "platform/IArrowKeyHandler.h"
#include "platform/IPointerClickHandler.h"
#include "platform/InputRouter.h"
#include "platform/Scene.h"
#include "platform/Toggle.h"

#include <algorithm>
#include <cmath>

namespace Rillway {

namespace {

// The ring stands a little off the object, so that it never hides the object's own edge.
constexpr float kRingMargin = 8;

// The first kind found decides: a button that is not interactable answers false even when a toggle
// or another click handler sits beside it.
bool TakesTaps(const GameObject& o)
{
    if (const Button* button = o.GetComponent<Button>())
        return button->interactable;
    if (const Toggle* toggle = o.GetComponent<Toggle>())
        return toggle->interactable;
    return o.GetComponent<IPointerClickHandler>() != nullptr;
}

void CollectControls(const Scene& scene, GameObject* node, std::vector<GameObject*>& out)
{
    // Returning here drops the whole subtree, so nothing under an inactive object or an arrow-key
    // handler is listed.
    if (!node->activeSelf() || node->GetComponent<IArrowKeyHandler>())
        return;
    if (TakesTaps(*node) && InputRouter::Reaches(scene, *node))
        out.push_back(node);
    for (const auto& child : node->children())
        CollectControls(scene, child.get(), out);
}

} // namespace

void KeyFocus::Awake()
{
    m_ring = gameObject()->Find("ring");
    if (!m_ring)
        return;
    const char* names[4] = {"topLeft", "topRight", "bottomRight", "bottomLeft"};
    for (std::size_t i = 0; i < m_corners.size(); ++i)
        m_corners[i] = m_ring->Find(names[i]);
}

void KeyFocus::FocusOn(Target target)
{
    m_target = std::move(target);
    PlaceRing();
}

void KeyFocus::FocusOn(GameObject* control)
{
    ObjectRef ref(control);
    FocusOn([ref] { return ref.get(); });
}

bool KeyFocus::RingShown() const { return m_ring && m_ring->activeSelf(); }

void KeyFocus::PlaceRing()
{
    if (!m_ring)
        return;
    GameObject* focused = Focused();
    Scene* scene = gameObject()->SceneOf();
    bool shown = focused && scene && InputRouter::Reaches(*scene, *focused);
    if (m_ring->activeSelf() != shown)
        m_ring->SetActive(shown);
    if (!shown)
        return;
    const GameObject& around = *focused;
    Vec3 centre = around.WorldPosition();
    Vec3 scale = around.WorldScale();
    float halfW = std::fabs(around.size.x * scale.x) / 2 + kRingMargin;
    float halfH = std::fabs(around.size.y * scale.y) / 2 + kRingMargin;
    // A world position goes into a local one, so the ring's parents must add no offset or scale of
    // their own.
    m_ring->localPosition = {centre.x, centre.y, 0};
    for (std::size_t i = 0; i < m_corners.size(); ++i) {
        GameObject* corner = m_corners[i];
        if (!corner)
            continue;
        // Small controls get small corners, so that the four never meet.
        float side = std::min(corner->size.x, 0.75f * std::min(halfW, halfH));
        float k = corner->size.x > 0 ? side / corner->size.x : 1;
        corner->localScale = {k, k, 1};
        float x = halfW - side / 2, y = halfH - side / 2;
        const Vec2 at[4] = {{-x, y}, {x, y}, {x, -y}, {-x, -y}};
        corner->localPosition = {at[i].x, at[i].y, 0};
        corner->angle = -90.0f * static_cast<float>(i);
    }
}

std::vector<GameObject*> KeyFocus::Controls(const Scene& scene)
{
    std::vector<GameObject*> controls;
    for (const auto& root : scene.roots())
        CollectControls(scene, root.get(), controls);
    // Reading order; whole units, so that a row drawn at one height reads left to right.
    auto key = [](const GameObject* o) {
        Vec3 p = o->WorldPosition();
        // y grows upwards, so it is negated to put the top row first; heights 100.2 and 99.8 both
        // round to 100, and x then decides.
        return std::pair{-std::lround(p.y), std::lround(p.x)};
    };
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const GameObject* a, const GameObject* b) { return key(a) < key(b); });
    return controls;
}

bool KeyFocus::MoveAmongControls(const Scene& scene, int step)
{
    std::vector<GameObject*> controls = Controls(scene);
    if (controls.empty())
        return false;
    auto n = static_cast<long>(controls.size());
    auto at = std::find(controls.begin(), controls.end(), Focused());
    // Adding n keeps the remainder from going negative: of 5 controls, step -1 from index 0 gives
    // (0 - 1 + 5) % 5 = 4. With the focus on none of them, a forward step enters at the first and
    // a backward one at the last.
    long next = at == controls.end() ? (step > 0 ? 0 : n - 1) : ((at - controls.begin()) + step % n + n) % n;
    FocusOn(controls[static_cast<std::size_t>(next)]);
    return true;
}

} // namespace Rillway
