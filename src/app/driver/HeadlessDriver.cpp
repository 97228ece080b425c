#include "app/driver/HeadlessDriver.h"

#include "app/driver/AdsSetup.h"
#include "app/driver/AdvertCommand.h"
#include "app/driver/GameFiles.h"
#include "app/driver/ObjectInspection.h"
#include "app/driver/PrefsFile.h"
#include "app/driver/StateDump.h"
#include "app/driver/TypedCommands.h"
#include "ads/ConfigReader.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/IScreen.h"
#include "platform/InputRouter.h"
#include "platform/KeyNames.h"
#include "platform/ProfilePath.h"
#include "platform/Resources.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SystemDateService.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/LevelFileOpener.h"
#include "shell/MyGameManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

namespace Rillway {

namespace {

GameObject* Root()
{
    MyGameManager* game = MyGameManager::Instance();
    return game ? game->Root() : nullptr;
}

// Closes the board's stack entry, and the tutorial overlay over it, when they are
// on top, the way the game's screens close the board to open another: the
// screens beneath show again with no entry animation and no initialisation. A
// level opened over a level then replaces its entries, and the stack stays as
// one level's road leaves it.
void CloseLevelOnTop()
{
    MyGameManager* game = MyGameManager::Instance();
    GameObject* board = game ? game->Panel("RillwayGamePanel") : nullptr;
    if (!board)
        return;
    const MyGameManager::PanelGroup overlay{game->Panel("NewBieGuidePanel")};
    auto entries = game->StackEntries();
    std::size_t top = entries.size();
    while (top > 0 && entries[top - 1] == overlay)
        --top;
    // The board's entry is never the first: that is the main menu's.
    if (top < 2 || std::find(entries[top - 1].begin(), entries[top - 1].end(), board) == entries[top - 1].end())
        return;
    for (std::size_t closing = entries.size(); closing >= top; --closing)
        game->BacktoForward(
            std::vector<PushStackType>(entries[closing - 2].size(), PushStackType::NeitherChangeAndNoEff));
}

// One line of output, JSON even where the game holds text that is not UTF-8
// (a damaged profile, a path in a script): each bad byte shows as U+FFFD.
// Either kind of JSON value: the ordered one keeps its documented key order.
template <class TJson = Json>
std::string JsonLine(const TJson& value)
{
    return value.dump(-1, ' ', false, TJson::error_handler_t::replace) + "\n";
}

// A path from the game's root, or from another top-level object (the advert overlay).
GameObject* FindTarget(const Scene& scene, GameObject* root, const std::string& path)
{
    GameObject* found = root ? root->Find(path) : nullptr;
    return found ? found : scene.Find(path);
}

} // namespace

bool HeadlessDriver::ReadScript(std::istream& standardInput, bool typed, std::vector<ScriptCommand>& commands)
{
    std::string error;
    std::optional<std::vector<ScriptCommand>> read = std::vector<ScriptCommand>{};
    if (m_options.script == "-") {
        if (!typed)
            read = Script::Parse(standardInput, "(standard input)", error);
    } else if (!m_options.script.empty()) {
        read = Script::ReadFile(m_options.script, error);
    } else {
        // With nothing to play and no window to be had, the game plays its opening, or
        // that of the level file; whether a window can be had is known only later, and
        // the file is checked now.
        read = Script::ReadFile(
            Resources::DataDir() + (m_options.levelFile.empty() ? "/opening.script" : "/opening_level_file.script"),
            error);
    }
    if (!read) {
        m_err << "rillway: " << error << "\n";
        return false;
    }
    commands = std::move(*read);
    return true;
}

int HeadlessDriver::Run(const ScreenOpener& openScreen, std::istream& standardInput, bool typed, ICommandSource* then)
{
    std::vector<ScriptCommand> commands;
    if (!ReadScript(standardInput, typed, commands))
        return 2;
    std::optional<AdNetworkSimSettings> adsSimulation;
    try {
        adsSimulation = AdsSetup::ReadSimulation(m_options);
    } catch (const ConfigError& e) {
        m_err << "rillway: " << e.what() << "\n";
        return 2;
    }

    std::vector<PreferenceEntry> prefs;
    if (!m_options.prefs.empty()) {
        std::string error;
        auto read = PrefsFile::Read(m_options.prefs, error);
        if (!read) {
            m_err << "rillway: --prefs " << error << "\n";
            return 2;
        }
        prefs = std::move(*read);
    }

    GameContext game;
    // A catalogue the game cannot play stops it before the profile is opened.
    if (const std::optional<std::string> error = RillwayGamePanelManager::LoadCatalogues()) {
        m_err << "rillway: " << *error << "\n";
        return 2;
    }
    // So does a level file the game cannot play.
    if (const std::optional<std::string> error = ReadLevelFile()) {
        m_err << "rillway: " << *error << "\n";
        return 2;
    }

    HeadlessServices services(m_options.date ? *m_options.date : SystemDateService().Today());
    services.random.Seed(m_options.seed);
    // Declared so that the scene goes first: its objects play through the screen
    // and save to the profile until they are gone.
    std::unique_ptr<IScreen> screen;
    std::unique_ptr<SqlitePreferenceStore> store;
    std::unique_ptr<GameFiles> files;
    try {
        files = std::make_unique<GameFiles>(m_options);
    } catch (const std::runtime_error& e) {
        m_err << "rillway: " << e.what() << "\n";
        return 2;
    }
    const std::string profilePath = m_options.profile.empty() ? DefaultProfilePath() : m_options.profile;
    if (const std::string why = SqlitePreferenceStore::WhyUnusable(profilePath); !why.empty()) {
        m_err << "rillway: " << (m_options.profile.empty() ? "the profile " : "--profile ") << profilePath << ": " << why
              << "\n";
        return 2;
    }

    screen = openScreen(files->clipSeconds);
    // A window with no script plays on until it is closed, with no opening.
    if (m_options.script.empty() && !m_options.headless)
        commands.clear();
    std::ostream& messages = screen->PlayerMessages() ? *screen->PlayerMessages() : m_err;
    store = SqlitePreferenceStore::Open(profilePath, &services.log, messages);
    if (!store)
        return 1;
    PrefsFile::Store(prefs, *store);
    services.UsePreferenceStore(store.get());
    if (ISoundOutput* sound = screen->SoundOutput())
        Services::Get().sound = sound;
    if (const int status = Play(*screen, *files, commands, adsSimulation, services,
            typed ? &standardInput : nullptr, "(standard input)", then))
        return status;
    // The player was told when it happened; the status keeps the run from passing as saved.
    return store->AnySaveFailed() ? 1 : 0;
}

std::optional<std::string> HeadlessDriver::ReadLevelFile()
{
    m_levelFile.reset();
    if (m_options.levelFile.empty())
        return std::nullopt;
    try {
        LevelFile file = LevelFile::Load(m_options.levelFile);
        // A designer wants to hear of a second source, not to play a level that cannot be won.
        if (const std::vector<LevelProblem> problems = file.Problems(); !problems.empty())
            return m_options.levelFile + ": " + problems.front().Text();
        m_levelFile = std::move(file);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::nullopt;
}

int HeadlessDriver::Play(IScreen& screen, GameFiles& files, const std::vector<ScriptCommand>& commands,
    const std::optional<AdNetworkSimSettings>& adsSimulation, HeadlessServices& services, std::istream* arriving,
    const std::string& arrivingName, ICommandSource* then)
{
    m_screen = &screen;
    m_messages = screen.PlayerMessages() ? screen.PlayerMessages() : &m_err;
    try {
        services.sound.clipSeconds = files.clipSeconds;
        // The developer console sits over the board only in developer runs.
        if (GameObject* console = files.root->Find("RillwayGamePanel/SelfGenUI"))
            console->SetActive(m_options.dev);
        AdsSetup::Apply(files.scene, adsSimulation);
        FrameLoop loop(files.scene);
        // The first frame runs the start step of every manager: the game starts up.
        loop.Step(0);
        if (m_levelFile)
            LevelFileOpener::Open(m_levelFile->Level(), std::filesystem::path(m_options.levelFile).filename().string());
        // Each line goes out as soon as it is made, for whoever follows the play as it runs.
        for (const auto& command : commands) {
            if (m_screen->Closed())
                break;
            Execute(command, loop, services);
            m_out.flush();
        }
        if (arriving) {
            TypedCommands typedLines(*arriving, arrivingName, *m_screen, *m_messages);
            PlayFrom(typedLines, loop, services);
        }
        if (then)
            PlayFrom(*then, loop, services);
        if (m_options.script.empty())
            m_screen->PlayOn(loop);
        loop.Quit();
    } catch (const std::exception& e) {
        *m_messages << "rillway: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

void HeadlessDriver::PlayFrom(ICommandSource& source, FrameLoop& loop, HeadlessServices& services)
{
    while (!m_screen->Closed()) {
        const std::optional<ScriptCommand> command = source.Next(loop);
        if (!command)
            break;
        Execute(*command, loop, services);
        m_out.flush();
    }
}

void HeadlessDriver::Execute(const ScriptCommand& command, FrameLoop& loop, HeadlessServices& services)
{
    if (command.name == "wait") {
        m_screen->Wait(loop, std::stod(command.args[0]));
    } else if (command.name == "dump") {
        auto state = StateDump::Take(loop);
        if (auto ms = m_screen->FrameMs())
            state["frameMs"] = std::round(*ms * 1000) / 1000;
        m_out << JsonLine(state);
    } else if (command.name == "shot") {
        if (auto error = m_screen->Shot(loop, command.args[0]))
            m_out << JsonLine({{"shot", command.args[0]}, {"error", *error}});
    } else if (command.name == "key") {
        // The names were checked when the script was read.
        auto outcome = InputRouter::PressKey(loop.scene(), *KeyNames::Parse(command.args[0]), Root());
        if (!outcome.delivered)
            m_out << JsonLine({{"key", command.args[0]}, {"refused", outcome.refusal}});
    } else if (command.name == "help") {
        m_out << JsonLine({{"help", Script::Usages()}});
    } else if (command.name == "log") {
        m_out << JsonLine({{"log", services.log.TakeNew()}});
    } else if (command.name == "inspect") {
        GameObject* target = FindTarget(loop.scene(), Root(), command.args[0]);
        auto inspection = ObjectInspection::Take(target, command.args[0]);
        if (auto rect = target ? m_screen->RectOf(*target) : std::nullopt)
            inspection["rect"] = {rect->x, rect->y, rect->width, rect->height};
        m_out << JsonLine(inspection);
    } else if (command.name == "animator") {
        m_out << JsonLine(ObjectInspection::Animator(FindTarget(loop.scene(), Root(), command.args[0]), command.args[0]));
    } else if (command.name == "tap") {
        GameObject* root = Root();
        GameObject* target = FindTarget(loop.scene(), root, command.args[0]);
        auto outcome = target ? InputRouter::TapObject(loop.scene(), target, root)
                              : InputRouter::TapOutcome{false, "no object at " + command.args[0]};
        if (!outcome.delivered)
            m_out << JsonLine({{"tap", command.args[0]}, {"refused", outcome.refusal}});
    } else if (command.name == "tapcell") {
        int row = std::stoi(command.args[0]), column = std::stoi(command.args[1]);
        auto* store = RLProxy::Instance();
        Pump* piece = store ? store->CheckIfPumpDataExist(row, column) : nullptr;
        auto outcome = piece ? InputRouter::TapObject(loop.scene(), piece->gameObject(), Root())
                             : InputRouter::TapOutcome{false, "no piece at that cell"};
        if (!outcome.delivered)
            m_out << JsonLine({{"tapcell", {row, column}}, {"refused", outcome.refusal}});
    } else if (command.name == "level") {
        // The grid has a cell only for the levels of the catalogue.
        int level = std::stoi(command.args[0]);
        auto count = RillwayGamePanelManager::FixedLevels().levelDataInfo.size();
        if (level < 1 || static_cast<std::size_t>(level) > count)
            m_out << JsonLine({{"level", level},
                {"refused", "there is no fixed level " + std::to_string(level) + " in a catalogue of " + std::to_string(count)}});
        else if (auto* grid = FixedLevelPanelManager::Instance()) {
            // A fixed level is reached through the chapter grid, whose opening leaves the
            // daily challenge: without this a fixed win would be paid as a daily one.
            if (auto* daily = DailyChallengePanelManager::Instance())
                daily->m_isNowAutoMode = false;
            CloseLevelOnTop();
            grid->OnClickGridCell(level);
        }
    } else if (command.name == "daily") {
        // As entering the daily list does, then a tap on one of its levels.
        if (auto* daily = DailyChallengePanelManager::Instance()) {
            daily->m_isNowAutoMode = true;
            daily->PlayDailyLevel(std::stoi(command.args[0]), std::stoi(command.args[1]));
        }
    } else if (command.name == "advert") {
        AdvertCommand::Run(command.args[0], command.args[1]);
    }
}

} // namespace Rillway
