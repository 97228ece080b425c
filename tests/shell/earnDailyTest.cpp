// The daily coin button: shown at every start, a coin gift once per calendar day.
#include "platform/Button.h"
#include "platform/InputRouter.h"
#include "shell/earnDaily.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace Rillway::Testing {
namespace {

class earnDailyTest : public GameFixture {
protected:
    earnDailyTest() : GameFixture({2026, 5, 17}) {}

    bool Press() { return InputRouter::TapObject(*scene, Panel("MainUIPanel/earnBut"), root).delivered; }
    bool Claimable() { return Panel("MainUIPanel/earnBut")->GetComponent<Button>()->interactable; }
    // A new run of the game on `date`, on the same profile.
    void Restart(LocalDate date)
    {
        loop.reset();
        scene.reset();
        services.date.Set(date);
        LoadGame();
    }
};

TEST_F(earnDailyTest, EveryStartRecordsTheDayAndShowsTheButton)
{
    LoadGame();
    EXPECT_EQ(services.memoryPrefs.GetInt("lastday"), 17);
    const auto& lines = services.log.Lines();
    auto day = std::find(lines.begin(), lines.end(), "17");
    ASSERT_NE(day, lines.end());
    ASSERT_NE(day + 1, lines.end());
    EXPECT_EQ(*(day + 1), "CEAN");
    EXPECT_TRUE(Panel("MainUIPanel/earnBut")->activeInHierarchy());

    Restart({2026, 5, 17});
    EXPECT_TRUE(Panel("MainUIPanel/earnBut")->activeInHierarchy()) << "the same day";
    Restart({2026, 5, 18});
    EXPECT_TRUE(Panel("MainUIPanel/earnBut")->activeInHierarchy()) << "a later day";
    EXPECT_EQ(services.memoryPrefs.GetInt("lastday"), 18);
}

TEST_F(earnDailyTest, APressPaysTwentyFiveCoinsOncePerCalendarDay)
{
    LoadGame();
    int before = Game().PlayerCoins();
    EXPECT_TRUE(Claimable());
    ASSERT_TRUE(Press());
    EXPECT_EQ(Game().PlayerCoins(), before + 25);
    EXPECT_FALSE(Claimable());
    Press();
    EXPECT_EQ(Game().PlayerCoins(), before + 25) << "a second press the same day pays nothing";

    Restart({2026, 5, 17});
    EXPECT_FALSE(Claimable()) << "a restart the same day does not renew the gift";
    // Not only the greyed button: the gift itself refuses a second claim.
    Panel("MainUIPanel")->GetComponent<earnDaily>()->ClaimGift();
    EXPECT_EQ(Game().PlayerCoins(), before + 25);

    // The same day of the next month is a new day.
    Restart({2026, 6, 17});
    EXPECT_TRUE(Claimable());
    ASSERT_TRUE(Press());
    EXPECT_EQ(Game().PlayerCoins(), before + 50);
}

} // namespace
} // namespace Rillway::Testing
