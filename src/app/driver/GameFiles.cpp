#include "app/driver/GameFiles.h"

#include "app/driver/AdsSetup.h"
#include "platform/AnimationClip.h"
#include "platform/StringTable.h"
#include "shell/GameScene.h"
#include "shell/GameSounds.h"

namespace Rillway {

GameFiles::GameFiles(const DriverOptions& options)
{
    AdsSetup::Configure(options);
    clipSeconds = GameSounds::Lengths();
    // Kept for the run; the animators would otherwise read it at their first frame.
    AnimationLibrary::Game();
    StringTable::Game();
    root = GameScene::Load(scene);
}

} // namespace Rillway
