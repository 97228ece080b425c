/*
 * Runs the main menu: it finds the buttons, binds each tap to a handler, and from there pushes
 * panels, toggles sound, starts a rewarded video or opens the review panel. Button pictures follow
 * the mute state that the audio manager returns. The review flow passes from OpenReviewPanel
 * through Rates or the close button to Panclose, and the kRated preference keeps it to one answer
 * per run. Handlers look up the other managers at each tap and skip the work when one is absent.
 */
#include "shell/MainUIPanelManager.h"

#include "ads/AdPlugin.h"
#include "board/ProfileKeys.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Services.h"
#include "platform/Tween.h"
#include "platform/ViewLookup.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/GiftReward.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

namespace Rillway {

namespace {

// The daily challenge opens to players past the first four chapters.
constexpr int kDailyChallengeAfterLevel = 64;

// Yields the pair stored under the key, or the current pair when the key is missing or its list
// does not hold exactly two names. ShowMuteState indexes both entries, so a shorter list must not
// get through.
std::array<std::string, 2> ReadPictures(const Json& settings, const char* key, const std::array<std::string, 2>& current)
{
    auto pictures = settings.value(key, std::vector<std::string>{});
    if (pictures.size() != 2)
        return current;
    return {pictures[0], pictures[1]};
}

} // namespace

void MainUIPanelManager::Configure(const Json& settings)
{
    _musicImage = ReadPictures(settings, "musicImage", _musicImage);
    _volumnImage = ReadPictures(settings, "volumnImage", _volumnImage);
}

void MainUIPanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_FixedLevelBtn = ViewLookup::Get<Button>(panel, "FixLevelButton");
    m_DailyChallengeBtn = ViewLookup::Get<Button>(panel, "DailyChallengeButton");
    m_RateButton = ViewLookup::Get<Button>(panel, "RateButton");
    m_AdButton = ViewLookup::Get<Button>(panel, "AdButton");
    m_newAdBtn = ViewLookup::Get<Button>(panel, "NewAdButton");
    m_musicButton = ViewLookup::Get<Button>(panel, "musicButton");
    m_volumnButton = ViewLookup::Get<Button>(panel, "volumnButton");
    enBut = ViewLookup::Get<Button>(panel, "enBut");
    trBut = ViewLookup::Get<Button>(panel, "trBut");
    earnBut = ViewLookup::Get<Button>(panel, "earnBut");
    exitt = ViewLookup::Get<Button>(panel, "exitt");
    m_reviewPan = ViewLookup::Object(panel, "ReviewPanel");
    Contains = ViewLookup::Object(panel, "ReviewPanel/Contain");
    // A check mark is a child of its star button, so m_ratingList and m_checkList share indexes:
    // index 0 is rate1 and its RateStar. Rates relies on this match.
    for (std::size_t i = 0; i < m_ratingList.size(); ++i) {
        std::string star = "ReviewPanel/Contain/rate" + std::to_string(i + 1);
        m_ratingList[i] = ViewLookup::Get<Button>(panel, star);
        m_checkList[i] = ViewLookup::Object(panel, star + "/RateStar");
    }
    m_closeButton = ViewLookup::Get<Button>(panel, "ReviewPanel/Contain/closeButton");
    m_votingText = ViewLookup::Get<Text>(panel, "ReviewPanel/Contain/votingText");
}

void MainUIPanelManager::AddEventListener()
{
    // A button missing from the scene is skipped, so the remaining ones still get their handlers.
    auto bind = [](Button* button, std::function<void()> action) {
        if (button)
            button->AddListener(std::move(action));
    };
    bind(m_FixedLevelBtn, [this] { OnClickFixedLevel(); });
    bind(m_DailyChallengeBtn, [this] { OnClickDailyChallenge(); });
    bind(m_RateButton, [this] { OpenReviewPanel(); });
    bind(m_AdButton, [this] { OnClickAd(); });
    bind(m_newAdBtn, [this] { OnClickNewAd(); });
    bind(m_musicButton, [this] { OnClickMusic(); });
    bind(m_volumnButton, [this] { OnClickVolumn(); });
    // The index is captured by value, so each star passes its own position to Rates; a reference
    // would outlive the loop variable.
    for (int i = 0; i < static_cast<int>(m_ratingList.size()); ++i)
        bind(m_ratingList[static_cast<std::size_t>(i)], [this, i] { Rates(i); });
    bind(m_closeButton, [this] { OnClickCloseReview(); });
}

void MainUIPanelManager::Init()
{
    // This block is passed over once the view flag is set, whereas the visibility steps after it
    // run on every Init.
    if (!viewFlag()) {
        // The review panel may be answered once per run.
        Prefs().DeleteKey(ProfileKeys::kRated);
        LifecycleGuard();
        if (auto* audio = MyAudioManager::Instance()) {
            // The order matters: Init finds the audio sources, RestoreMuteSettings applies the
            // stored values to them, and the getters then read the mute state back from those
            // sources for the pictures.
            audio->Init();
            audio->RestoreMuteSettings();
            ShowMuteState(m_musicButton, _musicImage, audio->GetBgMute());
            ShowMuteState(m_volumnButton, _volumnImage, audio->GetVolumMute());
        }
    }
    MyGameManager* game = MyGameManager::Instance();
    // With a highest level of 64 the button stays hidden and with 65 it shows. It is also hidden
    // while there is no game manager.
    if (m_DailyChallengeBtn)
        m_DailyChallengeBtn->gameObject()->SetActive(game && game->m_currMaxFixedLevel > kDailyChallengeAfterLevel);
    if (m_reviewPan)
        m_reviewPan->SetActive(false);
    // Shrinking the content to nothing gives the scale tween in OpenReviewPanel its starting
    // point.
    if (Contains)
        Contains->localScale = {0, 0, 0};
}

// Entry 0 is the picture for sound on and entry 1 the one for muted. A missing button or image is
// ignored.
void MainUIPanelManager::ShowMuteState(Button* pButton, const std::array<std::string, 2>& pImages, bool pMuted)
{
    if (Image* image = pButton ? pButton->gameObject()->GetComponent<Image>() : nullptr)
        image->sprite = pImages[pMuted ? 1 : 0];
}

void MainUIPanelManager::OnClickFixedLevel()
{
    PlayClick();
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    if (auto* grid = FixedLevelPanelManager::Instance())
        grid->m_backAndFore = false;
    game->PushStackTrans({game->Panel("FixedLevelPanel"), game->Panel("SecondPagePanel")});
}

void MainUIPanelManager::OnClickDailyChallenge()
{
    PlayClick();
    if (MyGameManager* game = MyGameManager::Instance())
        game->PushStackTrans({game->Panel("DailyChallengePanel"), game->Panel("SecondPagePanel")});
}

void MainUIPanelManager::OnClickAd()
{
    using T = PushStackType;
    PlayClick();
    MyGameManager* game = MyGameManager::Instance();
    if (!game)
        return;
    // The dialog gets its data before the push below brings it on screen.
    if (auto* dialog = ConfigUIPanelManager::Instance())
        dialog->SetData(ConfigType::AdConfig, std::nullopt, false, ConfigType::None);
    // The menu stays shown under the dialog.
    game->PushStackTrans({gameObject(), game->Panel("ConfigUIPanel")},
                         std::vector<T>{T::OnlyChangeShow, T::ChangeShowNoEffChangeStack});
}

void MainUIPanelManager::OnClickNewAd()
{
    if (auto* plugin = AdPlugin::Instance())
        plugin->ShowRewardedVideo([](int /*odul*/) {
            // The reward arrives through a callback, so the menu is looked up again at that moment
            // instead of being captured; if it is gone by then, nothing is paid.
            if (auto* menu = Instance())
                menu->RewardedReklamGosterildi();
        });
}

void MainUIPanelManager::RewardedReklamGosterildi() { GiftReward::Pay(); }

void MainUIPanelManager::OnClickMusic()
{
    PlayClick();
    // MuteBgAudio flips the setting and returns the new state, so the picture matches what is now
    // heard.
    if (auto* audio = MyAudioManager::Instance())
        ShowMuteState(m_musicButton, _musicImage, audio->MuteBgAudio());
}

void MainUIPanelManager::OnClickVolumn()
{
    PlayClick();
    if (auto* audio = MyAudioManager::Instance())
        ShowMuteState(m_volumnButton, _volumnImage, audio->MuteVolumnAudio());
}

void MainUIPanelManager::OpenReviewPanel()
{
    // Rates sets this key, so after an answer the button does nothing, not even click, until the
    // first Init of a later run deletes it.
    if (Prefs().HasKey(ProfileKeys::kRated))
        return;
    PlayClick();
    // Rates only switches marks on, so they have to be cleared here.
    for (GameObject* mark : m_checkList)
        if (mark)
            mark->SetActive(false);
    reviewStar = 0;
    if (m_reviewPan)
        m_reviewPan->SetActive(true);
    // The exit button stays hidden while the review panel is open; Panclose brings it back.
    if (exitt)
        exitt->gameObject()->SetActive(false);
    if (Contains)
        Tweens::Scale(Contains, {1, 1, 0}, 0.3f);
}

// Lights every star up to the tapped one and records the answer: index 3 lights marks 0 to 3 and
// sets reviewStar to 4. An index outside the list changes nothing.
void MainUIPanelManager::Rates(int index)
{
    if (index < 0 || index >= static_cast<int>(m_checkList.size()))
        return;
    for (int i = 0; i <= index; ++i)
        if (GameObject* mark = m_checkList[static_cast<std::size_t>(i)])
            mark->SetActive(true);
    reviewStar = index + 1;
    if (m_votingText)
        m_votingText->SetCaption("rating.thanks");
    // Only the fifth star, index 4, opens the app's store page, using Android's market scheme with
    // the app's own identifier. Lower ratings just get the thanks.
    if (reviewStar == 5) {
        Services& services = Services::Get();
        if (services.urls && services.app)
            services.urls->OpenUrl("market://details?id=" + services.app->Identifier());
    }
    Prefs().SetString(ProfileKeys::kRated, "rate");
    // The half second leaves the thanks text on screen before the panel goes.
    StartTask(Panclose(0.5f));
}

void MainUIPanelManager::OnClickCloseReview()
{
    PlayClick();
    StartTask(Panclose(0));
}

// The two waits add up: 0.5 gives 0.7 seconds after a rating, and 0 gives 0.2 seconds after the
// close button. The caller carries on meanwhile, as the rest runs when the task resumes.
Task MainUIPanelManager::Panclose(float closeTimer)
{
    co_await WaitForSeconds(closeTimer);
    co_await WaitForSeconds(0.2f);
    if (exitt)
        exitt->gameObject()->SetActive(true);
    if (m_reviewPan)
        m_reviewPan->SetActive(false);
}

} // namespace Rillway
