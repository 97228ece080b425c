// rillway-soak: a long headless play by a player picked at random from a seed,
// watched for faults, leaks and growing memory; see SoakOptions::Help.
#include "app/driver/DriverOptions.h"
#include "app/driver/HeadlessDriver.h"
#include "app/soak/AddressSanitizerBuild.h"
#include "app/soak/CrashNote.h"
#include "app/soak/PeakMemory.h"
#include "app/soak/SoakOptions.h"
#include "app/soak/SoakRun.h"
#include "platform/HeadlessScreen.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace Rillway;

namespace fs = std::filesystem;

// Past this the peak after the first 100 levels counts as memory that grows with the play.
constexpr double kMostGrowth = 0.10;

#ifdef RILLWAY_ASAN
// AddressSanitizer holds freed memory back for a while to catch late uses: the
// peak grows with the play until its quarantine is full. LeakSanitizer checks instead.
constexpr bool kPeakTellsGrowth = false;
#else
constexpr bool kPeakTellsGrowth = true;
#endif

std::string DateText(const LocalDate& pDate)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", pDate.year, pDate.month, pDate.day);
    return text;
}

std::string Fixed(double pValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", pValue);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    SoakOptions options;
    if (auto error = SoakOptions::Parse(argc, argv, options)) {
        std::cerr << "rillway-soak: " << *error << "\n" << SoakOptions::Help();
        return 2;
    }
    if (options.m_help) {
        std::cout << SoakOptions::Help();
        return 0;
    }

    // The profile is always fresh; the play's script lives beside it unless --record names a place.
    std::string folderTemplate = (fs::temp_directory_path() / "rillway-soak-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) {
        std::cerr << "rillway-soak: cannot make a folder in " << fs::temp_directory_path().string() << "\n";
        return 1;
    }
    const std::string folder = folderTemplate;
    const std::string scriptPath = options.m_record.empty() ? folder + "/play.script" : options.m_record;
    std::ofstream script(scriptPath, std::ios::trunc);
    if (!script) {
        std::cerr << "rillway-soak: cannot write the play's script " << scriptPath << "\n";
        fs::remove_all(folder);
        return 2;
    }
    const std::string date = DateText(options.m_date);
    const std::string seed = std::to_string(options.m_seed);
    std::string replay = "rillway --headless --date " + date + " --seed " + seed;
    if (!options.m_prefs.empty())
        replay += " --prefs " + options.m_prefs;
    replay += " --profile FRESH.db --script " + scriptPath;
    script << "# The play of rillway-soak --seed " << seed << " --levels " << options.m_levels << " --date " << date
           << (options.m_prefs.empty() ? "" : " --prefs ") << options.m_prefs << ". Replay it with\n#   " << replay
           << "\n# (FRESH.db a file that is not there yet); its last line is the state the play ended in.\n";

    DriverOptions driverOptions;
    driverOptions.headless = true;
    // The play comes from the soak's player alone: nothing on the driver's standard input.
    driverOptions.script = "-";
    driverOptions.profile = folder + "/profile.db";
    driverOptions.date = options.m_date;
    driverOptions.seed = options.m_seed;
    driverOptions.prefs = options.m_prefs;

    std::stringstream driverOut;
    std::ostringstream driverErr;
    HeadlessDriver driver(driverOptions, driverOut, driverErr);
    SoakRun run(options, script, scriptPath, driverOut, std::cout);
    CrashNote::Install();
    std::istringstream noStandardInput;
    const int status = driver.Run([](const std::map<std::string, float>&) { return std::make_unique<HeadlessScreen>(); },
                                  noStandardInput, false, &run);
    // Past the play, a fault (a leak found at exit) is no longer at a line of it.
    CrashNote::Set("rillway-soak: a fault after the play of seed " + seed + "; its script is " + scriptPath);

    if (status != 0) {
        std::string said = driverErr.str();
        while (!said.empty() && said.back() == '\n')
            said.pop_back();
        run.Fail("the game stopped with status " + std::to_string(status) + ": " + said);
    }
    else if (run.Fault().empty() && run.LevelsPlayed() < options.m_levels)
        run.Fail("the play ended after " + std::to_string(run.LevelsPlayed()) + " levels");
    const double peak = PeakMemory::MiB();
    if (run.Fault().empty() && kPeakTellsGrowth && run.PeakMiBAt100() > 0 &&
        peak > run.PeakMiBAt100() * (1 + kMostGrowth))
        run.Fail("the peak memory grew from " + Fixed(run.PeakMiBAt100()) + " MiB after 100 levels to " + Fixed(peak) +
                 " MiB");

    std::cout << "rillway-soak: seed " << seed << ", " << run.LevelsPlayed() << " levels, peak RSS " << Fixed(peak)
              << " MiB";
    if (run.PeakMiBAt100() > 0)
        std::cout << " (" << Fixed(run.PeakMiBAt100()) << " MiB after 100 levels)";
    if (!kPeakTellsGrowth)
        std::cout << "; not held against growth under AddressSanitizer";
    std::cout << "\n";
    if (!run.Fault().empty()) {
        std::cerr << run.Fault() << "\n"
                  << "rillway-soak: replay the play with " << replay << "\n";
        // A script of its own folder stays there with the profile the fault left.
        if (options.m_record.empty())
            std::cerr << "rillway-soak: " << folder << " keeps the script and the profile it left\n";
        else
            fs::remove_all(folder);
        return 1;
    }
    fs::remove_all(folder);
    return 0;
}
