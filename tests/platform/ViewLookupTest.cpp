// View lookups: found objects and components, and the misses they record for the scene check.
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/ViewLookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Looks up objects and components by path under a small panel and checks what the lookup records
// when something is not found. The misses are kept in one list outside the fixture, so it is
// cleared before and after each test to keep one test's misses out of the next.
class ViewLookupTest : public testing::Test {
protected:
    ViewLookupTest()
    {
        ViewLookup::ClearMisses();
        label = panel.CreateChild("Contain")->CreateChild("CoinTxt");
        label->AddComponent<Text>();
    }
    ~ViewLookupTest() override { ViewLookup::ClearMisses(); }

    GameObject panel{"ShopPanel"};
    GameObject* label;
};

TEST_F(ViewLookupTest, FoundObjectsAndComponentsRecordNothing)
{
    EXPECT_EQ(ViewLookup::Object(&panel, "Contain/CoinTxt"), label);
    EXPECT_EQ(ViewLookup::Get<Text>(&panel, "Contain/CoinTxt"), label->GetComponent<Text>());
    EXPECT_THAT(ViewLookup::Misses(), IsEmpty());
}

TEST_F(ViewLookupTest, EveryMissIsRecordedWithTheFullPath)
{
    EXPECT_EQ(ViewLookup::Object(&panel, "Contain/Gone"), nullptr);
    EXPECT_EQ(ViewLookup::Get<Text>(&panel, "Nothing/Here"), nullptr);
    // The object exists but carries only a Text, so this miss is about the component and its entry
    // names the type after the path.
    EXPECT_EQ(ViewLookup::Get<Image>(&panel, "Contain/CoinTxt"), nullptr);
    EXPECT_EQ(ViewLookup::Object(nullptr, "Anything"), nullptr);

    const auto& misses = ViewLookup::Misses();
    ASSERT_EQ(misses.size(), 4u);
    // Entries are checked by position, so the four lookups above must keep their order.
    EXPECT_EQ(misses[0], "ShopPanel/Contain/Gone");
    EXPECT_EQ(misses[1], "ShopPanel/Nothing/Here") << "a missing object is one miss, not two";
    EXPECT_THAT(misses[2], testing::StartsWith("ShopPanel/Contain/CoinTxt (no "));
    EXPECT_THAT(misses[2], HasSubstr("Image"));
    EXPECT_EQ(misses[3], "(nothing)/Anything");

    ViewLookup::ClearMisses();
    EXPECT_THAT(ViewLookup::Misses(), IsEmpty());
}

} // namespace
} // namespace Rillway::Testing
