// The level catalogues: messages for malformed files, the loader's cell lookup, and the tools' checks.
#include "board/LevelCatalogue.h"

#include "board/TestPictures.h"
#include "board/PumpTemplateIndex.h"
#include "platform/Json.h"
#include "support/ErrorMessage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace Rillway {
namespace {

using Test::BoardFromPicture;
using Test::PictureOf;
using Testing::ErrorMessage;

using testing::HasSubstr;
using testing::StartsWith;

// A record drawn as a board picture; "." is a blank cell (plumbID 0).
LevelDataInfo Record(std::string_view pPicture, bool pIsSheet4X6 = false)
{
    // The record gets its sizes from the drawing, not from the sheet: "S> I0 E" becomes 1 row, 3
    // columns and 3 nodes. The flag only states which sheet the record asks for, so a drawing too
    // large for it can be made on purpose.
    return LevelFromBoard(BoardFromPicture(pPicture), "test", pIsSheet4X6);
}

LevelData Catalogue()
{
    // The malformed cases point into these records by index. Record 0 is 1 x 3 on the 6-wide
    // sheet, with the straight pipe as node 1. Record 1 is 2 x 2 on the 4-wide sheet, and its node
    // 2 is the blank cell 1x0.
    return {{Record("S> I0 E"), Record(R"(S> L1
                                             .  E)", true)}};
}

LevelDailyData ThreeDailyLevels()
{
    // One challenge with three days of 2, 3 and 4 columns, so no two records are equal and a
    // mix-up of days would show.
    return {{{"first", {Record("S> E"), Record("S> I0 E"), Record("S> I0 I0 E")}}}};
}

TEST(LevelCatalogueTest, ReadsBackWhatItWrites)
{
    // One catalogue is written indented and the other on a single line; the layout must make no
    // difference to the reader.
    EXPECT_EQ(ParseLevelData(ToJson(Catalogue()).dump(2), "fixed"), Catalogue());
    EXPECT_EQ(ParseLevelDailyData(ToJson(ThreeDailyLevels()).dump(), "daily"), ThreeDailyLevels());
}

TEST(LevelCatalogueTest, IgnoresFieldsItDoesNotKnow)
{
    Json text = ToJson(Catalogue());
    // Extra fields are put on two levels, in a record and in a node, since each is read by its own
    // step.
    text["levelDataInfo"][0]["designer"] = "kept for people";
    text["levelDataInfo"][0]["nodeDataInfo"][0]["note"] = 1;
    EXPECT_EQ(ParseLevelData(text.dump(), "fixed"), Catalogue());
}

struct MalformedCase {
    const char* pointer; // where the good catalogue is spoilt, as a JSON pointer
    // Takes the place of whatever the pointer names; an empty pointer replaces the whole document.
    Json value;
    // The complete message, compared letter for letter: file, path to the place, field, and the
    // value found.
    std::string message;
};

TEST(LevelCatalogueTest, MalformedFixedCatalogueNamesTheFileAndThePlace)
{
    // The value is shown as JSON writes it, so the text "3" keeps its quotes and cannot be
    // mistaken for the number 3. 4294967296 is 2 to the power of 32: cut down to 32 bits it would
    // become 0, a valid state, so it has to be caught before the conversion.
    const std::vector<MalformedCase> cases{
        {"", Json::array(), "LevelData.json: must be an object, found []"},
        {"/levelDataInfo", 3, "LevelData.json: levelDataInfo must be a list, found 3"},
        {"/levelDataInfo/1", "level", "LevelData.json: levelDataInfo[1]: must be an object, found \"level\""},
        {"/levelDataInfo/1/nodeDataInfo/2/plumbID", "3",
         "LevelData.json: levelDataInfo[1].nodeDataInfo[2]: plumbID must be an integer, found \"3\""},
        {"/levelDataInfo/0/nodeDataInfo/1/rotate", 1.5,
         "LevelData.json: levelDataInfo[0].nodeDataInfo[1]: rotate must be an integer, found 1.5"},
        {"/levelDataInfo/0/nodeDataInfo/1/rotate", 4294967296LL,
         "LevelData.json: levelDataInfo[0].nodeDataInfo[1]: rotate 4294967296 does not fit in 32 bits"},
        {"/levelDataInfo/0/nodeDataInfo/0/nodeID", 0,
         "LevelData.json: levelDataInfo[0].nodeDataInfo[0]: nodeID must be a string, found 0"},
        {"/levelDataInfo/1/isSheet4X6", "true", "LevelData.json: levelDataInfo[1]: isSheet4X6 must be true or false, found \"true\""},
        {"/levelDataInfo/0/rowCount", nullptr, "LevelData.json: levelDataInfo[0]: rowCount must be an integer, found null"},
    };
    for (const MalformedCase& c : cases) {
        // Each case starts from a fresh copy, so exactly one fault is in the text and the message
        // can only be about that one.
        Json text = ToJson(Catalogue());
        text[Json::json_pointer(c.pointer)] = c.value;
        EXPECT_EQ(ErrorMessage([&] { ParseLevelData(text.dump(), "LevelData.json"); }), c.message) << c.pointer;
    }
}

TEST(LevelCatalogueTest, WhatTheGameCouldNotBuildIsRefusedAtLoad)
{
    // Level 1 of the catalogue is on the 6-wide sheet, level 2 on the 4-wide one.
    const std::vector<MalformedCase> cases{
        {"/levelDataInfo/0/rowCount", 2000000000,
         "LevelData.json: levelDataInfo[0]: rowCount 2000000000 is outside 1 to 8 for the 6-wide sheet"},
        {"/levelDataInfo/0/rowCount", 9, "LevelData.json: levelDataInfo[0]: rowCount 9 is outside 1 to 8 for the 6-wide sheet"},
        {"/levelDataInfo/0/columnCount", 0,
         "LevelData.json: levelDataInfo[0]: columnCount 0 is outside 1 to 6 for the 6-wide sheet"},
        {"/levelDataInfo/0/columnCount", -2147483648LL,
         "LevelData.json: levelDataInfo[0]: columnCount -2147483648 is outside 1 to 6 for the 6-wide sheet"},
        {"/levelDataInfo/1/rowCount", 7, "LevelData.json: levelDataInfo[1]: rowCount 7 is outside 1 to 6 for the 4-wide sheet"},
        {"/levelDataInfo/1/columnCount", 5,
         "LevelData.json: levelDataInfo[1]: columnCount 5 is outside 1 to 4 for the 4-wide sheet"},
        {"/levelDataInfo/0/nodeDataInfo/1/plumbID", 7,
         "LevelData.json: levelDataInfo[0].nodeDataInfo[1]: plumbID 7 names no piece template (0 to 6)"},
        {"/levelDataInfo/0/nodeDataInfo/1/plumbID", -1,
         "LevelData.json: levelDataInfo[0].nodeDataInfo[1]: plumbID -1 names no piece template (0 to 6)"},
        {"/levelDataInfo/0/nodeDataInfo/1/rotate", 2147483648LL,
         "LevelData.json: levelDataInfo[0].nodeDataInfo[1]: rotate 2147483648 does not fit in 32 bits"},
        // A value of the wrong type is named by its size, not printed whole.
        {"/levelDataInfo/0/nodeDataInfo/1/nodeID", Json(std::vector<int>(100000, 1)),
         "LevelData.json: levelDataInfo[0].nodeDataInfo[1]: nodeID must be a string, found a list of 100000"},
        {"/levelDataInfo/0/isActive", std::string(100000, 'x'),
         "LevelData.json: levelDataInfo[0]: isActive must be true or false, found \"" + std::string(37, 'x') + "...\""},
    };
    // The limits are tried from just outside: 9 rows where 8 fit, 7 where 6 fit, 5 columns where 4
    // fit, and template 7 after the last one, 6. -2147483648 still fits 32 bits and so fails only
    // at the range check, while 2147483648 fails at the conversion. The long text is cut after 37
    // characters, which keeps a damaged file from flooding the message.
    for (const MalformedCase& c : cases) {
        Json text = ToJson(Catalogue());
        text[Json::json_pointer(c.pointer)] = c.value;
        EXPECT_EQ(ErrorMessage([&] { ParseLevelData(text.dump(), "LevelData.json"); }), c.message) << c.pointer;
    }

    // Any rotation state loads: a piece outside its kind's table simply has no passages.
    for (const int64_t rotate : {2147483647LL, -2147483648LL, 4LL}) {
        Json text = ToJson(Catalogue());
        text["levelDataInfo"][0]["nodeDataInfo"][1]["rotate"] = rotate;
        // The two extremes of a 32-bit int come back unchanged, and so does 4, although a straight
        // pipe has only states 0 and 1. Complaining about such states is left to ValidateLevel.
        EXPECT_EQ(ParseLevelData(text.dump(), "LevelData.json").levelDataInfo[0].nodeDataInfo[1].rotate, rotate);
    }

    // Daily levels are played on the 6-wide sheet, so that is the one their sizes must fit.
    Json daily = ToJson(ThreeDailyLevels());
    // By its own flag this record could have 4 columns at most. That 6 are accepted shows that the
    // flag is not consulted for daily levels. The record still has only three nodes, which loading
    // does not mind either.
    daily["challengeLevel"][0]["levelDataInfo"][1]["isSheet4X6"] = true;
    daily["challengeLevel"][0]["levelDataInfo"][1]["columnCount"] = 6;
    EXPECT_EQ(ErrorMessage([&] { ParseLevelDailyData(daily.dump(), "d.json"); }), "(no error)");
    // The same record, one column further: now the limit of the 6-wide sheet is passed, and the
    // message names that sheet despite the flag.
    daily["challengeLevel"][0]["levelDataInfo"][1]["columnCount"] = 7;
    EXPECT_EQ(ErrorMessage([&] { ParseLevelDailyData(daily.dump(), "d.json"); }),
              "d.json: challengeLevel[0].levelDataInfo[1]: columnCount 7 is outside 1 to 6 for the 6-wide sheet");

    // Nesting far deeper than a catalogue's is refused before it is built.
    const std::string deep = "{\"levelDataInfo\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // The text before the brackets is 18 characters long, and the object itself is the first
    // level. The 31st bracket reaches level 32, so the 32nd, in column 18 + 32 = 50, is the one
    // refused. The parser stops there and never gets to the other brackets.
    EXPECT_EQ(ErrorMessage([&] { ParseLevelData(deep, "LevelData.json"); }),
              "LevelData.json: malformed JSON: line 1, column 50: nested deeper than 32 levels");
}

TEST(LevelCatalogueTest, MissingFieldsAreNamed)
{
    Json text = ToJson(Catalogue());
    text["levelDataInfo"][1]["nodeDataInfo"][0].erase("nodeID");
    EXPECT_EQ(ErrorMessage([&] { ParseLevelData(text.dump(), "f.json"); }),
              "f.json: levelDataInfo[1].nodeDataInfo[0]: nodeID is missing");
    // An empty object is sound JSON, so the complaint is about the missing list and not about the
    // syntax.
    EXPECT_EQ(ErrorMessage([&] { ParseLevelData("{}", "f.json"); }), "f.json: levelDataInfo is missing");

    Json daily = ToJson(ThreeDailyLevels());
    daily["challengeLevel"][0]["levelDataInfo"][2].erase("isActive");
    EXPECT_EQ(ErrorMessage([&] { ParseLevelDailyData(daily.dump(), "d.json"); }),
              "d.json: challengeLevel[0].levelDataInfo[2]: isActive is missing");
    // isActive is still missing from the third day at this point. That the message names
    // challengeID instead shows that a challenge's own ID is checked before its levels.
    daily["challengeLevel"][0].erase("challengeID");
    EXPECT_EQ(ErrorMessage([&] { ParseLevelDailyData(daily.dump(), "d.json"); }),
              "d.json: challengeLevel[0]: challengeID is missing");
}

TEST(LevelCatalogueTest, UnreadableOrBrokenTextNamesTheFile)
{
    // The path stands in the message exactly as it was passed in, followed by the reason.
    EXPECT_EQ(ErrorMessage([] { LoadLevelData("/nonexistent/LevelData.json"); }),
              "/nonexistent/LevelData.json: cannot be read: no such file or directory");
    const std::string folder = testing::TempDir();
    EXPECT_EQ(ErrorMessage([&] { LoadLevelDailyData(folder); }), folder + ": cannot be read: it is a folder");
    // The list is never closed. What follows the file name comes from the JSON parser, so only the
    // beginning and the line number are pinned down, not its wording.
    const std::string broken = ErrorMessage([] { ParseLevelDailyData("{\"challengeLevel\": [", "d.json"); });
    EXPECT_THAT(broken, StartsWith("d.json: malformed JSON: "));
    EXPECT_THAT(broken, HasSubstr("line 1"));
}

TEST(LevelCatalogueTest, BoardTakesTheFirstNodeWhoseIDIsExact)
{
    // The nodes are deliberately out of order, the last cell first: a cell is looked up by its ID,
    // and the position in the list matters only between two nodes with the same ID.
    LevelDataInfo level;
    level.rowCount = 2;
    level.columnCount = 2;
    level.nodeDataInfo = {
        {"1x1", PlumbIDOf(PumpType::EndPump), 0},
        {"0x1", PlumbIDOf(PumpType::SingleCurve), 3},
        {"0x1", PlumbIDOf(PumpType::SingleLine), 1}, // a second node for 0x1 is never read
        {"0x0", PlumbIDOf(PumpType::StartPump), 3},
        {"01x0", PlumbIDOf(PumpType::SingleLine), 0}, // not "1x0": that cell stays empty
    };
    // Passing false asks for the 6-wide sheet, hence 8 rows of 6. Cell 0x1 shows L3 from the
    // earlier of its two nodes, not I1 from the later one.
    EXPECT_EQ(PictureOf(SearchBoardFromLevel(level, false)), PictureOf(BoardFromPicture(R"(
        S3 L3 .  .  .  .
        .  E0 .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .
        .  .  .  .  .  .)")));
}

TEST(LevelCatalogueTest, BoardHasTheSheetsSizeAndOnlyTheRecordsCells)
{
    LevelDataInfo level = Record(R"(S> I0 E
                                    I1 .  L2)", true);
    level.nodeDataInfo.push_back({"0x3", PlumbIDOf(PumpType::SingleLine), 0}); // beyond columnCount
    // Node 2 is the sink at 0x2. Templates run from 0 to 6, so the count itself is the first
    // number without one, and the cell ends up blank instead of stopping the load.
    level.nodeDataInfo[2].plumbID = kPumpTemplateCount; // no such template: nothing is created
    // With no second argument the record's own flag decides, here for 6 rows of 4 columns. The 2 x
    // 3 record fills the top left corner, and the rest stays blank.
    const SearchBoard board = SearchBoardFromLevel(level);
    EXPECT_EQ(PictureOf(board), PictureOf(BoardFromPicture(R"(
        S3 I0 .  .
        I1 .  L2 .
        .  .  .  .
        .  .  .  .
        .  .  .  .
        .  .  .  .)")));
    // A daily level is built on the 6-wide sheet whatever it says.
    EXPECT_EQ(SearchBoardFromLevel(level, false).Columns(), SearchBoard::kSheet6Columns);
    // The same record now gives 8 rows, although its flag asks for the 4-wide sheet: the argument
    // wins over the flag.
    EXPECT_EQ(SearchBoardFromLevel(level, false).Rows(), SearchBoard::kSheet6Rows);
}

TEST(LevelCatalogueTest, RecordOfABoardListsEveryCellRowByRow)
{
    SearchBoard board = BoardFromPicture(R"(S> L3
                                            .  E)");
    board.Set({1, 0}, SearchCell{PumpType::None, 2}); // a blank cell keeps no state
    const LevelDataInfo level = LevelFromBoard(board, "Fixed9", true);
    // The blank cell 1x0 is listed too, with both numbers 0, although the board held state 2
    // there. Blank cells need their node, since the loader creates an object per node found and
    // the grid places objects by their order.
    EXPECT_EQ(level, (LevelDataInfo{"Fixed9", 2, 2, true, true,
                                    {{"0x0", 5, 3}, {"0x1", 2, 3}, {"1x0", 0, 0}, {"1x1", 6, 0}}}));
    // Reading the record back does not return the 2 x 2 board but a whole 4-wide sheet with those
    // cells in its top left corner.
    EXPECT_EQ(PictureOf(SearchBoardFromLevel(level)), PictureOf(BoardFromPicture(R"(S> L3 . .
                                                                                    .  E  . .
                                                                                    .  .  . .
                                                                                    .  .  . .
                                                                                    .  .  . .
                                                                                    .  .  . .)")));
}

struct ProblemCase {
    const char* name;
    // Changes one thing in a sound level; the empty function of the first case leaves it as it is.
    std::function<void(LevelDataInfo&)> spoil;
    // The texts expected, in the order they are reported; an empty list means the level passes.
    std::vector<std::string> problems;
};

TEST(LevelCatalogueTest, ValidationNamesEachProblemAndItsPlace)
{
    // Indexes refer to the 2 x 3 level drawn in the loop: nodes 0 to 2 are source, straight pipe
    // and sink, node 3 is the blank 1x0, node 4 the elbow at 1x1 and node 5 the blank 1x2. One
    // change can cause two problems: renaming node 4 to "01x1" leaves a node that fits no cell and
    // also a cell without a node.
    const std::vector<ProblemCase> cases{
        {"good", [](LevelDataInfo&) {}, {}},
        {"second source",
         [](LevelDataInfo& l) { l.nodeDataInfo[3] = {"1x0", PlumbIDOf(PumpType::StartPump), 2}; },
         {"L: 2 sources (0x0, 1x0); a level holds exactly one"}},
        {"no sink", [](LevelDataInfo& l) { l.nodeDataInfo[2].plumbID = kBlankPlumbID; },
         {"L: 0 sinks; a level holds exactly one"}},
        {"missing node", [](LevelDataInfo& l) { l.nodeDataInfo.erase(l.nodeDataInfo.begin() + 4); },
         {"L: cell 1x1 has no node, so the pieces after it are drawn one cell early"}},
        {"nodeID with a leading zero",
         [](LevelDataInfo& l) { l.nodeDataInfo[4].nodeID = "01x1"; },
         {"L.nodeDataInfo[4]: nodeID \"01x1\" names no cell of the 2 x 3 board, so the loader never reads it",
          "L: cell 1x1 has no node, so the pieces after it are drawn one cell early"}},
        {"nodeID beyond the record",
         [](LevelDataInfo& l) { l.nodeDataInfo.push_back({"2x0", 0, 0}); },
         {"L.nodeDataInfo[6]: nodeID \"2x0\" names no cell of the 2 x 3 board, so the loader never reads it"}},
        {"repeated node", [](LevelDataInfo& l) { l.nodeDataInfo.push_back({"0x1", 1, 0}); },
         {"L.nodeDataInfo[6]: nodeID 0x1 repeats nodeDataInfo[1], which is the one the loader reads"}},
        {"unknown template", [](LevelDataInfo& l) { l.nodeDataInfo[5].plumbID = 7; },
         {"L.nodeDataInfo[5]: plumbID 7 names no piece template (0 to 6)"}},
        {"state beyond the kind", [](LevelDataInfo& l) { l.nodeDataInfo[1].rotate = 2; },
         {"L.nodeDataInfo[1]: rotate 2 is not a state of a straight pipe (0 to 1)"}},
        {"source without opening", [](LevelDataInfo& l) { l.nodeDataInfo[0].rotate = -1; },
         {"L.nodeDataInfo[0]: rotate -1 is not a state of a source (0 to 3)"}},
    };
    for (const ProblemCase& c : cases) {
        LevelDataInfo level = Record(R"(S> I0 E
                                        .  L1 .)");
        c.spoil(level);
        std::vector<std::string> texts;
        // Unlike parsing, which stops with an error at the first fault, validation returns a list
        // of what it finds. "L" is the name of the place each text starts with, and false picks
        // the 6-wide sheet.
        for (const LevelProblem& problem : ValidateLevel(level, false, "L"))
            texts.push_back(problem.Text());
        // The whole list is compared, so a problem too many fails the test just as a missing one
        // does.
        EXPECT_EQ(texts, c.problems) << c.name;
    }
}

TEST(LevelCatalogueTest, ValidationKnowsEachCataloguesSheet)
{
    // Six columns are the most the 6-wide sheet takes, so this level has to pass.
    const LevelDataInfo wide = Record("S> I0 I0 I0 I0 E");
    // Seven rows would fit the 6-wide sheet with its 8, but this record asks for the 4-wide one,
    // which has 6.
    LevelDataInfo tall = Record(R"(S^
                                   I1
                                   I1
                                   I1
                                   I1
                                   I1
                                   E)", true);
    EXPECT_TRUE(ValidateLevelData({{wide}}).empty());
    // The tall level stands second, so the place must read levelDataInfo[1]. Only the size problem
    // is looked for; others in the list would not matter.
    EXPECT_THAT(ValidateLevelData({{wide, tall}}),
                testing::Contains(LevelProblem{"levelDataInfo[1]", "rowCount 7 is outside 1 to 6 for the 4-wide sheet"}));
    // The lower limit: the seven nodes stay in the record, and only the stated size becomes 0.
    tall.rowCount = 0;
    EXPECT_THAT(ValidateLevelData({{tall}}),
                testing::Contains(LevelProblem{"levelDataInfo[0]", "rowCount 0 is outside 1 to 6 for the 4-wide sheet"}));
    EXPECT_THAT(ValidateLevelData({{Record("S> I0 I0 I0 I0 I0 E")}}),
                testing::Contains(LevelProblem{"levelDataInfo[0]", "columnCount 7 is outside 1 to 6 for the 6-wide sheet"}));

    LevelDailyData daily = ThreeDailyLevels();
    // Loading accepts this flag on a daily level, since it has no effect there; validation reports
    // it because the record says something the game will not do.
    daily.challengeLevel[0].levelDataInfo[1].isSheet4X6 = true;
    daily.challengeLevel.push_back({"empty", {}});
    // Here the list must match exactly, so the two other days are shown to pass. An empty
    // challenge is reported at the challenge itself, as it has no level to point to.
    EXPECT_EQ(ValidateLevelDailyData(daily),
              (std::vector<LevelProblem>{
                  {"challengeLevel[0].levelDataInfo[1]", "isSheet4X6 is true, but daily levels are always played on the 6-wide sheet"},
                  {"challengeLevel[1]", "holds no day"}}));
}

} // namespace
} // namespace Rillway
