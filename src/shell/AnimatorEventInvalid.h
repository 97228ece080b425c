// The receiver on every animated object: code sets its animation parameters,
// and its clips call it back by event name.
#pragma once

#include "board/PumpType.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/IAnimationEventReceiver.h"
#include "board/EffectType.h"
#include "board/IPumpEffectReceiver.h"

#include <string>
#include <vector>

namespace Rillway {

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
    EffectType EffectKind() const override { return m_effType; }
    void SetPanelAnimTrue(const std::vector<std::string>& names);
    void ResetPanelAnim();
    void ResetMainShake();
    void MoveNoAnimPanelBack2Place();
    // Events of the pieces' flow clips.
    void SetFuncAfterAnimStop();
    void ResetAnim();
    void ClearRobotWinAnim();

    void OnAnimationEvent(const std::string& name) override;

    Animator* m_Anim = nullptr;
    PumpType m_Type = PumpType::None;
    EffectType m_effType = EffectType::None;
    std::vector<std::string> m_currPanelAnimNames;

private:
    void SetBool(const std::string& name, bool value);
};

} // namespace Rillway
