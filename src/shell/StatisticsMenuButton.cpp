/*
 * Ties one button to StatisticsPanelManager::Open: Configure may replace the button's path, so it
 * has to run before Start, which looks the button up once.
 */
#include "shell/StatisticsMenuButton.h"

#include "platform/Button.h"
#include "platform/Json.h"
#include "platform/ViewLookup.h"
#include "shell/StatisticsPanelManager.h"

namespace Rillway {

void StatisticsMenuButton::Configure(const Json& settings) { m_buttonPath = settings.value("button", m_buttonPath); }

void StatisticsMenuButton::Start()
{
    if (auto* button = ViewLookup::Get<Button>(gameObject(), m_buttonPath))
        button->AddListener([] { StatisticsPanelManager::Open(); });
}

} // namespace Rillway
