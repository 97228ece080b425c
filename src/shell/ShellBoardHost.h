// The game's side of the board: its sounds, HUD, tutorial, profile and timers.
#pragma once

#include "board/BoardHost.h"

namespace Rillway {

// Implements the board's BoardHost interface, so that board code can ask for sounds, HUD changes,
// tutorial steps and saving without knowing the shell's managers. It declares no fields: what the
// queries answer is read from the managers at each call, and nothing here has to be refreshed when
// a panel or manager comes or goes.
class ShellBoardHost : public BoardHost {
public:
    void PlayPieceTap() override;
    void StartWaterSound() override;
    void StopWaterAndPlaySink() override;

    void ShowLevelCaption(int pLevel) override;
    void ShowLevelFileCaption(const std::string& pName) override;
    void ShowBoardBackground() override;
    void ResetRatingDisplay() override;
    void ResetExplodeHint() override;
    void RefreshScore() override;
    int CurrentStars() const override;
    void SetRemoveOffRouteEnabled(bool pEnabled) override;

    bool HasGuidedPieceTap() const override;
    bool HasGuidedWater() const override;
    void PointTutorialAt(Image* pTarget, std::function<void()> pTap) override;

    bool IsDailyMode() const override;
    int MaxFixedLevel() const override;
    void UpdateMaxLevel(int pLevel) override;

    void StartTimer(const std::string& pName) override;
    float StopTimer() override;

    void LoadDailyResults() override;

    void LevelLoaded() override;
    void LevelProgressed() override;
    void LevelWon() override;
};

} // namespace Rillway
