// Reading the solver's cell codes.
#include "generation/SolverCellCode.h"

#include "board/PumpType.h"
#include "platform/TextFields.h"

#include <charconv>
#include <cstdint>

namespace Rillway {

namespace {

constexpr int kTemplateKinds = 6;

std::optional<int32_t> ParseInt(std::string_view pText)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    if (pText.empty() || error != std::errc() || end != pText.data() + pText.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<SolverCellCode> SolverCellCode::Read(std::string_view pCode)
{
    const std::vector<std::string_view> fields = SplitFields(pCode, ',');
    const std::optional<int32_t> kind = ParseInt(fields[0]);
    if (!kind || *kind == -1)
        return std::nullopt;
    SolverCellCode code;
    code.m_kind = *kind;
    if (fields.size() > 2)
        if (const std::optional<int32_t> value = ParseInt(fields[2]); value && *value > INT32_MIN)
            code.m_state = *value - 1;
    return code;
}

SearchBoard SolverCellCode::BoardOf(const DataSelfGenerate::Table& pTable)
{
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < DataSelfGenerate::kRows; ++row) {
        for (int32_t column = 0; column < DataSelfGenerate::kColumns; ++column) {
            const std::optional<SolverCellCode> code = Read(pTable[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            if (code && code->m_kind >= 1 && code->m_kind <= kTemplateKinds)
                board.Set({row, column}, SearchCell{static_cast<PumpType>(code->m_kind), code->m_state.value_or(0)});
        }
    }
    return board;
}

} // namespace Rillway
