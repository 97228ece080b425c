// The stored start day: "year,month,day" in decimal without leading zeros.
#pragma once

#include "platform/IDateService.h"

#include <optional>
#include <string>

namespace Rillway {

struct LocalTimeStamp {
    bool threeParts = false;
    // Set when all three parts are whole numbers.
    std::optional<LocalDate> date;

    static LocalTimeStamp Parse(const std::string& text);
    static std::string Format(LocalDate date);
};

} // namespace Rillway
