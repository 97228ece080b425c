// The receiver on every animated object: code sets its animation parameters,
// and its clips call it back by event name.
#pragma once

#include "board/EffectType.h"
#include "board/IPumpEffectReceiver.h"
#include "board/Pump.h"
#include "board/PumpType.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/IAnimationEventReceiver.h"

#include <optional>
#include <string>
#include <vector>

namespace Rillway {

class Image;

class AnimatorEventInvalid : public ComponentOf<AnimatorEventInvalid>,
                             public IAnimationEventReceiver,
                             public IPumpEffectReceiver {
public:
    // The effect kind is a scene setting ("effect": 0, 1, 2, 4 or 8).
    void Configure(const Json& settings) override;

    // Remembers the piece kind and binds to the animator on this object.
    void Init(PumpType pType) override;
    // Optionally shows the object at the sheet's effect scale first.
    void SetAnimBoolTrue(const std::string& pAnim, bool pIsSetObjActive) override;
    void SetPanelAnimTrue(const std::vector<std::string>& names);
    // The explode hint's break of one piece.
    void PlayExplodeAnim();
    // The lightning hint's charge on one route piece: when it ends, `pLighting`
    // light up and `pPump` turns to its winning rotation.
    void PlayCommonLightingAnim(const std::vector<AnimatorEventInvalid*>& pLighting, Pump* pPump);

    // Events of the clips, by the names the clips use.
    void OnAnimationEvent(const std::string& name) override;
    void SetFuncAfterAnimStop();
    void ResetAnim();
    void ClearRobotWinAnim();
    // The end of the sink's win clip: the level-complete screen or a dialog opens.
    void EndWinRobotAnim();
    void PlayCircleAnim();
    void ResetCircleAnim();
    void ResetExplodeAnim();
    void MidDeplayParent();
    void EndExplodeEffect();
    void ResetCommonLightingAnim();
    void CompleteCommonLightingAnim();
    void LightAfterLighting();
    void ResetLightingAnim();
    void ResetPanelAnim();
    void MoveNoAnimPanelBack2Place();
    void ResetMainShake();
    void PlayScorePanelStars();
    void PlayStarsSound();
    void SetFireWorkScore();
    void RetSetFireWorkScore();
    void ResetScoreUIPanel();

    Animator* m_Anim = nullptr;
    PumpType m_Type = PumpType::None;
    EffectType m_effType = EffectType::None;
    // The panel the last win sequence opened.
    ObjectRef m_robotendtrans;
    // Kept as checked references: a level load may destroy the piece while its
    // charge still plays.
    // Empty until the first lightning request.
    std::optional<std::vector<Ref<AnimatorEventInvalid>>> m_tempLighting;
    Ref<Pump> m_tempPump;
    Image* m_tempParent = nullptr;
    std::vector<std::string> m_currPanelAnimNames;

private:
    void SetBool(const std::string& name, bool value);
    // Effects are drawn larger on the 4-wide sheet's big cells.
    static float SheetScale(float pFourWide, float pSixWide);
    void ScaleTo(float s);
};

} // namespace Rillway
