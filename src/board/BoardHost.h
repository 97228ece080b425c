// What the board asks of the game around it: sounds, the HUD, the tutorial,
// the profile, the timers. The game installs its host at start-up; tests of the
// board install a recording one.
#pragma once

#include <functional>
#include <string>

namespace Rillway {

class Image;

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // The host in use; never null (a silent one until a host is installed).
    static BoardHost& Get();
    // Installs a host for as long as the caller keeps it; null restores the silent one.
    static void Install(BoardHost* host);

    // Sounds.
    virtual void PlayPieceTap() {}
    virtual void StartWaterSound() {}
    // The water reaches the sink: its sound stops and the sink's sound plays.
    virtual void StopWaterAndPlaySink() {}

    // HUD.
    virtual void ShowLevelCaption(int /*pLevel*/) {}
    virtual void ShowLevelFileCaption(const std::string& /*pName*/) {}
    virtual void ShowBoardBackground() {}
    // All stars lit, the gauge full, the lightning hint back at the route start.
    virtual void ResetRatingDisplay() {}
    virtual void ResetExplodeHint() {}
    virtual void RefreshScore() {}
    virtual int CurrentStars() const { return 1; }
    // The hint that removes pieces off the route is offered only while some exist.
    virtual void SetRemoveOffRouteEnabled(bool /*pEnabled*/) {}

    // Tutorial.
    virtual bool HasGuidedPieceTap() const { return true; }
    virtual bool HasGuidedWater() const { return true; }
    // Points the tutorial overlay at an image; tapping the highlight runs `pTap`.
    virtual void PointTutorialAt(Image* /*pTarget*/, std::function<void()> /*pTap*/) {}

    // Profile and mode.
    virtual bool IsDailyMode() const { return false; }
    virtual int MaxFixedLevel() const { return 0; }
    virtual void UpdateMaxLevel(int /*pLevel*/) {}

    // Timers; StopTimer answers the seconds of the running timer, or -1.
    virtual void StartTimer(const std::string& /*pName*/) {}
    virtual float StopTimer() { return -1; }

    // The daily levels' saved results, loaded before a daily level is built.
    virtual void LoadDailyResults() {}

    // The level's progress, for what the game keeps of it between runs: a level
    // has been built, a tap has been counted on it, it has been won (inside the
    // win's own batch of preference writes, after its timer has stopped).
    virtual void LevelLoaded() {}
    virtual void LevelProgressed() {}
    virtual void LevelWon() {}
};

} // namespace Rillway
