// The device's local calendar date.
#pragma once

namespace Rillway {

struct LocalDate {
    int year = 1970, month = 1, day = 1;
    bool operator==(const LocalDate&) const = default;
};

class IDateService {
public:
    virtual ~IDateService() = default;
    virtual LocalDate Today() const = 0;
};

} // namespace Rillway
