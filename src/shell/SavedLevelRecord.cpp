/*
 * Turns a saved level into one JSON text and back, and hashes a catalogue level so that a changed
 * one can be told from the one that was saved. Parse reads the same keys that ToText writes, so a
 * field added to one has to be added to the other. The small readers above them check type and
 * range before converting and report through Fail, whose exception Parse turns into an error text
 * and an empty result. The bounds come from the largest board, so they refuse impossible numbers
 * but do not check that a record fits its own level.
 */
#include "shell/SavedLevelRecord.h"

#include "board/LevelCatalogue.h"
#include "board/SearchBoard.h"
#include "platform/InputText.h"
#include "platform/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace Rillway {

namespace {

// The most cells a board holds: a record that lists more is no board of the game.
constexpr std::size_t kMaxCells = static_cast<std::size_t>(SearchBoard::kSheet6Rows) * SearchBoard::kSheet6Columns;
// Some 24 days: far beyond any level's play.
constexpr int kMaxMilliseconds = std::numeric_limits<int32_t>::max();
// Far more taps than play makes, and as far from the end of the counter that
// the level's further taps go on counting in.
constexpr int kMaxTaps = std::numeric_limits<int32_t>::max() / 2;
// A route lists a cell at most twice, and a piece needs at most three taps.
constexpr int kMaxRoutePieces = static_cast<int>(2 * kMaxCells);
constexpr int kMaxStandard = 3 * kMaxRoutePieces;

// Never returning lets the readers go straight on after a check: Field, for one, dereferences its
// iterator with no else branch.
[[noreturn]] void Fail(const std::string& pMessage) { throw std::runtime_error(pMessage); }

const Json& Field(const Json& pObject, const char* pName)
{
    auto it = pObject.find(pName);
    if (it == pObject.end())
        Fail(std::string(pName) + " is missing");
    return *it;
}

int Int(const Json& pValue, const std::string& pName, int pLow, int pHigh)
{
    if (!pValue.is_number_integer())
        Fail(pName + " must be an integer, found " + InputText::Describe(pValue));
    // Unsigned and signed alike, read in 64 bits before the bounds.
    const bool tooLarge = pValue.is_number_unsigned() && pValue.get<uint64_t>() > static_cast<uint64_t>(pHigh);
    // A number above pHigh becomes pHigh + 1, which the range test below refuses. Converted
    // directly, 18446744073709551615 would turn into -1 and be judged as a negative number. The
    // sum is made in 64 bits because pHigh may already be the largest int.
    const int64_t number = tooLarge ? int64_t{pHigh} + 1 : pValue.get<int64_t>();
    if (number < pLow || number > pHigh)
        Fail(pName + " " + pValue.dump() + " is outside " + std::to_string(pLow) + " to " + std::to_string(pHigh));
    return static_cast<int>(number);
}

int IntField(const Json& pObject, const char* pName, int pLow, int pHigh)
{
    return Int(Field(pObject, pName), pName, pLow, pHigh);
}

const Json& ListField(const Json& pObject, const char* pName)
{
    const Json& value = Field(pObject, pName);
    if (!value.is_array())
        Fail(std::string(pName) + " must be a list, found " + InputText::Describe(value));
    // Checked before a caller walks the list, so at most kMaxCells entries are converted. A
    // shorter or empty list passes.
    if (value.size() > kMaxCells)
        Fail(std::string(pName) + " lists more than the " + std::to_string(kMaxCells) + " cells of a board");
    return value;
}

std::vector<BoardCell> CellsField(const Json& pObject, const char* pName)
{
    std::vector<BoardCell> cells;
    for (const Json& cell : ListField(pObject, pName)) {
        if (!cell.is_array() || cell.size() != 2)
            Fail(std::string(pName) + " must hold [row, column] pairs, found " + InputText::Describe(cell));
        // Indices count from 0, so the row and column counts themselves are refused. Duplicate
        // cells are kept as they come.
        cells.push_back({Int(cell[0], pName, 0, SearchBoard::kSheet6Rows - 1),
                         Int(cell[1], pName, 0, SearchBoard::kSheet6Columns - 1)});
    }
    return cells;
}

Json CellsJson(const std::vector<BoardCell>& pCells)
{
    // An explicit array, since a default Json is null: with no cells it writes [], which ListField
    // accepts, where null would be refused.
    Json list = Json::array();
    for (BoardCell cell : pCells)
        list.push_back({cell.row, cell.column});
    return list;
}

} // namespace

std::string SavedLevelRecord::ToText() const
{
    nlohmann::ordered_json text;
    text["level"] = m_level;
    text["challenge"] = m_challenge;
    text["listLevel"] = m_listLevel;
    text["day"] = m_day;
    text["record"] = m_fingerprint;
    text["rotations"] = m_rotations;
    text["taps"] = m_taps;
    text["standard"] = m_standard;
    text["routePieces"] = m_routePieces;
    text["lightning"] = m_lightningIndex;
    text["explode"] = m_explodeUsed;
    text["lit"] = CellsJson(m_lit);
    text["broken"] = CellsJson(m_broken);
    // Milliseconds are as fine as the timer's frames; whole numbers read back exactly.
    const double milliseconds = std::round(static_cast<double>(m_seconds) * 1000);
    // For example, 12.3456 seconds become 12346. The clamp comes before the cast because
    // converting a double beyond int's range is undefined; a negative time is stored as 0.
    text["milliseconds"] = static_cast<int>(std::clamp(milliseconds, 0.0, static_cast<double>(kMaxMilliseconds)));
    return text.dump();
}

std::optional<SavedLevelRecord> SavedLevelRecord::Parse(std::string_view pText, std::string& pError)
{
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    try {
        const Json text = InputText::ParseJson(pText, "SavedLevel");
        if (!text.is_object())
            Fail("expected a JSON object, found " + InputText::Describe(text));
        // Filled as a local, so a failure halfway hands out no partial record. Each field is
        // required; the struct's defaults never stand in for a missing key.
        SavedLevelRecord record;
        record.m_level = IntField(text, "level", 0, kMax);
        record.m_challenge = IntField(text, "challenge", 0, kMax);
        record.m_listLevel = IntField(text, "listLevel", 0, kMax);
        record.m_day = IntField(text, "day", 0, kMax);
        // Exactly one of the two may be above 0: 12 and 0 pass, while 0 and 0 or 12 and 3 make
        // both sides equal and fail.
        if ((record.m_level > 0) == (record.m_challenge > 0))
            Fail("names neither a fixed level nor a daily one, or both");
        const Json& fingerprint = Field(text, "record");
        if (!fingerprint.is_string())
            Fail("record must be a string, found " + InputText::Describe(fingerprint));
        record.m_fingerprint = fingerprint.get<std::string>();
        for (const Json& rotation : ListField(text, "rotations"))
            record.m_rotations.push_back(Int(rotation, "rotations", 0, 3));
        record.m_taps = IntField(text, "taps", 0, kMaxTaps);
        record.m_standard = IntField(text, "standard", 0, kMaxStandard);
        record.m_routePieces = IntField(text, "routePieces", 0, kMaxRoutePieces);
        // Starts at 1 and may stand one past the longest route. It is not compared with the
        // record's own routePieces.
        record.m_lightningIndex = IntField(text, "lightning", 1, kMaxRoutePieces + 1);
        const Json& explode = Field(text, "explode");
        if (!explode.is_boolean())
            Fail("explode must be true or false, found " + InputText::Describe(explode));
        record.m_explodeUsed = explode.get<bool>();
        record.m_lit = CellsField(text, "lit");
        record.m_broken = CellsField(text, "broken");
        record.m_seconds =
            static_cast<float>(IntField(text, "milliseconds", 0, kMaxMilliseconds) / 1000.0);
        pError.clear();
        return record;
    } catch (const std::runtime_error& e) {
        pError = e.what();
        return std::nullopt;
    }
}

std::string SavedLevelRecord::Fingerprint(const LevelDataInfo& pLevel)
{
    // FNV-1a over the record as the catalogue writes it.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : ToJson(pLevel).dump()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

} // namespace Rillway
