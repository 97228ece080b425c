// rillway-gen solve: the target route, winning states and standard taps the game would find on one level.
#pragma once

#include "board/SearchBoard.h"
#include "platform/JsonFwd.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Rillway {

class CommandLine;

// The solver's difficulty class of a shortest route with pRoutePieces pieces
// between the source and the sink: -1 for 9 or fewer, then 1 to 5 in steps of three.
int32_t DifficultyClassOf(int32_t pRoutePieces);

// "26 pieces (class 5)", or "9 pieces (no class)": how messages on a level's class name its route.
std::string RoutePiecesAndClass(int32_t pRoutePieces);

// The answer for a board with the game's route search: solved, route,
// winRotateStates, standardTaps, routePieces, difficultyClass.
nlohmann::ordered_json SolveBoard(const SearchBoard& pBoard);

struct SolveOutcome {
    int m_status = 0;
    // One JSON line, or empty on an error.
    std::string m_out;
    // Lines for people: the error, or warnings about a record the game would misread.
    std::string m_err;
};

// The whole command on strings, for tests: the --variant value, the input text and its name in messages.
SolveOutcome RunSolve(const std::string& pVariant, std::string_view pInput, const std::string& pInputName);

// Adds "solve [--variant game|solver] [FILE]" to pCommandLine; when it runs, its exit
// status is stored in pExitStatus (0, or 2 for a bad input or variant).
void RegisterSolveCommand(CommandLine& pCommandLine, int& pExitStatus);

} // namespace Rillway
