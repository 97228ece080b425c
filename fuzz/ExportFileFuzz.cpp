// The export files' block reader, as build-daily reads DailyChallengeLevel1.cs
// and its siblings. The blocks of a file that reads are written again and read
// back the same, and build-daily makes its challenge of them: each block read
// as a level, searched, and kept or left out.
#include "FuzzCheck.h"

#include "app/gen/BuildDailyCommand.h"
#include "generation/DailyExportFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Rillway {
namespace {

const std::string kFile = "DailyChallengeLevel1.cs";

bool SameBlocks(const std::vector<DailyExportFile::Block>& pA, const std::vector<DailyExportFile::Block>& pB)
{
    if (pA.size() != pB.size())
        return false;
    for (std::size_t i = 0; i < pA.size(); ++i)
        if (pA[i].m_number != pB[i].m_number || pA[i].m_cells != pB[i].m_cells)
            return false;
    return true;
}

void Use(const std::vector<DailyExportFile::Block>& pBlocks, std::string_view pText)
{
    std::string content = DailyExportFile::InitialContent(1);
    for (const DailyExportFile::Block& block : pBlocks) {
        const std::optional<DailyExportFile::Split> split = DailyExportFile::SplitAtMarker(content);
        FuzzCheck(split.has_value(), "a written export file holds one marker");
        content = split->m_before + DailyExportFile::LevelBlock(block.m_cells, block.m_number) + split->m_after;
    }
    FuzzCheck(SameBlocks(DailyExportFile::ReadBlocks(DailyExportFile::WrittenText(content), kFile), pBlocks),
              "the blocks read back as written");
    std::array<DailyExportInput, DailyExportFile::kClassCount> inputs;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        inputs[static_cast<std::size_t>(levelClass - 1)] = {DailyExportFile::FileName(levelClass),
            levelClass == 1 ? std::string(pText) : DailyExportFile::InitialContent(levelClass)};
    try {
        const DailyCatalogue catalogue = BuildDailyCatalogue(inputs, 0);
        FuzzCheck(catalogue.m_data.challengeLevel.size() == inputs.size(), "a challenge for every export file");
    } catch (const std::runtime_error& e) {
        // A block whose codes are no level is refused by name.
        FuzzCheck(std::string_view(e.what()).rfind(kFile + ": block ", 0) == 0, "a refused block is named", e.what());
    }
}

} // namespace
} // namespace Rillway

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<DailyExportFile::Block>> blocks;
    try {
        blocks = DailyExportFile::ReadBlocks(text, kFile);
    } catch (const std::runtime_error& e) {
        FuzzCheck(std::string_view(e.what()).rfind(kFile + ": ", 0) == 0, "a refused export file is named", e.what());
        return 0;
    }
    Use(*blocks, text);
    return 0;
}
