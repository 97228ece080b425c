#include "shell/earnDaily.h"

#include "platform/Json.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

#include <string>

namespace Rillway {

namespace {
// The day the gift was last taken, as yyyymmdd; "lastday" holds only the day of the month.
const char* const kClaimedKey = "earnDailyClaimed";
} // namespace

void earnDaily::Configure(const Json& settings) { m_buttonPath = settings.value("buttonEarn", m_buttonPath); }

int earnDaily::TodayStamp()
{
    IDateService* date = Services::Get().date;
    LocalDate today = date ? date->Today() : LocalDate{};
    return today.year * 10000 + today.month * 100 + today.day;
}

void earnDaily::Start()
{
    buttonEarn = ViewLookup::Object(gameObject(), m_buttonPath);
    IDateService* date = Services::Get().date;
    int today = date ? date->Today().day : 1;
    OnClickBut(today);
    int stored = Prefs().GetInt("lastday");
    Log(std::to_string(stored));
    if (!buttonEarn)
        return;
    Log("CEAN");
    buttonEarn->SetActive(true);
    if (auto* button = buttonEarn->GetComponent<Button>())
        button->AddListener([this] { ClaimGift(); });
    ShowClaimable(Prefs().GetInt(kClaimedKey) != TodayStamp());
}

void earnDaily::OnClickBut(int newDay) { Prefs().SetInt("lastday", newDay); }

void earnDaily::ClaimGift()
{
    int today = TodayStamp();
    if (Prefs().GetInt(kClaimedKey) == today) {
        Log("earnDaily: today's coins have been taken already");
        return;
    }
    Prefs().SetInt(kClaimedKey, today);
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::Coin, false, true);
    if (auto* game = MyGameManager::Instance())
        game->ChangePlayerCoins(kGiftCoins);
    Log("earnDaily: paid today's " + std::to_string(kGiftCoins) + " coins");
    ShowClaimable(false);
}

void earnDaily::ShowClaimable(bool pClaimable)
{
    if (auto* button = buttonEarn ? buttonEarn->GetComponent<Button>() : nullptr)
        button->interactable = pClaimable;
}

} // namespace Rillway
