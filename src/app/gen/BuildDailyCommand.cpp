// Turning the solver's export blocks into the records the game loads.
#include "app/gen/BuildDailyCommand.h"

#include "app/gen/CatalogueText.h"
#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "app/gen/GenerateCommand.h"
#include "app/gen/SolveCommand.h"
#include "board/RouteSearch.h"
#include "board/WaterWalk.h"
#include "generation/LevelFile.h"
#include "platform/AtomicFileWriter.h"
#include "platform/DiskFileText.h"
#include "platform/Json.h"

#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace Rillway {

namespace {

constexpr int kTooFew = 1;

// Why a block is left out of challenge pChallenge, or none when it goes in.
// The challenge is filed by the class of the route the player plays, the
// game's own; the solver's search can choose a route of another length.
struct LeftOutReason {
    std::string m_text;
    bool m_otherClass = false;
};

std::optional<LeftOutReason> WhyLeftOut(const LevelDataInfo& pLevel, int pChallenge)
{
    const SearchBoard board = SearchBoardFromLevel(pLevel, false);
    const TargetRoute route = RouteSearch().Run(board);
    if (!route.m_found)
        return LeftOutReason{"the game's own route search finds no route"};
    if (WaterWalk(board).IsWin())
        return LeftOutReason{"the water already reaches the sink before the first tap"};
    if (route.m_standareClicks <= 0)
        return LeftOutReason{"its route needs no tap"};
    if (DifficultyClassOf(route.m_winPumpsCount) != pChallenge) {
        std::string text = "the game's route has ";
        text += RoutePiecesAndClass(route.m_winPumpsCount);
        text += ", not class ";
        text += std::to_string(pChallenge);
        return LeftOutReason{std::move(text), true};
    }
    return std::nullopt;
}

} // namespace

LevelDataInfo DailyLevelFromBlock(const DailyExportFile::Block& pBlock, int pChallenge, int pDay, const std::string& pPlace)
{
    // The level reader checks each code and names the bad cell.
    const LevelFile file = LevelFile::Read(DataSelfGenerate::LevelText(pBlock.m_cells), pPlace);
    LevelDataInfo level = LevelFile::RecordOfCellCodes(file.Board(), "Daily" + std::to_string(pChallenge) + "Day" +
                                                                          std::to_string(pDay));
    for (const LevelProblem& problem : ValidateLevel(level, false, ""))
        throw std::runtime_error(pPlace + ": " + problem.Text());
    return level;
}

namespace {

// The blocks left out, a line each, and how many for the closing count.
struct LeftOutBlocks {
    std::string m_lines;
    int64_t m_count = 0;
    int64_t m_otherClass = 0;

    void Add(const std::string& pPlace, const LeftOutReason& pWhy)
    {
        m_lines += "build-daily: left out " + pPlace + ": " + pWhy.m_text + "\n";
        ++m_count;
        if (pWhy.m_otherClass)
            ++m_otherClass;
    }

    // The lines, then the count when any block was left out.
    std::string Text() const
    {
        if (m_count == 0)
            return m_lines;
        std::string text = m_lines;
        text += "build-daily: left out ";
        text += std::to_string(m_count);
        text += m_count == 1 ? " block, " : " blocks, ";
        text += std::to_string(m_otherClass);
        text += " of them for the class of the game's route\n";
        return text;
    }
};

// The days of challenge pChallenge from its export file: each block that goes
// in, in file order, pDays at most (all when 0), handed to pDay; the blocks
// left out go to pLeftOut. Throws as BuildDailyCatalogue.
int64_t TakeDailyLevels(const DailyExportInput& pInput, int pChallenge, int64_t pDays, LeftOutBlocks& pLeftOut,
                        const std::function<void(LevelDataInfo&&)>& pDay)
{
    if (!pInput.m_text)
        throw std::runtime_error(pInput.m_name + ": cannot be read");
    const std::vector<DailyExportFile::Block> blocks = DailyExportFile::ReadBlocks(*pInput.m_text, pInput.m_name);
    int64_t days = 0;
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (pDays > 0 && days >= pDays)
            break;
        const std::string place = pInput.m_name + ": block " + std::to_string(b + 1);
        LevelDataInfo level = DailyLevelFromBlock(blocks[b], pChallenge, static_cast<int>(days) + 1, place);
        if (const std::optional<LeftOutReason> why = WhyLeftOut(level, pChallenge)) {
            pLeftOut.Add(place, *why);
            continue;
        }
        ++days;
        pDay(std::move(level));
    }
    return days;
}

std::string ChallengeID(int pChallenge) { return "Challenge" + std::to_string(pChallenge); }

// A record's JSON without its last field, a list, and that list's name: how the streamed catalogue opens a record.
std::pair<nlohmann::ordered_json, std::string> OpeningOf(nlohmann::ordered_json pRecord)
{
    const std::string list = (--pRecord.end()).key();
    pRecord.erase(list);
    return {std::move(pRecord), list};
}

} // namespace

DailyCatalogue BuildDailyCatalogue(const std::array<DailyExportInput, DailyExportFile::kClassCount>& pInputs, int64_t pDays)
{
    DailyCatalogue catalogue;
    LeftOutBlocks leftOut;
    for (int challenge = 1; challenge <= DailyExportFile::kClassCount; ++challenge) {
        ChallengeLevel entry;
        entry.challengeID = ChallengeID(challenge);
        TakeDailyLevels(pInputs[static_cast<size_t>(challenge - 1)], challenge, pDays, leftOut,
                        [&entry](LevelDataInfo&& pLevel) { entry.levelDataInfo.push_back(std::move(pLevel)); });
        catalogue.m_data.challengeLevel.push_back(std::move(entry));
    }
    catalogue.m_skipped = leftOut.Text();
    return catalogue;
}

BuildDailyOutcome RunBuildDaily(const std::string& pFrom, const std::string& pOut, int64_t pDays)
{
    BuildDailyOutcome outcome;
    if (pFrom.empty() || pOut.empty()) {
        outcome.m_status = ExitStatus::kBadInput;
        outcome.m_err = std::string("build-daily: ") + (pFrom.empty() ? "--from DIR" : "--out FILE") + " is required\n";
        return outcome;
    }
    // The catalogue goes to its file as it is made, one export file read at a
    // time, so the program holds little more than one file's blocks.
    DiskFileText files;
    AtomicFileWriter writer;
    bool opened = false;
    CatalogueTextWriter text([&writer](std::string_view pPiece) { writer.Append(pPiece); });
    LeftOutBlocks leftOut;
    std::string tooFew;
    std::string days;
    try {
        for (int challenge = 1; challenge <= DailyExportFile::kClassCount; ++challenge) {
            DailyExportInput input;
            input.m_name = DailyExportFile::PathOf(pFrom, challenge);
            input.m_text = files.ReadAllText(input.m_name);
            if (!input.m_text)
                throw std::runtime_error(input.m_name + ": cannot be read: " + files.LastError());
            if (!opened) {
                opened = true;
                if (!writer.Open(pOut)) {
                    outcome.m_status = ExitStatus::kBadInput;
                    outcome.m_err = "build-daily: " + pOut + ": cannot be written: " + writer.LastError() + "\n";
                    return outcome;
                }
                const auto [fields, list] = OpeningOf(ToJson(LevelDailyData{}));
                text.Open(fields, list);
            }
            ChallengeLevel entry;
            entry.challengeID = ChallengeID(challenge);
            const auto [fields, list] = OpeningOf(ToJson(entry));
            if (tooFew.empty())
                text.Open(fields, list);
            const int64_t count = TakeDailyLevels(input, challenge, pDays, leftOut, [&](LevelDataInfo&& pLevel) {
                if (tooFew.empty())
                    text.Element(ToJson(pLevel));
            });
            // The first challenge short of days is the one named; the others are still read for their messages.
            if (tooFew.empty() && (count == 0 || (pDays > 0 && count < pDays)))
                tooFew = "build-daily: " + input.m_name + " holds " + std::to_string(count) + " levels of its class that the game can play" +
                         (pDays > 0 ? ", not the " + std::to_string(pDays) + " asked for" : "") + "; nothing was written\n";
            if (tooFew.empty())
                text.Close();
            days += (days.empty() ? "" : ", ") + std::to_string(count);
        }
    } catch (const std::runtime_error& e) {
        outcome.m_status = ExitStatus::kBadInput;
        outcome.m_err = "build-daily: " + std::string(e.what()) + "\n";
        return outcome;
    }
    outcome.m_err = leftOut.Text();
    if (!tooFew.empty()) {
        outcome.m_status = kTooFew;
        outcome.m_err += tooFew;
        return outcome;
    }
    text.Close();
    if (!writer.Commit()) {
        outcome.m_status = ExitStatus::kWriteFailed;
        outcome.m_err += "build-daily: " + pOut + ": cannot be written: " + writer.LastError() + "\n";
        return outcome;
    }
    outcome.m_err += "build-daily: wrote " + pOut + ": 5 challenges of " + days +
                     " days (challenge k from DailyChallengeLevelk.cs)\n";
    return outcome;
}

void RegisterBuildDailyCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command build =
        pCommandLine.AddCommand("build-daily", "Make the daily challenge catalogue from the five export files of run");
    auto from = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto days = std::make_shared<std::string>();
    build.Add("--from", *from, "Folder of DailyChallengeLevel1.cs ... DailyChallengeLevel5.cs").TypeName("DIR");
    build.Add("--out", *out, "The catalogue to write, such as data/LevelDailyData.json").TypeName("FILE");
    build.Add("--days", *days, "Days per challenge (every playable block when left out)").TypeName("N");
    build.OnRun([from, out, days, &pExitStatus] {
        int64_t dayCount = 0;
        try {
            if (!days->empty())
                dayCount = ParseCountOption("build-daily", "--days", *days);
        } catch (const std::invalid_argument& e) {
            std::cerr << e.what() << "\n";
            pExitStatus = ExitStatus::kBadInput;
            return;
        }
        const BuildDailyOutcome outcome = RunBuildDaily(*from, *out, dayCount);
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
