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
    m_myClickPos = pMyClickPos && pMyClickPos->gameObject() ? pMyClickPos->gameObject()->localPosition : Vec3{};
    m_callBack = std::move(pCallBack);
    m_SetSizeEqulParent = pSetSizeEqulParent;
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
        if (m_SetSizeEqulParent) {
            const GameObject* target = m_HighLightImage->gameObject();
            copy->angle = target->angle;
            copy->localScale = target->localScale;
            copy->size = target->size;
        } else {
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
