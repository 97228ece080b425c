// The real window on an X server of its own (Xvfb): xdotool clicks the main menu's play
// button where the window says it is drawn, and the game shows the chapter grid; its
// arrow and space keys turn the piece the focus ring is on.
// Skipped where Xvfb or xdotool is not installed (scripts/install-deps.sh --tests installs both).
#include "platform/Json.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <thread>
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

    ProgramResult Game(const std::string& script, std::vector<std::string> more = {})
    {
        std::vector<std::string> args = {"--profile", folder + "/profile.db", "--date", "2026-12-23", "--script", "-"};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(RILLWAY_BINARY, args, script);
    }
    // The game's window once it is shown and the panel has faded in.
    static std::string GameWindow()
    {
        std::string window = Output("timeout 10 xdotool search --sync --onlyvisible --name '^Rillway$' | head -n 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return window;
    }

    XServer server;
    std::string folder = MakeTempFolder();
};

TEST_F(XvfbWindowTest, ClickingThePlayButtonWhereItIsDrawnOpensTheChapterGrid)
{
    auto game = [&](const std::string& script) { return Game(script); };

    // Where the window draws the play button; the window opens the same way every time.
    ProgramResult asked = game("wait 1\ninspect MainUIPanel/FixLevelButton\n");
    ASSERT_EQ(asked.status, 0) << asked.err;
    Json button = Json::parse(asked.out.substr(0, asked.out.find('\n')));
    ASSERT_TRUE(button.contains("rect")) << "drawn in a real window: " << asked.out;
    const Json& r = button["rect"];
    int x = r[0].get<int>() + r[2].get<int>() / 2, y = r[1].get<int>() + r[3].get<int>() / 2;

    ProgramResult played;
    std::thread playing([&] { played = game("wait 4\ndump\n"); });
    std::string window = GameWindow();
    int clicked = std::system(("xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                               std::to_string(y) + " click 1")
                                  .c_str());
    playing.join();

    ASSERT_FALSE(window.empty()) << "no window named Rillway";
    EXPECT_EQ(clicked, 0);
    ASSERT_EQ(played.status, 0) << played.err;
    Json state = Json::parse(played.out.substr(0, played.out.find('\n')));
    EXPECT_GT(state["frameMs"].get<double>(), 0);
    EXPECT_EQ(state["stack"].back(), (Json{"FixedLevelPanel", "SecondPagePanel"})) << played.out;
}

TEST_F(XvfbWindowTest, TheArrowAndSpaceKeysTurnThePieceTheRingIsOn)
{
    std::string prefs = folder + "/prefs.json";
    std::ofstream(prefs) << R"({"HowManyFixedLevel": 16})";
    ProgramResult played;
    // Level 17's source is at row 7, column 4, with a piece to its right.
    std::thread playing([&] { played = Game("level 17\nwait 5\ndump\n", {"--prefs", prefs}); });
    std::string window = GameWindow();
    int pressed = std::system(("xdotool key --window " + window + " --delay 100 Right space").c_str());
    playing.join();

    ASSERT_FALSE(window.empty()) << "no window named Rillway";
    EXPECT_EQ(pressed, 0);
    ASSERT_EQ(played.status, 0) << played.err;
    Json state = Json::parse(played.out.substr(0, played.out.find('\n')));
    EXPECT_EQ(state["focus"]["cell"], (Json{7, 5})) << played.out;
    EXPECT_EQ(state["taps"], 1);
}

} // namespace
} // namespace Rillway::Testing
