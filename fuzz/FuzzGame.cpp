/*
 * Runs one script through the headless driver and hands back its exit status with the text of both
 * streams. The script is parsed first; catalogues, random seed, probe and stored preferences are
 * then set before the driver plays. The shipped catalogues are shared between runs, while
 * services, profile and streams are built anew for each.
 */
#include "FuzzGame.h"

#include "FuzzCheck.h"

#include "app/driver/GameFiles.h"
#include "app/driver/HeadlessDriver.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameContext.h"
#include "platform/HeadlessScreen.h"
#include "platform/HeadlessServices.h"
#include "platform/Resources.h"

#include <memory>
#include <sstream>
#include <stdexcept>

namespace Rillway {

namespace {

class OfflineRequest : public IProbeRequest {
public:
    // Holds a value, false, rather than being empty, so the first poll already has its answer and
    // nothing waits.
    std::optional<bool> Poll() override { return false; }
};

class OfflineProbe : public IConnectivityProbe {
public:
    std::unique_ptr<IProbeRequest> Send(const std::string&, double) override { return std::make_unique<OfflineRequest>(); }
};

} // namespace

const LevelData& FuzzGame::ShippedFixed()
{
    // Loaded on the first call and kept until the process ends, so the returned reference stays
    // valid across inputs.
    static const LevelData data = LoadLevelData(Resources::PathOf("Data/LevelData"));
    return data;
}

const LevelDailyData& FuzzGame::ShippedDaily()
{
    static const LevelDailyData data = LoadLevelDailyData(Resources::PathOf("Data/LevelDailyData"));
    return data;
}

FuzzGameOutcome FuzzGame::Play(const std::string& pScript, const FuzzGameSetup& pSetup)
{
    std::istringstream scriptText(pScript);
    std::string error;
    const std::optional<std::vector<ScriptCommand>> commands = Script::Parse(scriptText, "fuzz.script", error);
    FuzzCheck(commands.has_value(), "the target's own script parses");

    DriverOptions options;
    options.headless = true;
    options.dev = pSetup.m_dev;
    options.script = "fuzz.script";
    options.adsConfig = pSetup.m_adsConfig;
    options.levelFile = pSetup.m_levelFile;

    GameContext game;
    RillwayGamePanelManager::UseCatalogues(pSetup.m_fixed ? *pSetup.m_fixed : ShippedFixed(),
                                           pSetup.m_daily ? *pSetup.m_daily : ShippedDaily());
    HeadlessServices services(pSetup.m_date);
    // The options keep their default seed, so replaying an input starts from the same random
    // state.
    services.random.Seed(options.seed);
    OfflineProbe probe;
    // Services keeps a pointer to this local, which is declared before the driver and so outlives
    // it.
    Services::Get().probe = &probe;
    for (const PreferenceEntry& entry : pSetup.m_prefs) {
        if (const int* number = std::get_if<int>(&entry.value))
            services.memoryPrefs.SetInt(entry.key, *number);
        else
            services.memoryPrefs.SetString(entry.key, std::get<std::string>(entry.value));
    }

    std::ostringstream out;
    std::ostringstream err;
    FuzzGameOutcome outcome;
    HeadlessScreen screen;
    HeadlessDriver driver(options, out, err);
    // Both early returns leave m_out empty, and the script is not played.
    if (const std::optional<std::string> refused = driver.ReadLevelFile()) {
        outcome.m_status = 2;
        outcome.m_err = *refused + "\n";
        return outcome;
    }
    // Declared outside the try so that only construction is guarded: an exception from Play below
    // reaches the fuzz target.
    std::unique_ptr<GameFiles> files;
    try {
        files = std::make_unique<GameFiles>(options);
    } catch (const std::runtime_error& e) {
        outcome.m_status = 2;
        outcome.m_err = std::string(e.what()) + "\n";
        return outcome;
    }
    outcome.m_status = driver.Play(screen, *files, *commands, pSetup.m_adsSimulation, services);
    outcome.m_out = out.str();
    outcome.m_err = err.str();
    return outcome;
}

} // namespace Rillway
