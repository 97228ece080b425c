// The animation clips of data/animations.json, read as the game reads the
// file. Clips that read are played by the game's animators on the road
// through every screen: their tracks move the scene's objects and their events
// call the game's receivers.
#include "FuzzCheck.h"
#include "FuzzGame.h"
#include "FuzzTempFolder.h"

#include "platform/AnimationClip.h"
#include "platform/Json.h"
#include "platform/Resources.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Rillway;
    const std::string path =
        FuzzTempFolder::Write("animations.json", std::string_view(reinterpret_cast<const char*>(data), size));
    std::optional<AnimationLibrary> library;
    try {
        library = AnimationLibrary::FromJson(Resources::LoadJsonFile(path), path);
    } catch (const std::runtime_error& e) {
        FuzzCheck(std::string_view(e.what()).rfind(path + ": ", 0) == 0, "a refused clip file is named", e.what());
        return 0;
    }
    AnimationLibrary::UseGame(std::move(*library));
    const FuzzGameOutcome outcome = FuzzGame::Play(FuzzGame::kRoad, {});
    FuzzCheck(outcome.m_status == 0, "the game plays any clips it reads", outcome.m_err);
    return 0;
}
