// rillway --level-file: the game plays the very board that rillway-gen wrote,
// and refuses a file it could not play with one line and status 2.
#include "platform/Json.h"

#include "support/JsonLines.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace Rillway::Testing {
namespace {

// googletest makes a new fixture object for each test, so no folder or profile is shared between
// tests. Within one test, repeated calls of Play use the same profile.
class LevelFilePlayTest : public testing::Test {
protected:
    void SetUp() override { folder = MakeTempFolder(); }
    std::string Write(const std::string& pName, const std::string& pText) const
    {
        // The returned path goes to Play or to rillway-gen. The text is written and closed before
        // the return, and an older file of the same name is replaced.
        const std::string path = folder + "/" + pName;
        std::ofstream(path, std::ios::binary) << pText;
        return path;
    }
    ProgramResult Play(const std::string& pLevelFile, const std::string& pScript) const
    {
        // No level command is needed in the script, since the game starts on the level of the
        // file.
        return RunProgram(RILLWAY_BINARY,
                          {"--headless", "--profile", folder + "/profile.db", "--level-file", pLevelFile, "--script", "-"},
                          pScript);
    }

    std::string folder;
};

// The cell "K,F,R,X" as the game's dump shows its piece: kind K in state R - 1,
// a crossing's state taken mod 2 and the sink's 0; an empty cell holds none.
Json PieceOf(const std::string& pCode)
{
    int kind = 0, f = 0, r = 0, x = 0;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns nothing.
    // All four numbers are read, though only K and R count for the piece.
    EXPECT_EQ(std::sscanf(pCode.c_str(), "%d,%d,%d,%d", &kind, &f, &r, &x), 4) << pCode;
    if (kind == -1)
        return nullptr;
    // "5,0,4,0" gives kind 5 in state 3, and "3,0,4,0" gives (4 - 1) % 2 = 1. The sink "6,1,0,0"
    // has R = 0, which would come out as -1 without its own case.
    int state = kind == 6 ? 0 : kind == 3 ? (r - 1) % 2 : r - 1;
    return {{"kind", kind}, {"state", state}};
}

TEST_F(LevelFilePlayTest, TheGamePlaysTheBoardThatGenerateMade)
{
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        // The generator prints the level on its standard output, and the same bytes become the
        // file that the game and later the solver read.
        const ProgramResult made = RunProgram(RILLWAY_GEN_BINARY, {"generate", "--seed", seed});
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string path = Write("generated.txt", made.out);
        // The route is searched about a second after the load, so a dump without the wait would
        // hold an empty one.
        const ProgramResult played = Play(path, "wait 1.1\ndump\n");
        ASSERT_EQ(played.status, 0) << played.err;
        const Json state = Json::parse(played.out);
        // The dump gives the file's name without its folder.
        EXPECT_EQ(state["levelFile"], "generated.txt");
        // A board from a file has no number among the fixed levels.
        EXPECT_EQ(state["level"], nullptr);
        const Json& board = state["board"];
        ASSERT_EQ(board["rows"], 8);
        ASSERT_EQ(board["columns"], 6);
        // "K,F,R,X;" 48 times, then "|".
        std::vector<std::string> codes;
        std::string text = made.out.substr(0, made.out.find('|'));
        // Each code runs up to the next semicolon: "5,0,4,0;6,1,0,0;" gives 0 to 7, then 8 to 15.
        // The search ends when no semicolon follows, so nothing is added after the last one.
        for (size_t start = 0, end; (end = text.find(';', start)) != std::string::npos; start = end + 1)
            codes.push_back(text.substr(start, end - start));
        ASSERT_EQ(codes.size(), 48u);
        // The text lists the cells row by row, six to a row, so cell 13 is row 2, column 1.
        for (int cell = 0; cell < 48; ++cell)
            EXPECT_EQ(board["cells"][cell / 6][cell % 6], PieceOf(codes[static_cast<size_t>(cell)]))
                << "cell " << cell / 6 << "x" << cell % 6 << " from " << codes[static_cast<size_t>(cell)];
        // Its own route search ran on it, as on any level.
        const ProgramResult solved = RunProgram(RILLWAY_GEN_BINARY, {"solve", path});
        // The solver reads the same file on its own, so both programs must find the same route and
        // not merely some route.
        EXPECT_EQ(state["targetRoute"], Json::parse(solved.out)["route"]);
    }
}

TEST_F(LevelFilePlayTest, AFileTheGameCouldNotPlayIsNamedWithThePlace)
{
    struct Case {
        std::string name, text, message;
    };
    // A text that ends too soon, a JSON level with too few rows, and one that is well formed but
    // has two sources. The last shows that the rules of a level are checked as well as its format.
    const std::vector<Case> cases = {
        {"short.txt", "5,0,4,0;6,1,0,0;|", ": the level text ends after 2 of its 48 cell codes"},
        {"bad.json", R"({"cells": [["5,0,4,0"]]})", ": cells: must be a list of 8 rows"},
        {"two.json", R"({"levelID": "x", "columnCount": 2, "rowCount": 1, "isSheet4X6": true, "isActive": true, "nodeDataInfo": [
             {"nodeID": "0x0", "plumbID": 5, "rotate": 3}, {"nodeID": "0x1", "plumbID": 5, "rotate": 0}]})",
         ": 2 sources (0x0, 0x1); a level holds exactly one"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.name, c.text);
        const ProgramResult result = Play(path, "dump\n");
        EXPECT_EQ(result.status, 2) << c.name;
        // All of stderr is compared, so the refusal is one line that begins with the path as it
        // was given.
        EXPECT_EQ(result.err, "rillway: " + path + c.message + "\n");
        EXPECT_EQ(result.out, "");
    }
    const ProgramResult missing = Play(folder + "/none.txt", "dump\n");
    EXPECT_EQ(missing.status, 2);
    // Only the beginning is compared, which leaves the system's reason after it open.
    EXPECT_EQ(missing.err.rfind("rillway: " + folder + "/none.txt: cannot be read: ", 0), 0u) << missing.err;
}

TEST_F(LevelFilePlayTest, WithNoDisplayTheOpeningShowsTheLevelFile)
{
    const std::string path = Write("mine.txt", RunProgram(RILLWAY_GEN_BINARY, {"generate", "--seed", "7"}).out);
    // Neither --headless nor --script is given. env removes the three variables that could lead to
    // a display, so the game falls back to printing states.
    const ProgramResult played =
        RunProgram("/usr/bin/env", {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", RILLWAY_BINARY,
                                    "--profile", folder + "/profile.db", "--level-file", path});
    ASSERT_EQ(played.status, 0) << played.err;
    const std::vector<Json> states = JsonLines(played.out);
    ASSERT_EQ(states.size(), 2u) << played.out;
    for (const Json& state : states)
        EXPECT_EQ(state["levelFile"], "mine.txt");
    // The two states lie on either side of the route search: at first the route is empty, then it
    // is filled.
    EXPECT_TRUE(states[0]["targetRoute"].empty());
    EXPECT_FALSE(states[1]["targetRoute"].empty()) << "searched a second after the load";
}

TEST_F(LevelFilePlayTest, HelpOfBothProgramsNamesTheDesignersRoad)
{
    const ProgramResult game = RunProgram(RILLWAY_BINARY, {"--help"});
    EXPECT_EQ(game.status, 0);
    EXPECT_NE(game.out.find("--level-file FILE play one level from FILE"), std::string::npos) << game.out;
    const ProgramResult render = RunProgram(RILLWAY_GEN_BINARY, {"render", "--help"});
    EXPECT_EQ(render.status, 0);
    // Looked for one by one, so the order and layout of the help may change.
    for (const char* word : {"--out PICTURE", "--route", "FILE"})
        EXPECT_NE(render.out.find(word), std::string::npos) << word << " in " << render.out;
}

} // namespace
} // namespace Rillway::Testing
