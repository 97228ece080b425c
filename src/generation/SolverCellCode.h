// How the solver's loader reads a cell code, shared by the board of pieces and the plain board that `run` searches.
#pragma once

#include "board/SearchBoard.h"
#include "generation/DataSelfGenerate.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace Rillway {

// "K,F,R,X": the piece of kind K in state R - 1. F and X are never read.
struct SolverCellCode {
    int m_kind = 0;
    // None when the code has no third field or it is not a number: the piece keeps the state it was made with.
    std::optional<int32_t> m_state;

    // None for an empty cell: K missing, not a number, or -1.
    static std::optional<SolverCellCode> Read(std::string_view pCode);

    // The board that AutoRunManager's pieces give for pTable, made without the
    // pieces: kinds 1 to 6 (the ones with a template) in state R - 1, or 0 when
    // R is not given; every other cell empty.
    static SearchBoard BoardOf(const DataSelfGenerate::Table& pTable);
};

} // namespace Rillway
