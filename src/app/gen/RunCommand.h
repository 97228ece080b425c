// rillway-gen run: the generate-search-classify-export loop, writing the five daily export files.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace Rillway {

class CommandLine;

struct RunOptions {
    // The folder of DailyChallengeLevel1.cs ... DailyChallengeLevel5.cs.
    std::string m_out;
    std::optional<uint64_t> m_seed;
    // Stop after this many candidates; 0 runs until every class holds its 100 levels of this run.
    int64_t m_candidates = 0;
    // First make the folder and every missing export file (a short header and the marker).
    bool m_init = false;
    // Seeds m_seed ... m_seed + m_jobs - 1, each run by a process of its own
    // (m_program, this program) and merged in seed order. --candidates is
    // shared out among them, the first seeds taking one more.
    int m_jobs = 1;
    std::string m_program;
    // The job of a run with --jobs: progress goes here as lines
    // "candidates C levels A B C D E" for the run that started it, and
    // nothing is said on the error stream but the errors.
    std::ostream* m_report = nullptr;
};

struct RunOutcome {
    // 0; 1 when a write of an export file failed along the way; 2 for bad
    // input, an export file missing or damaged or a folder that cannot take the
    // files, found before any candidate is made; 128 + the signal's number when
    // SIGINT or SIGTERM ended it early, after every level it had found was written.
    int m_status = 0;
    int64_t m_candidates = 0;
    // Levels exported in this run, class 1 first.
    std::array<int, 5> m_exported{};
};

// The solver's loop (SolverRun), its levels written at most once a second and
// at the end. Levels that an earlier run with --jobs left unmerged are merged
// first. Errors (one line each) and the closing summary go to pErr; with
// pProgress the counts of the five classes and the candidates per second are
// redrawn there as the loop goes.
RunOutcome RunExportLoop(const RunOptions& pOptions, std::ostream& pErr, bool pProgress);

// Adds "run --out DIR [--seed S] [--candidates N] [--jobs N] [--init]" to pCommandLine; its exit status
// goes to pExitStatus.
void RegisterRunCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
