// The random level generator: fills the shared 8 x 6 table of cell codes the solver reads, and keeps a list of saved levels.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Rillway {

// A cell code is "K,F,R,X": piece kind K (PumpType), F 1 for the sink and 0
// otherwise, rotation code R (a loader gives the piece state R - 1), X 0.
class DataSelfGenerate : public ComponentOf<DataSelfGenerate>, public Singleton<DataSelfGenerate> {
public:
    static constexpr const char* kClassName = "DataSelfGenerate";
    static constexpr int kRows = 8;
    static constexpr int kColumns = 6;

    using Table = std::array<std::array<std::string, kColumns>, kRows>;

    // Shared by every reader and overwritten in place by each generation or
    // restore; empty texts until the first.
    static inline Table result{};

    // A new random level in result, drawn from the platform's random source.
    void GenNewLevel();
    // Appends result to "DailyResults", unless it was restored rather than generated.
    void SaveDailyResultsData();
    // Loads "DailyResults" into m_savedLevelData; an absent or empty value changes nothing.
    void GetDailyResultsData();
    // Restores saved level pLevel (from 1) into result; a number outside the list only refuses saving.
    void GenerateOldData(int pLevel);

    // The level text of a table: each code followed by ";", row by row, then "|".
    static std::string LevelText(const Table& pTable);

    std::vector<std::string> m_savedLevelData;
    bool m_IsNewLevelGen = false;
    // Cell key (row * 6 + column) -> [row, column].
    std::map<int, std::vector<int>> m_rand2RowColumn;
    // The first m_totalRandB keys are the cells not yet drawn for a source or a sink.
    std::vector<int> m_rand;
    int m_totalRandB = kRows * kColumns;
    int m_PType = 0;
    int m_InitDir = 0;

private:
    void GenSpecialTypeInfo(int mType);
    std::string GenNewNum(int pType, int pRow, int pColumn);
    // A uniform draw in pFirst..pLast, both ends included.
    static int Draw(int pFirst, int pLast);
};

} // namespace Rillway
