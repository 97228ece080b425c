// Reading one level in any form the pipeline writes, and the record the game plays from it.
#include "generation/LevelFile.h"

#include "board/PumpTemplateIndex.h"
#include "platform/DiskFileText.h"
#include "platform/InputText.h"
#include "platform/Json.h"

#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Rillway {

namespace {

// The sheet that both cell-code forms are read onto, 8 rows by 6 columns. The error messages below
// spell out 48, 8 and 6 in words of their own, so they have to change along with these.
constexpr int32_t kRows = SearchBoard::kSheet6Rows;
constexpr int32_t kColumns = SearchBoard::kSheet6Columns;

// The result is a view into the caller's text and lives no longer than that text does. Text of
// nothing but blanks gives an empty view.
std::string_view Trim(std::string_view pText)
{
    const size_t first = pText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = pText.find_last_not_of(" \t\r\n");
    return pText.substr(first, last - first + 1);
}

// Being noreturn, it lets callers use a value straight after its check, as ReadCellCode does with
// *number. An empty place is dropped along with its colon, as in "a.txt: no level given".
[[noreturn]] void Fail(const std::string& pInputName, const std::string& pPlace, const std::string& pMessage)
{
    throw std::runtime_error(pInputName + ": " + (pPlace.empty() ? "" : pPlace + ": ") + pMessage);
}

// The whole trimmed field has to be one number that fits 32 bits: " 12 " gives 12, while "12a",
// "+1", "2147483648" and an empty field give none.
std::optional<int32_t> ParseInt(std::string_view pText)
{
    pText = Trim(pText);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    if (pText.empty() || error != std::errc() || end != pText.data() + pText.size())
        return std::nullopt;
    return value;
}

// "K,F,R,X": F and X are carried by the generator and read by no loader, but
// they are still numbers in any code it writes.
std::optional<SearchCell> ReadCellCode(std::string_view pCode, const std::string& pInputName, const std::string& pPlace)
{
    pCode = Trim(pCode);
    std::vector<std::string_view> fields;
    // The text after the last comma is kept even when it is empty, so "2,0,1," has four fields and
    // is refused below for field 4, not for its field count.
    for (size_t start = 0;;) {
        const size_t comma = pCode.find(',', start);
        fields.push_back(pCode.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    std::string quoted = "\"";
    quoted += InputText::Excerpt(pCode);
    quoted += '"';
    if (fields.size() != 4)
        Fail(pInputName, pPlace, quoted + " is not a cell code (four comma-separated numbers K,F,R,X)");
    // All four fields are parsed before K is looked at, so an empty cell written as "-1,0,x,0"
    // still fails, on field 3.
    std::vector<int32_t> numbers;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int32_t> number = ParseInt(fields[i]);
        if (!number)
            Fail(pInputName, pPlace, quoted + ": field " + std::to_string(i + 1) + " is not a whole number");
        numbers.push_back(*number);
    }
    const int32_t kind = numbers[0];
    if (kind == -1)
        return std::nullopt;
    // This has to come before the cast to PumpType below. 0 is refused as well, since only -1
    // stands for an empty cell.
    if (kind < 1 || kind > 6)
        Fail(pInputName, pPlace, quoted + ": kind " + std::to_string(kind) + " is not a piece kind (1 to 6, or -1 for an empty cell)");
    // R is the state plus one, so the smallest number has no state.
    if (numbers[2] == std::numeric_limits<int32_t>::min())
        Fail(pInputName, pPlace,
             quoted + ": R " + std::to_string(numbers[2]) + " gives no rotation state: R - 1 is below -2147483648");
    // "2,0,1,0" becomes kind 2 in state 0. R has no upper limit here: "2,0,9,0" is accepted and
    // gives state 8.
    return SearchCell{static_cast<PumpType>(kind), numbers[2] - 1};
}

std::string CellPlace(int32_t pRow, int32_t pColumn) { return "cell " + NodeID(pRow, pColumn); }

// Cuts the text at the first bar, then takes one code per semicolon, row by row: index 13 is row
// 2, column 1. Line breaks between codes do no harm, because each code is trimmed when it is read.
SearchBoard ReadLevelText(std::string_view pText, const std::string& pInputName)
{
    const size_t bar = pText.find('|');
    if (bar == std::string_view::npos)
        Fail(pInputName, "", "the level text does not end with \"|\"");
    if (!Trim(pText.substr(bar + 1)).empty())
        Fail(pInputName, "", "text after the closing \"|\"; only one level is read");
    const std::string_view codes = pText.substr(0, bar);
    SearchBoard board = SearchBoard::Sheet6Wide();
    size_t start = 0;
    for (int32_t index = 0; index < kRows * kColumns; ++index) {
        const int32_t row = index / kColumns;
        const int32_t column = index % kColumns;
        const size_t semicolon = codes.find(';', start);
        // The 48th code needs its semicolon too. If only blanks are left, the level is too short;
        // if other text is left, a code is there but was never closed, and the message names its
        // cell.
        if (semicolon == std::string_view::npos) {
            if (Trim(codes.substr(start)).empty())
                Fail(pInputName, "", "the level text ends after " + std::to_string(index) + " of its 48 cell codes");
            Fail(pInputName, CellPlace(row, column), "the cell code is not followed by \";\"");
        }
        board.Set({row, column}, ReadCellCode(codes.substr(start, semicolon - start), pInputName, CellPlace(row, column)));
        start = semicolon + 1;
    }
    if (!Trim(codes.substr(start)).empty())
        Fail(pInputName, "", "the level text holds more than 48 cell codes");
    return board;
}

SearchBoard ReadCellsJson(const Json& pCells, const std::string& pInputName)
{
    // The shape is checked before anything is indexed, here for the rows and again for each line,
    // so a short or long list is reported by its place and no element is missed or read past the
    // end.
    if (!pCells.is_array() || pCells.size() != static_cast<size_t>(kRows))
        Fail(pInputName, "cells", "must be a list of 8 rows");
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < kRows; ++row) {
        const Json& line = pCells[static_cast<size_t>(row)];
        const std::string rowPlace = "cells[" + std::to_string(row) + "]";
        if (!line.is_array() || line.size() != static_cast<size_t>(kColumns))
            Fail(pInputName, rowPlace, "must be a list of 6 cell codes");
        for (int32_t column = 0; column < kColumns; ++column) {
            const Json& code = line[static_cast<size_t>(column)];
            const std::string place = rowPlace + "[" + std::to_string(column) + "]";
            if (!code.is_string())
                Fail(pInputName, place, "a cell code is a text such as \"2,0,1,0\"");
            // ReadCellCode gets a view of this string, which lasts until the call is over; that is
            // enough because the SearchCell it returns holds no text.
            board.Set({row, column}, ReadCellCode(code.get<std::string>(), pInputName, place));
        }
    }
    return board;
}

// Only the presence of the key is tested; what it holds is left to LevelDataInfoFromJson.
bool IsLevelRecord(const Json& pRoot) { return pRoot.is_object() && pRoot.contains("nodeDataInfo"); }

} // namespace

// The first character that is not blank picks the form: "{" means JSON, anything else is read as
// level text. Whichever form it is, both m_board and m_level are filled before the file is
// returned.
LevelFile LevelFile::Read(std::string_view pText, const std::string& pName)
{
    const std::string_view text = Trim(pText);
    if (text.empty())
        Fail(pName, "", "no level given");
    LevelFile file;
    if (text.front() != '{') {
        file.m_board = ReadLevelText(text, pName);
    } else {
        const Json root = InputText::ParseJson(text, pName);
        // "cells" is looked for first, so an object that also has nodeDataInfo is read as cell
        // codes.
        if (root.is_object() && root.contains("cells")) {
            file.m_board = ReadCellsJson(root["cells"], pName);
        } else {
            if (!IsLevelRecord(root))
                Fail(pName, "", "expected {\"cells\": [8 rows of 6 cell codes]} or a level record with nodeDataInfo");
            // A record goes the other way round from cell codes: the level is read first and the
            // board is made from it. The early return keeps RecordOfCellCodes from replacing the
            // record just read.
            file.m_isRecord = true;
            file.m_level = LevelDataInfoFromJson(root, pName, "");
            file.m_board = SearchBoardFromLevel(file.m_level);
            return file;
        }
    }
    file.m_level = RecordOfCellCodes(file.m_board, pName);
    return file;
}

LevelFile LevelFile::Load(const std::string& pPath)
{
    DiskFileText files;
    const std::optional<std::string> text = files.ReadAllText(pPath);
    // LastError is asked of the same object that failed to read. Text that was read but is empty
    // goes on to Read, which refuses it as "no level given".
    if (!text)
        Fail(pPath, "", "cannot be read: " + files.LastError());
    return Read(*text, pPath);
}

// Sizes come from pCodes, but the sheet flag is always false, so the board passed in should be one
// for the 6-wide sheet.
LevelDataInfo LevelFile::RecordOfCellCodes(const SearchBoard& pCodes, std::string pLevelID)
{
    LevelDataInfo level;
    level.levelID = std::move(pLevelID);
    level.rowCount = pCodes.Rows();
    level.columnCount = pCodes.Columns();
    level.isSheet4X6 = false;
    level.isActive = true;
    for (int32_t row = 0; row < level.rowCount; ++row) {
        for (int32_t column = 0; column < level.columnCount; ++column) {
            // Each node starts out blank with rotation 0, and an empty cell keeps it that way, so
            // the list has a node for every cell.
            NodeDataInfo node{NodeID(row, column), kBlankPlumbID, 0};
            if (const std::optional<SearchCell> cell = pCodes.At({row, column})) {
                node.plumbID = PlumbIDOf(cell->m_type);
                node.rotate = cell->m_currRotateState;
                // The % operator keeps the sign of its left side, so one mod is not enough: state
                // -1 gives -1, then 1 after adding 2, and 1 after the second mod. State 3 also
                // gives 1.
                if (cell->m_type == PumpType::DoubleLine)
                    node.rotate = ((node.rotate % 2) + 2) % 2;
                // "6,1,0,0" gives -1, which is no state; the sink ignores its state anyway.
                if (cell->m_type == PumpType::EndPump)
                    node.rotate = 0;
            }
            level.nodeDataInfo.push_back(std::move(node));
        }
    }
    return level;
}

// Passes the record's own sheet flag, so a 4x6 record is checked as 4x6. Read does not make this
// call, so a level that was read without an exception may still have problems listed here.
std::vector<LevelProblem> LevelFile::Problems() const { return ValidateLevel(m_level, m_level.isSheet4X6, ""); }

} // namespace Rillway
