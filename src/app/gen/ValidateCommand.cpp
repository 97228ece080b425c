// Checking the catalogues level by level, as CI does before they ship.
#include "app/gen/ValidateCommand.h"

#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "app/gen/SolveCommand.h"
#include "board/LevelCatalogue.h"
#include "board/RouteSearch.h"
#include "board/WaterWalk.h"
#include "platform/DiskFileText.h"
#include "platform/InputText.h"
#include "platform/Json.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace Rillway {

namespace {

// Kept apart from kBadInput: the catalogue could be read, but what it holds does not pass.
constexpr int kLevelFails = 1;

// One level as the game will play it.
struct LevelToCheck {
    // "level 12", "challenge 2 day 3".
    std::string m_label;
    // "levelDataInfo[11]", "challengeLevel[1].levelDataInfo[2]".
    std::string m_place;
    // Borrowed from the catalogue parsed in ValidateCatalogues, which must outlive this entry and
    // must not grow or move its levels meanwhile.
    const LevelDataInfo* m_level = nullptr;
    // Daily levels are played on the 6-wide sheet whatever the record says.
    bool m_isSheet4X6 = false;
    // The daily challenge the level is filed under, 1 to 5 for classes 1 to 5; 0 for a fixed level.
    int32_t m_challenge = 0;
};

using Row = std::array<std::string, 6>;

std::string Table(const std::vector<Row>& pRows)
{
    // No rows give no text at all, so a failure at the very first level does not print a header
    // alone.
    if (pRows.empty())
        return {};
    // The header is measured with the rows, so a column is at least as wide as its title. Widths
    // are counted in bytes.
    std::vector<Row> lines{{"file", "level", "sheet", "route pieces", "standard taps", "class"}};
    lines.insert(lines.end(), pRows.begin(), pRows.end());
    std::array<size_t, 6> widths{};
    for (const Row& line : lines)
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    std::string text;
    for (const Row& line : lines) {
        std::string out;
        for (size_t i = 0; i < line.size(); ++i) {
            const std::string pad(widths[i] - line[i].size(), ' ');
            // Words to the left, numbers to the right.
            out += i < 3 ? line[i] + pad : pad + line[i];
            if (i + 1 < line.size())
                out += "  ";
        }
        // Cuts the padding at the end of a line. For a line of blanks alone find_last_not_of gives
        // npos, and adding 1 wraps to 0, which leaves it empty.
        text += out.substr(0, out.find_last_not_of(' ') + 1) + "\n";
    }
    return text;
}

// The reason a level fails, or empty.
std::string Problem(const LevelToCheck& pLevel, RouteSearch& pSearch, Row& pRow)
{
    // The record is checked first, and the board is built and searched only when it has no
    // problems. pRow is filled in at the very end, so a level that fails leaves its cells blank.
    std::vector<LevelProblem> problems = ValidateLevel(*pLevel.m_level, pLevel.m_isSheet4X6, pLevel.m_place);
    const bool isDaily = pLevel.m_challenge > 0;
    // Put in front because only the first problem is spelled out: with two others behind it, the
    // message is this one and "(and 2 more)".
    if (isDaily && pLevel.m_level->isSheet4X6)
        problems.insert(problems.begin(), LevelProblem{pLevel.m_place, "isSheet4X6 is true, but daily levels are always "
                                                                       "played on the 6-wide sheet"});
    if (!problems.empty()) {
        std::string text = problems.front().Text();
        if (problems.size() > 1)
            text += " (and " + std::to_string(problems.size() - 1) + " more)";
        return text;
    }
    const SearchBoard board = SearchBoardFromLevel(*pLevel.m_level, pLevel.m_isSheet4X6);
    const TargetRoute route = pSearch.Run(board);
    if (!route.m_found)
        return pLevel.m_place + ": no route leads from the source to the sink";
    // Walks the board as the level gives it, before any turn of the route. Such a level has a
    // route, but it would be won without play.
    if (WaterWalk(board).m_reachedSink)
        return pLevel.m_place + ": the water already reaches the sink before the first tap";
    const int32_t difficultyClass = DifficultyClassOf(route.m_winPumpsCount);
    // Daily level k of a day is played from challenge k, meant to be of class k by the route the player plays.
    if (isDaily && difficultyClass != pLevel.m_challenge) {
        std::string text = pLevel.m_place;
        text += ": the game's route has ";
        text += RoutePiecesAndClass(route.m_winPumpsCount);
        text += ", but the level is filed under challenge ";
        text += std::to_string(pLevel.m_challenge);
        return text;
    }
    pRow[2] = pLevel.m_isSheet4X6 ? "4-wide" : "6-wide";
    pRow[3] = std::to_string(route.m_winPumpsCount);
    pRow[4] = std::to_string(route.m_standareClicks);
    // A negative class gets this far only for a fixed level: a daily one has a challenge of 1 or
    // more, and was turned away above for not matching it.
    pRow[5] = difficultyClass < 0 ? "-" : std::to_string(difficultyClass);
    return {};
}

} // namespace

// Rows and pass lines gather over all inputs, and the first failure ends the run. With no inputs
// the outcome is status 0 and no text.
ValidateOutcome ValidateCatalogues(const std::vector<CatalogueInput>& pInputs)
{
    ValidateOutcome outcome;
    std::vector<Row> rows;
    RouteSearch search;
    // Used for every early return. It sees rows by reference, so the table holds the levels passed
    // up to that moment, those of earlier files included. The lines in passed are left out, and
    // the error stands alone.
    auto fail = [&](int pStatus, const std::string& pMessage) {
        outcome.m_status = pStatus;
        outcome.m_err = pMessage + "\n";
        outcome.m_out = Table(rows);
        return outcome;
    };
    std::string passed;

    for (const CatalogueInput& input : pInputs) {
        const std::string& name = input.m_name;
        if (!input.m_text)
            return fail(ExitStatus::kBadInput, name + ": cannot be read" + (input.m_unreadable.empty() ? "" : ": " + input.m_unreadable));
        // Parsed here only to tell which kind of catalogue it is; the loader for that kind then
        // parses the text again.
        Json root;
        try {
            root = InputText::ParseJson(*input.m_text, name);
        } catch (const std::runtime_error& e) {
            return fail(ExitStatus::kBadInput, e.what());
        }
        const bool isFixed = root.is_object() && root.contains("levelDataInfo");
        const bool isDaily = root.is_object() && root.contains("challengeLevel");
        // Equal when both keys are there or neither is; a root that is no object counts as
        // neither.
        if (isFixed == isDaily)
            return fail(ExitStatus::kBadInput, name + ": expected levelDataInfo (fixed levels) or challengeLevel (daily challenges) "
                                          "at the top, and only one of them");

        // Declared outside the try because levels points into whichever one is filled, and is read
        // after the block ends.
        LevelData fixed;
        LevelDailyData daily;
        std::vector<LevelToCheck> levels;
        try {
            if (isFixed) {
                fixed = ParseLevelData(*input.m_text, name);
                for (size_t i = 0; i < fixed.levelDataInfo.size(); ++i) {
                    const LevelDataInfo& level = fixed.levelDataInfo[i];
                    // Places count from 0 as in the JSON, labels from 1 as people do:
                    // levelDataInfo[11] is "level 12".
                    levels.push_back({"level " + std::to_string(i + 1), "levelDataInfo[" + std::to_string(i) + "]",
                                      &level, level.isSheet4X6, 0});
                }
            } else {
                daily = ParseLevelDailyData(*input.m_text, name);
                for (size_t c = 0; c < daily.challengeLevel.size(); ++c) {
                    const std::vector<LevelDataInfo>& days = daily.challengeLevel[c].levelDataInfo;
                    // An empty challenge would add no entry to levels and so pass unseen among the
                    // others, so it is caught here.
                    if (days.empty())
                        return fail(kLevelFails, name + ": challenge " + std::to_string(c + 1) + ": challengeLevel[" +
                                                     std::to_string(c) + "]: holds no day");
                    for (size_t d = 0; d < days.size(); ++d)
                        levels.push_back({"challenge " + std::to_string(c + 1) + " day " + std::to_string(d + 1),
                                          "challengeLevel[" + std::to_string(c) + "].levelDataInfo[" + std::to_string(d) + "]",
                                          &days[d], false, static_cast<int32_t>(c + 1)});
                }
            }
        } catch (const std::runtime_error& e) {
            return fail(ExitStatus::kBadInput, e.what());
        }
        // Catches a levelDataInfo or challengeLevel list that is itself empty, which would
        // otherwise count as a pass.
        if (levels.empty())
            return fail(kLevelFails, name + ": holds no level");

        for (const LevelToCheck& level : levels) {
            Row row{name, level.m_label, "", "", "", ""};
            const std::string problem = Problem(level, search, row);
            if (!problem.empty())
                return fail(kLevelFails, name + ": " + level.m_label + ": " + problem);
            rows.push_back(std::move(row));
        }
        passed += name + ": " + (levels.size() == 1 ? "the level passes" : "all " + std::to_string(levels.size()) + " levels pass") + "\n";
    }
    outcome.m_out = Table(rows);
    outcome.m_err = passed;
    return outcome;
}

// Reads all the files before checking any. One that cannot be read is reported only when its turn
// comes, so the files before it are still checked and keep their rows.
ValidateOutcome RunValidate(const std::vector<std::string>& pFiles)
{
    std::vector<CatalogueInput> inputs;
    DiskFileText files;
    for (const std::string& file : pFiles) {
        std::optional<std::string> text = files.ReadAllText(file);
        // Braces evaluate left to right, so text is tested after it was moved from; an optional
        // still counts as holding a value then, and the test stays right. LastError is taken here,
        // before the next read can replace it.
        inputs.push_back({file, std::move(text), text ? "" : files.LastError()});
    }
    return ValidateCatalogues(inputs);
}

void RegisterValidateCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command validate = pCommandLine.AddCommand(
        "validate", "Check level catalogues: records, a route for every level (daily: of its class), none won before the first tap");
    // Shared with the handler, because the names are filled in when the arguments are parsed,
    // after this function has returned.
    auto files = std::make_shared<std::vector<std::string>>();
    validate.Add("FILE", *files, "Catalogues to check: LevelData.json (fixed) or LevelDailyData.json (daily)")
        .Required()
        .OneOrMore();
    validate.OnRun([files, &pExitStatus] {
        const ValidateOutcome outcome = RunValidate(*files);
        // The table goes to stdout and the messages to stderr, so the table can be piped on by
        // itself.
        std::cout << outcome.m_out << std::flush;
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
