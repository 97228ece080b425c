// Reading, writing and checking the level catalogues.
#include "board/LevelCatalogue.h"

#include "board/CatalogueStreamReader.h"
#include "board/PumpPassages.h"
#include "board/PumpTemplateIndex.h"
#include "platform/DiskFileText.h"
#include "platform/InputText.h"
#include "platform/Json.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace Rillway {

namespace {

// An empty place stands for the root, which adds no leading dot.
std::string Join(const std::string& pPlace, const std::string& pChild)
{
    return pPlace.empty() ? pChild : pPlace + "." + pChild;
}

// Builds the place names used in messages: place "challengeLevel[2]", list "levelDataInfo" and
// index 5 give "challengeLevel[2].levelDataInfo[5]".
std::string Indexed(const std::string& pPlace, const std::string& pList, size_t pIndex)
{
    return Join(pPlace, pList + "[" + std::to_string(pIndex) + "]");
}

// Reads fields of one source, so that every message carries its name and place.
class FieldReader {
public:
    // Keeps a reference to the source name, so that string must outlive the reader.
    explicit FieldReader(const std::string& pSource) : m_source(pSource) {}

    // Throws in every case; the [[noreturn]] is what lets Int32 end in a call to it without
    // returning a value.
    [[noreturn]] void Fail(const std::string& pPlace, const std::string& pMessage) const
    {
        throw std::runtime_error(m_source + ": " + (pPlace.empty() ? "" : pPlace + ": ") + pMessage);
    }

    void RequireObject(const Json& pValue, const std::string& pPlace) const
    {
        if (!pValue.is_object())
            Fail(pPlace, "must be an object, found " + InputText::Describe(pValue));
    }

    // The reference points into pObject and lives as long as it does. Callers run RequireObject
    // first, so that a value of another type is reported as such and not as a missing field.
    const Json& Field(const Json& pObject, const std::string& pPlace, const char* pName) const
    {
        const auto found = pObject.find(pName);
        if (found == pObject.end())
            Fail(pPlace, std::string(pName) + " is missing");
        return *found;
    }

    std::string String(const Json& pObject, const std::string& pPlace, const char* pName) const
    {
        const Json& value = Field(pObject, pPlace, pName);
        if (!value.is_string())
            Fail(pPlace, std::string(pName) + " must be a string, found " + InputText::Describe(value));
        return value.get<std::string>();
    }

    int32_t Int32(const Json& pObject, const std::string& pPlace, const char* pName) const
    {
        const Json& value = Field(pObject, pPlace, pName);
        // Unsigned is asked first because the library counts an unsigned number as an integer too,
        // and reading a huge one as int64_t would change its value. 3000000000 is above
        // 2147483647, so it skips the return and reaches the last Fail, while 1.5 fails as not an
        // integer.
        if (value.is_number_unsigned()) {
            if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return static_cast<int32_t>(value.get<uint64_t>());
        } else if (value.is_number_integer()) {
            const int64_t number = value.get<int64_t>();
            if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(number);
        } else {
            Fail(pPlace, std::string(pName) + " must be an integer, found " + InputText::Describe(value));
        }
        Fail(pPlace, std::string(pName) + " " + value.dump() + " does not fit in 32 bits");
    }

    bool Bool(const Json& pObject, const std::string& pPlace, const char* pName) const
    {
        const Json& value = Field(pObject, pPlace, pName);
        if (!value.is_boolean())
            Fail(pPlace, std::string(pName) + " must be true or false, found " + InputText::Describe(value));
        return value.get<bool>();
    }

    // Hands back the list inside the JSON tree without copying it, so the tree has to outlive its
    // use.
    const Json& List(const Json& pObject, const std::string& pPlace, const char* pName) const
    {
        const Json& value = Field(pObject, pPlace, pName);
        if (!value.is_array())
            Fail(pPlace, std::string(pName) + " must be a list, found " + InputText::Describe(value));
        return value;
    }

private:
    const std::string& m_source;
};

// The rules a record must keep for the game to build it at all: checked at
// load, and again by ValidateLevel for records made in code.
std::optional<std::string> SizeProblem(const char* pField, int32_t pValue, int32_t pSheetSize, bool pIsSheet4X6)
{
    if (pValue >= 1 && pValue <= pSheetSize)
        return std::nullopt;
    return std::string(pField) + " " + std::to_string(pValue) + " is outside 1 to " + std::to_string(pSheetSize) + " for " +
           (pIsSheet4X6 ? "the 4-wide sheet" : "the 6-wide sheet");
}

std::optional<std::string> RowCountProblem(const LevelDataInfo& pLevel, bool pIsSheet4X6)
{
    return SizeProblem("rowCount", pLevel.rowCount, pIsSheet4X6 ? SearchBoard::kSheet4Rows : SearchBoard::kSheet6Rows,
                       pIsSheet4X6);
}

std::optional<std::string> ColumnCountProblem(const LevelDataInfo& pLevel, bool pIsSheet4X6)
{
    return SizeProblem("columnCount", pLevel.columnCount,
                       pIsSheet4X6 ? SearchBoard::kSheet4Columns : SearchBoard::kSheet6Columns, pIsSheet4X6);
}

// Shared by the checked reader, the test of the fast path and ValidateLevel, so the three agree on
// which IDs exist.
std::optional<std::string> PlumbIDProblem(const NodeDataInfo& pNode)
{
    if (IsPlumbID(pNode.plumbID))
        return std::nullopt;
    return "plumbID " + std::to_string(pNode.plumbID) + " names no piece template (0 to " +
           std::to_string(kPumpTemplateCount - 1) + ")";
}

// Throws at the first fault. The nodeID is taken as any string here, even one that names no cell;
// ValidateLevel is what reports those.
NodeDataInfo ReadNode(const FieldReader& pReader, const Json& pNode, const std::string& pPlace)
{
    pReader.RequireObject(pNode, pPlace);
    NodeDataInfo node;
    node.nodeID = pReader.String(pNode, pPlace, "nodeID");
    node.plumbID = pReader.Int32(pNode, pPlace, "plumbID");
    node.rotate = pReader.Int32(pNode, pPlace, "rotate");
    // Any rotation state loads: one outside the kind's table gives a piece without passages.
    if (const std::optional<std::string> problem = PlumbIDProblem(node))
        pReader.Fail(pPlace, *problem);
    return node;
}

// Daily levels are played on the 6-wide sheet whatever they say, so their sizes are checked against it.
enum class SheetOf { Record, SixWide };

LevelDataInfo ReadLevel(const FieldReader& pReader, const Json& pLevel, const std::string& pPlace, SheetOf pSheet)
{
    pReader.RequireObject(pLevel, pPlace);
    LevelDataInfo level;
    level.levelID = pReader.String(pLevel, pPlace, "levelID");
    level.columnCount = pReader.Int32(pLevel, pPlace, "columnCount");
    level.rowCount = pReader.Int32(pLevel, pPlace, "rowCount");
    level.isSheet4X6 = pReader.Bool(pLevel, pPlace, "isSheet4X6");
    level.isActive = pReader.Bool(pLevel, pPlace, "isActive");
    // A daily level that says isSheet4X6 is still measured against the 6-wide limits, yet the flag
    // is kept in the record as read.
    const bool sheet4X6 = pSheet == SheetOf::Record && level.isSheet4X6;
    // Both sizes are worked out first, but Fail throws on the first problem, so a level wrong in
    // both is reported for its rowCount.
    for (const std::optional<std::string>& problem : {RowCountProblem(level, sheet4X6), ColumnCountProblem(level, sheet4X6)})
        if (problem)
            pReader.Fail(pPlace, *problem);
    const Json& nodes = pReader.List(pLevel, pPlace, "nodeDataInfo");
    level.nodeDataInfo.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i)
        level.nodeDataInfo.push_back(ReadNode(pReader, nodes[i], Indexed(pPlace, "nodeDataInfo", i)));
    return level;
}

// Whether ReadLevel would take a record as it stands.
bool KeepsLoadRules(const LevelDataInfo& pLevel, SheetOf pSheet)
{
    const bool sheet4X6 = pSheet == SheetOf::Record && pLevel.isSheet4X6;
    return !RowCountProblem(pLevel, sheet4X6) && !ColumnCountProblem(pLevel, sheet4X6) &&
           std::none_of(pLevel.nodeDataInfo.begin(), pLevel.nodeDataInfo.end(),
                        [](const NodeDataInfo& pNode) { return PlumbIDProblem(pNode).has_value(); });
}

bool KeepLoadRules(const std::vector<LevelDataInfo>& pLevels, SheetOf pSheet)
{
    return std::all_of(pLevels.begin(), pLevels.end(),
                       [pSheet](const LevelDataInfo& pLevel) { return KeepsLoadRules(pLevel, pSheet); });
}

// Serves both the root of the fixed catalogue, with an empty place, and each challenge of the
// daily one. An empty list is taken and gives no levels.
std::vector<LevelDataInfo> ReadLevels(const FieldReader& pReader, const Json& pOwner, const std::string& pPlace, SheetOf pSheet)
{
    const Json& list = pReader.List(pOwner, pPlace, "levelDataInfo");
    std::vector<LevelDataInfo> levels;
    levels.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        levels.push_back(ReadLevel(pReader, list[i], Indexed(pPlace, "levelDataInfo", i), pSheet));
    return levels;
}

// Throws with the path and the reader's last error when the file cannot be read; an empty file is
// passed on as empty text, for the parser to judge.
std::string ReadFile(const std::string& pPath)
{
    DiskFileText files;
    std::optional<std::string> text = files.ReadAllText(pPath);
    if (!text)
        throw std::runtime_error(pPath + ": cannot be read: " + files.LastError());
    return std::move(*text);
}

// Words for messages. The switch has no default, and a value outside the enumeration falls to the
// last line like None does.
const char* KindName(PumpType pType)
{
    switch (pType) {
    case PumpType::SingleLine: return "straight pipe";
    case PumpType::SingleCurve: return "elbow";
    case PumpType::DoubleLine: return "crossing";
    case PumpType::DoubleCurve: return "double elbow";
    case PumpType::StartPump: return "source";
    case PumpType::EndPump: return "sink";
    case PumpType::None: break;
    }
    return "blank cell";
}

// The cell a nodeID names when written exactly as NodeID writes it; nodes
// written any other way ("03x1", "3X1") are never found by the loader.
bool CanonicalCell(const std::string& pNodeID, int32_t& pRow, int32_t& pColumn)
{
    const size_t x = pNodeID.find('x');
    if (x == std::string::npos)
        return false;
    auto number = [](const std::string& pDigits, int32_t& pValue) {
        // Six digits at most keep std::stoi within 32 bits, so it cannot throw here.
        if (pDigits.empty() || pDigits.size() > 6)
            return false;
        for (char c : pDigits)
            if (c < '0' || c > '9')
                return false;
        pValue = std::stoi(pDigits);
        return true;
    };
    // Splitting at the first x leaves any second one among the column's digits, where it is
    // refused. The last comparison catches leading zeros: "03x1" reads as 3 and 1, but NodeID
    // writes "3x1".
    return number(pNodeID.substr(0, x), pRow) && number(pNodeID.substr(x + 1), pColumn)
        && pNodeID == NodeID(pRow, pColumn);
}

} // namespace

// Reads one level from JSON that is already parsed, by the checked reader alone. The sheet follows
// the record's own flag, and a fault throws with pSource and pPlace in the message.
LevelDataInfo LevelDataInfoFromJson(const Json& pRecord, const std::string& pSource, const std::string& pPlace)
{
    return ReadLevel(FieldReader(pSource), pRecord, pPlace, SheetOf::Record);
}

LevelData ParseLevelData(std::string_view pText, const std::string& pSource)
{
    // The pipeline's own files read in one pass; anything else is read by the
    // checked reader, which takes what it can and names what is wrong.
    if (std::optional<LevelData> data = CatalogueStreamReader::ReadLevelData(pText);
        data && KeepLoadRules(data->levelDataInfo, SheetOf::Record))
        return std::move(*data);
    // Starts again from the text, since a refusal by the stream reader says neither where nor why.
    // The tree is accepted with fields the format does not know, because the checked reader looks
    // up just the names it needs. Real faults throw from here on.
    const Json root = InputText::ParseJson(pText, pSource);
    const FieldReader reader(pSource);
    reader.RequireObject(root, "");
    LevelData data;
    data.levelDataInfo = ReadLevels(reader, root, "", SheetOf::Record);
    return data;
}

LevelDailyData ParseLevelDailyData(std::string_view pText, const std::string& pSource)
{
    // One level that breaks a load rule is enough to send the whole text to the checked reader,
    // which then names its place.
    if (std::optional<LevelDailyData> data = CatalogueStreamReader::ReadLevelDailyData(pText);
        data && std::all_of(data->challengeLevel.begin(), data->challengeLevel.end(), [](const ChallengeLevel& pChallenge) {
            return KeepLoadRules(pChallenge.levelDataInfo, SheetOf::SixWide);
        }))
        return std::move(*data);
    const Json root = InputText::ParseJson(pText, pSource);
    const FieldReader reader(pSource);
    reader.RequireObject(root, "");
    const Json& list = reader.List(root, "", "challengeLevel");
    LevelDailyData data;
    data.challengeLevel.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        // Gives places such as "challengeLevel[0]", which the levels and nodes below extend in
        // their own messages.
        const std::string place = Indexed("", "challengeLevel", i);
        reader.RequireObject(list[i], place);
        ChallengeLevel challenge;
        challenge.challengeID = reader.String(list[i], place, "challengeID");
        challenge.levelDataInfo = ReadLevels(reader, list[i], place, SheetOf::SixWide);
        data.challengeLevel.push_back(std::move(challenge));
    }
    return data;
}

LevelData LoadLevelData(const std::string& pPath) { return ParseLevelData(ReadFile(pPath), pPath); }

LevelDailyData LoadLevelDailyData(const std::string& pPath) { return ParseLevelDailyData(ReadFile(pPath), pPath); }

// The ordered JSON type keeps the fields as listed, so the written text has the same field order
// each time. The names must match those both readers look up.
nlohmann::ordered_json ToJson(const NodeDataInfo& pNode)
{
    return {{"nodeID", pNode.nodeID}, {"plumbID", pNode.plumbID}, {"rotate", pNode.rotate}};
}

nlohmann::ordered_json ToJson(const LevelDataInfo& pLevel)
{
    // Made an array explicitly: a default JSON value is null, and a level without nodes would then
    // be written as null, which the readers refuse as a list.
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const NodeDataInfo& node : pLevel.nodeDataInfo)
        nodes.push_back(ToJson(node));
    return {{"levelID", pLevel.levelID},     {"columnCount", pLevel.columnCount}, {"rowCount", pLevel.rowCount},
            {"isSheet4X6", pLevel.isSheet4X6}, {"isActive", pLevel.isActive},      {"nodeDataInfo", std::move(nodes)}};
}

nlohmann::ordered_json ToJson(const ChallengeLevel& pChallenge)
{
    // An explicit array again, so a challenge without levels writes an empty list.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelDataInfo& level : pChallenge.levelDataInfo)
        levels.push_back(ToJson(level));
    return {{"challengeID", pChallenge.challengeID}, {"levelDataInfo", std::move(levels)}};
}

nlohmann::ordered_json ToJson(const LevelData& pData)
{
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelDataInfo& level : pData.levelDataInfo)
        levels.push_back(ToJson(level));
    return {{"levelDataInfo", std::move(levels)}};
}

nlohmann::ordered_json ToJson(const LevelDailyData& pData)
{
    nlohmann::ordered_json challenges = nlohmann::ordered_json::array();
    for (const ChallengeLevel& challenge : pData.challengeLevel)
        challenges.push_back(ToJson(challenge));
    return {{"challengeLevel", std::move(challenges)}};
}

// Row first, both counted from 0: row 3, column 1 gives "3x1". FindNode and CanonicalCell compare
// against exactly this text.
std::string NodeID(int32_t pRow, int32_t pColumn) { return std::to_string(pRow) + "x" + std::to_string(pColumn); }

// Goes through the nodes in order and compares text, so of two nodes with the same ID the first is
// found, and one written "03x1" is not. The pointer reaches into pLevel and ends with it or with a
// change to its nodes.
const NodeDataInfo* FindNode(const LevelDataInfo& pLevel, int32_t pRow, int32_t pColumn)
{
    const std::string id = NodeID(pRow, pColumn);
    for (const NodeDataInfo& node : pLevel.nodeDataInfo)
        if (node.nodeID == id)
            return &node;
    return nullptr;
}

// The board has the full size of the sheet, with the level in its top-left corner. The caller's
// flag decides the sheet, not the record's, which is how a daily level can be put on the 6-wide
// one.
SearchBoard SearchBoardFromLevel(const LevelDataInfo& pLevel, bool pIsSheet4X6)
{
    SearchBoard board = pIsSheet4X6 ? SearchBoard::Sheet4Wide() : SearchBoard::Sheet6Wide();
    // Cells of the record beyond the sheet fall off it, as the store ignores them.
    for (int32_t row = 0; row < pLevel.rowCount; ++row) {
        for (int32_t column = 0; column < pLevel.columnCount; ++column) {
            const NodeDataInfo* node = FindNode(pLevel, row, column);
            if (!node)
                continue;
            // A cell without a node, or with an ID that stands for no kind, stays blank on the
            // board. The rotation is copied unchecked.
            const std::optional<PumpType> type = PumpTypeOfPlumbID(node->plumbID);
            if (type)
                board.Set({row, column}, SearchCell{*type, node->rotate});
        }
    }
    return board;
}

// The record takes the size of the whole board. A 3 x 3 level put through SearchBoardFromLevel
// therefore comes back with the sheet's full row and column counts, its added cells blank.
LevelDataInfo LevelFromBoard(const SearchBoard& pBoard, std::string pLevelID, bool pIsSheet4X6)
{
    LevelDataInfo level;
    level.levelID = std::move(pLevelID);
    level.columnCount = pBoard.Columns();
    level.rowCount = pBoard.Rows();
    level.isSheet4X6 = pIsSheet4X6;
    level.isActive = true;
    for (int32_t row = 0; row < pBoard.Rows(); ++row) {
        for (int32_t column = 0; column < pBoard.Columns(); ++column) {
            // Blank cells get a node too, in row order, because ValidateLevel reports a cell that
            // has none.
            NodeDataInfo node{NodeID(row, column), kBlankPlumbID, 0};
            if (const std::optional<SearchCell> cell = pBoard.At({row, column})) {
                node.plumbID = PlumbIDOf(cell->m_type);
                node.rotate = cell->m_currRotateState;
            }
            level.nodeDataInfo.push_back(std::move(node));
        }
    }
    return level;
}

std::string LevelProblem::Text() const { return m_place.empty() ? m_message : m_place + ": " + m_message; }

// Collects the problems instead of throwing at the first, so one pass shows a level's faults
// together; an empty result means none was found. The sheet comes from the caller, as daily levels
// do not go by their own flag.
std::vector<LevelProblem> ValidateLevel(const LevelDataInfo& pLevel, bool pIsSheet4X6, const std::string& pPlace)
{
    std::vector<LevelProblem> problems;
    auto report = [&](const std::string& pAt, std::string pMessage) { problems.push_back({pAt, std::move(pMessage)}); };

    const int32_t sheetRows = pIsSheet4X6 ? SearchBoard::kSheet4Rows : SearchBoard::kSheet6Rows;
    const int32_t sheetColumns = pIsSheet4X6 ? SearchBoard::kSheet4Columns : SearchBoard::kSheet6Columns;
    for (const std::optional<std::string>& problem : {RowCountProblem(pLevel, pIsSheet4X6), ColumnCountProblem(pLevel, pIsSheet4X6)})
        if (problem)
            report(pPlace, *problem);
    // A size outside the sheet has been reported above; clamping it lets the remaining checks run
    // on a board that can be indexed. A rowCount of -2 becomes 0, and each node is then reported
    // as naming no cell.
    const int32_t rows = std::clamp(pLevel.rowCount, 0, sheetRows);
    const int32_t columns = std::clamp(pLevel.columnCount, 0, sheetColumns);

    // Node by node: what the loader would skip or misread.
    std::vector<size_t> firstNodeOfCell(static_cast<size_t>(rows * columns), pLevel.nodeDataInfo.size());
    for (size_t i = 0; i < pLevel.nodeDataInfo.size(); ++i) {
        const NodeDataInfo& node = pLevel.nodeDataInfo[i];
        const std::string at = Indexed(pPlace, "nodeDataInfo", i);
        const std::optional<PumpType> type = PumpTypeOfPlumbID(node.plumbID);
        if (const std::optional<std::string> problem = PlumbIDProblem(node))
            report(at, *problem);
        int32_t row = 0;
        int32_t column = 0;
        // A node refused here does not count for the cell it seems to mean. "03x1" on its own
        // therefore yields two problems: this one, and later that cell 3x1 has no node.
        if (!CanonicalCell(node.nodeID, row, column) || row >= rows || column >= columns) {
            report(at, "nodeID \"" + InputText::Excerpt(node.nodeID) + "\" names no cell of the " + std::to_string(rows) + " x " +
                           std::to_string(columns) + " board, so the loader never reads it");
        } else {
            // Cells are numbered row by row: with 4 columns, row 2 and column 1 give 2 * 4 + 1 =
            // 9. The node count, one past the last index, marks a cell no node has claimed yet.
            size_t& first = firstNodeOfCell[static_cast<size_t>(row * columns + column)];
            if (first == pLevel.nodeDataInfo.size())
                first = i;
            else
                report(at, "nodeID " + node.nodeID + " repeats nodeDataInfo[" + std::to_string(first) +
                               "], which is the one the loader reads");
        }
        // The sink's rotation is not checked, and neither is that of a node without a kind.
        if (type && (IsPipeKind(*type) || *type == PumpType::StartPump)) {
            // States count from 0, so a kind with 4 of them accepts 0 to 3.
            const int32_t states = PumpRotateCount(*type);
            if (node.rotate < 0 || node.rotate >= states)
                report(at, "rotate " + std::to_string(node.rotate) + " is not a state of a " + KindName(*type) +
                               " (0 to " + std::to_string(states - 1) + ")");
        }
    }

    // Cell by cell, as the loader reads them.
    std::vector<std::string> sources;
    std::vector<std::string> sinks;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const size_t first = firstNodeOfCell[static_cast<size_t>(row * columns + column)];
            if (first == pLevel.nodeDataInfo.size()) {
                report(pPlace, "cell " + NodeID(row, column) + " has no node, so the pieces after it are drawn one cell early");
                continue;
            }
            // Looks at the node that claimed the cell first. A source in a repeated node is
            // reported above as a repeat, but does not count as a second source here.
            const std::optional<PumpType> type = PumpTypeOfPlumbID(pLevel.nodeDataInfo[first].plumbID);
            if (type == PumpType::StartPump)
                sources.push_back(NodeID(row, column));
            if (type == PumpType::EndPump)
                sinks.push_back(NodeID(row, column));
        }
    }
    // Lists the cells in the message: two sources at 0x0 and 3x2 give "2 sources (0x0, 3x2); a
    // level holds exactly one". With none, the brackets are left out and it starts "0 sources".
    auto exactlyOne = [&](const std::vector<std::string>& pCells, const char* pWhat) {
        if (pCells.size() == 1)
            return;
        std::string message = std::to_string(pCells.size()) + " " + pWhat + "s";
        for (size_t i = 0; i < pCells.size(); ++i)
            message += (i == 0 ? " (" : ", ") + pCells[i] + (i + 1 == pCells.size() ? ")" : "");
        report(pPlace, message + "; a level holds exactly one");
    };
    exactlyOne(sources, "source");
    exactlyOne(sinks, "sink");
    return problems;
}

// Checks each level against the sheet its own flag names and keeps the problems in catalogue
// order. An empty catalogue loads, but is reported here.
std::vector<LevelProblem> ValidateLevelData(const LevelData& pData)
{
    std::vector<LevelProblem> problems;
    if (pData.levelDataInfo.empty())
        problems.push_back({"levelDataInfo", "holds no level"});
    for (size_t i = 0; i < pData.levelDataInfo.size(); ++i) {
        const LevelDataInfo& level = pData.levelDataInfo[i];
        std::vector<LevelProblem> found = ValidateLevel(level, level.isSheet4X6, Indexed("", "levelDataInfo", i));
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

// Adds to the checks of each level those that concern the daily catalogue itself: no challenges, a
// challenge without days, or a level marked for the other sheet.
std::vector<LevelProblem> ValidateLevelDailyData(const LevelDailyData& pData)
{
    std::vector<LevelProblem> problems;
    if (pData.challengeLevel.empty())
        problems.push_back({"challengeLevel", "holds no challenge"});
    for (size_t c = 0; c < pData.challengeLevel.size(); ++c) {
        const ChallengeLevel& challenge = pData.challengeLevel[c];
        const std::string challengePlace = Indexed("", "challengeLevel", c);
        if (challenge.levelDataInfo.empty())
            problems.push_back({challengePlace, "holds no day"});
        for (size_t d = 0; d < challenge.levelDataInfo.size(); ++d) {
            const LevelDataInfo& level = challenge.levelDataInfo[d];
            const std::string place = Indexed(challengePlace, "levelDataInfo", d);
            // The loader accepts such a level and measures it on the 6-wide sheet, so this is the
            // place where the contradiction shows.
            if (level.isSheet4X6)
                problems.push_back({place, "isSheet4X6 is true, but daily levels are always played on the 6-wide sheet"});
            // Passing false holds the level to the same limits as SheetOf::SixWide does at load.
            std::vector<LevelProblem> found = ValidateLevel(level, false, place);
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    return problems;
}

} // namespace Rillway
