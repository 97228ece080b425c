// One level as the level pipeline reads and writes it, for the tools and for the game that plays it from a file.
#pragma once

#include "board/LevelCatalogue.h"
#include "board/SearchBoard.h"

#include <string>
#include <string_view>
#include <vector>

namespace Rillway {

class LevelFile {
public:
    // The three forms: the saved level text (48 cell codes, each followed by
    // ";", then "|"), {"cells": [8 rows of 6 cell codes]}, or one catalogue
    // record (LevelDataInfo). A cell code "K,F,R,X" puts kind K in rotation
    // state R - 1, as the solver loads it; K -1 leaves the cell empty.
    // Throws std::runtime_error "<pName>: <place>: <problem>" on a malformed level.
    static LevelFile Read(std::string_view pText, const std::string& pName);
    // Read on the file at pPath, named by its path; a file that cannot be
    // read throws "<pPath>: cannot be read: <why>".
    static LevelFile Load(const std::string& pPath);

    // The record the game builds from a board of cell codes: a node per cell,
    // row by row, on the 6-wide sheet, plumbID the kind (a blank for an empty
    // cell) and rotate the state, except that a crossing's state is taken
    // mod 2 (its four codes give the same passages, and taps only ever give
    // states 0 and 1) and the sink's is 0. It is not checked here.
    static LevelDataInfo RecordOfCellCodes(const SearchBoard& pCodes, std::string pLevelID);

    bool IsRecord() const { return m_isRecord; }
    // The board as the solver reads the cell codes, or as the game builds the record.
    const SearchBoard& Board() const { return m_board; }
    // What the game plays: the record itself, or RecordOfCellCodes with the file's name as its levelID.
    const LevelDataInfo& Level() const { return m_level; }
    // What the game would misread in Level(): ValidateLevel on its own sheet.
    std::vector<LevelProblem> Problems() const;

private:
    bool m_isRecord = false;
    SearchBoard m_board;
    LevelDataInfo m_level;
};

} // namespace Rillway
