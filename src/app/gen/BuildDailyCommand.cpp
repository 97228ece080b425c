// Turning the solver's export blocks into the records the game loads.
#include "app/gen/BuildDailyCommand.h"

#include "app/gen/CatalogueText.h"
#include "app/gen/GenerateCommand.h"
#include "app/gen/SolveCommand.h"
#include "board/PumpTemplateIndex.h"
#include "board/RouteSearch.h"
#include "board/WaterWalk.h"
#include "platform/DiskFileText.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <stdexcept>

namespace Rillway {

namespace {

constexpr int kTooFew = 1;
constexpr int kBadInput = 2;

// Why the game could not play a level, or empty when it can.
std::string Unplayable(const LevelDataInfo& pLevel)
{
    const SearchBoard board = SearchBoardFromLevel(pLevel, false);
    const TargetRoute route = RouteSearch().Run(board);
    if (!route.m_found)
        return "the game's own route search finds no route";
    if (WaterWalk(board).IsWin())
        return "the water already reaches the sink before the first tap";
    if (route.m_standareClicks <= 0)
        return "its route needs no tap";
    return {};
}

} // namespace

LevelDataInfo DailyLevelFromBlock(const DailyExportFile::Block& pBlock, int pChallenge, int pDay, const std::string& pPlace)
{
    // The solve command's reader checks each code, names the bad cell, and gives kind and R - 1.
    const SearchBoard board = ReadSolveInput(DataSelfGenerate::LevelText(pBlock.m_cells), pPlace);
    LevelDataInfo level;
    level.levelID = "Daily" + std::to_string(pChallenge) + "Day" + std::to_string(pDay);
    level.rowCount = DataSelfGenerate::kRows;
    level.columnCount = DataSelfGenerate::kColumns;
    level.isSheet4X6 = false;
    level.isActive = true;
    for (int32_t row = 0; row < level.rowCount; ++row) {
        for (int32_t column = 0; column < level.columnCount; ++column) {
            NodeDataInfo node{NodeID(row, column), kBlankPlumbID, 0};
            if (const std::optional<SearchCell> cell = board.At({row, column})) {
                node.plumbID = PlumbIDOf(cell->m_type);
                node.rotate = cell->m_currRotateState;
                if (cell->m_type == PumpType::DoubleLine)
                    node.rotate = ((node.rotate % 2) + 2) % 2;
                // "6,1,0,0" gives -1, which is no state; the sink ignores its state anyway.
                if (cell->m_type == PumpType::EndPump)
                    node.rotate = 0;
            }
            level.nodeDataInfo.push_back(std::move(node));
        }
    }
    for (const LevelProblem& problem : ValidateLevel(level, false, ""))
        throw std::runtime_error(pPlace + ": " + problem.Text());
    return level;
}

DailyCatalogue BuildDailyCatalogue(const std::array<DailyExportInput, DailyExportFile::kClassCount>& pInputs, int64_t pDays)
{
    DailyCatalogue catalogue;
    for (int challenge = 1; challenge <= DailyExportFile::kClassCount; ++challenge) {
        const DailyExportInput& input = pInputs[static_cast<size_t>(challenge - 1)];
        if (!input.m_text)
            throw std::runtime_error(input.m_name + ": cannot be read");
        const std::vector<DailyExportFile::Block> blocks = DailyExportFile::ReadBlocks(*input.m_text, input.m_name);
        ChallengeLevel entry;
        entry.challengeID = "Challenge" + std::to_string(challenge);
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (pDays > 0 && static_cast<int64_t>(entry.levelDataInfo.size()) >= pDays)
                break;
            const std::string place = input.m_name + ": block " + std::to_string(b + 1);
            const int day = static_cast<int>(entry.levelDataInfo.size()) + 1;
            LevelDataInfo level = DailyLevelFromBlock(blocks[b], challenge, day, place);
            const std::string why = Unplayable(level);
            if (!why.empty()) {
                catalogue.m_skipped += "build-daily: left out " + place + ": " + why + "\n";
                continue;
            }
            entry.levelDataInfo.push_back(std::move(level));
        }
        catalogue.m_data.challengeLevel.push_back(std::move(entry));
    }
    return catalogue;
}

BuildDailyOutcome RunBuildDaily(const std::string& pFrom, const std::string& pOut, int64_t pDays)
{
    BuildDailyOutcome outcome;
    if (pFrom.empty() || pOut.empty()) {
        outcome.m_status = kBadInput;
        outcome.m_err = std::string("build-daily: ") + (pFrom.empty() ? "--from DIR" : "--out FILE") + " is required\n";
        return outcome;
    }
    DiskFileText files;
    std::array<DailyExportInput, DailyExportFile::kClassCount> inputs;
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass) {
        DailyExportInput& input = inputs[static_cast<size_t>(levelClass - 1)];
        input.m_name = DailyExportFile::PathOf(pFrom, levelClass);
        input.m_text = files.ReadAllText(input.m_name);
    }
    DailyCatalogue catalogue;
    try {
        catalogue = BuildDailyCatalogue(inputs, pDays);
    } catch (const std::runtime_error& e) {
        outcome.m_status = kBadInput;
        outcome.m_err = "build-daily: " + std::string(e.what()) + "\n";
        return outcome;
    }
    outcome.m_err = catalogue.m_skipped;

    for (size_t c = 0; c < catalogue.m_data.challengeLevel.size(); ++c) {
        const size_t days = catalogue.m_data.challengeLevel[c].levelDataInfo.size();
        if (days == 0 || (pDays > 0 && static_cast<int64_t>(days) < pDays)) {
            outcome.m_status = kTooFew;
            outcome.m_err += "build-daily: " + inputs[c].m_name + " holds " + std::to_string(days) + " levels the game can play" +
                             (pDays > 0 ? ", not the " + std::to_string(pDays) + " asked for" : "") +
                             "; nothing was written\n";
            return outcome;
        }
    }
    if (!files.WriteAllText(pOut, CatalogueText(ToJson(catalogue.m_data)))) {
        outcome.m_status = kTooFew;
        outcome.m_err += "build-daily: " + pOut + ": cannot be written: " + files.LastError() + "\n";
        return outcome;
    }
    std::string days;
    for (const ChallengeLevel& challenge : catalogue.m_data.challengeLevel)
        days += (days.empty() ? "" : ", ") + std::to_string(challenge.levelDataInfo.size());
    outcome.m_err += "build-daily: wrote " + pOut + ": 5 challenges of " + days +
                     " days (challenge k from DailyChallengeLevelk.cs)\n";
    return outcome;
}

void RegisterBuildDailyCommand(CLI::App& pApp, int& pExitStatus)
{
    CLI::App* build = pApp.add_subcommand("build-daily", "Make the daily challenge catalogue from the five export files of run");
    auto from = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto days = std::make_shared<std::string>();
    build->add_option("--from", *from, "Folder of DailyChallengeLevel1.cs ... DailyChallengeLevel5.cs")->type_name("DIR");
    build->add_option("--out", *out, "The catalogue to write, such as data/LevelDailyData.json")->type_name("FILE");
    build->add_option("--days", *days, "Days per challenge (every playable block when left out)")->type_name("N");
    build->callback([from, out, days, &pExitStatus] {
        int64_t dayCount = 0;
        try {
            if (!days->empty())
                dayCount = ParseCountOption("build-daily", "--days", *days);
        } catch (const std::invalid_argument& e) {
            std::cerr << e.what() << "\n";
            pExitStatus = kBadInput;
            return;
        }
        const BuildDailyOutcome outcome = RunBuildDaily(*from, *out, dayCount);
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
