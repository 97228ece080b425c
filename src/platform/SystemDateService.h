// Today's date from the device's local calendar.
#pragma once

#include "platform/IDateService.h"

namespace Rillway {

class SystemDateService : public IDateService {
public:
    LocalDate Today() const override;
};

} // namespace Rillway
