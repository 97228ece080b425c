// The main menu's statistics button: it opens the statistics screen.
#pragma once

#include "platform/Component.h"

#include <string>

namespace Rillway {

class StatisticsMenuButton : public ComponentOf<StatisticsMenuButton> {
public:
    static constexpr const char* kClassName = "StatisticsMenuButton";

    // {"button": path of the button below this object}
    void Configure(const Json& settings) override;
    void Start() override;

private:
    std::string m_buttonPath = "StatsButton";
};

} // namespace Rillway
