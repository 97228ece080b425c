// The progress display of rillway-gen run on a terminal: the five classes and the pace, drawn over the last drawing.
#pragma once

#include "generation/DailyExportFile.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Rillway {

class RunProgress {
public:
    using Counts = std::array<int, DailyExportFile::kClassCount>;

    explicit RunProgress(std::ostream& pErr) : m_err(pErr) {}

    // pLevels: the levels of this run by class, class 1 first, of pFull that fill a class.
    void Draw(const Counts& pLevels, int pFull, int64_t pCandidates, double pSeconds);

    // The closing line: "run: N candidates in T s (R per second)", pJobs
    // (empty or " on ..."), "; exported to OUT: class 1 a, ..." and pEnding.
    static std::string Summary(int64_t pCandidates, double pSeconds, const std::string& pJobs, const std::string& pOut,
                               const Counts& pExported, const std::string& pEnding);

    // Candidates per second as a whole number, "0" before any time has passed.
    static std::string PerSecond(int64_t pCandidates, double pSeconds);

private:
    std::ostream& m_err;
    bool m_drawn = false;
};

} // namespace Rillway
