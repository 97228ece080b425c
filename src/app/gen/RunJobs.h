// rillway-gen run --jobs N: the seeds of a run each in a process and folder of its own, then merged in seed order.
#pragma once

#include "app/gen/RunCommand.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Rillway {

// More processes than this are refused: each is a whole program.
constexpr int kMaxJobs = 1024;

// Where the jobs of a run into pOut write: a folder "seed-S" each, holding the
// five export files of that seed alone. Merged and gone when the run ends; a
// run that was killed before its merge leaves them for the next run into pOut.
std::string JobsFolder(const std::string& pOut);

// Starts pJobs processes of pOptions.m_program for seeds pSeed ... pSeed +
// pJobs - 1, shows their progress together, waits for them, and merges their
// levels into pOptions.m_out in seed order: the files come out byte for byte
// as from runs of those seeds one after another. SIGINT or SIGTERM stops the
// jobs, which write what they found; that is merged too.
RunOutcome RunExportJobs(const RunOptions& pOptions, uint64_t pSeed, int pJobs, std::ostream& pErr, bool pProgress);

// Merges whatever JobsFolder(pOut) still holds, in seed order, and says so on
// pErr. A class's file that already ends with the levels left for it took them
// in a merge that was killed before it could remove them: they are not added
// again. False, with the error said, when an export file of pOut cannot take
// the levels; they then stay where they are.
bool MergeLeftJobs(const std::string& pOut, std::ostream& pErr);

} // namespace Rillway
