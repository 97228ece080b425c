// The real window on an X server of its own (Xvfb): xdotool clicks the main menu's play
// button where the window says it is drawn, and the game shows the chapter grid; its
// arrow and space keys turn the piece the focus ring is on.
// Skipped where Xvfb or xdotool is not installed (scripts/install-deps.sh --tests installs both).
#include "platform/Json.h"
#include "support/RunProgram.h"
#include "support/TerminalProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace Rillway::Testing {
namespace {

bool Installed(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server on a display number of this test's own (other servers on the machine may
// hold the low numbers where this one cannot see their lock files); stopped when this goes.
class XServer {
public:
    XServer()
    {
        for (int attempt = 0; attempt < 20 && m_display.empty(); ++attempt)
            Start(std::to_string(1000 + (getpid() * 7 + attempt * 131) % 30000));
    }
    ~XServer() { Stop(); }
    const std::string& display() const { return m_display; }

private:
    // Xvfb writes the number once it takes connections, and nothing when the number is taken.
    void Start(const std::string& number)
    {
        Stop();
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            execlp("Xvfb", "Xvfb", (":" + number).c_str(), "-displayfd", "1", "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string said;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            said.push_back(c);
        close(fds[0]);
        if (said == number)
            m_display = ":" + number;
    }
    void Stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    std::string m_display;
};

std::string Output(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p))
            out += buffer;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

class XvfbWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!Installed("Xvfb") || !Installed("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The X server has no graphics card: its OpenGL is Mesa's software one, which keeps
        // allocations past the end of the program, so the window draws as it does where
        // there is no OpenGL at all.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    void TearDown() override
    {
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_RENDER_DRIVER");
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    }

    // The game in its window, its script typed line by line as it plays.
    std::unique_ptr<TerminalProgram> Game(std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--profile", folder + "/profile.db", "--date", "2026-12-23", "--script", "-"};
        args.insert(args.end(), more.begin(), more.end());
        return std::make_unique<TerminalProgram>(RILLWAY_BINARY, args, folder + "/err.txt");
    }
    // What the game prints for the lines typed; a loaded machine may take long to answer.
    static Json Answer(TerminalProgram& game, const std::string& lines)
    {
        game.Type(lines);
        std::optional<std::string> line = game.NextLine(kPatience);
        return line ? Json::parse(*line) : Json();
    }
    // The game's dump once `done` holds for it, or the last one when it never did in time.
    static Json DumpOnce(TerminalProgram& game, const std::function<bool(const Json&)>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Json state;
        do
            state = Answer(game, "wait 0.1\ndump\n");
        while (!state.is_null() && !done(state) && std::chrono::steady_clock::now() < deadline);
        return state;
    }
    // The game's window, once it is shown.
    static std::string GameWindow()
    {
        return Output("timeout " + std::to_string(kPatience.count()) +
                      " xdotool search --sync --onlyvisible --name '^Rillway$' | head -n 1");
    }
    std::string Errors() const
    {
        std::ifstream in(folder + "/err.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A bound on each wait, far beyond what a loaded machine under the sanitizers takes.
    static constexpr std::chrono::seconds kPatience{120};
    XServer server;
    std::string folder = MakeTempFolder();
};

TEST_F(XvfbWindowTest, ClickingThePlayButtonWhereItIsDrawnOpensTheChapterGrid)
{
    auto game = Game();
    ASSERT_TRUE(game->Started());
    // Where the window draws the play button once the menu has faded in.
    Json button = Answer(*game, "wait 1\ninspect MainUIPanel/FixLevelButton\n");
    ASSERT_TRUE(button.contains("rect")) << "drawn in a real window: " << button << Errors();
    const Json& r = button["rect"];
    int x = r[0].get<int>() + r[2].get<int>() / 2, y = r[1].get<int>() + r[3].get<int>() / 2;
    std::string window = GameWindow();
    ASSERT_FALSE(window.empty()) << "no window named Rillway";
    EXPECT_EQ(std::system(("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                           std::to_string(y) + " click 1")
                              .c_str()),
              0);

    const Json grid{"FixedLevelPanel", "SecondPagePanel"};
    Json state = DumpOnce(*game, [&](const Json& s) { return s.contains("stack") && s["stack"].back() == grid; });
    EXPECT_EQ(game->Finish(), 0) << Errors();
    ASSERT_FALSE(state.is_null()) << Errors();
    EXPECT_GT(state["frameMs"].get<double>(), 0);
    EXPECT_EQ(state["stack"].back(), grid) << state;
}

TEST_F(XvfbWindowTest, TheArrowAndSpaceKeysTurnThePieceTheRingIsOn)
{
    std::string prefs = folder + "/prefs.json";
    std::ofstream(prefs) << R"({"HowManyFixedLevel": 16})";
    auto game = Game({"--prefs", prefs});
    ASSERT_TRUE(game->Started());
    // Level 17's source is at row 7, column 4, with a piece to its right; the keys
    // go to the board once it has settled and its route search has run.
    Json loaded = Answer(*game, "level 17\nwait 1.1\ndump\n");
    ASSERT_EQ(loaded["level"], 17) << loaded << Errors();
    std::string window = GameWindow();
    ASSERT_FALSE(window.empty()) << "no window named Rillway";
    EXPECT_EQ(std::system(("xdotool key --window " + window + " --delay 100 Right space").c_str()), 0);

    Json state = DumpOnce(*game, [](const Json& s) { return s.contains("taps") && s["taps"] == 1; });
    EXPECT_EQ(game->Finish(), 0) << Errors();
    ASSERT_FALSE(state.is_null()) << Errors();
    EXPECT_EQ(state["focus"]["cell"], (Json{7, 5})) << state;
    EXPECT_EQ(state["taps"], 1);
}

} // namespace
} // namespace Rillway::Testing
