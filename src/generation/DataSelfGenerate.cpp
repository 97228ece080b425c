// The generator's draws, in the order that makes a seed give the same level everywhere.
#include "generation/DataSelfGenerate.h"

#include "board/ProfileKeys.h"
#include "platform/Services.h"
#include "platform/TextFields.h"

#include <utility>

namespace Rillway {

namespace {

constexpr int kStartPump = 5;
constexpr int kEndPump = 6;
// A piece of random kind, in GenNewNum.
constexpr int kAnyOrdinary = -1;

} // namespace

int DataSelfGenerate::Draw(int pFirst, int pLast)
{
    IRandomSource* random = Services::Get().random;
    return random ? random->Range(pFirst, pLast + 1) : pFirst;
}

void DataSelfGenerate::GenNewLevel()
{
    m_IsNewLevelGen = true;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            result[static_cast<size_t>(row)][static_cast<size_t>(column)].clear();
            m_rand2RowColumn[row * kColumns + column] = {row, column};
        }
    }
    m_rand.clear();
    for (int key = 0; key < kRows * kColumns; ++key)
        m_rand.push_back(key);
    m_totalRandB = kRows * kColumns;

    GenSpecialTypeInfo(kStartPump);
    GenSpecialTypeInfo(kEndPump);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            std::string& cell = result[static_cast<size_t>(row)][static_cast<size_t>(column)];
            if (cell.empty())
                cell = GenNewNum(kAnyOrdinary, kAnyOrdinary, kAnyOrdinary);
        }
    }
}

void DataSelfGenerate::GenSpecialTypeInfo(int mType)
{
    // A draw without replacement: the drawn key is swapped behind the undrawn front of the list.
    const int i = Draw(0, m_totalRandB - 1);
    if (i < 0 || i >= static_cast<int>(m_rand.size()))
        return;
    const int key = m_rand[static_cast<size_t>(i)];
    const auto found = m_rand2RowColumn.find(key);
    if (found == m_rand2RowColumn.end() || found->second.size() < 2)
        return;
    const int row = found->second[0];
    const int column = found->second[1];
    result[static_cast<size_t>(row)][static_cast<size_t>(column)] = GenNewNum(mType, row, column);
    --m_totalRandB;
    std::swap(m_rand[static_cast<size_t>(i)], m_rand[static_cast<size_t>(m_totalRandB)]);
}

std::string DataSelfGenerate::GenNewNum(int pType, int pRow, int pColumn)
{
    if (pType == kAnyOrdinary)
        pType = Draw(1, 4);
    m_PType = pType;
    switch (pType) {
    case 1:
    case 2:
    case 4:
        m_InitDir = Draw(1, 2);
        return std::to_string(pType) + ",0," + std::to_string(m_InitDir) + ",0";
    case 3:
        m_InitDir = Draw(1, 4);
        return "3,0," + std::to_string(m_InitDir) + ",0";
    case kEndPump:
        return "6,1,0,0";
    default:
        break;
    }

    // The source: codes 1 Top, 2 Left, 3 Bottom, 4 Right. The bottom row never
    // faces down and the top row never up; the draws are exactly these, so a
    // seed keeps its levels. Column 0 can still face left and column 5 right.
    int code = 0;
    if (pRow == 7 && pColumn == 5) {
        code = Draw(1, 2) == 1 ? 1 : 4;
    } else if (pRow == 7 && pColumn >= 1 && pColumn <= 4) {
        code = Draw(1, 3) == 1 ? 1 : (Draw(1, 2) == 1 ? 2 : 4);
    } else if (pRow == 7 && pColumn == 0) {
        code = Draw(1, 2);
    } else if (pRow >= 1 && pRow <= 6 && pColumn == 5) {
        code = Draw(1, 3) == 1 ? 1 : (Draw(1, 2) == 1 ? 3 : 4);
    } else {
        const int least = pRow != 0 ? 1 : (pColumn == 5 ? 3 : 2);
        code = pColumn != 0 ? Draw(least, 4) : Draw(least, 3);
    }
    m_InitDir = code;
    return "5,0," + std::to_string(code) + ",0";
}

std::string DataSelfGenerate::LevelText(const Table& pTable)
{
    std::string text;
    for (const auto& row : pTable) {
        for (const std::string& code : row)
            text += code + ";";
    }
    return text + "|";
}

void DataSelfGenerate::SaveDailyResultsData()
{
    if (!m_IsNewLevelGen)
        return;
    IPreferenceStore* prefs = Services::Get().prefs;
    if (!prefs)
        return;
    prefs->SetString(ProfileKeys::kDailyResults, prefs->GetString(ProfileKeys::kDailyResults, "") + LevelText(result));
}

void DataSelfGenerate::GetDailyResultsData()
{
    IPreferenceStore* prefs = Services::Get().prefs;
    if (!prefs || !prefs->HasKey(ProfileKeys::kDailyResults))
        return;
    const std::string saved = prefs->GetString(ProfileKeys::kDailyResults, "");
    if (saved.empty())
        return;
    std::vector<std::string_view> levels = SplitFields(saved, '|');
    levels.pop_back();
    m_savedLevelData.assign(levels.begin(), levels.end());
}

void DataSelfGenerate::GenerateOldData(int pLevel)
{
    m_IsNewLevelGen = false;
    if (pLevel < 1 || pLevel > static_cast<int>(m_savedLevelData.size()))
        return;
    std::vector<std::string_view> codes = SplitFields(m_savedLevelData[static_cast<size_t>(pLevel - 1)], ';');
    // Every code is followed by ";", so the last piece is never a code; a
    // short entry fills the first cells and leaves the others as they were.
    codes.pop_back();
    for (size_t i = 0; i < codes.size() && i < static_cast<size_t>(kRows * kColumns); ++i)
        result[i / kColumns][i % kColumns] = codes[i];
}

} // namespace Rillway
