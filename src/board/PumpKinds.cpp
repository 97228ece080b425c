/*
 * Adds to Pump what differs by kind: how a curve turns, what the source does on a tap, and how
 * flow children are oriented. Each Update polls isRotate or rotateValue, adjusts a child when it
 * is set, and, except for one value in DoubleCurvePump, clears it so the change is made once. The
 * tap and hint overrides end in the base method.
 */
#include "board/PumpKinds.h"

#include "board/RillwayGamePanelManager.h"
#include "board/TapRule.h"
#include "platform/GameObject.h"

namespace Rillway {

namespace {
GameObject* Child(Pump& pump, int index) { return pump.gameObject()->GetChild(index); }
} // namespace

void SingleLinePump::Update(float /*dt*/)
{
    if (!isRotate)
        return;
    if (GameObject* flow = Child(*this, 0))
        flow->localScale = {-1, 1, 1};
    isRotate = false;
}

void SingleCurvePump::OnClickPump(GameObject* go)
{
    const int32_t tapped = TappedRotateState(m_type, m_currRotateState);
    // An unchanged state starts no turn, yet the base call still runs, so the tap is counted when
    // a board exists.
    if (tapped != m_currRotateState) {
        m_currRotateState = tapped;
        TurnTo(-90.f * static_cast<float>(m_currRotateState));
    }
    Pump::OnClickPump(go);
}

void SingleCurvePump::Move2CurrRotateState()
{
    m_currRotateState = m_winRotateState;
    // A winning state outside 0 to 3 is stored but starts no turn.
    if (m_currRotateState >= 0 && m_currRotateState <= 3)
        TurnTo(-90.f * static_cast<float>(m_currRotateState));
    Pump::Move2CurrRotateState();
}

void SingleCurvePump::Update(float /*dt*/)
{
    if (!isRotate)
        return;
    if (GameObject* flow = Child(*this, 0)) {
        flow->angle = 90;
        flow->localScale = {1, -1, 1};
    }
    isRotate = false;
}

void DoubleLinePump::Update(float /*dt*/)
{
    switch (rotateValue) {
    case 3:
        if (GameObject* flow = Child(*this, 0)) {
            flow->angle = -90;
            flow->localScale = {-1, 1, 1};
        }
        break;
    case 2:
        if (GameObject* flow = Child(*this, 1))
            flow->localScale = {-1, 1, 1};
        break;
    case 1:
        if (GameObject* flow = Child(*this, 0))
            flow->angle = -90;
        break;
    default: return;
    }
    rotateValue = 0;
}

void DoubleCurvePump::Update(float /*dt*/)
{
    if (rotateValue == 4) {
        // Kept, and applied again every frame.
        if (GameObject* flow = Child(*this, 1)) {
            flow->angle = 180;
            flow->localScale = {1, 1, 1};
        }
    } else if (rotateValue == 1) {
        if (GameObject* flow = Child(*this, 0)) {
            flow->angle = 90;
            flow->localScale = {1, -1, 1};
        }
        rotateValue = 0;
    }
}

void StartPointPump::Init()
{
    m_PumpRotateCount = 4;
    m_type = PumpType::StartPump;
    // Set at once, and with the opposite sign to the pipes: state 1 stands at 90, not -90.
    gameObject()->angle = 90.f * static_cast<float>(m_currRotateState);
    CheckPumpDirType();
}

void StartPointPump::OnClickPump(GameObject* go)
{
    // The win check runs before the shared steps, which leave m_totalClicks alone for this kind.
    if (auto* board = RillwayGamePanelManager::Instance())
        board->CheckIfPlayerWin(true);
    Pump::OnClickPump(go);
}

void EndPointPump::Init()
{
    m_PumpRotateCount = 4;
    m_type = PumpType::EndPump;
}

} // namespace Rillway
