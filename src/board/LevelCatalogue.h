// The level catalogues: their records, reading and writing them as JSON, and turning a record into a board.
#pragma once

#include "board/SearchBoard.h"
#include "platform/JsonFwd.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

// One cell of a level.
struct NodeDataInfo {
    // "<row>x<column>" in decimal without leading zeros; looked up by exact text.
    std::string nodeID;
    // Index into the piece-template list (PumpTemplateIndex.h).
    int32_t plumbID = 0;
    // The starting rotation state, stored unchanged in m_currRotateState.
    int32_t rotate = 0;
    bool operator==(const NodeDataInfo&) const = default;
};

// One level.
struct LevelDataInfo {
    std::string levelID;
    int32_t columnCount = 0;
    int32_t rowCount = 0;
    bool isSheet4X6 = false;
    bool isActive = true;
    // The cells, in any order.
    std::vector<NodeDataInfo> nodeDataInfo;
    bool operator==(const LevelDataInfo&) const = default;
};

// One daily challenge: day d is element d - 1.
struct ChallengeLevel {
    std::string challengeID;
    std::vector<LevelDataInfo> levelDataInfo;
    bool operator==(const ChallengeLevel&) const = default;
};

// The fixed-level catalogue: level n is element n - 1.
struct LevelData {
    std::vector<LevelDataInfo> levelDataInfo;
    bool operator==(const LevelData&) const = default;
};

// The daily challenge catalogue: challenge n is element n - 1.
struct LevelDailyData {
    std::vector<ChallengeLevel> challengeLevel;
    bool operator==(const LevelDailyData&) const = default;
};

// Reading. pSource names the text in messages (a file path, "standard input").
// A malformed catalogue throws std::runtime_error with a one-line message that
// names the source and the place: "data/LevelData.json:
// levelDataInfo[3].nodeDataInfo[7]: plumbID must be an integer". Besides the
// fields' types, what the game could not build is refused here: JSON nested
// deeper than InputText::kMaxDepth, numbers beyond 32 bits, rowCount and
// columnCount outside the sheet (a daily level's is always the 6-wide one) and
// a plumbID past the template list. A rotation state outside its kind's table
// loads, as the pieces accept one. Fields the format does not know are
// ignored, so older programs read newer files.
LevelData ParseLevelData(std::string_view pText, const std::string& pSource);
LevelDailyData ParseLevelDailyData(std::string_view pText, const std::string& pSource);
LevelData LoadLevelData(const std::string& pPath);
LevelDailyData LoadLevelDailyData(const std::string& pPath);
// One record already parsed as JSON; pPlace prefixes the places in messages and may be empty.
LevelDataInfo LevelDataInfoFromJson(const Json& pRecord, const std::string& pSource, const std::string& pPlace);

// Writing, with the fields in the order of the format so the files read well.
nlohmann::ordered_json ToJson(const NodeDataInfo& pNode);
nlohmann::ordered_json ToJson(const LevelDataInfo& pLevel);
nlohmann::ordered_json ToJson(const ChallengeLevel& pChallenge);
nlohmann::ordered_json ToJson(const LevelData& pData);
nlohmann::ordered_json ToJson(const LevelDailyData& pData);

// The nodeID of a cell: NodeID(2, 3) is "2x3".
std::string NodeID(int32_t pRow, int32_t pColumn);

// The first node whose nodeID is exactly NodeID(pRow, pColumn), as the loader
// looks cells up; null when there is none, and the cell then stays empty.
const NodeDataInfo* FindNode(const LevelDataInfo& pLevel, int32_t pRow, int32_t pColumn);

// The board the game builds from a record: the size of the sheet, with the
// cells of rowCount x columnCount looked up by FindNode. A blank cell (plumbID
// 0) is a cell of kind None; a plumbID past the template list leaves the cell
// empty, as the loader creates nothing for it. Daily levels are always played
// on the 6-wide sheet, whatever the record says, hence the explicit sheet.
SearchBoard SearchBoardFromLevel(const LevelDataInfo& pLevel, bool pIsSheet4X6);
inline SearchBoard SearchBoardFromLevel(const LevelDataInfo& pLevel)
{
    return SearchBoardFromLevel(pLevel, pLevel.isSheet4X6);
}

// The record of a board of its own size: a node for every cell, row by row,
// an empty or blank cell as the blank template in state 0, isActive set.
LevelDataInfo LevelFromBoard(const SearchBoard& pBoard, std::string pLevelID, bool pIsSheet4X6);

// What the tools find wrong with a record that still loads: the game plays
// such a level without complaint, but wrongly.
struct LevelProblem {
    // "levelDataInfo[3].nodeDataInfo[7]", "challengeLevel[0].levelDataInfo[2]".
    std::string m_place;
    std::string m_message;
    // "place: message"
    std::string Text() const;
    bool operator==(const LevelProblem&) const = default;
};

// One source and one sink, a node for every cell and none that the loader
// would skip, sizes within the sheet (8 x 6 for the 6-wide sheet, 6 x 4 for the
// 4-wide one), plumbIDs within the template list and starting states within
// their kind's states. pPlace is the record's own place.
std::vector<LevelProblem> ValidateLevel(const LevelDataInfo& pLevel, bool pIsSheet4X6, const std::string& pPlace);
std::vector<LevelProblem> ValidateLevelData(const LevelData& pData);
// Daily levels are played on the 6-wide sheet, so a record that asks for the
// 4-wide one is a problem too.
std::vector<LevelProblem> ValidateLevelDailyData(const LevelDailyData& pData);

} // namespace Rillway
