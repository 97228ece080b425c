/*
 * Runs the screen that follows a won level, from the advert and rating decisions at opening to the
 * way out that the player picks. SetData has to give the star count before the entry clip, which
 * Init starts, calls PlayStarsIntiaEff; that task then starts itself again, counting in
 * m_starEffIndex, until the stars are out. Replay and next go back through ReturnToBoard and then
 * load a level, while close brings up a level list or, for a level file, the main menu. A level
 * file on the board or the daily mode changes the path a button takes.
 */
#include "shell/ScoreUIPanelManager.h"

#include "ads/AdPlugin.h"
#include "ads/BaseCode.h"
#include "board/ProfileKeys.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/ViewLookup.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/GiftReward.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

#include <algorithm>
#include <string>

namespace Rillway {

namespace {

using T = PushStackType;

constexpr int kLastDailyLevel = 5;
constexpr int kRatingLevel = 4;
constexpr float kStarInterval = 0.3f;
constexpr float kPromptScaleSeconds = 0.3f;

// Null when the daily panel is missing as well as when its mode is off, so one test covers both
// and the callers fall back to the fixed levels.
DailyChallengePanelManager* DailyMode()
{
    auto* daily = DailyChallengePanelManager::Instance();
    return daily && daily->m_isNowAutoMode ? daily : nullptr;
}

int LoginDays()
{
    MyGameManager* game = MyGameManager::Instance();
    return game ? game->_loginDays : 1;
}

} // namespace

void ScoreUIPanelManager::FindView()
{
    GameObject* panel = gameObject();
    for (std::size_t i = 0; i < m_starsList.size(); ++i) {
        m_starsList[i] = ViewLookup::Get<Image>(panel, "star" + std::to_string(i + 1));
        // The light is looked up under its own star, so a star missing from the scene leaves both
        // entries null.
        m_starsEffList[i] = m_starsList[i] ? ViewLookup::Object(m_starsList[i]->gameObject(), "StarLighting") : nullptr;
    }
    m_ReplyBtn = ViewLookup::Get<Button>(panel, "ReplyBtn");
    // ShowWaysOn moves the button to 0 for a level file, so the scene's position has to be read
    // here, before the first opening.
    if (m_ReplyBtn)
        m_replyX = m_ReplyBtn->gameObject()->localPosition.x;
    m_NextBtn = ViewLookup::Get<Button>(panel, "NextBtn");
    m_closeBtn = ViewLookup::Get<Button>(panel, "Image/closeButton");
    m_Mask = ViewLookup::Object(panel, "mask");
    m_Effect_Light = ViewLookup::Get<AnimatorEventInvalid>(panel, "Image/Effect_Win");
    m_Win_Jump = panel->GetComponent<AnimatorEventInvalid>();
    m_reviewPan = ViewLookup::Object(panel, "ReviewPanel");
    Contains = ViewLookup::Object(panel, "ReviewPanel/Contain");
    for (std::size_t i = 0; i < m_ratingList.size(); ++i) {
        m_ratingList[i] = ViewLookup::Get<Button>(panel, "ReviewPanel/Contain/rate" + std::to_string(i + 1));
        m_checkList[i] = m_ratingList[i] ? ViewLookup::Object(m_ratingList[i]->gameObject(), "RateStar") : nullptr;
    }
    m_votingText = ViewLookup::Get<Text>(panel, "ReviewPanel/Contain/VotingText");
    m_closeButton = ViewLookup::Get<Button>(panel, "ReviewPanel/Contain/closeButton");
}

void ScoreUIPanelManager::AddEventListener()
{
    if (m_ReplyBtn)
        m_ReplyBtn->AddListener([this] { OnClickReply(); });
    if (m_NextBtn)
        m_NextBtn->AddListener([this] { OnClickNext(); });
    if (m_closeBtn)
        m_closeBtn->AddListener([this] { OnClickClose(); });
    for (std::size_t i = 0; i < m_ratingList.size(); ++i)
        if (m_ratingList[i])
            m_ratingList[i]->AddListener([this, i] { Rates(static_cast<int>(i)); });
    if (m_closeButton)
        m_closeButton->AddListener([this] { OnClickDismissReview(); });
}

void ScoreUIPanelManager::Init()
{
    auto* board = RillwayGamePanelManager::Instance();
    // A designer trying a level out is shown no advert and asked for no rating.
    const bool levelFile = board && board->IsLevelFile();
    if (!levelFile) {
        // The count runs 1, 2 and then back to 0 below, so the second, fourth and sixth openings
        // reach the advert. A level file does not move it.
        ++gameplayed;
        Log("Gameplayed equals to : " + std::to_string(gameplayed));
    }
    LifecycleGuard();
    SetShown(m_Mask, true);
    ShowWaysOn(levelFile);
    if (!levelFile) {
        // Every second opening of a run also shows the plug-in's own interstitial.
        if (gameplayed == 2) {
            Log("intercoming");
            if (auto* plugin = AdPlugin::Instance())
                plugin->ShowInterstitial();
            // Reset even when there is no plug-in: a count that went on to 3 would never equal 2
            // again.
            gameplayed = 0;
        }
        // Whether it really shows is the placement's rule; the screen never waits.
        if (auto* policy = BaseCode::Instance())
            policy->ShowInterstitial(AdsNameSpace::EndGame, [] { Log("Show Complete"); });
    }
    if (Contains)
        Contains->localScale = {0, 0, 0};
    // Asked on level 4 until a vote stores the key. A prompt that is merely closed stores nothing
    // and comes up at the next opening for that level.
    if (board && !levelFile && board->m_CurrLevel == kRatingLevel && !Prefs().HasKey(ProfileKeys::kRated)) {
        for (GameObject* mark : m_checkList)
            SetShown(mark, false);
        reviewStar = 0;
        SetShown(m_reviewPan, true);
        if (Contains)
            Tweens::Scale(Contains, {1, 1, 1}, kPromptScaleSeconds);
    } else {
        SetShown(m_reviewPan, false);
    }
    HideStars();
    if (m_Effect_Light)
        m_Effect_Light->gameObject()->SetActive(false);
    // PlayStarsIntiaEff adds 1 before it reads the index, so -1 makes it begin with star 0.
    m_starEffIndex = -1;
    // The entry clip drives the rest: the star reveal, its sound and the firework.
    if (m_Win_Jump) {
        m_Win_Jump->Init(PumpType::None);
        m_Win_Jump->SetAnimBoolTrue("ScoreUIPanel", false);
    }
}

void ScoreUIPanelManager::ShowWaysOn(bool pLevelFile)
{
    if (m_NextBtn)
        m_NextBtn->gameObject()->SetActive(!pLevelFile);
    // Set both ways, because the button keeps its place between openings: after a level file's 0,
    // a normal level needs m_replyX back.
    if (m_ReplyBtn)
        m_ReplyBtn->gameObject()->localPosition.x = pLevelFile ? 0 : m_replyX;
}

void ScoreUIPanelManager::Dispose()
{
    // A reveal still running belongs to this opening, not to the next one.
    StopAllTasks();
    HideStars();
}

void ScoreUIPanelManager::HideStars()
{
    for (Image* star : m_starsList)
        if (star)
            star->gameObject()->SetActive(false);
    for (GameObject* light : m_starsEffList)
        SetShown(light, false);
}

// Counts the stars switched on, not m_stars: in a three-star reveal the result climbs from 0 to 3.
int ScoreUIPanelManager::ShownStarCount() const
{
    return static_cast<int>(std::count_if(m_starsList.begin(), m_starsList.end(),
                                          [](const Image* star) { return star && star->gameObject()->activeSelf(); }));
}

Task ScoreUIPanelManager::PlayStarsIntiaEff()
{
    ++m_starEffIndex;
    // With m_stars at 2, the first call shows star 0, the next shows star 1 after 0.3 seconds, and
    // the third finds 2 < 2 false and starts no more. The array size bounds it too, so an m_stars
    // above 3 reads nothing past the end.
    if (m_starEffIndex < m_stars && m_starEffIndex < static_cast<int>(m_starsList.size())) {
        const auto i = static_cast<std::size_t>(m_starEffIndex);
        if (m_starsList[i])
            m_starsList[i]->gameObject()->SetActive(true);
        SetShown(m_starsEffList[i], true);
        co_await WaitForSeconds(kStarInterval);
        StartTask(PlayStarsIntiaEff());
    }
    SetShown(m_Mask, false);
}

void ScoreUIPanelManager::SetFireWorkScore()
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayVolumnAudio(AudioType::Currency, false, true, true);
    if (!m_Effect_Light)
        return;
    m_Effect_Light->Init(PumpType::None);
    m_Effect_Light->gameObject()->SetActive(true);
    m_Effect_Light->SetAnimBoolTrue("firework", false);
}

void ScoreUIPanelManager::OnClickReply()
{
    auto* board = RillwayGamePanelManager::Instance();
    const bool levelFile = board && board->IsLevelFile();
    // The replay goes on at once; the video pays when it is watched, if ever.
    if (auto* policy = BaseCode::Instance(); policy && !levelFile)
        policy->ShowRewardedVideo(
            AdsNameSpace::Gift,
            [] {
                // The reward can come after this screen has closed, so the callback holds no
                // pointer to it and looks the instance up when it is called.
                if (auto* score = Instance())
                    score->onRewardComplete();
            },
            [] { Log("Reward closed"); });
    HideStars();
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayVolumnAudio(AudioType::Chapters, false, true, true);
    ReturnToBoard();
    if (!board)
        return;
    // Tested first: a level file is loaded again as a file, whatever the daily mode or m_CurrLevel
    // says.
    if (levelFile)
        board->ReloadLevelFile();
    else if (DailyChallengePanelManager* daily = DailyMode())
        board->SelfGenLoadLevel(daily->m_currDailyChallengeLevel, LoginDays());
    else
        board->LoadLevel(board->m_CurrLevel);
}

void ScoreUIPanelManager::onRewardComplete() { GiftReward::Pay(); }

void ScoreUIPanelManager::OnClickNext()
{
    HideStars();
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    ReturnToBoard();
    auto* board = RillwayGamePanelManager::Instance();
    if (!board)
        return;
    if (DailyChallengePanelManager* daily = DailyMode()) {
        // The list level moves on past the end while the board stays at the last one: from 5 it
        // becomes 6 with 60 coins, and the board loads 5 again.
        daily->m_currDailyChallengeLevel += 1;
        daily->m_currRewardCoins = 10 * daily->m_currDailyChallengeLevel;
        board->SelfGenLoadLevel(std::min(daily->m_currDailyChallengeLevel, kLastDailyLevel), LoginDays());
        return;
    }
    board->m_CurrLevel += 1;
    // Levels count from 1, so the list's size is itself the last valid number. With 40 levels, 40
    // becomes 41 and fails the test, and the number is put back to 40 before closing.
    if (board->m_CurrLevel <= static_cast<int>(RillwayGamePanelManager::FixedLevels().levelDataInfo.size())) {
        board->LoadLevel(board->m_CurrLevel);
    } else {
        // Past the last level there is nothing to play: back to the level list.
        board->m_CurrLevel -= 1;
        OnClickClose();
    }
}

// Without a game manager no panel changes, but both callers still go on to load their level.
void ScoreUIPanelManager::ReturnToBoard()
{
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    // The back hides this screen with its entry. Shown again behind the board it
    // would belong to no entry and stay up behind the boards that follow.
    game->BacktoForward(std::vector<T>{T::NeitherChange, T::NeitherChange});
    game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")},
                         std::vector<T>{T::ChangeStackChangeShow, T::ChangeStackChangeShow, T::ChangeStackChangeShow});
}

void ScoreUIPanelManager::OnClickClose()
{
    HideStars();
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    auto* board = RillwayGamePanelManager::Instance();
    if (board && board->IsLevelFile()) {
        // A level file was opened over the main menu, and closing it goes back there.
        game->BacktoForward();
        game->HidePanelsOutsideStack(
            {game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")});
        return;
    }
    GameObject* target = nullptr;
    if (DailyMode()) {
        target = game->Panel("DailyChallengePanel");
    } else {
        if (auto* grid = FixedLevelPanelManager::Instance())
            grid->m_backAndFore = false;
        target = game->Panel("FixedLevelPanel");
    }
    game->BacktoForward(std::vector<T>{T::NeitherChangeAndNoEff, T::NeitherChangeAndNoEff});
    // The list takes the place of the board and the HUD that the win left
    // shown behind this screen.
    game->HidePanelsOutsideStack({game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")});
    game->PushStackTrans({game->Panel("SecondPagePanel"), target, target},
                         std::vector<T>{T::OnlyChangeShow, T::OnlyChangeShow, T::NeitherChangeAndNoEff});
}

void ScoreUIPanelManager::Rates(int index)
{
    if (index < 0 || index >= static_cast<int>(m_checkList.size()))
        return;
    // Marks fill up from the first: index 2 shows marks 0, 1 and 2 and makes a vote of 3 stars.
    for (int i = 0; i <= index; ++i)
        SetShown(m_checkList[static_cast<std::size_t>(i)], true);
    reviewStar = index + 1;
    if (m_votingText)
        m_votingText->SetCaption("rating.thanks");
    // A vote above 4 can be 5 alone, from index 4, so lower votes do not open the store.
    if (reviewStar > 4) {
        const Services& services = Services::Get();
        if (services.urls && services.app)
            services.urls->OpenUrl("market://details?id=" + services.app->Identifier());
        Log("Rating: " + std::to_string(reviewStar) + " stars, store page opened");
    }
    // Stored for a vote of any size; Init tests only that the key exists, not its value.
    Prefs().SetString(ProfileKeys::kRated, "rate");
    StartTask(Panclose(0.5f));
}

void ScoreUIPanelManager::OnClickDismissReview()
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    // Hidden at once, unlike after a vote, where Panclose keeps the thanks up for half a second
    // first.
    SetShown(m_reviewPan, false);
    if (Contains)
        Contains->localScale = {0, 0, 0};
    StartTask(Panclose(0));
}

Task ScoreUIPanelManager::Panclose(float closeTimer)
{
    // Dispose may stop this task between its steps. The next Init settles it: it collapses the
    // content and sets the prompt shown or hidden afresh.
    co_await WaitForSeconds(closeTimer);
    if (Contains)
        Tweens::Scale(Contains, {0, 0, 0}, kPromptScaleSeconds);
    co_await WaitForSeconds(0.2f);
    SetShown(m_reviewPan, false);
}

} // namespace Rillway
