/*
 * Gathers frame time in memory and passes its whole seconds to PlayStatistics.
 */
#include "shell/PlayTimeManager.h"

#include "platform/Services.h"
#include "shell/PlayStatistics.h"

#include <algorithm>
#include <cmath>

namespace Rillway {

void PlayTimeManager::Update(float dt)
{
    // A negative step adds nothing.
    m_unsaved += std::max(dt, 0.f);
    if (m_unsaved >= kSaveEverySeconds)
        SaveWholeSeconds();
}

void PlayTimeManager::OnApplicationQuit() { SaveWholeSeconds(); }

void PlayTimeManager::SaveWholeSeconds()
{
    // The fraction of a second stays for the next save.
    const double whole = std::floor(m_unsaved);
    PlayStatistics::AddPlaySeconds(Prefs(), static_cast<int>(whole));
    // Of 10.4 seconds, 10 are stored and 0.4 remains; without this, Seconds would count the 10
    // twice.
    m_unsaved -= whole;
}

int PlayTimeManager::Seconds() const
{
    return std::max(Prefs().GetInt(PlayStatistics::kPlaySecondsKey), 0) + static_cast<int>(std::floor(m_unsaved));
}

} // namespace Rillway
