// The headless services: a repeatable random source, recorders, and installing them for a test.
#include "platform/HeadlessServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

std::vector<int> Draws(SeededRandomSource& random, int count, int min, int max)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(random.Range(min, max));
    return out;
}

TEST(SeededRandomSourceTest, ASeedGivesTheSameNumbersOnEveryBuild)
{
    // Pinned: generated levels and scripted runs depend on this sequence.
    SeededRandomSource random(1);
    EXPECT_THAT(Draws(random, 8, 0, 100), ElementsAre(28, 62, 30, 46, 84, 9, 28, 65));

    random.Seed(1);
    EXPECT_THAT(Draws(random, 3, 0, 100), ElementsAre(28, 62, 30)) << "seeding again starts over";
    SeededRandomSource other(2);
    EXPECT_NE(Draws(other, 8, 0, 100), (std::vector<int>{28, 62, 30, 46, 84, 9, 28, 65}));
}

TEST(SeededRandomSourceTest, EveryValueOfTheRangeComesUpAndNothingOutsideIt)
{
    struct Case {
        int min, max;
    };
    // The upper end is left out, so {5, 6} holds a single value. The last but one has a span too
    // large for an int.
    const Case cases[] = {{0, 6}, {-3, 4}, {5, 6}, {INT_MIN, INT_MAX}, {-10, 0}};
    SeededRandomSource random(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::map<int, int> seen;
        for (int v : Draws(random, 6000, c.min, c.max)) {
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[v];
        }
        // Widened before subtracting, as the full int range would overflow.
        long long span = static_cast<long long>(c.max) - c.min;
        // 6000 draws can be expected to hit each value only when the span is small.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span);
            // With six values each should come up about 1000 times, give or take 200.
            for (const auto& [value, count] : seen)
                EXPECT_NEAR(count, 6000.0 / static_cast<double>(span), 6000.0 / static_cast<double>(span) * 0.2)
                    << value;
        }
    }
    // An empty or reversed range gives back its lower end.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(4, -1), 4);
}

TEST(HeadlessServicesTest, InstallsItsServicesWhileItLivesAndPutsBackThePreviousOnes)
{
    // A copy taken before the block, to compare with what is installed after it.
    Services before = Services::Get();
    {
        HeadlessServices services({2026, 3, 14});
        EXPECT_EQ(Services::Get().prefs, &services.memoryPrefs);
        EXPECT_EQ(Services::Get().date->Today().day, 14);
        Log("first");
        Log("second");
        EXPECT_THAT(services.log.TakeNew(), ElementsAre("first", "second"));
        Log("third");
        // TakeNew hands out just the lines logged since the last call, while Lines keeps them all.
        EXPECT_THAT(services.log.TakeNew(), ElementsAre("third"));
        EXPECT_THAT(services.log.TakeNew(), ElementsAre());
        EXPECT_THAT(services.log.Lines(), ElementsAre("first", "second", "third"));

        MemoryPreferenceStore profile;
        services.UsePreferenceStore(&profile);
        EXPECT_EQ(&Prefs(), &profile);
    }
    // Holds even though the preference store was swapped once more inside the block.
    EXPECT_EQ(Services::Get().prefs, before.prefs);
    EXPECT_EQ(Services::Get().log, before.log);
    EXPECT_EQ(Services::Get().sound, before.sound);
}

TEST(HeadlessServicesTest, MemoryFilesRefuseUnwritablePathsAndKeepTheirContent)
{
    MemoryFileText files;
    ASSERT_TRUE(files.WriteAllText("save.txt", "old"));
    files.unwritable.push_back("save.txt");
    EXPECT_FALSE(files.WriteAllText("save.txt", "new"));
    EXPECT_EQ(files.ReadAllText("save.txt"), "old");
    EXPECT_EQ(files.ReadAllText("other.txt"), std::nullopt);
    // The refused write is noted as well, hence two entries.
    EXPECT_THAT(files.writes, ElementsAre("save.txt", "save.txt"));
}

TEST(HeadlessServicesTest, SoundKeepsTheLatestRequestsAndCountsTheOlderOnes)
{
    // A long scripted run plays thousands of sounds: memory stays flat.
    RecordingSoundOutput sound;
    for (int i = 1; i <= 300; ++i)
        sound.Play(1, "clip" + std::to_string(i), false);
    sound.Stop(1);
    ASSERT_EQ(sound.Events().size(), 256u);
    // 300 plays and one stop make 301 requests; 256 are kept, so the oldest 45, clip1 to clip45,
    // are only counted.
    EXPECT_EQ(sound.DroppedEvents(), 45u);
    EXPECT_EQ(sound.Events().front().clip, "clip46");
    EXPECT_EQ(sound.Events()[254].clip, "clip300");
    EXPECT_EQ(sound.Events().back().what, "stop");

    RecordingSoundOutput few;
    few.SetMute(2, true);
    few.SetMute(2, false);
    ASSERT_EQ(few.Events().size(), 2u);
    EXPECT_EQ(few.Events()[0].what, "mute");
    EXPECT_EQ(few.Events()[1].what, "unmute");
    EXPECT_EQ(few.DroppedEvents(), 0u);
}

} // namespace
} // namespace Rillway::Testing
