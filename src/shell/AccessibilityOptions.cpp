/*
 * Keeps each option as an integer preference and turns the stored values into the scene's sprite
 * swaps, motion flag and text scale. Set writes one option and then has Apply read all three
 * again.
 */
#include "shell/AccessibilityOptions.h"

#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace Rillway {

namespace {

// The colour-blind palette is the pictures data/art/NAME_colourblind.svg, each
// drawn in place of the sprite NAME.
constexpr std::string_view kPaletteSuffix = "_colourblind";

// Maps a sprite to its palette picture: pipe_colourblind.svg gives the entry pipe to
// pipe_colourblind. A folder that cannot be opened gives an empty map, not an exception.
std::map<std::string, std::string> ColourBlindSwaps()
{
    std::map<std::string, std::string> swaps;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Resources::DataDir() + "/art", error)) {
        std::string name = entry.path().stem().string();
        // The strict size test leaves out a file named by the suffix alone, which would give an
        // empty sprite name.
        if (entry.path().extension() == ".svg" && name.size() > kPaletteSuffix.size() &&
            name.ends_with(kPaletteSuffix))
            swaps[name.substr(0, name.size() - kPaletteSuffix.size())] = name;
    }
    return swaps;
}

} // namespace

const char* AccessibilityOptions::Key(Option option)
{
    switch (option) {
    case Option::ColourBlind: return "ColourBlind";
    case Option::ReducedMotion: return "ReducedMotion";
    case Option::LargeText: return "LargeText";
    }
    return "";
}

bool AccessibilityOptions::IsOn(Option option) { return Prefs().GetInt(Key(option), 0) == 1; }

void AccessibilityOptions::Set(Scene& scene, Option option, bool on)
{
    Prefs().SetInt(Key(option), on ? 1 : 0);
    Apply(scene);
}

void AccessibilityOptions::Apply(Scene& scene)
{
    Presentation& shown = scene.presentation();
    // The whole map is replaced, so switching the option off removes earlier swaps; while it is
    // on, each Apply reads the folder again.
    shown.spriteSwaps = IsOn(Option::ColourBlind) ? ColourBlindSwaps() : std::map<std::string, std::string>{};
    shown.reducedMotion = IsOn(Option::ReducedMotion);
    shown.textScale = IsOn(Option::LargeText) ? kLargeTextScale : 1.0f;
}

} // namespace Rillway
