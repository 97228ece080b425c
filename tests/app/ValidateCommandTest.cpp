// rillway-gen validate: its table on good catalogues, and the first bad or misfiled level or input named with the right exit status.
#include "app/gen/ValidateCommand.h"
#include "board/TestPictures.h"
#include "board/LevelCatalogue.h"
#include "board/PumpTemplateIndex.h"
#include "platform/Json.h"
#include "support/ClassPictures.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using testing::HasSubstr;
using testing::Not;

// Turns a drawn board into a level record of the chosen sheet's size, so a small picture is filled
// up with blank cells. The tests rely on this: on the 6-wide sheet cell 1x1 is node 1 * 6 + 1 = 7,
// even though the picture has only three columns.
LevelDataInfo Record(std::string_view pPicture, bool pIsSheet4X6, const std::string& pID)
{
    const SearchBoard board = pIsSheet4X6
        ? BoardFromPicture(pPicture, SearchBoard::kSheet4Rows, SearchBoard::kSheet4Columns)
        : BoardFromPicture(pPicture, SearchBoard::kSheet6Rows, SearchBoard::kSheet6Columns);
    LevelDataInfo level{pID, board.Columns(), board.Rows(), pIsSheet4X6, true, {}};
    // Every cell gets a node, row by row, blank ones included. The order matters, because a node
    // left out shifts the pieces after it by one cell, which is what the "missing node" case
    // provokes.
    for (int32_t row = 0; row < board.Rows(); ++row) {
        for (int32_t column = 0; column < board.Columns(); ++column) {
            const std::optional<SearchCell> cell = board.At({row, column});
            level.nodeDataInfo.push_back(
                {NodeID(row, column), cell ? PlumbIDOf(cell->m_type) : kBlankPlumbID, cell ? cell->m_currRotateState : 0});
        }
    }
    return level;
}

// One tap on the straight wins.
constexpr const char* kSmall = "S> I1 E";
// The elbow needs two taps, the straight one.
constexpr const char* kLarge = R"(S> L0 .
                                  .  I0 .
                                  .  E  .)";

// Level 1 is on the 4-wide sheet and level 2 on the 6-wide one, so both sheets are covered. The
// spoiling cases change level 2, which leaves a good level in front of it.
Json FixedJson()
{
    return ToJson(LevelData{{Record(kSmall, true, "Fixed1"), Record(kLarge, false, "Fixed2")}});
}

// One challenge with one day, whose route of 10 pieces puts it in class 1, so it passes as it
// stands.
Json DailyJson()
{
    return ToJson(LevelDailyData{{ChallengeLevel{"Challenge1", {Record(Testing::kClassLowEnds[0], false, "Daily1Day1")}}}});
}

// The node of a level in a catalogue's JSON, by its cell.
Json& NodeAt(Json& pLevel, const std::string& pNodeID)
{
    // Gives back a reference into the level, so that a caller's assignment changes the catalogue
    // itself.
    for (Json& node : pLevel["nodeDataInfo"])
        if (node["nodeID"] == pNodeID)
            return node;
    // A mistyped cell has to fail loudly; otherwise a case would spoil nothing and test a good
    // level.
    throw std::invalid_argument("no node " + pNodeID);
}

TEST(ValidateCommandTest, GoodCataloguesGetOneRowPerLevel)
{
    // Takes pairs of name and text, so no file is needed. The name is what rows and messages begin
    // with.
    const ValidateOutcome outcome = ValidateCatalogues({{"fixed.json", FixedJson().dump()}, {"daily.json", DailyJson().dump()}});
    EXPECT_EQ(outcome.m_status, 0) << outcome.m_err;
    // Source and sink are not counted as route pieces: level 2 has its elbow and its straight, 2
    // pieces, with 2 + 1 = 3 taps. Fixed levels show "-" for the class, as only daily levels are
    // filed by it.
    EXPECT_EQ(outcome.m_out,
              "file        level              sheet   route pieces  standard taps  class\n"
              "fixed.json  level 1            4-wide             1              1      -\n"
              "fixed.json  level 2            6-wide             2              3      -\n"
              "daily.json  challenge 1 day 1  6-wide            10             13      1\n");
    EXPECT_EQ(outcome.m_err, "fixed.json: all 2 levels pass\ndaily.json: the level passes\n");
}

// One way to spoil the good catalogue, with the exit status and the complete message it must lead
// to.
struct BadCase {
    const char* name;
    // Spoils the fixed catalogue's JSON.
    std::function<void(Json&)> spoil;
    // 1 when the catalogue can be read but breaks a rule, 2 when its content is refused while
    // being read.
    int status;
    const char* message;
};

TEST(ValidateCommandTest, TheFirstBadLevelIsNamedAndStopsTheRun)
{
    // All cases but the last three of the file's shape touch level 2, whose source is at 0x0,
    // elbow at 0x1, straight at 1x1 and sink at 2x1. When a level has several faults the first is
    // spelled out and the others are only counted, as in "(and 1 more)".
    const std::vector<BadCase> cases = {
        {"no sink", [](Json& j) { NodeAt(j["levelDataInfo"][1], "2x1")["plumbID"] = kBlankPlumbID; }, 1,
         "fixed.json: level 2: levelDataInfo[1]: 0 sinks; a level holds exactly one"},
        {"two sources", [](Json& j) { NodeAt(j["levelDataInfo"][1], "2x2")["plumbID"] = PlumbIDOf(PumpType::StartPump); },
         1, "fixed.json: level 2: levelDataInfo[1]: 2 sources (0x0, 2x2); a level holds exactly one"},
        {"neither source nor sink",
         [](Json& j) {
             NodeAt(j["levelDataInfo"][1], "0x0")["plumbID"] = kBlankPlumbID;
             NodeAt(j["levelDataInfo"][1], "2x1")["plumbID"] = kBlankPlumbID;
         },
         1, "fixed.json: level 2: levelDataInfo[1]: 0 sources; a level holds exactly one (and 1 more)"},
        {"missing node", [](Json& j) { j["levelDataInfo"][1]["nodeDataInfo"].erase(7); }, 1,
         "fixed.json: level 2: levelDataInfo[1]: cell 1x1 has no node, so the pieces after it are drawn one cell early"},
        {"solved at load",
         [](Json& j) {
             // These are the solved rotations: the elbow starts at 0 and needs two taps, the
             // straight starts at 0 and needs one. Stored that way, the level is won without a
             // tap.
             NodeAt(j["levelDataInfo"][1], "0x1")["rotate"] = 2;
             NodeAt(j["levelDataInfo"][1], "1x1")["rotate"] = 1;
         },
         1, "fixed.json: level 2: levelDataInfo[1]: the water already reaches the sink before the first tap"},
        {"unsolvable", [](Json& j) { NodeAt(j["levelDataInfo"][1], "0x1")["plumbID"] = PlumbIDOf(PumpType::SingleLine); }, 1,
         "fixed.json: level 2: levelDataInfo[1]: no route leads from the source to the sink"},
        {"no level", [](Json& j) { j["levelDataInfo"] = Json::array(); }, 1, "fixed.json: holds no level"},
        // What the game could not build at all is refused as the file is read.
        {"too wide for its sheet", [](Json& j) { j["levelDataInfo"][1]["columnCount"] = 7; }, 2,
         "fixed.json: levelDataInfo[1]: columnCount 7 is outside 1 to 6 for the 6-wide sheet"},
        {"absurdly tall", [](Json& j) { j["levelDataInfo"][1]["rowCount"] = 2000000000; }, 2,
         "fixed.json: levelDataInfo[1]: rowCount 2000000000 is outside 1 to 8 for the 6-wide sheet"},
        {"no such template", [](Json& j) { NodeAt(j["levelDataInfo"][1], "0x1")["plumbID"] = 99; }, 2,
         "fixed.json: levelDataInfo[1].nodeDataInfo[1]: plumbID 99 names no piece template (0 to 6)"},
        {"wrong field type", [](Json& j) { NodeAt(j["levelDataInfo"][1], "0x1")["plumbID"] = "2"; }, 2,
         "fixed.json: levelDataInfo[1].nodeDataInfo[1]: plumbID must be an integer, found \"2\""},
        {"neither catalogue", [](Json& j) { j = Json{{"levels", j["levelDataInfo"]}}; }, 2,
         "fixed.json: expected levelDataInfo (fixed levels) or challengeLevel (daily challenges) at the top, and only "
         "one of them"},
    };
    for (const BadCase& c : cases) {
        // Built anew for each case, so the spoiling never adds up.
        Json json = FixedJson();
        c.spoil(json);
        // A good daily catalogue follows the spoiled one, so any row with its name would show that
        // the run went on after the failure.
        const ValidateOutcome outcome = ValidateCatalogues({{"fixed.json", json.dump()}, {"daily.json", DailyJson().dump()}});
        EXPECT_EQ(outcome.m_status, c.status) << c.name;
        EXPECT_EQ(outcome.m_err, std::string(c.message) + "\n") << c.name;
        // The rows before the bad level stay; nothing after it is looked at.
        EXPECT_THAT(outcome.m_out, Not(HasSubstr("level 2 "))) << c.name;
        EXPECT_THAT(outcome.m_out, Not(HasSubstr("daily.json"))) << c.name;
    }
}

TEST(ValidateCommandTest, DailyLevelsArePlayedOnTheSixWideSheet)
{
    // Only the flag is changed; the board and its route stay those of a good level.
    Json daily = DailyJson();
    daily["challengeLevel"][0]["levelDataInfo"][0]["isSheet4X6"] = true;
    const ValidateOutcome outcome = ValidateCatalogues({{"daily.json", daily.dump()}});
    EXPECT_EQ(outcome.m_status, 1);
    EXPECT_EQ(outcome.m_err, "daily.json: challenge 1 day 1: challengeLevel[0].levelDataInfo[0]: isSheet4X6 is true, but "
                             "daily levels are always played on the 6-wide sheet\n");

    // Starts again from a good catalogue, as the one above is spoiled. An empty second challenge
    // is then named without a day, and its index 1 in the JSON is challenge 2 in the message.
    daily = DailyJson();
    daily["challengeLevel"].push_back({{"challengeID", "Challenge2"}, {"levelDataInfo", Json::array()}});
    EXPECT_EQ(ValidateCatalogues({{"daily.json", daily.dump()}}).m_err,
              "daily.json: challenge 2: challengeLevel[1]: holds no day\n");
}

// Files levels of known route length under different challenges. The expected messages put 9
// pieces in no class, 10 and 12 in class 1, and 22 and 26 in class 5.
TEST(ValidateCommandTest, ADailyLevelMustBeOfItsChallengesClassByTheGamesRoute)
{
    struct Case {
        // Counted from 1, while kClassLowEnds counts from 0: its entry 0 belongs to challenge 1
        // and its entry 4 to challenge 5.
        int challenge;
        const char* picture;
        // Empty when the level passes.
        std::string message;
    };
    const std::vector<Case> cases = {
        {1, Testing::kNinePieces, "the game's route has 9 pieces (no class), but the level is filed under challenge 1"},
        {1, Testing::kClassLowEnds[0], ""},
        {1, Testing::kTwelvePieces, ""},
        {2, Testing::kTwelvePieces, "the game's route has 12 pieces (class 1), but the level is filed under challenge 2"},
        {2, Testing::kClassLowEnds[1], ""},
        {4, Testing::kClassLowEnds[4], "the game's route has 22 pieces (class 5), but the level is filed under challenge 4"},
        {5, Testing::kClassLowEnds[4], ""},
        // The solver's route has 18 pieces; the player's has 26.
        {3, Testing::kSolverClass3GameClass5,
         "the game's route has 26 pieces (class 5), but the level is filed under challenge 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The challenges before it hold a level of their own class.
        LevelDailyData daily;
        // For challenge 3 this files entries 0 and 1 of kClassLowEnds as challenges 1 and 2 and
        // the case's own picture as challenge 3. The earlier ones must pass, or the run would stop
        // before the level under test.
        for (int challenge = 1; challenge <= c.challenge; ++challenge) {
            const std::string id = std::to_string(challenge);
            const char* picture = challenge == c.challenge ? c.picture : Testing::kClassLowEnds[static_cast<size_t>(challenge - 1)];
            daily.challengeLevel.push_back({"Challenge" + id, {Record(picture, false, "Daily" + id + "Day1")}});
        }
        const ValidateOutcome outcome = ValidateCatalogues({{"daily.json", ToJson(daily).dump()}});
        // A passing case has no message to compare, so the status settles it.
        if (c.message.empty()) {
            EXPECT_EQ(outcome.m_status, 0) << outcome.m_err;
            continue;
        }
        EXPECT_EQ(outcome.m_status, 1);
        // The message counts both ways: challenge 3 in words is challengeLevel[2] in the JSON
        // path.
        const std::string index = std::to_string(c.challenge - 1);
        EXPECT_EQ(outcome.m_err, "daily.json: challenge " + std::to_string(c.challenge) + " day 1: challengeLevel[" + index +
                                     "].levelDataInfo[0]: " + c.message + "\n");
    }
    // A fixed level has no class to keep.
    const ValidateOutcome fixed = ValidateCatalogues({{"fixed.json", FixedJson().dump()}});
    // Its routes of 1 and 2 pieces are shorter than the 9 that count as no class for a daily
    // level, and still pass.
    EXPECT_EQ(fixed.m_status, 0) << fixed.m_err;
}

TEST(ValidateCommandTest, InputThatCannotBeReadIsExitStatusTwo)
{
    const std::string text = FixedJson().dump();
    // Half of the text always ends inside the outermost object, so it can't be valid JSON.
    const ValidateOutcome truncated = ValidateCatalogues({{"fixed.json", text.substr(0, text.size() / 2)}});
    EXPECT_EQ(truncated.m_status, 2);
    EXPECT_THAT(truncated.m_err, testing::StartsWith("fixed.json: malformed JSON: "));
    EXPECT_THAT(truncated.m_err, HasSubstr("line 1"));
    // Exactly one line break, so whatever the parser reports has to fit on a single line.
    EXPECT_EQ(std::count(truncated.m_err.begin(), truncated.m_err.end(), '\n'), 1);

    // RunValidate takes paths and reads the files itself, which is where this error arises.
    const ValidateOutcome missing = RunValidate({"/nonexistent/LevelData.json"});
    EXPECT_EQ(missing.m_status, 2);
    EXPECT_EQ(missing.m_err, "/nonexistent/LevelData.json: cannot be read: no such file or directory\n");

    // The 33rd bracket is the first beyond the limit of 32, hence column 33. The reading stops
    // there instead of following all 200000 levels down.
    const ValidateOutcome deep = ValidateCatalogues({{"fixed.json", std::string(200000, '[') + std::string(200000, ']')}});
    EXPECT_EQ(deep.m_status, 2);
    EXPECT_EQ(deep.m_err, "fixed.json: malformed JSON: line 1, column 33: nested deeper than 32 levels\n");
}

TEST(ValidateCommandTest, TheProgramTakesFilesAndExitsWithTheStatus)
{
    const std::string folder = Testing::MakeTempFolder();
    // With an empty folder name the paths below would point into the root folder.
    ASSERT_FALSE(folder.empty());
    const std::string good = folder + "/LevelData.json";
    const std::string bad = folder + "/Broken.json";
    Json broken = FixedJson();
    NodeAt(broken["levelDataInfo"][1], "0x1")["plumbID"] = PlumbIDOf(PumpType::SingleLine);
    // Both unnamed streams are closed at the end of their statements, so the program started next
    // finds complete files.
    std::ofstream(good) << FixedJson().dump();
    std::ofstream(bad) << broken.dump();

    const Testing::ProgramResult passed = Testing::RunProgram(RILLWAY_GEN_BINARY, {"validate", good});
    EXPECT_EQ(passed.status, 0) << passed.err;
    EXPECT_THAT(passed.out, HasSubstr(good + "  level 2"));

    // The good file comes first, so the failure has to be found in the second and still decide the
    // exit status.
    const Testing::ProgramResult failed = Testing::RunProgram(RILLWAY_GEN_BINARY, {"validate", good, bad});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, bad + ": level 2: levelDataInfo[1]: no route leads from the source to the sink\n");

    // A daily level in another challenge than its class fails the run as well.
    const std::string misfiled = folder + "/LevelDailyData.json";
    Json daily = DailyJson();
    daily["challengeLevel"][0]["challengeID"] = "Challenge2";
    // The class 1 level is renamed to Challenge2 and then moved to second place by a good
    // challenge 1 inserted before it. The index in the expected path is therefore 1.
    daily["challengeLevel"].insert(daily["challengeLevel"].begin(), DailyJson()["challengeLevel"][0]);
    std::ofstream(misfiled) << daily.dump();
    const Testing::ProgramResult wrongClass = Testing::RunProgram(RILLWAY_GEN_BINARY, {"validate", good, misfiled});
    EXPECT_EQ(wrongClass.status, 1);
    EXPECT_EQ(wrongClass.err, misfiled + ": challenge 2 day 1: challengeLevel[1].levelDataInfo[0]: the game's route has 10 "
                                         "pieces (class 1), but the level is filed under challenge 2\n");

    // The folder exists but is no file, so the message differs from the one for a missing path.
    const Testing::ProgramResult notAFile = Testing::RunProgram(RILLWAY_GEN_BINARY, {"validate", good, folder});
    EXPECT_EQ(notAFile.status, 2);
    EXPECT_EQ(notAFile.err, folder + ": cannot be read: it is a folder\n");
    EXPECT_THAT(notAFile.out, HasSubstr(good + "  level 2")) << "the files before it are still checked";
}

} // namespace
} // namespace Rillway
