// The generator's draws, the levels they make over many seeds, and the saved-levels list.
#include "generation/DataSelfGenerate.h"

#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Rillway {
namespace {

using Table = DataSelfGenerate::Table;

// Hands out scripted values, then the low end of each range, and keeps every range asked for.
class ScriptedRandom : public IRandomSource {
public:
    // Values are handed out front first, one for each call to Range, whatever range is asked for.
    explicit ScriptedRandom(std::deque<int> pValues) : m_values(std::move(pValues)) {}
    void Seed(std::uint64_t) override {}
    int Range(int pMin, int pMaxExclusive) override
    {
        // Recorded before the answer is chosen, so calls made after the script has run out are
        // listed too. The upper bound is exclusive: {1, 3} stands for a draw of 1 or 2.
        m_asked.emplace_back(pMin, pMaxExclusive);
        if (m_values.empty())
            return pMin;
        const int value = m_values.front();
        m_values.pop_front();
        // A scripted value is not checked against the range. The script has to fit the draws,
        // which the tests confirm by comparing m_asked.
        return value;
    }
    std::vector<std::pair<int, int>> m_asked;

private:
    std::deque<int> m_values;
};

class DataSelfGenerateTest : public ::testing::Test {
protected:
    DataSelfGenerate& Generator() { return *DataSelfGenerate::Instance(); }

    // The levels of seeds 1 ... pCount, one at a time.
    template <class TVisit>
    void ForEachLevel(int pCount, TVisit pVisit)
    {
        for (int seed = 1; seed <= pCount; ++seed) {
            // Reseeding before each level ties it to its seed alone, so a failure at one seed can
            // be repeated without running the earlier ones.
            services.random.Seed(static_cast<uint64_t>(seed));
            Generator().GenNewLevel();
            // The visitor sees the shared static result, which the next GenNewLevel overwrites.
            // Anything kept beyond the call has to be copied, as Levels does with push_back.
            pVisit(DataSelfGenerate::result);
        }
    }

    std::vector<Table> Levels(int pCount)
    {
        std::vector<Table> levels;
        ForEachLevel(pCount, [&levels](const Table& pLevel) { levels.push_back(pLevel); });
        return levels;
    }

    // Declared before the scene, so the services are built first and destroyed last.
    HeadlessServices services;
    Scene scene;
};

struct Cell {
    int row, column;
};

// Where the source and the sink are, and any code that is neither an ordinary one nor theirs.
struct Census {
    // Positions are kept instead of bare counts, because the tests also check where the source and
    // the sink lie.
    std::vector<Cell> sources, sinks;
    std::vector<std::string> strange;
};

Census Count(const Table& pLevel)
{
    // Kinds 1, 2 and 4 come with rotation codes 1 and 2, kind 3 with 1 to 4: ten codes in all.
    static const std::set<std::string> kOrdinary = {"1,0,1,0", "1,0,2,0", "2,0,1,0", "2,0,2,0", "3,0,1,0",
                                                    "3,0,2,0", "3,0,3,0", "3,0,4,0", "4,0,1,0", "4,0,2,0"};
    Census census;
    for (int row = 0; row < DataSelfGenerate::kRows; ++row) {
        for (int column = 0; column < DataSelfGenerate::kColumns; ++column) {
            const std::string& code = pLevel[static_cast<size_t>(row)][static_cast<size_t>(column)];
            // The length check makes this an exact match: in "5,0,3,0" index 4 is the rotation
            // digit and the last two characters are ",0". A source with a digit outside 1 to 4
            // fails here and ends up among the strange codes.
            if (code.starts_with("5,0,") && code.size() == 7 && code[4] >= '1' && code[4] <= '4' && code.ends_with(",0"))
                census.sources.push_back({row, column});
            else if (code == "6,1,0,0")
                census.sinks.push_back({row, column});
            else if (!kOrdinary.contains(code))
                census.strange.push_back(code);
        }
    }
    return census;
}

TEST_F(DataSelfGenerateTest, EveryLevelHasOneSourceOneSinkAndOrdinaryPiecesElsewhere)
{
    std::set<int> sourceCells, sinkCells;
    ForEachLevel(3000, [&](const Table& level) {
        const Census census = Count(level);
        // An ASSERT inside the lambda leaves only the lambda, so the remaining seeds still run. It
        // also protects the [0] accesses below from an empty list.
        ASSERT_EQ(census.sources.size(), 1u) << DataSelfGenerate::LevelText(level);
        ASSERT_EQ(census.sinks.size(), 1u) << DataSelfGenerate::LevelText(level);
        ASSERT_EQ(census.strange, std::vector<std::string>{});
        // Numbers the cells row by row from 0 to 47; row 7, column 5 gives 7 * 6 + 5 = 47.
        const int source = census.sources[0].row * 6 + census.sources[0].column;
        const int sink = census.sinks[0].row * 6 + census.sinks[0].column;
        EXPECT_NE(source, sink);
        sourceCells.insert(source);
        sinkCells.insert(sink);
    });
    // Over 3000 levels each cell should hold the source about 62 times, so a cell missing from the
    // set means that it cannot be drawn, not bad luck.
    EXPECT_EQ(sourceCells.size(), 48u);
    EXPECT_EQ(sinkCells.size(), 48u);
}

TEST_F(DataSelfGenerateTest, OrdinaryKindsAndRotationCodesAreEvenlyDrawn)
{
    std::map<std::string, int> codes;
    int total = 0;
    // 2000 levels with 46 ordinary cells each give 92000 codes. A share of 1/16 is then about 5750
    // of them, and the tolerance of 0.01 allows 920 either way.
    ForEachLevel(2000, [&](const Table& level) {
        for (const auto& row : level)
            for (const std::string& code : row)
                if (!code.starts_with("5,") && !code.starts_with("6,")) {
                    ++codes[code];
                    ++total;
                }
    });
    // Each kind a quarter; within a kind its codes alike: 1 and 2, and 1 to 4 for the crossing.
    const std::vector<std::pair<std::string, double>> expected = {
        {"1,0,1,0", 1 / 8.0}, {"1,0,2,0", 1 / 8.0}, {"2,0,1,0", 1 / 8.0},  {"2,0,2,0", 1 / 8.0},  {"3,0,1,0", 1 / 16.0},
        {"3,0,2,0", 1 / 16.0}, {"3,0,3,0", 1 / 16.0}, {"3,0,4,0", 1 / 16.0}, {"4,0,1,0", 1 / 8.0}, {"4,0,2,0", 1 / 8.0}};
    // Equal sizes rule out an extra code. A listed code that never came up would be inserted by
    // codes[code] below with count 0, and its share of 0 would miss the tolerance.
    ASSERT_EQ(codes.size(), expected.size());
    for (const auto& [code, share] : expected)
        EXPECT_NEAR(codes[code] / static_cast<double>(total), share, 0.01) << code;
}

TEST_F(DataSelfGenerateTest, SourceCodesFollowTheTableByPosition)
{
    // contains is a plain function pointer, which works because the lambdas below capture nothing.
    struct Area {
        const char* name;
        bool (*contains)(int row, int column);
        std::set<int> codes;
    };
    // The nine areas cover the grid without overlap, so each source is counted once. The sets
    // follow one pattern: row 0 lacks code 1, row 7 lacks 3, column 0 lacks 4 and column 5 lacks
    // 2. A corner lacks both of its edges' codes, so row 0, column 0 keeps only 2 and 3.
    const std::vector<Area> areas = {
        {"row 0, column 0", [](int r, int c) { return r == 0 && c == 0; }, {2, 3}},
        {"row 0, columns 1-4", [](int r, int c) { return r == 0 && c >= 1 && c <= 4; }, {2, 3, 4}},
        {"row 0, column 5", [](int r, int c) { return r == 0 && c == 5; }, {3, 4}},
        {"rows 1-6, column 0", [](int r, int c) { return r >= 1 && r <= 6 && c == 0; }, {1, 2, 3}},
        {"rows 1-6, columns 1-4", [](int r, int c) { return r >= 1 && r <= 6 && c >= 1 && c <= 4; }, {1, 2, 3, 4}},
        {"rows 1-6, column 5", [](int r, int c) { return r >= 1 && r <= 6 && c == 5; }, {1, 3, 4}},
        {"row 7, column 0", [](int r, int c) { return r == 7 && c == 0; }, {1, 2}},
        {"row 7, columns 1-4", [](int r, int c) { return r == 7 && c >= 1 && c <= 4; }, {1, 2, 4}},
        {"row 7, column 5", [](int r, int c) { return r == 7 && c == 5; }, {1, 4}},
    };
    std::vector<std::map<int, int>> seen(areas.size());
    // 24000 levels over 48 cells give about 500 sources per cell, which is all that a corner area
    // gets.
    ForEachLevel(24000, [&](const Table& level) {
        const Cell source = Count(level).sources.at(0);
        // Turns the digit at index 4 into a number: "5,0,3,0" gives 3.
        const int code = level[static_cast<size_t>(source.row)][static_cast<size_t>(source.column)][4] - '0';
        for (size_t a = 0; a < areas.size(); ++a)
            if (areas[a].contains(source.row, source.column))
                ++seen[a][code];
    });
    for (size_t a = 0; a < areas.size(); ++a) {
        SCOPED_TRACE(areas[a].name);
        std::set<int> codes;
        int total = 0;
        for (const auto& [code, count] : seen[a]) {
            codes.insert(code);
            total += count;
        }
        // Set equality catches a code that never appears as well as one that should not.
        EXPECT_EQ(codes, areas[a].codes);
        // Every listed code equally likely; the corners see about 500 sources.
        for (const auto& [code, count] : seen[a])
            EXPECT_NEAR(count / static_cast<double>(total), 1.0 / static_cast<double>(areas[a].codes.size()), 0.07) << code;
    }
}

TEST_F(DataSelfGenerateTest, DrawsComeInTheGeneratorsOrder)
{
    // Scripted: the source's key index, its code draws, the sink's key index.
    // Every later draw answers its low end, so each ordinary cell is "1,0,1,0"
    // after one kind draw in 1..4 and one code draw in 1..2.
    struct Case {
        const char* what;
        std::deque<int> script;
        std::vector<std::pair<int, int>> sourceDraws;
        Cell source;
        std::string sourceCode;
        Cell sink;
    };
    // The first scripted number is an index into the list of cell keys, where key = row * 6 +
    // column: 43 is row 7, column 1. The last key then fills the gap, which is why index 0 gives
    // the sink row 7, column 5 once key 0 has been drawn, and row 0, column 0 otherwise. A code
    // draw is not always the code itself: in the bottom-right corner a draw of 2 from {1, 3}
    // yields code 4. Some edge cells need a second draw, as the longer sourceDraws show.
    const std::vector<Case> cases = {
        {"bottom-right corner, second choice", {47, 2, 0}, {{1, 3}}, {7, 5}, "5,0,4,0", {0, 0}},
        // The drawn key leaves the front of the list: key 47 now sits at index 43.
        {"bottom row, left then right", {43, 2, 1, 43}, {{1, 4}, {1, 3}}, {7, 1}, "5,0,2,0", {7, 5}},
        {"bottom row, up", {44, 1, 0}, {{1, 4}}, {7, 2}, "5,0,1,0", {0, 0}},
        {"bottom-left corner", {42, 2, 0}, {{1, 3}}, {7, 0}, "5,0,2,0", {0, 0}},
        {"right edge, down", {17, 2, 1, 0}, {{1, 4}, {1, 3}}, {2, 5}, "5,0,3,0", {0, 0}},
        {"top row", {2, 4, 0}, {{2, 5}}, {0, 2}, "5,0,4,0", {0, 0}},
        {"top-left corner", {0, 3, 0}, {{2, 4}}, {0, 0}, "5,0,3,0", {7, 5}},
        {"top-right corner", {5, 3, 0}, {{3, 5}}, {0, 5}, "5,0,3,0", {0, 0}},
        {"left edge", {18, 1, 0}, {{1, 4}}, {3, 0}, "5,0,1,0", {0, 0}},
        {"inside", {21, 4, 0}, {{1, 5}}, {3, 3}, "5,0,4,0", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom random(c.script);
        Services::Get().random = &random;
        Generator().GenNewLevel();
        // The real source has to be put back before the end of the loop body, where random is
        // destroyed; otherwise the services would hold a dangling pointer.
        Services::Get().random = &services.random;

        // The source key comes from 48 cells and the sink key from the 47 left. The other 46 cells
        // then take two draws each, kind first, code second. A corner source thus makes 1 + 1 + 1
        // + 92 = 95 draws.
        std::vector<std::pair<int, int>> expected = {{0, 48}};
        expected.insert(expected.end(), c.sourceDraws.begin(), c.sourceDraws.end());
        expected.emplace_back(0, 47);
        for (int cell = 0; cell < 46; ++cell) {
            expected.emplace_back(1, 5);
            expected.emplace_back(1, 3);
        }
        EXPECT_EQ(random.m_asked, expected);
        const Table& level = DataSelfGenerate::result;
        EXPECT_EQ(level[static_cast<size_t>(c.source.row)][static_cast<size_t>(c.source.column)], c.sourceCode);
        EXPECT_EQ(level[static_cast<size_t>(c.sink.row)][static_cast<size_t>(c.sink.column)], "6,1,0,0");
        EXPECT_EQ(Count(level).strange, std::vector<std::string>{});
        // Counts the ordinary cells only: 48 less the source and the sink.
        EXPECT_EQ(Generator().m_totalRandB, 46);
    }
}

TEST_F(DataSelfGenerateTest, TheCrossingDrawsFourCodesAndTheOthersTwo)
{
    // Kinds 2, 3, 4, 1 in turn for the first ordinary cells, each with its highest code.
    ScriptedRandom random({47, 1, 0, 2, 2, 3, 4, 4, 2, 1, 2});
    Services::Get().random = &random;
    Generator().GenNewLevel();
    Services::Get().random = &services.random;
    const auto& asked = random.m_asked;
    // Index 10 is the highest one read below, so fewer than 11 draws must stop the test here.
    ASSERT_GE(asked.size(), 11u);
    // Index 3 is a kind draw, and the codes follow at 4, 6, 8 and 10. Only index 6, the code for
    // kind 3, asks for {1, 5}; the other three ask for {1, 3}.
    EXPECT_EQ(asked[3], std::make_pair(1, 5));
    EXPECT_EQ(asked[4], std::make_pair(1, 3));
    EXPECT_EQ(asked[6], std::make_pair(1, 5));
    EXPECT_EQ(asked[8], std::make_pair(1, 3));
    EXPECT_EQ(asked[10], std::make_pair(1, 3));
    // The sink took the top-left cell, so the ordinary cells start at (0, 1).
    const auto& top = DataSelfGenerate::result[0];
    EXPECT_EQ(top[1], "2,0,2,0");
    EXPECT_EQ(top[2], "3,0,4,0");
    EXPECT_EQ(top[3], "4,0,2,0");
    EXPECT_EQ(top[4], "1,0,2,0");
}

TEST_F(DataSelfGenerateTest, ASeedMakesTheSameLevels)
{
    const std::vector<Table> first = Levels(20);
    const std::vector<Table> again = Levels(20);
    EXPECT_EQ(first, again);
    // Without this, a generator that made one fixed level for all seeds would pass the comparison
    // above.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(DataSelfGenerateTest, SavedLevelsAreKeptInDailyResultsOldestFirst)
{
    DataSelfGenerate& generator = Generator();
    services.random.Seed(5);
    generator.GenNewLevel();
    // A copy is needed, since the next GenNewLevel writes over result.
    const Table first = DataSelfGenerate::result;
    generator.SaveDailyResultsData();
    // Saving again without generating stores the same level twice.
    generator.SaveDailyResultsData();
    generator.GenNewLevel();
    const Table second = DataSelfGenerate::result;
    generator.SaveDailyResultsData();

    const std::string stored = services.memoryPrefs.GetString("DailyResults");
    // Levels are appended with nothing between them; each text's own closing "|" is the separator.
    EXPECT_EQ(stored, DataSelfGenerate::LevelText(first) + DataSelfGenerate::LevelText(first) + DataSelfGenerate::LevelText(second));
    // Each of the 48 cells takes eight characters, seven for the code and one for ";". With the
    // closing "|" that makes 385.
    EXPECT_EQ(DataSelfGenerate::LevelText(first).size(), 48 * 8u + 1);

    generator.GetDailyResultsData();
    ASSERT_EQ(generator.m_savedLevelData.size(), 3u);
    // Saved levels are counted from 1, so 3 is the newest of the three and 1 the oldest.
    generator.GenerateOldData(3);
    EXPECT_EQ(DataSelfGenerate::result, second);
    generator.GenerateOldData(1);
    EXPECT_EQ(DataSelfGenerate::result, first);
    // Restoring clears this flag, and that is what makes the save below leave the stored list
    // alone.
    EXPECT_FALSE(generator.m_IsNewLevelGen);

    // A restored level is not saved again.
    generator.SaveDailyResultsData();
    EXPECT_EQ(services.memoryPrefs.GetString("DailyResults"), stored);
}

TEST_F(DataSelfGenerateTest, RestoringOutsideTheListChangesNothingButRefusesSaving)
{
    DataSelfGenerate& generator = Generator();
    services.random.Seed(6);
    generator.GenNewLevel();
    generator.SaveDailyResultsData();
    generator.GetDailyResultsData();
    // A second level, never saved, is put into result, so that an unwanted restore of the saved
    // one would show.
    generator.GenNewLevel();
    const Table fresh = DataSelfGenerate::result;
    // The list holds one level, so only 1 is valid; 0 and 2 are the nearest numbers on either
    // side.
    for (const int level : {0, 2, -1}) {
        // Set again on every pass, because the previous call has cleared it and the check would
        // otherwise prove nothing.
        generator.m_IsNewLevelGen = true;
        generator.GenerateOldData(level);
        EXPECT_EQ(DataSelfGenerate::result, fresh) << level;
        EXPECT_FALSE(generator.m_IsNewLevelGen) << level;
    }
}

TEST_F(DataSelfGenerateTest, AnAbsentOrEmptyListLeavesTheLoadedLevels)
{
    DataSelfGenerate& generator = Generator();
    // A planted entry that shows whether the list was replaced. The first call finds no stored
    // key, the second finds one without any level in it.
    generator.m_savedLevelData = {"kept"};
    generator.GetDailyResultsData();
    EXPECT_EQ(generator.m_savedLevelData, std::vector<std::string>{"kept"});
    services.memoryPrefs.SetString("DailyResults", "");
    generator.GetDailyResultsData();
    EXPECT_EQ(generator.m_savedLevelData, std::vector<std::string>{"kept"});
}

TEST_F(DataSelfGenerateTest, AShortSavedLevelFillsOnlyTheFirstCells)
{
    DataSelfGenerate& generator = Generator();
    services.random.Seed(7);
    generator.GenNewLevel();
    // before is a copy while after is a reference to the live table. Were both references, the
    // last two comparisons would compare a cell with itself.
    const Table before = DataSelfGenerate::result;
    services.memoryPrefs.SetString("DailyResults", "5,0,3,0;6,1,0,0;|");
    generator.GetDailyResultsData();
    generator.GenerateOldData(1);
    const Table& after = DataSelfGenerate::result;
    EXPECT_EQ(after[0][0], "5,0,3,0");
    EXPECT_EQ(after[0][1], "6,1,0,0");
    // Restoring writes over the table in place: the two stored codes go into the first two cells,
    // and the other 46 keep what the generated level had.
    EXPECT_EQ(after[0][2], before[0][2]);
    EXPECT_EQ(after[7][5], before[7][5]);
}

} // namespace
} // namespace Rillway
