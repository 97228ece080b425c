// Reading one level for rillway-gen solve and answering with the game's route search.
#include "app/gen/SolveCommand.h"

#include "app/gen/CommandLine.h"
#include "app/gen/ExitStatus.h"
#include "board/RouteSearch.h"
#include "generation/LevelFile.h"
#include "generation/SolverRouteSearch.h"
#include "platform/DiskFileText.h"
#include "platform/Json.h"

#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Rillway {

namespace {

// A record is played as the game loads it, so pWarnings gets what the game would misread in it.
SearchBoard ReadInput(std::string_view pText, const std::string& pInputName, std::string& pWarnings)
{
    const LevelFile file = LevelFile::Read(pText, pInputName);
    if (file.IsRecord()) {
        // Problems only add warnings: the board is still returned and solved, and the exit status
        // stays 0.
        for (const LevelProblem& problem : file.Problems())
            pWarnings += "warning: " + pInputName + ": " + problem.Text() + "\n";
    }
    return file.Board();
}

std::string ReadStream(std::istream& pIn)
{
    // Stream buffer iterators keep spaces and line breaks, which formatted reading with >> would
    // drop.
    return std::string(std::istreambuf_iterator<char>(pIn), std::istreambuf_iterator<char>());
}

} // namespace

int32_t DifficultyClassOf(int32_t pRoutePieces)
{
    // This must come before the division, which truncates toward zero: 8 pieces would give -2 / 3
    // + 1 = 1 and pass for class 1.
    if (pRoutePieces <= 9)
        return -1;
    // Class 5 has no upper limit. Without this cap 25 pieces would give 15 / 3 + 1 = 6.
    if (pRoutePieces >= 22)
        return 5;
    // Only 10 to 21 get here: 12 gives 2 / 3 + 1 = 1, 13 gives 3 / 3 + 1 = 2 and 21 gives 11 / 3 +
    // 1 = 4.
    return (pRoutePieces - 10) / 3 + 1;
}

std::string RoutePiecesAndClass(int32_t pRoutePieces)
{
    const int32_t difficultyClass = DifficultyClassOf(pRoutePieces);
    std::string text = std::to_string(pRoutePieces);
    text += pRoutePieces == 1 ? " piece" : " pieces";
    if (difficultyClass < 0) {
        text += " (no class)";
        return text;
    }
    text += " (class ";
    text += std::to_string(difficultyClass);
    text += ")";
    return text;
}

namespace {

// Both variants build their JSON here, so their answers have the same keys in the same order. A
// board without a route gets class -1 whatever its piece count says.
nlohmann::ordered_json Answer(const TargetRoute& pRoute)
{
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const BoardCell& cell : pRoute.m_route)
        cells.push_back({cell.row, cell.column});
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
    // A state without a value becomes null instead of being left out, so the positions in the
    // array still match those in m_winRotateStates.
    for (const std::optional<int32_t>& state : pRoute.m_winRotateStates)
        states.push_back(state ? nlohmann::ordered_json(*state) : nlohmann::ordered_json());
    // Each variant classes its own route: the solver's differs from the game's
    // only where a route reaches a double elbow a second time.
    return {{"solved", pRoute.m_found},
            {"route", std::move(cells)},
            {"winRotateStates", std::move(states)},
            {"standardTaps", pRoute.m_standareClicks},
            {"routePieces", pRoute.m_winPumpsCount},
            {"difficultyClass", pRoute.m_found ? DifficultyClassOf(pRoute.m_winPumpsCount) : -1}};
}

} // namespace

nlohmann::ordered_json SolveBoard(const SearchBoard& pBoard)
{
    RouteSearch search;
    return Answer(search.Run(pBoard));
}

SolveOutcome RunSolve(const std::string& pVariant, std::string_view pInput, const std::string& pInputName)
{
    SolveOutcome outcome;
    // The variant is checked before the input is parsed, so a wrong one is reported alone, without
    // warnings about the level.
    if (pVariant != "game" && pVariant != "solver") {
        outcome.m_status = ExitStatus::kBadInput;
        outcome.m_err = "solve: --variant " + pVariant + " is unknown; it is game or solver\n";
        return outcome;
    }
    try {
        // ReadInput writes its warnings straight into m_err, so they are kept even if a later step
        // throws.
        const SearchBoard board = ReadInput(pInput, pInputName, outcome.m_err);
        const nlohmann::ordered_json answer = pVariant == "game" ? SolveBoard(board) : Answer(SolverRouteSearch().Run(board));
        // Set only once the search has succeeded, which keeps m_out empty on an error.
        outcome.m_out = answer.dump() + "\n";
    } catch (const std::runtime_error& e) {
        outcome.m_status = ExitStatus::kBadInput;
        // Appended, not assigned, so that warnings already collected stay in front of the error.
        outcome.m_err += std::string(e.what()) + "\n";
    }
    return outcome;
}

void RegisterSolveCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command solve =
        pCommandLine.AddCommand("solve", "Find the route the game's search chooses on one level and print it as JSON");
    // The option strings are shared with the handler, which holds its own references and so can
    // run after this function has returned. pExitStatus is captured by reference and must outlive
    // the command line's run.
    auto variant = std::make_shared<std::string>("game");
    auto file = std::make_shared<std::string>();
    solve.Add("--variant", *variant, "Whose route search: game (the board's) or solver (the generator's)")
        .ShowDefault();
    solve.Add("FILE", *file,
              "The level: saved level text, {\"cells\": [...]} or a level record; standard input when left out or -");
    solve.OnRun([variant, file, &pExitStatus] {
        std::string input;
        std::string name = "standard input";
        // The string starts empty, so leaving FILE out and giving "-" both read standard input.
        if (file->empty() || *file == "-") {
            input = ReadStream(std::cin);
        } else {
            DiskFileText files;
            std::optional<std::string> text = files.ReadAllText(*file);
            // An unreadable file ends the command here with the bad input status and nothing on
            // standard output.
            if (!text) {
                std::cerr << *file << ": cannot be read: " << files.LastError() << "\n";
                pExitStatus = ExitStatus::kBadInput;
                return;
            }
            input = std::move(*text);
            name = *file;
        }
        const SolveOutcome outcome = RunSolve(*variant, input, name);
        // The answer and the messages go to separate streams, so a program reading standard output
        // gets only the JSON line. Both are written each time because a solved record can still
        // carry warnings.
        std::cout << outcome.m_out << std::flush;
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
