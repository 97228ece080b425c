// The real window on an X server of its own (Xvfb), clicked with xdotool where a piece is drawn.
// Skipped where Xvfb or xdotool is not installed (scripts/install-deps.sh --tests installs both).
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "frontend/Letterbox.h"
#include "platform/Json.h"
#include "shell/FixedLevelPanelManager.h"
#include "support/GameFixture.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Rillway::Testing {
namespace {

bool Installed(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// An X server on a display number it picks itself; stopped when this goes.
class XServer {
public:
    XServer()
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(pipeFds[0]);
            std::string fd = std::to_string(pipeFds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        char number[16] = {};
        ssize_t got = read(pipeFds[0], number, sizeof number - 1);
        close(pipeFds[0]);
        if (got > 0)
            m_display = ":" + std::string(number, static_cast<std::size_t>(got - (number[got - 1] == '\n' ? 1 : 0)));
    }
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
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
    return out;
}

// Where level 1's piece at row 2, column 1 sits on the canvas, and its state at rest.
class LevelOneLayout : public GameFixture {
public:
    void TestBody() override {}
    Vec2 PieceAt(int& state)
    {
        LoadGame();
        FixedLevelPanelManager::Instance()->OnClickGridCell(1);
        loop->Advance(1.1);
        Pump* piece = RLProxy::Instance()->CheckIfPumpDataExist(2, 1);
        state = piece->m_currRotateState;
        Vec3 at = piece->gameObject()->WorldPosition();
        return {at.x, at.y};
    }
};

TEST(XvfbWindowTest, AClickInTheRealWindowTurnsThePieceUnderIt)
{
    if (!Installed("Xvfb") || !Installed("xdotool"))
        GTEST_SKIP() << "Xvfb and xdotool are not installed";
    XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    int stateBefore = -1;
    Vec2 piece = LevelOneLayout().PieceAt(stateBefore);

    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folder = MakeTempFolder();
    ProgramResult game;
    std::thread playing([&] {
        game = RunProgram(RILLWAY_BINARY, {"--profile", folder + "/profile.db", "--date", "2026-12-23", "--script", "-"},
                          "level 1\nwait 5\ndump\n");
    });

    // The window, once it is mapped, and where the piece is drawn in it.
    std::string window = Output("xdotool search --sync --onlyvisible --name '^Rillway$' 2>/dev/null | head -n 1");
    window.erase(window.find_last_not_of(" \n") + 1);
    std::string geometry = Output("xdotool getwindowgeometry --shell " + window);
    int width = 0, height = 0;
    std::istringstream lines(geometry);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("WIDTH=", 0) == 0)
            width = std::stoi(line.substr(6));
        if (line.rfind("HEIGHT=", 0) == 0)
            height = std::stoi(line.substr(7));
    }
    Vec2 pixel = Letterbox(width, height).ToPixels(piece);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000)); // the board is shown
    std::string click = "xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(pixel.x)) + " " +
                        std::to_string(static_cast<int>(pixel.y)) + " click 1";
    int clicked = std::system(click.c_str());
    playing.join();
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");

    ASSERT_FALSE(window.empty()) << "no window named Rillway";
    EXPECT_GT(width, 0);
    EXPECT_EQ(clicked, 0);
    ASSERT_EQ(game.status, 0) << game.err;
    Json state = Json::parse(game.out.substr(0, game.out.find('\n')));
    EXPECT_GT(state["frameMs"].get<double>(), 0) << "a real window";
    EXPECT_NE(state["board"]["cells"][2][1]["state"].get<int>(), stateBefore) << game.out;
}

} // namespace
} // namespace Rillway::Testing
