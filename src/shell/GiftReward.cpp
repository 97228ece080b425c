/*
 * Looks up the Gift rule, cuts its reward to whole coins, adds them to the player's balance
 * through the game manager and hands the same amount to the coin-gain dialog as text.
 */
#include "shell/GiftReward.h"

#include "ads/AdvertisementData.h"
#include "platform/Services.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/MyGameManager.h"

#include <string>

namespace Rillway {

void GiftReward::Pay()
{
    const AdvertisementData& config = AdvertisementData::GetInstance();
    const ShowAdvertisementDataInfo* gift = config.FindRule(AdsNameSpace::Gift);
    if (!gift) {
        Log("Gift reward: the advert configuration has no Gift rule, so no coins are paid");
        return;
    }
    // The configuration holds a reward within 0 ... 10000, so the cut cannot overflow.
    const int amount = static_cast<int>(gift->reward);
    // The two managers are checked separately, so a missing dialog does not stop the payment.
    if (auto* game = MyGameManager::Instance())
        game->ChangePlayerCoins(amount);
    if (auto* dialog = ConfigUIPanelManager::Instance())
        dialog->SetData(ConfigType::CoinGainConfig, std::to_string(amount), true, ConfigType::None);
}

} // namespace Rillway
