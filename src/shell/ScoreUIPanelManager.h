// The level-complete screen: reveals the stars earned, plays the firework,
// offers replay, next level and the level list, and asks for a rating after level 4.
#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PanelManager.h"
#include "platform/Task.h"
#include "platform/Text.h"

#include <array>

namespace Rillway {

class AnimatorEventInvalid;

class ScoreUIPanelManager : public PanelManager<ScoreUIPanelManager> {
public:
    static constexpr const char* kClassName = "ScoreUIPanelManager";

    // The number of stars the next opening reveals.
    void SetData(int pStars) { m_stars = pStars; }

    void Init() override;
    void FindView() override;
    void AddEventListener() override;
    void Dispose() override;

    // Reveals the next star; started by the entry clip's PlayScorePanelStars.
    Task PlayStarsIntiaEff();
    // Started by the entry clip's SetFireWorkScore.
    void SetFireWorkScore();
    // A vote of `index` + 1 stars on the rating prompt (index 0 ... 4).
    void Rates(int index);
    Task Panclose(float closeTimer);
    // The reward of the replay button's rewarded video: the Gift placement's coins.
    void onRewardComplete();

    // How many star images are showing now.
    int ShownStarCount() const;

    std::array<Image*, 3> m_starsList{};
    std::array<GameObject*, 3> m_starsEffList{};
    Button* m_ReplyBtn = nullptr;
    Button* m_NextBtn = nullptr;
    Button* m_closeBtn = nullptr;
    GameObject* m_Mask = nullptr;
    AnimatorEventInvalid* m_Effect_Light = nullptr;
    AnimatorEventInvalid* m_Win_Jump = nullptr;
    int m_stars = 0;
    int m_starEffIndex = -1;
    // Openings since the last plug-in interstitial.
    int gameplayed = 0;

    GameObject* m_reviewPan = nullptr;
    GameObject* Contains = nullptr;
    std::array<Button*, 5> m_ratingList{};
    std::array<GameObject*, 5> m_checkList{};
    int reviewStar = 5;
    Text* m_votingText = nullptr;
    Button* m_closeButton = nullptr;

private:
    // Where the scene puts the replay button beside the next one.
    float m_replyX = 0;
    void HideStars();
    // A level file's screen offers replay and close only, the replay in the middle.
    void ShowWaysOn(bool pLevelFile);
    void OnClickReply();
    void OnClickNext();
    void OnClickClose();
    // Replay and next both go back to the board with the HUD above it.
    void ReturnToBoard();
    void OnClickDismissReview();
};

} // namespace Rillway
