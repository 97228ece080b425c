// What the screens' rewarded videos pay: the first Gift rule's reward in whole
// coins, whatever the network reports, with the coin-gain dialog prepared but
// not opened; with no Gift rule, nothing, and the log says why.
#include "ads/AdsFixture.h"
#include "platform/Text.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/MainUIPanelManager.h"
#include "shell/ScoreUIPanelManager.h"
#include "shell/SecondPagePanelManager.h"

#include <gmock/gmock.h>

namespace Rillway::Testing {
namespace {

// Each screen's reward, as its advert's callback gives it.
struct Payer {
    const char* name;
    void (*reward)();
};

void PrintTo(const Payer& p, std::ostream* os) { *os << p.name; }

const Payer kPayers[] = {
    {"SecondPage", [] { SecondPagePanelManager::Instance()->RewardedReklamGosterildi(); }},
    {"MainMenu", [] { MainUIPanelManager::Instance()->RewardedReklamGosterildi(); }},
    {"LevelComplete", [] { ScoreUIPanelManager::Instance()->onRewardComplete(); }},
};

class GiftRewardTest : public AdsFixture, public testing::WithParamInterface<Payer> {
protected:
    ConfigUIPanelManager& Dialog() { return *ConfigUIPanelManager::Instance(); }
};

TEST_P(GiftRewardTest, PaysTheFirstGiftRuleInWholeCoinsAndPreparesTheDialog)
{
    struct Case {
        double reward;
        int paid;
    };
    for (Case c : {Case{42.9, 42}, Case{0, 0}, Case{10000, 10000}}) {
        // A second Gift rule is never read.
        UseConfig(TestConfig({Rule("EndGame", "Count", 0, true, 7), Rule("Gift", "Count", 0, true, c.reward),
                              Rule("Gift", "Count", 0, true, 5)}));
        StartGame();
        const int before = Game().PlayerCoins();
        GetParam().reward();
        EXPECT_EQ(Game().PlayerCoins(), before + c.paid) << c.reward;
        EXPECT_EQ(Panel("SecondPagePanel/Contain/CoinTxt")->GetComponent<Text>()->text,
                  std::to_string(before + c.paid));
        EXPECT_EQ(Dialog()._configType, ConfigType::CoinGainConfig);
        EXPECT_EQ(Dialog()._msg, std::to_string(c.paid));
        EXPECT_TRUE(Dialog()._coinGainInGame);
        EXPECT_EQ(Dialog()._forceType, ConfigType::None);
        EXPECT_FALSE(Panel("ConfigUIPanel")->activeSelf()) << "prepared, not opened";
    }
}

TEST_P(GiftRewardTest, WithNoGiftRuleNothingIsPaidAndTheLogSaysWhy)
{
    UseConfig(TestConfig({Rule("DoubleGift", "Count", 0, true, 100)}));
    StartGame();
    NewLog();
    GetParam().reward();
    EXPECT_EQ(Game().PlayerCoins(), 100);
    EXPECT_EQ(Dialog()._configType, ConfigType::None);
    EXPECT_THAT(NewLog(), testing::ElementsAre(testing::HasSubstr("no Gift rule")));
}

INSTANTIATE_TEST_SUITE_P(Screens, GiftRewardTest, testing::ValuesIn(kPayers),
                         [](const testing::TestParamInfo<Payer>& p) { return std::string(p.param.name); });

} // namespace
} // namespace Rillway::Testing
