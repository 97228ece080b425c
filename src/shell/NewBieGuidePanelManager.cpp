#include "shell/NewBieGuidePanelManager.h"

#include "platform/PointerRelay.h"
#include "platform/ViewLookup.h"
#include "shell/MyGameManager.h"

namespace Rillway {

void NewBieGuidePanelManager::FindView()
{
    GameObject* panel = gameObject();
    _myClickTrans = ViewLookup::Get<Image>(panel, "myClickImg");
    _myClickTargetImg = ViewLookup::Get<Image>(panel, "myClickImg/myClickTargetImg");
    _myFingerObj = ViewLookup::Object(panel, "myClickImg/Finger");
}

void NewBieGuidePanelManager::AddEventListener()
{
    if (!_myClickTrans)
        return;
    GameObject* target = _myClickTrans->gameObject();
    auto* relay = target->GetComponent<PointerRelay>();
    if (!relay)
        relay = target->AddComponent<PointerRelay>();
    relay->onClick = [this](GameObject*) { OnClickHighlight(); };
}

void NewBieGuidePanelManager::SetData(Image* pMyClickPos, std::function<void()> pCallBack, bool pSetSizeEqulParent)
{
    m_HighLightImage = pMyClickPos;
    m_myClickPos = pMyClickPos && pMyClickPos->gameObject() ? InOverlaySpace(*pMyClickPos->gameObject()) : Vec3{};
    m_callBack = std::move(pCallBack);
    m_SetSizeEqulParent = pSetSizeEqulParent;
}

Vec3 NewBieGuidePanelManager::InOverlaySpace(const GameObject& pTarget) const
{
    // The highlight sits where the target is drawn, whether the target is a
    // piece on the board, a HUD button or the second page's coin button.
    // "myClickImg" is a direct child of the overlay.
    const GameObject* space = gameObject();
    Vec3 world = pTarget.WorldPosition();
    Vec3 origin = space->WorldPosition();
    Vec3 scale = space->WorldScale();
    auto local = [](float w, float o, float s) { return s != 0 ? (w - o) / s : 0.f; };
    return {local(world.x, origin.x, scale.x), local(world.y, origin.y, scale.y), pTarget.localPosition.z};
}

void NewBieGuidePanelManager::Init()
{
    LifecycleGuard();
    if (_myClickTrans)
        _myClickTrans->gameObject()->localPosition = m_myClickPos;
    if (_myClickTargetImg && m_HighLightImage) {
        _myClickTargetImg->sprite = m_HighLightImage->sprite;
        _myClickTargetImg->nativeSize = m_HighLightImage->nativeSize;
        GameObject* copy = _myClickTargetImg->gameObject();
        const GameObject* target = m_HighLightImage->gameObject();
        if (m_SetSizeEqulParent) {
            copy->angle = target->angle;
            copy->localScale = target->localScale;
            copy->size = target->size;
        } else {
            // Nothing of an earlier step's copy may linger: upright, unscaled,
            // at the picture's own size (the target's when it records none).
            copy->angle = 0;
            copy->localScale = {1, 1, 1};
            copy->size = target->size;
            _myClickTargetImg->SetNativeSize();
        }
    }
    if (_myFingerObj)
        _myFingerObj->SetActive(true);
}

void NewBieGuidePanelManager::Dispose()
{
    if (_myFingerObj)
        _myFingerObj->SetActive(false);
}

void NewBieGuidePanelManager::OnClickHighlight()
{
    using T = PushStackType;
    if (auto* game = MyGameManager::Instance())
        game->BacktoForward(std::vector<T>{T::ChangeSSNoInit, T::ChangeSSNoInit, T::ChangeSSNoInit});
    // The callback may set up the next step, which replaces this one's data.
    auto callback = m_callBack;
    if (callback)
        callback();
}

} // namespace Rillway
