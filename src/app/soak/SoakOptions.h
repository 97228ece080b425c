// The command line of rillway-soak: the seed, how many levels, the date, the profile's first
// values, where the play is written.
#pragma once

#include "platform/IDateService.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Rillway {

struct SoakOptions {
    std::uint64_t m_seed = 1;
    int m_levels = 1000;
    LocalDate m_date{2026, 12, 23};
    // Empty: a temporary file, kept only when the play fails.
    std::string m_record;
    // Empty: none; else a JSON file of values stored in the fresh profile before start-up.
    std::string m_prefs;
    bool m_help = false;

    // Answers an error message for bad input, or nothing.
    static std::optional<std::string> Parse(int argc, const char* const* argv, SoakOptions& out);
    static const char* Help();
};

} // namespace Rillway
