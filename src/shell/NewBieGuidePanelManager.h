// The tutorial overlay: a copy of the control to press under a pointing finger;
// a tap on it closes the overlay and performs the control's action.
#pragma once

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PanelManager.h"

#include <functional>

namespace Rillway {

class NewBieGuidePanelManager : public PanelManager<NewBieGuidePanelManager> {
public:
    static constexpr const char* kClassName = "NewBieGuidePanelManager";

    void Init() override;
    void FindView() override;
    void AddEventListener() override;
    void Dispose() override;

    // Records what to point at and what the tap performs; shows nothing yet.
    void SetData(Image* pMyClickPos, std::function<void()> pCallBack, bool pSetSizeEqulParent);
    // The tap on the highlight.
    void OnClickHighlight();

    // Each flag is true when that step is no longer needed; the profile sets them.
    bool _hasGuidePump = false;
    bool _hasGuideWater = false;
    bool _hasGuide4TipsTrans = false;
    bool _hasGuideExplode = false;

    Image* _myClickTrans = nullptr;
    Image* _myClickTargetImg = nullptr;
    GameObject* _myFingerObj = nullptr;
    Image* m_HighLightImage = nullptr;
    Vec3 m_myClickPos;
    bool m_SetSizeEqulParent = false;
    std::function<void()> m_callBack;

private:
    // A target's place as the highlight's parent sees it.
    Vec3 InOverlaySpace(const GameObject& pTarget) const;
};

} // namespace Rillway
