#include "shell/AnimatorEventInvalid.h"

#include "board/AnimManager.h"
#include "board/RLProxy.h"
#include "platform/GameObject.h"
#include "shell/MyGameManager.h"

#include <functional>
#include <map>

namespace Rillway {

void AnimatorEventInvalid::Configure(const Json& s)
{
    m_effType = static_cast<EffectType>(s.value("effect", static_cast<int>(m_effType)));
}

void AnimatorEventInvalid::Init(PumpType pType)
{
    m_Type = pType;
    m_Anim = gameObject()->GetComponent<Animator>();
}

void AnimatorEventInvalid::SetBool(const std::string& name, bool value)
{
    if (m_Anim)
        m_Anim->SetBool(name, value);
}

void AnimatorEventInvalid::SetAnimBoolTrue(const std::string& pAnim, bool pIsSetObjActive)
{
    if (pIsSetObjActive) {
        // Effects are drawn larger on the 4-wide sheet's big cells.
        auto* store = RLProxy::Instance();
        const float s = store && store->m_isSheet4X6 ? 0.75f : 0.5f;
        gameObject()->localScale = {s, s, 1};
        gameObject()->SetActive(true);
    }
    SetBool(pAnim, true);
}

void AnimatorEventInvalid::SetPanelAnimTrue(const std::vector<std::string>& names)
{
    m_currPanelAnimNames = names;
    for (const auto& name : names)
        SetBool(name, true);
}

void AnimatorEventInvalid::ResetPanelAnim()
{
    for (const auto& name : m_currPanelAnimNames)
        SetBool(name, false);
}

void AnimatorEventInvalid::ResetMainShake() { SetBool("CameraShake", false); }

void AnimatorEventInvalid::MoveNoAnimPanelBack2Place()
{
    if (auto* game = MyGameManager::Instance())
        game->SetNoAnimPanelBack2Place();
}

void AnimatorEventInvalid::SetFuncAfterAnimStop()
{
    if (auto* anim = AnimManager::Instance())
        anim->Move2NextAnimator();
}

void AnimatorEventInvalid::ResetAnim()
{
    switch (m_Type) {
    case PumpType::SingleLine: SetBool("11", false); break;
    case PumpType::SingleCurve: SetBool("31", false); break;
    case PumpType::DoubleLine:
        SetBool("211", false);
        SetBool("222", false);
        break;
    case PumpType::DoubleCurve:
        SetBool("411", false);
        SetBool("422", false);
        break;
    case PumpType::StartPump: SetBool("51", false); break;
    default: break;
    }
}

void AnimatorEventInvalid::ClearRobotWinAnim() { SetBool("win", false); }

void AnimatorEventInvalid::OnAnimationEvent(const std::string& name)
{
    using Handler = void (AnimatorEventInvalid::*)();
    static const std::map<std::string, Handler> handlers = {
        {"ResetPanelAnim", &AnimatorEventInvalid::ResetPanelAnim},
        {"ResetMainShake", &AnimatorEventInvalid::ResetMainShake},
        {"MoveNoAnimPanelBack2Place", &AnimatorEventInvalid::MoveNoAnimPanelBack2Place},
        {"SetFuncAfterAnimStop", &AnimatorEventInvalid::SetFuncAfterAnimStop},
        {"ResetAnim", &AnimatorEventInvalid::ResetAnim},
        {"ClearRobotWinAnim", &AnimatorEventInvalid::ClearRobotWinAnim},
    };
    auto it = handlers.find(name);
    if (it != handlers.end())
        (this->*(it->second))();
}

} // namespace Rillway
