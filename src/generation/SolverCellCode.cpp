// Reading the solver's cell codes.
#include "generation/SolverCellCode.h"

#include "board/PumpType.h"
#include "platform/TextFields.h"

#include <cstdint>

namespace Rillway {

namespace {

constexpr int kTemplateKinds = 6;

} // namespace

// K alone decides whether there is a piece. A kind such as 9 is returned as it stands, and BoardOf
// is what leaves it out.
std::optional<SolverCellCode> SolverCellCode::Read(std::string_view pCode)
{
    const std::vector<std::string_view> fields = SplitFields(pCode, ',');
    const std::optional<int32_t> kind = WholeNumber(fields[0]);
    if (!kind || *kind == -1)
        return std::nullopt;
    SolverCellCode code;
    code.m_kind = *kind;
    // The smallest number has no number below it, so subtracting 1 would overflow; the state stays
    // unset instead.
    if (fields.size() > 2)
        if (const std::optional<int32_t> value = WholeNumber(fields[2]); value && *value > INT32_MIN)
            code.m_state = *value - 1;
    return code;
}

SearchBoard SolverCellCode::BoardOf(const DataSelfGenerate::Table& pTable)
{
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < DataSelfGenerate::kRows; ++row) {
        for (int32_t column = 0; column < DataSelfGenerate::kColumns; ++column) {
            const std::optional<SolverCellCode> code = Read(pTable[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            // The range is checked before the cast, so kinds 0 and 7 leave the cell empty.
            // "2,0,3,0" puts kind 2 in state 2, and "2" alone puts it in state 0.
            if (code && code->m_kind >= 1 && code->m_kind <= kTemplateKinds)
                board.Set({row, column}, SearchCell{static_cast<PumpType>(code->m_kind), code->m_state.value_or(0)});
        }
    }
    return board;
}

} // namespace Rillway
