/*
 * Turns taps and key presses into calls on the scene's components. A tap is resolved in two steps:
 * HitTest finds the topmost object that catches it, then Deliver offers it to that object and its
 * parents until a handler takes it. Back, shortcut, Space and Enter keys pick an object and go
 * through TapObject, so a covered button refuses a key just as it refuses a tap. Tab and the
 * arrows work on the scene's KeyFocus instead. Nothing is kept between calls; each one walks the
 * scene afresh.
 */
#include "platform/InputRouter.h"

#include "platform/GameObject.h"
#include "platform/Button.h"
#include "platform/IArrowKeyHandler.h"
#include "platform/IPointerClickHandler.h"
#include "platform/Image.h"
#include "platform/KeyFocus.h"
#include "platform/KeyNames.h"
#include "platform/Scene.h"

#include <cmath>
#include <vector>

namespace Rillway {

namespace {

bool CatchesTaps(const GameObject& o)
{
    const Image* image = o.GetComponent<Image>();
    return image && image->enabled && image->raycastTarget;
}

bool Contains(const GameObject& o, Vec2 p)
{
    Vec3 c = o.WorldPosition();
    Vec3 s = o.WorldScale();
    // The absolute value keeps mirrored objects hittable: width 100 at scale -2 gives a half width
    // of 100. The test below needs positive halves, or an object without area would be hit at its
    // exact centre.
    float halfW = std::fabs(o.size.x * s.x) / 2;
    float halfH = std::fabs(o.size.y * s.y) / 2;
    return halfW > 0 && halfH > 0 && std::fabs(p.x - c.x) <= halfW && std::fabs(p.y - c.y) <= halfH;
}

// Drawing order is tree order: children are drawn over their parent and later
// siblings over earlier ones. The walk goes from what is drawn last back, so the
// first object that catches the tap is the topmost and the rest need not be seen.
GameObject* TopAt(GameObject* node, Vec2 p)
{
    // A hidden node ends the walk for its whole subtree, whatever its children's own flags say.
    if (!node->activeSelf())
        return nullptr;
    const auto& children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = TopAt(it->get(), p))
            return hit;
    // Tried only after the children, which are drawn over it. They are tested even when the point
    // lies outside this node, so a child that sticks out can still be hit.
    return CatchesTaps(*node) && Contains(*node, p) ? node : nullptr;
}

// The last shown back button in drawing order.
void FindBackButton(GameObject* node, GameObject*& found)
{
    if (!node->activeSelf())
        return;
    // Parents are visited before children and a later match overwrites an earlier one, so the
    // button drawn last wins.
    if (const Button* button = node->GetComponent<Button>(); button && button->backKey)
        found = node;
    for (const auto& child : node->children())
        FindBackButton(child.get(), found);
}

// The last shown button in drawing order that the key presses.
void FindShortcutButton(GameObject* node, Key key, GameObject*& found)
{
    if (!node->activeSelf())
        return;
    if (const Button* button = node->GetComponent<Button>(); button && button->shortcut == key)
        found = node;
    for (const auto& child : node->children())
        FindShortcutButton(child.get(), key, found);
}

// The shown arrow-key handlers, the one drawn last first.
void FindArrowKeyHandlers(GameObject* node, std::vector<IArrowKeyHandler*>& found)
{
    if (!node->activeSelf())
        return;
    // Inserting at the front reverses the visiting order, which lets PressKey take the first entry
    // as the topmost handler.
    if (auto* handler = node->GetComponent<IArrowKeyHandler>())
        found.insert(found.begin(), handler);
    for (const auto& child : node->children())
        FindArrowKeyHandlers(child.get(), found);
}

// A node counts as its own descendant here; TapObject and Reaches rely on that for a direct hit.
bool IsSelfOrDescendant(const GameObject* node, const GameObject* ancestor)
{
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

// Whether `a` is drawn before `b` (tree order over the whole scene).
bool DrawnBefore(const Scene& scene, const GameObject* a, const GameObject* b)
{
    // Used as a stack. Siblings are pushed in reverse so that the first is popped first: a parent
    // with children B and C is visited as parent, B, C.
    std::vector<const GameObject*> pending;
    for (auto it = scene.roots().rbegin(); it != scene.roots().rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        const GameObject* node = pending.back();
        pending.pop_back();
        if (node == a)
            return true;
        if (node == b)
            return false;
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it)
            pending.push_back(it->get());
    }
    return false;
}

} // namespace

GameObject* InputRouter::HitTest(const Scene& scene, Vec2 point)
{
    const auto& roots = scene.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (GameObject* hit = TopAt(it->get(), point))
            return hit;
    return nullptr;
}

bool InputRouter::Deliver(GameObject* hit)
{
    for (GameObject* node = hit; node; node = node->parent()) {
        // A handler may destroy the object it sits on. This reference shows whether the node still
        // exists before its components or parent are touched again.
        ObjectRef alive(node);
        // Goes by index and reads the size anew each round, because a handler may change the
        // component list while it runs.
        for (std::size_t i = 0; i < node->components().size(); ++i) {
            Component* c = node->components()[i].get();
            auto* handler = dynamic_cast<IPointerClickHandler*>(c);
            if (handler && !c->IsDestroyed() && handler->OnPointerClick())
                return true;
            // The object went away during the call, so the tap counts as taken even though the
            // handler answered false.
            if (!alive)
                return true;
        }
    }
    return false;
}

bool InputRouter::TapAt(const Scene& scene, Vec2 point)
{
    GameObject* hit = HitTest(scene, point);
    return hit && Deliver(hit);
}

// Aims at the target's centre and gives the reason when the tap has no effect. The checks run from
// the target's own state to what lies at its centre, and only then is the tap delivered, so a
// refusal before that point runs no handler.
InputRouter::TapOutcome InputRouter::TapObject(const Scene& scene, GameObject* target, const GameObject* pathsFrom)
{
    if (!target)
        return {false, "no such object"};
    if (!target->activeInHierarchy())
        return {false, target->Path(pathsFrom) + " is hidden"};
    Vec3 c = target->WorldPosition();
    GameObject* hit = HitTest(scene, {c.x, c.y});
    if (!hit)
        return {false, "nothing at " + target->Path(pathsFrom) + " takes taps"};
    // A target that catches nothing itself lets the tap through to what lies
    // behind it: its own parents take it on the way up, as a real tap would;
    // anything else behind is not what the tap was aimed at.
    if (!IsSelfOrDescendant(hit, target) && !IsSelfOrDescendant(target, hit)) {
        // Something unrelated was hit. If it is drawn before the target it lies behind, so the
        // target itself catches nothing; if drawn after, it covers the target.
        if (DrawnBefore(scene, hit, target))
            return {false, "nothing at " + target->Path(pathsFrom) + " takes taps"};
        return {false, target->Path(pathsFrom) + " is covered by " + hit->Path(pathsFrom)};
    }
    if (!Deliver(hit))
        return {false, "nothing at " + target->Path(pathsFrom) + " reacts to taps"};
    return {true, ""};
}

// Tells whether a tap at the centre would land on the target or something inside it, without
// delivering it. Stricter than TapObject: a hit on a parent behind the target does not count.
bool InputRouter::Reaches(const Scene& scene, const GameObject& target)
{
    if (!target.activeInHierarchy())
        return false;
    Vec3 c = target.WorldPosition();
    GameObject* hit = HitTest(scene, {c.x, c.y});
    return hit && IsSelfOrDescendant(hit, &target);
}

InputRouter::TapOutcome InputRouter::PressKey(const Scene& scene, Key key, const GameObject* pathsFrom)
{
    // May be null; the cases that need the focus check it themselves.
    KeyFocus* focus = scene.FindObjectOfType<KeyFocus>();
    switch (key) {
    case Key::Back: {
        GameObject* button = nullptr;
        for (const auto& root : scene.roots())
            FindBackButton(root.get(), button);
        if (!button)
            return {false, "no back button is shown"};
        return TapObject(scene, button, pathsFrom);
    }
    case Key::H:
    case Key::X:
    case Key::R: {
        GameObject* button = nullptr;
        for (const auto& root : scene.roots())
            FindShortcutButton(root.get(), key, button);
        if (!button)
            return {false, "no shown button answers " + KeyNames::Name(key)};
        return TapObject(scene, button, pathsFrom);
    }
    case Key::Tab:
    case Key::ShiftTab:
        if (!focus)
            return {false, "the keyboard has no focus here"};
        // Tab steps forward with 1, Shift+Tab backward with -1.
        if (!focus->MoveAmongControls(scene, key == Key::Tab ? 1 : -1))
            return {false, "no control can be reached"};
        return {true, ""};
    case Key::Space:
    case Key::Enter: {
        GameObject* focused = focus ? focus->Focused() : nullptr;
        if (!focused)
            return {false, "nothing has the keyboard's focus"};
        return TapObject(scene, focused, pathsFrom);
    }
    case Key::Left:
    case Key::Right:
    case Key::Up:
    case Key::Down: {
        if (!focus)
            return {false, "the keyboard has no focus here"};
        std::vector<IArrowKeyHandler*> handlers;
        for (const auto& root : scene.roots())
            FindArrowKeyHandlers(root.get(), handlers);
        if (handlers.empty())
            return {false, "nothing shown is steered by the arrow keys"};
        // Only the topmost handler is asked. Its refusal is the final answer and is not passed on
        // to handlers below it.
        if (auto refusal = handlers.front()->OnArrowKey(key, *focus))
            return {false, *refusal};
        return {true, ""};
    }
    }
    // Reached only by a key value that no case lists.
    return {false, "no such key"};
}

} // namespace Rillway
