// Building the fixed-level catalogue and writing it where it was asked for.
#include "app/gen/BuildFixedCommand.h"

#include "app/gen/CatalogueText.h"
#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "app/gen/GenerateCommand.h"
#include "board/LevelCatalogue.h"
#include "platform/DiskFileText.h"
#include "platform/Json.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace Rillway {

namespace {

constexpr int kGaveUp = 1;
constexpr int kCannotWrite = 2;

// Equal ends collapse to one number: 5 and 5 give "5", while 5 and 9 give "5-9".
std::string Span(int32_t pLow, int32_t pHigh)
{
    return pLow == pHigh ? std::to_string(pLow) : std::to_string(pLow) + "-" + std::to_string(pHigh);
}

} // namespace

FixedCatalogue BuildFixedCatalogue(uint64_t pSeed, int32_t pCount)
{
    FixedLevelGenerator generator(pSeed);
    const LevelData data = generator.Build(pCount);
    // The same generator object gives the text's levels and the reports, so Reports must be read
    // after Build has run.
    return {CatalogueText(ToJson(data)), generator.Reports()};
}

std::string CurveTable(const std::vector<FixedLevelReport>& pReports)
{
    std::ostringstream table;
    table << "chapter  levels   sheet   route pieces  standard taps\n";
    // Each pass handles one run of neighbouring reports with the same chapter, [first, end), and
    // prints one row. Reports of a chapter must therefore stand together: chapters 1, 2, 1 would
    // give three rows. No reports at all leaves just the heading.
    for (size_t first = 0; first < pReports.size();) {
        size_t end = first;
        while (end < pReports.size() && pReports[end].m_chapter == pReports[first].m_chapter)
            ++end;
        // The range holds at least the report at first, so both iterators point at a real report
        // and can be dereferenced below.
        auto [routeMin, routeMax] = std::minmax_element(pReports.begin() + static_cast<std::ptrdiff_t>(first),
                                                        pReports.begin() + static_cast<std::ptrdiff_t>(end),
                                                        [](const FixedLevelReport& pA, const FixedLevelReport& pB) {
                                                            return pA.m_routePieces < pB.m_routePieces;
                                                        });
        auto [tapsMin, tapsMax] = std::minmax_element(pReports.begin() + static_cast<std::ptrdiff_t>(first),
                                                      pReports.begin() + static_cast<std::ptrdiff_t>(end),
                                                      [](const FixedLevelReport& pA, const FixedLevelReport& pB) {
                                                          return pA.m_standardTaps < pB.m_standardTaps;
                                                      });
        // The widths 7, 7, 6, 12 and 13 match the columns of the heading, so a change to one needs
        // the other. setw holds for one insertion only, which is why it is repeated and why Span
        // hands over a range as a single string: levels 1 to 16 become "1-16" behind three spaces.
        // The level range takes the run's first and last report, so it relies on ascending levels;
        // the sheet is read from the first report alone.
        table << std::setw(7) << pReports[first].m_chapter << "  " << std::setw(7)
              << Span(pReports[first].m_level, pReports[end - 1].m_level) << "  " << std::setw(6)
              << (pReports[first].m_isSheet4X6 ? "4-wide" : "6-wide") << "  " << std::setw(12)
              << Span(routeMin->m_routePieces, routeMax->m_routePieces) << "  " << std::setw(13)
              << Span(tapsMin->m_standardTaps, tapsMax->m_standardTaps) << "\n";
        // The inner loop moved end at least one past first, so this step always advances and the
        // outer loop ends.
        first = end;
    }
    return table.str();
}

BuildFixedOutcome RunBuildFixed(uint64_t pSeed, int32_t pCount, const std::string& pOut)
{
    BuildFixedOutcome outcome;
    FixedCatalogue catalogue;
    // The whole text is built in memory before the file is touched, so giving up returns here with
    // nothing written. Only std::runtime_error becomes a status; any other exception passes on to
    // the caller.
    try {
        catalogue = BuildFixedCatalogue(pSeed, pCount);
    } catch (const std::runtime_error& e) {
        outcome.m_status = kGaveUp;
        outcome.m_err = std::string("build-fixed: ") + e.what() + "\n";
        return outcome;
    }

    DiskFileText files;
    if (!files.WriteAllText(pOut, catalogue.m_text)) {
        outcome.m_status = kCannotWrite;
        outcome.m_err = pOut + ": cannot be written: " + files.LastError() + "\n";
        return outcome;
    }
    // On success m_status keeps its 0 and m_err carries the report, so a filled m_err does not
    // mean failure.
    outcome.m_err = "build-fixed: " + std::to_string(pCount) + " levels from seed " + std::to_string(pSeed) + " in " +
                    pOut + "\n" + CurveTable(catalogue.m_reports);
    return outcome;
}

void RegisterBuildFixedCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command build =
        pCommandLine.AddCommand("build-fixed", "Make the fixed-level catalogue from a seed, chapter by chapter");
    // The handler runs after this function has returned, so the option values live on the heap and
    // its captured pointers keep them alive. pExitStatus is captured by reference and must outlive
    // the handler.
    auto seed = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto count = std::make_shared<int32_t>(kFixedLevelCount);
    build.Add("--seed", *seed, "The seed; the same seed always makes the same file").TypeName("S").Required();
    build.Add("--out", *out, "The catalogue file to write, such as data/LevelData.json").Required();
    // The range is enforced here only; RunBuildFixed passes its count on unchecked.
    build.Add("--count", *count, "How many levels; chapters of 16, level 1 the tutorial").ShowDefault().Range(1, 10000);
    build.OnRun([seed, out, count, &pExitStatus] {
        uint64_t seedValue = 0;
        // The seed arrives as text and is parsed when the command runs; a malformed one sets the
        // status and returns before anything is built.
        try {
            seedValue = ParseSeed("build-fixed", *seed);
        } catch (const std::invalid_argument& e) {
            std::cerr << e.what() << "\n";
            pExitStatus = ExitStatus::kBadCommandLine;
            return;
        }
        const BuildFixedOutcome outcome = RunBuildFixed(seedValue, *count, *out);
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
