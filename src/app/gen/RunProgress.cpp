// Drawing the run's progress.
#include "app/gen/RunProgress.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace Rillway {

namespace {

// Indexed by class minus one. The ranges repeat the limits in DifficultyClassOf, so 12 pieces is
// class 1 and 13 is class 2; change both together.
constexpr const char* kRouteRanges[DailyExportFile::kClassCount] = {"10-12", "13-15", "16-18", "19-21", "22+"};

} // namespace

std::string RunProgress::PerSecond(int64_t pCandidates, double pSeconds)
{
    std::ostringstream text;
    // With no time elapsed the rate is 0 rather than a division by zero. Precision 0 rounds, so
    // 1000 candidates in 3 seconds give "333".
    text << std::fixed << std::setprecision(0) << (pSeconds > 0 ? static_cast<double>(pCandidates) / pSeconds : 0.0);
    return text.str();
}

void RunProgress::Draw(const Counts& pLevels, int pFull, int64_t pCandidates, double pSeconds)
{
    // The last drawing left the cursor below its class lines and the candidates line, so it moves
    // up one more line than there are classes. Other output to m_err between two drawings would
    // make this land on the wrong line.
    if (m_drawn)
        m_err << "\x1b[" << (DailyExportFile::kClassCount + 1) << "F";
    // Each line is erased before it is rewritten, or the tail of a longer old one would stay
    // visible.
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        m_err << "\x1b[2Kclass " << levelClass << " (" << kRouteRanges[levelClass - 1] << " pieces): "
              << pLevels[static_cast<size_t>(levelClass - 1)] << "/" << pFull << "\n";
    m_err << "\x1b[2K" << pCandidates << " candidates, " << PerSecond(pCandidates, pSeconds) << " per second\n" << std::flush;
    m_drawn = true;
}

std::string RunProgress::Summary(int64_t pCandidates, double pSeconds, const std::string& pJobs, const std::string& pOut,
                                 const Counts& pExported, const std::string& pEnding)
{
    std::ostringstream summary;
    summary << "run: " << pCandidates << (pCandidates == 1 ? " candidate in " : " candidates in ") << std::fixed
            << std::setprecision(1) << pSeconds << " s (" << PerSecond(pCandidates, pSeconds) << " per second)" << pJobs
            << "; exported to " << pOut << ":";
    // The last class gets no comma because pEnding follows it directly and brings its own
    // separator.
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        summary << " class " << levelClass << " " << pExported[static_cast<size_t>(levelClass - 1)]
                << (levelClass < DailyExportFile::kClassCount ? "," : "");
    summary << pEnding;
    return summary.str();
}

} // namespace Rillway
