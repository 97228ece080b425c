// The in-memory preference store that tests put in place of the profile database.
#include "platform/MemoryPreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

TEST(MemoryPreferenceStoreTest, AKeyHoldsOneKindAndTheOtherKindReadsAsTheDefault)
{
    // A key has a single slot whatever the kind of its value. Reading 120 as a string gives the
    // caller's default, not "120", and writing the other kind discards the old value.
    MemoryPreferenceStore store;
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", 7), 7);

    store.SetInt("coins", 120);
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 120);
    EXPECT_EQ(store.GetString("coins", "none"), "none");

    store.SetString("coins", "many");
    EXPECT_EQ(store.GetString("coins"), "many");
    EXPECT_EQ(store.GetInt("coins", -1), -1) << "writing a string replaced the integer";

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    // Deleting a key that is already gone is allowed; the line passes as long as it does not
    // throw.
    store.DeleteKey("coins");
}

TEST(MemoryPreferenceStoreTest, AllListsEveryKeySortedByKey)
{
    MemoryPreferenceStore store;
    store.SetInt("level", 3);
    store.SetString("Name", "river");
    store.SetInt("coins", 5);
    store.SetInt("level", 4);

    // Copied into pairs so that one matcher checks keys, values and order together. Capitals sort
    // before small letters, so "Name" precedes "coins", and "level", written twice, appears once
    // with its last value, 4.
    std::vector<std::pair<std::string, PreferenceValue>> all;
    for (const auto& entry : store.All())
        all.emplace_back(entry.key, entry.value);
    EXPECT_THAT(all, testing::ElementsAre(std::pair<std::string, PreferenceValue>{"Name", std::string("river")},
                                          std::pair<std::string, PreferenceValue>{"coins", 5},
                                          std::pair<std::string, PreferenceValue>{"level", 4}));
}

} // namespace
} // namespace Rillway::Testing
