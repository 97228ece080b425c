// Reading one level for rillway-gen solve and answering with the game's route search.
#include "app/gen/SolveCommand.h"

#include "app/gen/CommandLine.h"
#include "board/LevelCatalogue.h"
#include "board/RouteSearch.h"
#include "generation/SolverRouteSearch.h"
#include "platform/DiskFileText.h"
#include "platform/InputText.h"
#include "platform/Json.h"

#include <charconv>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Rillway {

namespace {

constexpr int32_t kRows = SearchBoard::kSheet6Rows;
constexpr int32_t kColumns = SearchBoard::kSheet6Columns;
constexpr int kBadInput = 2;

std::string_view Trim(std::string_view pText)
{
    const size_t first = pText.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = pText.find_last_not_of(" \t\r\n");
    return pText.substr(first, last - first + 1);
}

[[noreturn]] void Fail(const std::string& pInputName, const std::string& pPlace, const std::string& pMessage)
{
    throw std::runtime_error(pInputName + ": " + (pPlace.empty() ? "" : pPlace + ": ") + pMessage);
}

std::optional<int32_t> ParseInt(std::string_view pText)
{
    pText = Trim(pText);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    if (pText.empty() || error != std::errc() || end != pText.data() + pText.size())
        return std::nullopt;
    return value;
}

// "K,F,R,X": F and X are carried by the generator and read by no loader, but
// they are still numbers in any code it writes.
std::optional<SearchCell> ReadCellCode(std::string_view pCode, const std::string& pInputName, const std::string& pPlace)
{
    pCode = Trim(pCode);
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t comma = pCode.find(',', start);
        fields.push_back(pCode.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    std::string quoted = "\"";
    quoted += InputText::Excerpt(pCode);
    quoted += '"';
    if (fields.size() != 4)
        Fail(pInputName, pPlace, quoted + " is not a cell code (four comma-separated numbers K,F,R,X)");
    std::vector<int32_t> numbers;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<int32_t> number = ParseInt(fields[i]);
        if (!number)
            Fail(pInputName, pPlace, quoted + ": field " + std::to_string(i + 1) + " is not a whole number");
        numbers.push_back(*number);
    }
    const int32_t kind = numbers[0];
    if (kind == -1)
        return std::nullopt;
    if (kind < 1 || kind > 6)
        Fail(pInputName, pPlace, quoted + ": kind " + std::to_string(kind) + " is not a piece kind (1 to 6, or -1 for an empty cell)");
    // R is the state plus one, so the smallest number has no state.
    if (numbers[2] == std::numeric_limits<int32_t>::min())
        Fail(pInputName, pPlace,
             quoted + ": R " + std::to_string(numbers[2]) + " gives no rotation state: R - 1 is below -2147483648");
    return SearchCell{static_cast<PumpType>(kind), numbers[2] - 1};
}

std::string CellPlace(int32_t pRow, int32_t pColumn) { return "cell " + NodeID(pRow, pColumn); }

SearchBoard ReadLevelText(std::string_view pText, const std::string& pInputName)
{
    const size_t bar = pText.find('|');
    if (bar == std::string_view::npos)
        Fail(pInputName, "", "the level text does not end with \"|\"");
    if (!Trim(pText.substr(bar + 1)).empty())
        Fail(pInputName, "", "text after the closing \"|\"; solve reads one level");
    const std::string_view codes = pText.substr(0, bar);
    SearchBoard board = SearchBoard::Sheet6Wide();
    size_t start = 0;
    for (int32_t index = 0; index < kRows * kColumns; ++index) {
        const int32_t row = index / kColumns;
        const int32_t column = index % kColumns;
        const size_t semicolon = codes.find(';', start);
        if (semicolon == std::string_view::npos) {
            if (Trim(codes.substr(start)).empty())
                Fail(pInputName, "", "the level text ends after " + std::to_string(index) + " of its 48 cell codes");
            Fail(pInputName, CellPlace(row, column), "the cell code is not followed by \";\"");
        }
        board.Set({row, column}, ReadCellCode(codes.substr(start, semicolon - start), pInputName, CellPlace(row, column)));
        start = semicolon + 1;
    }
    if (!Trim(codes.substr(start)).empty())
        Fail(pInputName, "", "the level text holds more than 48 cell codes");
    return board;
}

SearchBoard ReadCellsJson(const Json& pCells, const std::string& pInputName)
{
    if (!pCells.is_array() || pCells.size() != static_cast<size_t>(kRows))
        Fail(pInputName, "cells", "must be a list of 8 rows");
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int32_t row = 0; row < kRows; ++row) {
        const Json& line = pCells[static_cast<size_t>(row)];
        const std::string rowPlace = "cells[" + std::to_string(row) + "]";
        if (!line.is_array() || line.size() != static_cast<size_t>(kColumns))
            Fail(pInputName, rowPlace, "must be a list of 6 cell codes");
        for (int32_t column = 0; column < kColumns; ++column) {
            const Json& code = line[static_cast<size_t>(column)];
            const std::string place = rowPlace + "[" + std::to_string(column) + "]";
            if (!code.is_string())
                Fail(pInputName, place, "a cell code is a text such as \"2,0,1,0\"");
            board.Set({row, column}, ReadCellCode(code.get<std::string>(), pInputName, place));
        }
    }
    return board;
}

bool IsLevelRecord(const Json& pRoot) { return pRoot.is_object() && pRoot.contains("nodeDataInfo"); }

// A record is played as the game loads it, so pWarnings, when given, gets
// what the game would misread in it.
SearchBoard ReadInput(std::string_view pText, const std::string& pInputName, std::string* pWarnings)
{
    const std::string_view text = Trim(pText);
    if (text.empty())
        Fail(pInputName, "", "no level given");
    if (text.front() != '{')
        return ReadLevelText(text, pInputName);
    const Json root = InputText::ParseJson(text, pInputName);
    if (root.is_object() && root.contains("cells"))
        return ReadCellsJson(root["cells"], pInputName);
    if (!IsLevelRecord(root))
        Fail(pInputName, "", "expected {\"cells\": [8 rows of 6 cell codes]} or a level record with nodeDataInfo");
    const LevelDataInfo level = LevelDataInfoFromJson(root, pInputName, "");
    if (pWarnings) {
        for (const LevelProblem& problem : ValidateLevel(level, level.isSheet4X6, ""))
            *pWarnings += "warning: " + pInputName + ": " + problem.Text() + "\n";
    }
    return SearchBoardFromLevel(level);
}

std::string ReadStream(std::istream& pIn)
{
    return std::string(std::istreambuf_iterator<char>(pIn), std::istreambuf_iterator<char>());
}

} // namespace

SearchBoard ReadSolveInput(std::string_view pText, const std::string& pInputName)
{
    return ReadInput(pText, pInputName, nullptr);
}

int32_t DifficultyClassOf(int32_t pRoutePieces)
{
    if (pRoutePieces <= 9)
        return -1;
    if (pRoutePieces >= 22)
        return 5;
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

nlohmann::ordered_json Answer(const TargetRoute& pRoute)
{
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const BoardCell& cell : pRoute.m_route)
        cells.push_back({cell.row, cell.column});
    nlohmann::ordered_json states = nlohmann::ordered_json::array();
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
    if (pVariant != "game" && pVariant != "solver") {
        outcome.m_status = kBadInput;
        outcome.m_err = "solve: --variant " + pVariant + " is unknown; it is game or solver\n";
        return outcome;
    }
    try {
        const SearchBoard board = ReadInput(pInput, pInputName, &outcome.m_err);
        const nlohmann::ordered_json answer = pVariant == "game" ? SolveBoard(board) : Answer(SolverRouteSearch().Run(board));
        outcome.m_out = answer.dump() + "\n";
    } catch (const std::runtime_error& e) {
        outcome.m_status = kBadInput;
        outcome.m_err += std::string(e.what()) + "\n";
    }
    return outcome;
}

void RegisterSolveCommand(CommandLine& pCommandLine, int& pExitStatus)
{
    CommandLine::Command solve =
        pCommandLine.AddCommand("solve", "Find the route the game's search chooses on one level and print it as JSON");
    auto variant = std::make_shared<std::string>("game");
    auto file = std::make_shared<std::string>();
    solve.Add("--variant", *variant, "Whose route search: game (the board's) or solver (the generator's)")
        .ShowDefault();
    solve.Add("FILE", *file,
              "The level: saved level text, {\"cells\": [...]} or a level record; standard input when left out or -");
    solve.OnRun([variant, file, &pExitStatus] {
        std::string input;
        std::string name = "standard input";
        if (file->empty() || *file == "-") {
            input = ReadStream(std::cin);
        } else {
            DiskFileText files;
            std::optional<std::string> text = files.ReadAllText(*file);
            if (!text) {
                std::cerr << *file << ": cannot be read: " << files.LastError() << "\n";
                pExitStatus = kBadInput;
                return;
            }
            input = std::move(*text);
            name = *file;
        }
        const SolveOutcome outcome = RunSolve(*variant, input, name);
        std::cout << outcome.m_out << std::flush;
        std::cerr << outcome.m_err << std::flush;
        pExitStatus = outcome.m_status;
    });
}

} // namespace Rillway
