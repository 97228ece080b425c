#include "shell/MainUIPanelManager.h"

#include "shell/MyAudioManager.h"

namespace Rillway {

void MainUIPanelManager::Init()
{
    bool first = !viewFlag();
    LifecycleGuard();
    if (!first)
        return;
    // The first showing of a run restarts the music and applies the stored mute settings.
    if (auto* audio = MyAudioManager::Instance()) {
        audio->Init();
        audio->RestoreMuteSettings();
    }
}

} // namespace Rillway
