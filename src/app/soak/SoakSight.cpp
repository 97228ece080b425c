/*
 * Tells which objects a tap could work on: TakesTaps looks for a live click handler, InSight
 * leaves the question of reach to the input router, and AnyInSight joins the two over a subtree,
 * stopping at the first hit.
 */
#include "app/soak/SoakSight.h"

#include "platform/GameObject.h"
#include "platform/IPointerClickHandler.h"
#include "platform/InputRouter.h"

namespace Rillway {

bool SoakSight::TakesTaps(const GameObject& pObject)
{
    for (const auto& component : pObject.components())
        if (dynamic_cast<const IPointerClickHandler*>(component.get()) && !component->IsDestroyed())
            return true;
    return false;
}

bool SoakSight::InSight(const Scene& pScene, GameObject& pObject) { return InputRouter::Reaches(pScene, pObject); }

bool SoakSight::AnyInSight(const Scene& pScene, GameObject& pTop)
{
    // An inactive object makes everything below it inactive, so the subtree can be skipped.
    if (!pTop.activeInHierarchy())
        return false;
    if (TakesTaps(pTop) && InSight(pScene, pTop))
        return true;
    for (const auto& child : pTop.children())
        if (AnyInSight(pScene, *child))
            return true;
    return false;
}

} // namespace Rillway
