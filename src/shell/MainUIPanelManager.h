// The main menu, the first entry of the panel stack: chapters, daily challenge,
// coins for adverts, music and effects switches, and the review panel.
#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PanelManager.h"
#include "platform/Task.h"
#include "platform/Text.h"

#include <array>
#include <string>

namespace Rillway {

class MainUIPanelManager : public PanelManager<MainUIPanelManager> {
public:
    static constexpr const char* kClassName = "MainUIPanelManager";

    // The sound buttons' pictures: {"musicImage": [on, muted], "volumnImage": [on, muted]}.
    void Configure(const Json& settings) override;
    void Init() override;
    void FindView() override;
    void AddEventListener() override;

    // The review panel's star at `index` (0 ... 4) was tapped.
    void Rates(int index);
    // Closes the review panel after `closeTimer` seconds and a short beat.
    Task Panclose(float closeTimer);
    // The direct advert button's reward: the Gift placement's coins, not the
    // network's own figure.
    void RewardedReklamGosterildi();

    Button* m_FixedLevelBtn = nullptr;
    Button* m_DailyChallengeBtn = nullptr;
    Button* m_RateButton = nullptr;
    Button* m_AdButton = nullptr;
    Button* m_newAdBtn = nullptr;
    Button* m_musicButton = nullptr;
    Button* m_volumnButton = nullptr;
    std::array<std::string, 2> _musicImage;
    std::array<std::string, 2> _volumnImage;
    Button* enBut = nullptr;
    Button* trBut = nullptr;
    Button* earnBut = nullptr;
    Button* exitt = nullptr;
    GameObject* m_reviewPan = nullptr;
    GameObject* Contains = nullptr;
    std::array<Button*, 5> m_ratingList{};
    std::array<GameObject*, 5> m_checkList{};
    Button* m_closeButton = nullptr;
    Text* m_votingText = nullptr;
    int reviewStar = 5;

private:
    void OnClickFixedLevel();
    void OnClickDailyChallenge();
    void OpenReviewPanel();
    void OnClickAd();
    void OnClickNewAd();
    void OnClickMusic();
    void OnClickVolumn();
    void OnClickCloseReview();
    // The picture of a sound button for its mute state.
    static void ShowMuteState(Button* pButton, const std::array<std::string, 2>& pImages, bool pMuted);
};

} // namespace Rillway
