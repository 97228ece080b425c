// Hill-climbs random 8 x 6 boards towards the slowest route search, to find
// the boards that belong in the benchmark corpus and the exactness tests.
//
//   RouteSearchHillClimb [--seed N] [--boards N] [--steps N] [--keep N]
//
// It keeps a few random boards (--boards, 16). Each step changes one to three
// cells of one of them (a piece, where the source or the sink sits, where the
// source opens), and the changed board takes the place of the fastest one
// when it is slower. A search's time is the least of a few runs, which other
// work on the machine can only lengthen; all boards are timed again every
// thousand steps, so that one lucky run does not hold its place. At the end
// the slowest boards, each unlike the ones before it in a few cells at least,
// are printed as pictures with their time, the pieces the search entered, and
// whether the full enumeration, under the game's cap, finishes and agrees.
#include "board/BoardPicture.h"
#include "board/RouteEnumeration.h"
#include "board/RouteSearch.h"
#include "board/SearchBoard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Rillway;

constexpr int32_t kRows = SearchBoard::kSheet6Rows;
constexpr int32_t kColumns = SearchBoard::kSheet6Columns;

struct Options {
    uint32_t seed = 1;
    int32_t boards = 16;
    int32_t steps = 30000;
    int32_t keep = 4;
};

// Boards that differ in fewer cells are one find.
constexpr int32_t kDistinctCells = 6;

struct Find {
    SearchBoard board;
    double microseconds = 0;
};

// The least of a few runs, in microseconds.
double SearchMicroseconds(RouteSearch& pSearch, const SearchBoard& pBoard, int32_t pRuns)
{
    double best = 0;
    for (int32_t run = 0; run < pRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(pSearch.Run(pBoard));
        const auto end = std::chrono::steady_clock::now();
        const double microseconds = std::chrono::duration<double, std::micro>(end - start).count();
        best = run == 0 ? microseconds : std::min(best, microseconds);
    }
    return best;
}

int32_t Below(std::mt19937& pRandom, int32_t pLimit) { return static_cast<int32_t>(pRandom() % static_cast<uint32_t>(pLimit)); }

BoardCell RandomCell(std::mt19937& pRandom) { return {Below(pRandom, kRows), Below(pRandom, kColumns)}; }

// A pipe piece in a random state, or now and then a blank cell.
std::optional<SearchCell> RandomPiece(std::mt19937& pRandom)
{
    if (Below(pRandom, 20) == 0)
        return std::nullopt;
    constexpr PumpType kKinds[] = {PumpType::SingleLine, PumpType::SingleCurve, PumpType::DoubleLine, PumpType::DoubleCurve};
    const PumpType kind = kKinds[Below(pRandom, 4)];
    return SearchCell{kind, Below(pRandom, 4)};
}

BoardCell FindKind(const SearchBoard& pBoard, PumpType pType)
{
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column) {
            const std::optional<SearchCell> cell = pBoard.At({row, column});
            if (cell && cell->m_type == pType)
                return {row, column};
        }
    }
    return {0, 0};
}

SearchBoard RandomBoard(std::mt19937& pRandom)
{
    SearchBoard board(kRows, kColumns);
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column)
            board.Set({row, column}, RandomPiece(pRandom));
    }
    const BoardCell source = RandomCell(pRandom);
    BoardCell sink = RandomCell(pRandom);
    while (sink == source)
        sink = RandomCell(pRandom);
    board.Set(source, SearchCell{PumpType::StartPump, Below(pRandom, 4)});
    board.Set(sink, SearchCell{PumpType::EndPump, 0});
    return board;
}

// One cell changed: mostly a piece, sometimes where the source or the sink sits or where the source opens.
SearchBoard Mutate(const SearchBoard& pBoard, std::mt19937& pRandom)
{
    SearchBoard board = pBoard;
    const BoardCell source = FindKind(board, PumpType::StartPump);
    const BoardCell sink = FindKind(board, PumpType::EndPump);
    const int32_t what = Below(pRandom, 20);
    if (what == 0) {
        board.Set(source, SearchCell{PumpType::StartPump, Below(pRandom, 4)});
        return board;
    }
    const BoardCell cell = RandomCell(pRandom);
    if (cell == source || cell == sink)
        return board;
    if (what == 1 || what == 2) {
        // The end moves to the cell, the piece that was there to where the end was.
        const BoardCell end = what == 1 ? source : sink;
        const std::optional<SearchCell> moved = board.At(end);
        board.Set(end, board.At(cell));
        board.Set(cell, moved);
        return board;
    }
    board.Set(cell, RandomPiece(pRandom));
    return board;
}

bool Slower(const Find& a, const Find& b) { return a.microseconds > b.microseconds; }

int32_t CellsApart(const SearchBoard& a, const SearchBoard& b)
{
    int32_t apart = 0;
    for (int32_t row = 0; row < kRows; ++row) {
        for (int32_t column = 0; column < kColumns; ++column)
            apart += a.At({row, column}) == b.At({row, column}) ? 0 : 1;
    }
    return apart;
}

std::vector<Find> Climb(const Options& pOptions)
{
    RouteSearch search;
    std::mt19937 random(pOptions.seed);
    std::vector<Find> boards;
    for (int32_t i = 0; i < pOptions.boards; ++i) {
        Find find{RandomBoard(random), 0};
        find.microseconds = SearchMicroseconds(search, find.board, 5);
        boards.push_back(find);
    }
    for (int32_t step = 1; step <= pOptions.steps; ++step) {
        Find child{boards[static_cast<size_t>(Below(random, pOptions.boards))].board, 0};
        for (int32_t changes = 1 + Below(random, 3); changes > 0; --changes)
            child.board = Mutate(child.board, random);
        child.microseconds = SearchMicroseconds(search, child.board, 5);
        const auto fastest = std::max_element(boards.begin(), boards.end(), Slower);
        if (child.microseconds > fastest->microseconds)
            *fastest = child;
        if (step % 1000 == 0) {
            for (Find& find : boards)
                find.microseconds = SearchMicroseconds(search, find.board, 5);
            std::fprintf(stderr, "step %d: %.1f us\n", step, std::min_element(boards.begin(), boards.end(), Slower)->microseconds);
        }
    }
    for (Find& find : boards)
        find.microseconds = SearchMicroseconds(search, find.board, 15);
    std::sort(boards.begin(), boards.end(), Slower);
    std::vector<Find> finds;
    for (const Find& find : boards) {
        const bool distinct = std::all_of(finds.begin(), finds.end(),
            [&find](const Find& pKept) { return CellsApart(find.board, pKept.board) >= kDistinctCells; });
        if (distinct && static_cast<int32_t>(finds.size()) < pOptions.keep)
            finds.push_back(find);
    }
    return finds;
}

void Print(const Find& pFind)
{
    RouteSearch search;
    const TargetRoute route = search.Run(pFind.board);
    const RouteEnumeration enumeration(pFind.board, EnumerationCap::ForGame());
    std::printf("%.1f us, %lld pieces entered, %s, enumeration %s\n", pFind.microseconds,
        static_cast<long long>(search.LastNodeCount()), route.m_found ? "route found" : "no route",
        enumeration.IsCapped() ? "capped" : (enumeration.ChosenRoute() == route ? "agrees" : "DISAGREES"));
    std::printf("%s\n", PictureOf(pFind.board).c_str());
}

bool ParseOptions(int pArgc, char** pArgv, Options& pOptions)
{
    for (int i = 1; i + 1 < pArgc; i += 2) {
        const char* flag = pArgv[i];
        char* end = nullptr;
        const long value = std::strtol(pArgv[i + 1], &end, 10);
        if (*end != '\0' || value < 0)
            return false;
        if (std::strcmp(flag, "--seed") == 0)
            pOptions.seed = static_cast<uint32_t>(value);
        else if (std::strcmp(flag, "--boards") == 0 && value > 0)
            pOptions.boards = static_cast<int32_t>(value);
        else if (std::strcmp(flag, "--steps") == 0)
            pOptions.steps = static_cast<int32_t>(value);
        else if (std::strcmp(flag, "--keep") == 0)
            pOptions.keep = static_cast<int32_t>(value);
        else
            return false;
    }
    return pArgc % 2 == 1;
}

} // namespace

int main(int pArgc, char** pArgv)
{
    Options options;
    if (!ParseOptions(pArgc, pArgv, options)) {
        std::fprintf(stderr, "usage: %s [--seed N] [--boards N] [--steps N] [--keep N]\n", pArgv[0]);
        return 2;
    }
    for (const Find& find : Climb(options))
        Print(find);
    return 0;
}
