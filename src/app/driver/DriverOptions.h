// The command line of the game: window or headless, profile, date, seed, script, adverts.
#pragma once

#include "platform/IDateService.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Rillway {

struct DriverOptions {
    bool headless = false;
    bool dev = false;
    std::string script;  // a file, or "-" for standard input
    std::string profile; // empty: the user's profile
    std::string prefs;   // empty: none; else a JSON file of values stored before start-up
    std::optional<LocalDate> date;
    std::uint64_t seed = 1;
    bool offscreen = false; // --video offscreen: drawn into memory, no display needed
    std::string adsConfig; // empty: data/AdsData.json
    std::string adsSim;    // empty: the simulated networks' defaults
    std::string probeUrl;  // empty: the configuration's address
    std::string levelFile; // empty: none; else a level to play on the board from the start
    bool help = false;

    // Answers a one-line error message for bad input, or nothing.
    static std::optional<std::string> Parse(int argc, const char* const* argv, DriverOptions& out);
    static std::optional<LocalDate> ParseDate(const std::string& text);
    // Usage with every flag and script command explained.
    static const char* Help();
};

} // namespace Rillway
