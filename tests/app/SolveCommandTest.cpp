// rillway-gen solve: its three input forms, its answer, and its refusals.
#include "board/TestPictures.h"
#include "board/LevelCatalogue.h"
#include "board/PumpTemplateIndex.h"
#include "platform/Json.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace Rillway {
namespace {

using Test::BoardFromPicture;

using testing::HasSubstr;
using Testing::ProgramResult;

// Feeds levels to the solve subcommand and checks its JSON answer, its messages and its exit
// status. Boards are drawn as small pictures, placed on the 6-wide sheet, and written out in one
// of three forms: level text, a JSON list of cells, or a level record. The level text and cell
// list share one cell encoding, while the record stores piece ids and plain states. The malformed
// inputs are mostly made by damaging a valid one in a single place, so that the message can be
// tied to that place.
ProgramResult Solve(const std::string& pInput, const std::vector<std::string>& pArgs = {"solve"})
{
    return Testing::RunProgram(RILLWAY_GEN_BINARY, pArgs, pInput);
}

// The elbow needs two taps to join the source to the straight piece, which needs one.
constexpr const char* kBoard = R"(S> L0
                                  .  I0
                                  .  E)";
// Cells are [row, column], and source and sink have null because they are not turned. The elbow
// goes from 0 to 2 in two taps and the straight from 0 to 1 in one, 3 in total. Two pieces are too
// few for a difficulty class, hence -1.
constexpr const char* kAnswer =
    R"({"solved":true,"route":[[0,0],[0,1],[1,1],[2,1]],"winRotateStates":[null,2,1,null],)"
    R"("standardTaps":3,"routePieces":2,"difficultyClass":-1})";

// The command reads boards of 8 rows by 6 columns, so even a picture of three cells is put on the
// full sheet.
SearchBoard Sheet(std::string_view pPicture)
{
    return BoardFromPicture(pPicture, SearchBoard::kSheet6Rows, SearchBoard::kSheet6Columns);
}

// As the generator writes a cell: K,F,R,X with R one more than the state; -1 for an empty cell.
std::string CellCode(const SearchBoard& pBoard, int32_t pRow, int32_t pColumn)
{
    const std::optional<SearchCell> cell = pBoard.At({pRow, pColumn});
    if (!cell)
        return "-1,0,0,0";
    // The sink is the one kind with F 1 and R 0. Another piece in state 3 is written with R 4.
    const bool sink = cell->m_type == PumpType::EndPump;
    return std::to_string(static_cast<int>(cell->m_type)) + (sink ? ",1," : ",0,") +
           std::to_string(sink ? 0 : cell->m_currRotateState + 1) + ",0";
}

std::string LevelText(const SearchBoard& pBoard)
{
    // A semicolon follows each code, the last one too, and a bar closes the level. A full sheet
    // gives 48 codes, row by row.
    std::string text;
    for (int32_t row = 0; row < pBoard.Rows(); ++row)
        for (int32_t column = 0; column < pBoard.Columns(); ++column)
            text += CellCode(pBoard, row, column) + ";";
    return text + "|";
}

Json CellsJson(const SearchBoard& pBoard)
{
    // The same codes as in LevelText, but nested by row, so a message can name a cell by two
    // indices.
    Json rows = Json::array();
    for (int32_t row = 0; row < pBoard.Rows(); ++row) {
        rows.push_back(Json::array());
        for (int32_t column = 0; column < pBoard.Columns(); ++column)
            rows.back().push_back(CellCode(pBoard, row, column));
    }
    return {{"cells", rows}};
}

LevelDataInfo Record(const SearchBoard& pBoard)
{
    // The record takes the column count before the row count.
    LevelDataInfo level{"designer's", pBoard.Columns(), pBoard.Rows(), false, true, {}};
    for (int32_t row = 0; row < pBoard.Rows(); ++row) {
        for (int32_t column = 0; column < pBoard.Columns(); ++column) {
            const std::optional<SearchCell> cell = pBoard.At({row, column});
            // Empty cells get a node too, so node i is cell i / 6, i % 6. States are stored as
            // they are, without the 1 that CellCode adds.
            level.nodeDataInfo.push_back(
                {NodeID(row, column), cell ? PlumbIDOf(cell->m_type) : kBlankPlumbID, cell ? cell->m_currRotateState : 0});
        }
    }
    return level;
}

// A snake from the top-left corner, row by row, with pPieces pipes between
// the source and the sink: its only route, so its shortest one.
SearchBoard Snake(int32_t pPieces)
{
    // Odd rows run backwards so that consecutive cells always touch: 0x5 is followed by 1x5, then
    // 1x4. The source, the pieces and the sink take pPieces + 2 cells, so pPieces can be 46 at
    // most on this sheet.
    std::vector<BoardCell> cells;
    for (int32_t row = 0; row < SearchBoard::kSheet6Rows; ++row)
        for (int32_t step = 0; step < SearchBoard::kSheet6Columns; ++step)
            cells.push_back({row, row % 2 == 0 ? step : SearchBoard::kSheet6Columns - 1 - step});
    SearchBoard board = SearchBoard::Sheet6Wide();
    board.Set(cells[0], SearchCell{PumpType::StartPump, 3});
    for (int32_t i = 1; i <= pPieces; ++i) {
        const BoardCell fore = cells[static_cast<size_t>(i - 1)];
        const BoardCell next = cells[static_cast<size_t>(i + 1)];
        // A piece is straight when its two neighbours on the path share a row or a column. At 0x5
        // they are 0x4 and 1x5, which share neither, so a curve goes there. The states stay 0, as
        // the search finds the turns.
        const bool straight = fore.row == next.row || fore.column == next.column;
        board.Set(cells[static_cast<size_t>(i)], SearchCell{straight ? PumpType::SingleLine : PumpType::SingleCurve, 0});
    }
    board.Set(cells[static_cast<size_t>(pPieces + 1)], SearchCell{PumpType::EndPump, 0});
    return board;
}

TEST(SolveCommandTest, AnswersAlikeForEveryInputForm)
{
    // The three inputs also differ in layout: the text has a newline after its bar, one JSON is
    // indented and the other is compact. None of this may change the answer.
    const SearchBoard board = Sheet(kBoard);
    const std::vector<std::pair<const char*, std::string>> inputs{
        {"level text", LevelText(board) + "\n"},
        {"cells", CellsJson(board).dump(1)},
        {"record", ToJson(Record(board)).dump()},
    };
    for (const auto& [form, input] : inputs) {
        const ProgramResult result = Solve(input);
        EXPECT_EQ(result.status, 0) << form;
        EXPECT_EQ(result.out, std::string(kAnswer) + "\n") << form;
        EXPECT_EQ(result.err, "") << form;
    }
}

// The source faces left at the edge of the board, away from the pieces. Having no route is a valid
// answer, so the status is 0 and the fields are empty or 0 rather than missing.
TEST(SolveCommandTest, BoardWithoutRouteIsNotSolved)
{
    const ProgramResult result = Solve(LevelText(Sheet("S< I0 E")));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              R"({"solved":false,"route":[],"winRotateStates":[],"standardTaps":0,"routePieces":0,"difficultyClass":-1})"
              "\n");
}

TEST(SolveCommandTest, DifficultyClassGoesByThreesFromTenPieces)
{
    // From 10 pieces on, the expected values follow (pieces - 10) / 3 + 1 in whole numbers: 12
    // gives 1, 13 gives 2, 21 gives 4 and 22 gives 5. Below 10 there is no class.
    const std::vector<std::pair<int32_t, int32_t>> classes{{9, -1}, {10, 1}, {12, 1}, {13, 2}, {18, 3}, {21, 4}, {22, 5}};
    for (const auto& [pieces, expected] : classes) {
        const Json answer = Json::parse(Solve(LevelText(Snake(pieces))).out);
        EXPECT_EQ(answer["routePieces"], pieces);
        EXPECT_EQ(answer["difficultyClass"], expected) << pieces << " pieces";
    }
}

TEST(SolveCommandTest, StandardTapsAreTheTapsTheTapRuleNeeds)
{
    // A straight or a crossing in state 2 or 3 taps to 0 first, then to 1.
    const std::vector<std::pair<const char*, int32_t>> boards{
        {"S> X3 E", 1},
        {"S> X2 E", 1},
        {"S> I3 E", 1},
        {"Sv\nX2\nE", 2},
        {"Sv\nI3\nE", 2},
        {"S> X3 X2 I2 E", 3},
    };
    // A level piece needs state 0 and an upright one state 1. So X2 lying level takes one tap,
    // where counting quarter turns modulo 4 would give two, and X2 standing upright takes two, by
    // way of 0. The last board has three level pieces at one tap each.
    for (const auto& [picture, taps] : boards) {
        // The two searches may differ in how they work, but must count the same taps on these
        // boards.
        for (const char* variant : {"game", "solver"}) {
            const Json answer = Json::parse(Solve(LevelText(Sheet(picture)), {"solve", "--variant", variant}).out);
            EXPECT_EQ(answer["standardTaps"], taps) << picture << " by the " << variant << "'s search";
        }
    }
}

TEST(SolveCommandTest, MalformedLevelNamesTheInputAndThePlace)
{
    const std::string good = LevelText(Sheet(kBoard));
    // Cuts off the last code. The search starts before the final semicolon, so it finds the one
    // after code 47; that one is kept and the closing bar is put back.
    const std::string cells47 = good.substr(0, good.rfind(';', good.size() - 3) + 1) + "|";
    Json shortCells = CellsJson(Sheet(kBoard));
    // Leaves 7 of the 8 rows.
    shortCells["cells"].erase(7);
    Json numberCell = CellsJson(Sheet(kBoard));
    numberCell["cells"][2][3] = 5;
    Json record = ToJson(Record(Sheet(kBoard)));
    record["nodeDataInfo"][4]["plumbID"] = "x";
    Json noTemplate = ToJson(Record(Sheet(kBoard)));
    noTemplate["nodeDataInfo"][4]["plumbID"] = 99;
    Json tall = ToJson(Record(Sheet(kBoard)));
    // A size this large has to be refused by its value, before it is used to lay out a board.
    tall["rowCount"] = 2000000000;
    // Far too long to repeat in a message: the expected text quotes 37 characters and three dots,
    // 40 in all.
    const std::string longCode = std::string(5000, '7');

    // The first two codes of the good text take 8 characters each with their semicolons, so
    // substr(16) continues at the third and the replacement code lands in cell 0x1. In the nested
    // input, ten characters come before the first bracket, so column 42 is the 32nd bracket; with
    // the outer object that is level 33, one deeper than allowed.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"  \n", "no level given"},
        {good.substr(0, good.size() - 1), "the level text does not end with \"|\""},
        {good + good, "text after the closing \"|\"; only one level is read"},
        {cells47, "the level text ends after 47 of its 48 cell codes"},
        {good.substr(0, good.size() - 1) + "1,0,1,0;|", "the level text holds more than 48 cell codes"},
        {"5,0,4,0;1,0,2;" + good.substr(16), "cell 0x1: \"1,0,2\" is not a cell code (four comma-separated numbers K,F,R,X)"},
        {"5,0,4,0;2,0,x,0;" + good.substr(16), "cell 0x1: \"2,0,x,0\": field 3 is not a whole number"},
        {"5,0,4,0;9,0,1,0;" + good.substr(16),
         "cell 0x1: \"9,0,1,0\": kind 9 is not a piece kind (1 to 6, or -1 for an empty cell)"},
        {shortCells.dump(), "cells: must be a list of 8 rows"},
        {numberCell.dump(), "cells[2][3]: a cell code is a text such as \"2,0,1,0\""},
        {"5,0,4,0;1,0,-2147483648,0;" + good.substr(16),
         "cell 0x1: \"1,0,-2147483648,0\": R -2147483648 gives no rotation state: R - 1 is below -2147483648"},
        {"5,0,4,0;" + longCode + ";" + good.substr(16),
         "cell 0x1: \"" + longCode.substr(0, 37) + "...\" is not a cell code (four comma-separated numbers K,F,R,X)"},
        {record.dump(), "nodeDataInfo[4]: plumbID must be an integer, found \"x\""},
        {noTemplate.dump(), "nodeDataInfo[4]: plumbID 99 names no piece template (0 to 6)"},
        {tall.dump(), "rowCount 2000000000 is outside 1 to 8 for the 6-wide sheet"},
        {"{\"cells\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
         "malformed JSON: line 1, column 42: nested deeper than 32 levels"},
        {R"({"rows": []})", "expected {\"cells\": [8 rows of 6 cell codes]} or a level record with nodeDataInfo"},
    };
    for (const auto& [input, message] : cases) {
        const ProgramResult result = Solve(input);
        EXPECT_EQ(result.status, 2) << input;
        EXPECT_EQ(result.out, "") << input;
        EXPECT_EQ(result.err, "standard input: " + message + "\n") << input;
    }
    // Only the opening is compared, since the rest describes where the parser gave up.
    EXPECT_THAT(Solve("{\"cells\": [").err, testing::StartsWith("standard input: malformed JSON: "));
}

TEST(SolveCommandTest, RecordTheGameWouldMisreadIsSolvedWithWarnings)
{
    LevelDataInfo record = Record(Sheet(kBoard));
    // Index 47 is 7 * 6 + 5, the last cell, so no later node moves and the answer stays the same.
    // The warning goes to standard error, which keeps standard output readable as JSON.
    record.nodeDataInfo.erase(record.nodeDataInfo.begin() + 47); // cell 7x5, far from the route
    const ProgramResult result = Solve(ToJson(record).dump());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, std::string(kAnswer) + "\n");
    EXPECT_EQ(result.err, "warning: standard input: cell 7x5 has no node, so the pieces after it are drawn one cell early\n");
}

TEST(SolveCommandTest, ReadsAFileAndNamesIt)
{
    // Standard input is empty in these calls, so an answer can only come from the file, and
    // messages begin with its path instead of \"standard input\".
    const std::string file = Testing::MakeTempFolder() + "/level.txt";
    std::ofstream(file) << "5,0,4,0;|";
    const ProgramResult broken = Solve("", {"solve", "--variant", "game", file});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err, file + ": the level text ends after 1 of its 48 cell codes\n");

    // Opening the stream again empties the file, so the broken level is replaced, not extended.
    std::ofstream(file) << LevelText(Sheet(kBoard));
    const ProgramResult fromFile = Solve("", {"solve", file});
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, std::string(kAnswer) + "\n");

    const ProgramResult missing = Solve("", {"solve", file + ".gone"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, file + ".gone: cannot be read: no such file or directory\n");

    // The path up to the last slash is the temporary folder itself, which exists but holds no
    // level to read.
    const std::string folder = file.substr(0, file.rfind('/'));
    const ProgramResult notAFile = Solve("", {"solve", folder});
    EXPECT_EQ(notAFile.status, 2);
    EXPECT_EQ(notAFile.err, folder + ": cannot be read: it is a folder\n");
}

TEST(SolveCommandTest, VariantIsGameOrSolver)
{
    const std::string level = LevelText(Sheet(kBoard));
    const ProgramResult solver = Solve(level, {"solve", "--variant", "solver"});
    EXPECT_EQ(solver.status, 0) << solver.err;
    // The solver's search must give the difficulty class as well, not just the game's.
    EXPECT_TRUE(Json::parse(solver.out).contains("difficultyClass"));
    const ProgramResult unknown = Solve(level, {"solve", "--variant", "quick"});
    EXPECT_EQ(unknown.status, 2);
    // The message begins with the subcommand, not the input's name, because the option is at fault
    // and the level is good.
    EXPECT_EQ(unknown.err, "solve: --variant quick is unknown; it is game or solver\n");
}

} // namespace
} // namespace Rillway
