// rillway-gen run: the generate-search-classify-export loop, writing the five daily export files.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Rillway {

struct RunOptions {
    // The folder of DailyChallengeLevel1.cs ... DailyChallengeLevel5.cs.
    std::string m_out;
    std::optional<uint64_t> m_seed;
    // Stop after this many candidates; 0 runs until every class holds its 100 levels of this run.
    int64_t m_candidates = 0;
    // First make the folder and every missing export file (a short header and the marker).
    bool m_init = false;
};

struct RunOutcome {
    // 0; 1 when an export file stopped the loop (or could not be made); 2 for bad input.
    int m_status = 0;
    int64_t m_candidates = 0;
    // Levels exported in this run, class 1 first.
    std::array<int, 5> m_exported{};
};

// The loop in the headless frame loop, one simulated second per candidate.
// Errors (one line each) and the closing summary go to pErr; with pProgress
// the counts of the five classes and the candidates per second are redrawn
// there as the loop goes.
RunOutcome RunExportLoop(const RunOptions& pOptions, std::ostream& pErr, bool pProgress);

// Adds "run --out DIR [--seed S] [--candidates N] [--init]" to pApp; its exit status goes to pExitStatus.
void RegisterRunCommand(CLI::App& pApp, int& pExitStatus);

} // namespace Rillway
