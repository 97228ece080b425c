/*
 * Walks the water along the route one entry per call. Move2NextAnimator asks the board manager for
 * the next piece and the moves into and out of it, has ChooseFlow pick a clip, then sets that clip
 * on the piece's effect receivers. ChooseFlow also writes an orientation request on the piece, so
 * it has to run before the receivers are told. m_CurrAnimIndex only counts up here; a new run
 * begins when it is back at 0.
 */
#include "board/AnimManager.h"

#include "board/BoardHost.h"
#include "board/IPumpEffectReceiver.h"
#include "board/PumpKinds.h"
#include "board/RillwayGamePanelManager.h"

namespace Rillway {

namespace {
// Indexed by the move into the piece (1 down, 2 left, 3 up, 4 right).
struct FlowChoice {
    int request;
    const char* name;
};

std::string Apply(const FlowChoice& choice, int32_t& rotateValue)
{
    // A request of 0 leaves rotateValue as the piece already has it.
    if (choice.request)
        rotateValue = choice.request;
    return choice.name;
}
} // namespace

void AnimManager::Move2NextAnimator()
{
    // -10 lies outside the moves 1 to 4, so both still holding it after the query means there is
    // nothing to play.
    m_foreWinState = m_nextWinState = -10;
    m_currPump = nullptr;
    m_CurrAnimator.clear();
    m_isShowObjActive = false;
    m_targetAnimName.clear();

    // The index advances before the early returns, so a call that finds no board or no piece still
    // uses up an entry.
    int index = m_CurrAnimIndex++;
    if (index == 0)
        m_reachedSink = false;
    auto* board = RillwayGamePanelManager::Instance();
    if (!board)
        return;
    m_currPump = board->GetNextAnimDir(index, m_foreWinState, m_nextWinState);
    if (m_currPump)
        m_CurrAnimator = m_currPump->m_AnimList;
    if ((m_foreWinState == -10 && m_nextWinState == -10) || !m_currPump)
        return;

    switch (m_currPump->m_type) {
    case PumpType::StartPump: m_targetAnimName = "51"; break;
    case PumpType::EndPump:
        m_targetAnimName = "win";
        m_isShowObjActive = true;
        BoardHost::Get().StopWaterAndPlaySink();
        m_isPlayingWaterFlow = false;
        m_reachedSink = true;
        break;
    default: m_targetAnimName = ChooseFlow(*m_currPump); break;
    }
    if (!m_targetAnimName.empty())
        for (IPumpEffectReceiver* receiver : m_CurrAnimator)
            receiver->SetAnimBoolTrue(m_targetAnimName, m_isShowObjActive);
    PlayWaterFlowAudio(m_currPump->m_type);
}

std::string AnimManager::ChooseFlow(Pump& pump)
{
    int in = m_foreWinState, out = m_nextWinState;
    bool state0 = pump.m_currRotateState == 0;
    if (auto* straight = dynamic_cast<SingleLinePump*>(&pump)) {
        // The clip runs right or down; water the other way plays it mirrored.
        if (in != 4 && in != 1)
            straight->isRotate = true;
        return "11";
    }
    // Moving right then down gives 4 - 1 = 3, and down then left gives 1 - 2 = -1; both turn
    // clockwise.
    if (auto* elbow = dynamic_cast<SingleCurvePump*>(&pump)) {
        // Mirrored when the water turns clockwise.
        if (in - out == 3 || in - out == -1)
            elbow->isRotate = true;
        return "31";
    }
    // The crossing and the double elbow pick by their state and the move into
    // them: the clip of the passage the water takes and how to turn it.
    static const FlowChoice crossing0[] = {{0, ""}, {1, "222"}, {2, "211"}, {3, "222"}, {0, "211"}};
    static const FlowChoice crossing1[] = {{0, ""}, {0, "211"}, {1, "222"}, {2, "211"}, {3, "222"}};
    static const FlowChoice doubleElbow0[] = {{0, ""}, {1, "411"}, {0, "411"}, {0, "422"}, {4, "422"}};
    static const FlowChoice doubleElbow1[] = {{0, ""}, {4, "422"}, {1, "411"}, {0, "411"}, {0, "422"}};
    // Keeps the table lookups in range, since the move can still be -10.
    if (in < 1 || in > 4)
        return "";
    if (auto* crossing = dynamic_cast<DoubleLinePump*>(&pump))
        return Apply((state0 ? crossing0 : crossing1)[in], crossing->rotateValue);
    if (auto* doubleElbow = dynamic_cast<DoubleCurvePump*>(&pump))
        return Apply((state0 ? doubleElbow0 : doubleElbow1)[in], doubleElbow->rotateValue);
    return "";
}

void AnimManager::PlayWaterFlowAudio(PumpType pType)
{
    // The flag lets the sound start once per run; the sink clears it, and its own kind returns
    // here without restarting the sound.
    if (pType == PumpType::StartPump || pType == PumpType::EndPump || m_isPlayingWaterFlow)
        return;
    m_isPlayingWaterFlow = true;
    BoardHost::Get().StartWaterSound();
}

} // namespace Rillway
