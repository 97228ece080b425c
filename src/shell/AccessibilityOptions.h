// The accessibility options of the settings: colours told apart by more than hue,
// less motion, larger type. Each is kept in the profile under its own key (1 on,
// 0 off; absent is off) and shown at once.
#pragma once

namespace Rillway {

class Scene;

class AccessibilityOptions {
public:
    enum class Option { ColourBlind, ReducedMotion, LargeText };

    // Every text this much larger with "LargeText" on.
    static constexpr float kLargeTextScale = 1.25f;

    static const char* Key(Option option);
    static bool IsOn(Option option);
    // Stores the option and shows the scene by it.
    static void Set(Scene& scene, Option option, bool on);
    // Shows the scene by the stored options; run once the scene is loaded.
    static void Apply(Scene& scene);
};

} // namespace Rillway
