// The real game playing test levels drawn as pictures, with a host that notes what the board asks of the game.
#pragma once

#include "board/TestPictures.h"
#include "board/AnimManager.h"
#include "board/BoardHost.h"
#include "board/LevelCatalogue.h"
#include "board/Pump.h"
#include "board/PumpKinds.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/Animator.h"
#include "platform/InputRouter.h"
#include "platform/PrintValues.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/ShellBoardHost.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Rillway::Testing {

// Cells as (row, column) pairs, which print well in failure messages.
using Cells = std::vector<std::pair<int, int>>;

// A level record drawn as a board picture (BoardPicture.h); "." is a blank cell.
inline LevelDataInfo LevelFromPicture(std::string_view pPicture, bool pIsSheet4X6 = false)
{
    return LevelFromBoard(::Rillway::Test::BoardFromPicture(pPicture), "drawn", pIsSheet4X6);
}

inline LevelData FixedLevels(std::initializer_list<std::string_view> pPictures)
{
    LevelData data;
    for (std::string_view picture : pPictures)
        data.levelDataInfo.push_back(LevelFromPicture(picture));
    return data;
}

// A pipe's pending orientation request for its flow clip: isRotate (0 or 1) for the
// straight and the elbow, rotateValue for the crossing and the double elbow.
inline int FlowRequestOf(Pump& pPiece)
{
    if (auto* straight = dynamic_cast<SingleLinePump*>(&pPiece))
        return straight->isRotate;
    if (auto* elbow = dynamic_cast<SingleCurvePump*>(&pPiece))
        return elbow->isRotate;
    if (auto* crossing = dynamic_cast<DoubleLinePump*>(&pPiece))
        return crossing->rotateValue;
    if (auto* doubleElbow = dynamic_cast<DoubleCurvePump*>(&pPiece))
        return doubleElbow->rotateValue;
    return -1;
}

// The game's own host, noting each request in order before it is carried out.
class RecordingBoardHost : public ShellBoardHost {
public:
    void PlayPieceTap() override
    {
        Note("tap sound");
        ShellBoardHost::PlayPieceTap();
    }
    void StartWaterSound() override
    {
        Note("water sound");
        ShellBoardHost::StartWaterSound();
    }
    void StopWaterAndPlaySink() override
    {
        Note("sink sound");
        ShellBoardHost::StopWaterAndPlaySink();
    }
    void RefreshScore() override
    {
        Note("refresh score");
        ShellBoardHost::RefreshScore();
    }
    void PointTutorialAt(Image* pTarget, std::function<void()> pTap) override
    {
        Note("tutorial");
        ShellBoardHost::PointTutorialAt(pTarget, std::move(pTap));
    }
    void UpdateMaxLevel(int pLevel) override
    {
        Note("max level " + std::to_string(pLevel));
        ShellBoardHost::UpdateMaxLevel(pLevel);
    }
    void StartTimer(const std::string& pName) override
    {
        Note("start " + pName);
        ShellBoardHost::StartTimer(pName);
    }
    float StopTimer() override
    {
        Note("stop timer");
        return ShellBoardHost::StopTimer();
    }

    int Count(std::string_view pWhat) const { return static_cast<int>(std::count(events.begin(), events.end(), pWhat)); }
    void Forget() { events.clear(); }

    std::vector<std::string> events;

private:
    void Note(std::string pWhat) { events.push_back(std::move(pWhat)); }
};

enum class Profile {
    // The very first start: the tutorial has everything still to show.
    Fresh,
    // Started before, with no level won unless the test stores one: no tutorial step is pending.
    Seasoned,
};

class BoardGame : public GameFixture {
protected:
    // The catalogues go in before the game starts, since the board reads them on its first load.
    void StartGame(LevelData pFixed, LevelDailyData pDaily = {}, Profile pProfile = Profile::Seasoned)
    {
        RillwayGamePanelManager::UseCatalogues(std::move(pFixed), std::move(pDaily));
        if (pProfile == Profile::Seasoned && !services.memoryPrefs.HasKey("HowManyFixedLevel"))
            services.memoryPrefs.SetInt("HowManyFixedLevel", 0);
        LoadGame();
        BoardHost::Install(&host);
    }
    void TearDown() override { BoardHost::Install(nullptr); }

    // As a tap on the level's cell in the chapter grid: the board is pushed, then loaded.
    void PlayLevel(int pLevel) { FixedLevelPanelManager::Instance()->OnClickGridCell(pLevel); }
    void PlayDaily(int pChallenge, int pDay)
    {
        auto* daily = DailyChallengePanelManager::Instance();
        daily->m_isNowAutoMode = true;
        daily->PlayDailyLevel(pChallenge, pDay);
    }
    // The route search runs one second after a load.
    void WaitForSearch() { Wait(1.05); }
    void Wait(double pSeconds) { loop->Advance(pSeconds); }
    void Frame() { loop->Step(FrameLoop::kFrame); }

    RillwayGamePanelManager& Board() { return *RillwayGamePanelManager::Instance(); }
    RLProxy& Store() { return *RLProxy::Instance(); }
    AnimManager& Flow() { return *AnimManager::Instance(); }
    Pump* At(int pRow, int pColumn) { return Store().CheckIfPumpDataExist(pRow, pColumn); }

    // A player's tap on the piece at a cell; answers why it did not arrive, or "".
    std::string Tap(int pRow, int pColumn)
    {
        Pump* piece = At(pRow, pColumn);
        if (!piece)
            return "no piece at that cell";
        return InputRouter::TapObject(*scene, piece->gameObject(), root).refusal;
    }

    static Cells CellsOf(const RLProxy::Route& pRoute)
    {
        Cells cells;
        for (const Pump* piece : pRoute)
            cells.emplace_back(piece ? piece->row : -1, piece ? piece->column : -1);
        return cells;
    }
    Cells TargetRoute() { return CellsOf(*Store().GetTargetPumpData()); }

    // The current board as a picture, for comparing boards and for failure messages.
    std::string PictureOfBoard()
    {
        SearchBoard board(Store().RowCount(), Store().ColumnCount());
        for (int row = 0; row < board.Rows(); ++row)
            for (int column = 0; column < board.Columns(); ++column)
                if (Pump* piece = At(row, column))
                    board.Set({row, column}, SearchCell{piece->m_type, piece->m_currRotateState});
        return ::Rillway::Test::PictureOf(board);
    }

    // The animation parameter on a piece's child, as the flow playback set it.
    bool ChildParameter(Pump* pPiece, const std::string& pChild, const std::string& pParameter)
    {
        GameObject* child = pPiece->gameObject()->Find(pChild);
        Animator* animator = child ? child->GetComponent<Animator>() : nullptr;
        return animator && animator->GetBool(pParameter);
    }

    RecordingBoardHost host;
};

} // namespace Rillway::Testing
