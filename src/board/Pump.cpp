/*
 * Carries a piece through setup, taps and hint turns. Go runs the kind's Init, hands the resulting
 * type to the effect receivers and wires the click. A turning tap or a hint turn first changes
 * m_currRotateState in the subclass and then calls the base method, which refills m_dirType and
 * tests for a solved board. Passages and shown angle both derive from that state.
 */
#include "board/Pump.h"

#include "board/BoardHost.h"
#include "board/PumpPassages.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "board/TapRule.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PointerRelay.h"
#include "platform/Tween.h"

namespace Rillway {

void Pump::CheckPumpDirType()
{
    auto passages = PumpPassages(m_type, m_currRotateState);
    m_dirType.assign(passages.begin(), passages.end());
}

void Pump::TurnTo(float angle) { Tweens::RotateTo(gameObject(), angle, kTurnSeconds); }

void Pump::InitPipe(PumpType pType, int32_t pRotateCount)
{
    m_PumpRotateCount = pRotateCount;
    m_type = pType;
    // RotateBy is relative, so this reaches the state's angle only from angle 0: state 3 turns by
    // -270.
    Tweens::RotateBy(gameObject(), -90.f * static_cast<float>(m_currRotateState), kTurnSeconds);
    for (const auto& child : gameObject()->children())
        child->localPosition = {0, 0, 0};
    CheckPumpDirType();
}

void Pump::Go()
{
    // Init comes first because it sets m_type, which the receivers are given below.
    Init();
    m_AnimList.clear();
    for (const auto& child : gameObject()->children()) {
        if (auto* receiver = child->GetComponent<IPumpEffectReceiver>()) {
            receiver->Init(m_type);
            m_AnimList.push_back(receiver);
        }
        // The search stops at grandchildren; a receiver deeper down is not collected.
        for (const auto& grandchild : child->children())
            if (auto* receiver = grandchild->GetComponent<IPumpEffectReceiver>()) {
                receiver->Init(m_type);
                m_AnimList.push_back(receiver);
            }
    }
    m_Image.clear();
    gameObject()->GetComponentsInChildren(m_Image);
    auto* relay = gameObject()->GetComponent<PointerRelay>();
    if (!relay)
        relay = gameObject()->AddComponent<PointerRelay>();
    // The click handler goes through a Ref and does nothing once that yields null.
    Ref<Pump> self(this);
    relay->onClick = [self](GameObject* go) {
        if (Pump* pump = self.get())
            pump->OnClickPump(go);
    };
}

void Pump::OnClickPump(GameObject* /*go*/)
{
    BoardHost& host = BoardHost::Get();
    host.PlayPieceTap();
    // Turning overrides have already stored the new state, so the passages are refilled before
    // GuideWaterIfSolved checks for a win.
    CheckPumpDirType();
    auto* board = RillwayGamePanelManager::Instance();
    const bool counted = board && m_type != PumpType::StartPump;
    if (counted)
        ++board->m_totalClicks;
    host.RefreshScore();
    // Before the water guide's check, whose win forgets the level's progress.
    if (counted)
        host.LevelProgressed();
    GuideWaterIfSolved();
}

void Pump::Move2CurrRotateState()
{
    CheckPumpDirType();
    GuideWaterIfSolved();
}

void Pump::GuideWaterIfSolved()
{
    BoardHost& host = BoardHost::Get();
    auto* board = RillwayGamePanelManager::Instance();
    if (host.HasGuidedWater() || !board || board->IsLevelFile() || board->CheckIfPlayerWin(false) != 1)
        return;
    // The maximum goes up before the route is read, so a missing route still leaves it raised.
    host.UpdateMaxLevel(host.MaxFixedLevel() + 1);
    auto* store = RLProxy::Instance();
    const auto& route = store ? store->GetTargetPumpData() : nullptr;
    if (!route || route->empty())
        return;
    Pump* source = route->front();
    if (!source)
        return;
    Ref<Pump> target(source);
    host.PointTutorialAt(source->m_Image.empty() ? nullptr : source->m_Image.front(), [target] {
        if (Pump* pump = target.get())
            pump->OnClickPump(pump->gameObject());
    });
}

void TwoStatePump::OnClickPump(GameObject* go)
{
    m_currRotateState = TappedRotateState(m_type, m_currRotateState);
    TurnTo(-90.f * static_cast<float>(m_currRotateState));
    Pump::OnClickPump(go);
}

void TwoStatePump::Move2CurrRotateState()
{
    m_currRotateState = m_winRotateState;
    // State 0 turns to 0, any other winning state to -90.
    TurnTo(m_currRotateState != 0 ? -90.f : 0.f);
    Pump::Move2CurrRotateState();
}

} // namespace Rillway
