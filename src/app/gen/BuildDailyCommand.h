// rillway-gen build-daily: the daily challenge catalogue, made from the solver's five export files.
#pragma once

#include "board/LevelCatalogue.h"
#include "generation/DailyExportFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Rillway {

class CommandLine;

struct DailyExportInput {
    // The file's name in messages.
    std::string m_name;
    // None when the file could not be read.
    std::optional<std::string> m_text;
};

struct DailyCatalogue {
    LevelDailyData m_data;
    // One line per block left out, then how many were, and how many of them for their class.
    std::string m_skipped;
};

// The record of day pDay of challenge pChallenge from one export block, as
// LevelFile::RecordOfCellCodes makes it. Throws std::runtime_error
// "<pPlace>: ..." for a code that is not one, or a record the game would misread.
LevelDataInfo DailyLevelFromBlock(const DailyExportFile::Block& pBlock, int pChallenge, int pDay, const std::string& pPlace);

// Challenge k from pInputs[k - 1], day d from its d-th block that the game can
// play as a class k level: its own route search finds a route, of class k, and
// the water does not already reach the sink before a tap. pDays > 0 takes only
// that many days.
// Throws std::runtime_error with a one-line message naming the file (and the
// block) for a file that cannot be read or is malformed.
DailyCatalogue BuildDailyCatalogue(const std::array<DailyExportInput, DailyExportFile::kClassCount>& pInputs, int64_t pDays);

struct BuildDailyOutcome {
    // 0; 1 when a file holds too few playable levels of its class or the catalogue's
    // last write failed; 2 for bad input: an export file that cannot be read or is
    // malformed, or a catalogue file that cannot be begun.
    int m_status = 0;
    std::string m_err;
};

// Reads pFrom/DailyChallengeLevel1.cs ... 5.cs and writes the catalogue to
// pOut through a file beside it, so a failed run leaves the old one as it was.
BuildDailyOutcome RunBuildDaily(const std::string& pFrom, const std::string& pOut, int64_t pDays);

// Adds "build-daily --from DIR --out FILE [--days N]" to pCommandLine; its exit status goes to pExitStatus.
void RegisterBuildDailyCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
