// The receiver on every animated object: code sets its animation parameters,
// and its clips call it back by event name.
#pragma once

#include "board/PumpType.h"
#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/IAnimationEventReceiver.h"
#include "shell/EffectType.h"

#include <string>
#include <vector>

namespace Rillway {

class AnimatorEventInvalid : public ComponentOf<AnimatorEventInvalid>, public IAnimationEventReceiver {
public:
    // The effect kind is a scene setting ("effect": 0, 1, 2, 4 or 8).
    void Configure(const Json& settings) override;

    // Remembers the piece kind and binds to the animator on this object.
    void Init(PumpType pType);
    // Optionally shows the object at the sheet's effect scale first.
    void SetAnimBoolTrue(const std::string& pAnim, bool pIsSetObjActive);
    void SetPanelAnimTrue(const std::vector<std::string>& names);
    void ResetPanelAnim();
    void ResetMainShake();
    void MoveNoAnimPanelBack2Place();

    void OnAnimationEvent(const std::string& name) override;

    Animator* m_Anim = nullptr;
    PumpType m_Type = PumpType::None;
    EffectType m_effType = EffectType::None;
    std::vector<std::string> m_currPanelAnimNames;

private:
    void SetBool(const std::string& name, bool value);
};

} // namespace Rillway
