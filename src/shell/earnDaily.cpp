/*
 * Pays the daily gift at most once per date stamp. Start records the day, binds the button and
 * enables it if the stored claim differs from today's stamp; ClaimGift checks that stamp again,
 * stores it, pays and disables the button. The stamp in the profile decides, and the button's
 * state merely shows it.
 */
#include "shell/earnDaily.h"

#include "board/ProfileKeys.h"
#include "platform/Json.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

#include <string>

namespace Rillway {

void earnDaily::Configure(const Json& settings) { m_buttonPath = settings.value("buttonEarn", m_buttonPath); }

int earnDaily::TodayStamp()
{
    IDateService* date = Services::Get().date;
    LocalDate today = date ? date->Today() : LocalDate{};
    // Each part has its own digits, so 7 March 2024 becomes 20240307 and no two dates share a
    // stamp.
    return today.year * 10000 + today.month * 100 + today.day;
}

void earnDaily::Start()
{
    buttonEarn = ViewLookup::Object(gameObject(), m_buttonPath);
    IDateService* date = Services::Get().date;
    int today = date ? date->Today().day : 1;
    OnClickBut(today);
    int stored = Prefs().GetInt(ProfileKeys::kLastDay);
    Log(std::to_string(stored));
    if (!buttonEarn)
        return;
    Log("CEAN");
    buttonEarn->SetActive(true);
    if (auto* button = buttonEarn->GetComponent<Button>())
        button->AddListener([this] { ClaimGift(); });
    ShowClaimable(Prefs().GetInt(ProfileKeys::kEarnDailyClaimed) != TodayStamp());
}

void earnDaily::OnClickBut(int newDay) { Prefs().SetInt(ProfileKeys::kLastDay, newDay); }

void earnDaily::ClaimGift()
{
    int today = TodayStamp();
    // Checked here as well as in Start, because ClaimGift is public and can be called without the
    // button.
    if (Prefs().GetInt(ProfileKeys::kEarnDailyClaimed) == today) {
        Log("earnDaily: today's coins have been taken already");
        return;
    }
    // Stored before the coins are paid, so a further call on the same day stops at the check
    // above.
    Prefs().SetInt(ProfileKeys::kEarnDailyClaimed, today);
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::Coin, false, true);
    if (auto* game = MyGameManager::Instance())
        game->ChangePlayerCoins(kGiftCoins);
    Log("earnDaily: paid today's " + std::to_string(kGiftCoins) + " coins");
    ShowClaimable(false);
}

void earnDaily::ShowClaimable(bool pClaimable)
{
    // Also copes with a button object that was not found or has no Button component.
    if (auto* button = buttonEarn ? buttonEarn->GetComponent<Button>() : nullptr)
        button->interactable = pClaimable;
}

} // namespace Rillway
