// The dialog's settings sub-panel ("VolumnPanel"): music, sound effects and the
// accessibility options, one toggle each, showing what is in force whenever it opens.
#pragma once

#include "platform/Component.h"
#include "platform/Toggle.h"
#include "shell/AccessibilityOptions.h"

#include <array>
#include <utility>

namespace Rillway {

class SettingsPanel : public ComponentOf<SettingsPanel> {
public:
    void Awake() override;
    void OnEnable() override { ShowStates(); }

    Toggle* m_musicToggle = nullptr;
    Toggle* m_effectsToggle = nullptr;
    // With the option each stands for.
    std::array<std::pair<Toggle*, AccessibilityOptions::Option>, 3> m_optionToggles{};

private:
    // Sets the toggles from the audio manager and the profile, telling no listener.
    void ShowStates();
    void OnMusic(bool on);
    void OnEffects(bool on);

    bool m_showing = false;
};

} // namespace Rillway
