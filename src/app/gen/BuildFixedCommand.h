// rillway-gen build-fixed: the fixed-level catalogue, made from a seed.
#pragma once

#include "generation/FixedLevelCurve.h"
#include "generation/FixedLevelGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Rillway {

class CommandLine;

// Ten chapters of sixteen: what the shipped catalogue holds.
inline constexpr int32_t kFixedLevelCount = FixedLevelCurve::kChapterCount * FixedLevelCurve::kLevelsPerChapter;

struct FixedCatalogue {
    // The file's whole content, in the layout of CatalogueText.
    std::string m_text;
    std::vector<FixedLevelReport> m_reports;
};

// The same seed and count always give the same bytes, on any toolchain.
// Throws std::runtime_error when the generator gives up on a level.
FixedCatalogue BuildFixedCatalogue(uint64_t pSeed, int32_t pCount);

// Per chapter: its levels, sheet, and the least and most route pieces and standard taps.
std::string CurveTable(const std::vector<FixedLevelReport>& pReports);

struct BuildFixedOutcome {
    // 0; 1 when the generator gives up; 2 when the file cannot be written.
    int m_status = 0;
    // For people: what was written and the curve, or the error.
    std::string m_err;
};

// Builds the catalogue and writes it to pOut as DiskFileText writes, so a
// failed run leaves an existing catalogue as it was.
BuildFixedOutcome RunBuildFixed(uint64_t pSeed, int32_t pCount, const std::string& pOut);

// Adds "build-fixed --seed S --out FILE [--count N]" to pCommandLine; its exit status goes to pExitStatus.
void RegisterBuildFixedCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
