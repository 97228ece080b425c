/*
 * Binds each toggle to the setting it shows, in both directions. Awake finds the toggles and
 * attaches the listeners; ShowStates writes the current state into the toggles and raises
 * m_showing meanwhile, so that the listeners ignore changes made by the code itself. A music or
 * effects press is not applied here but handed to the main menu's own button, after which the
 * toggles are read back. An accessibility press goes straight to AccessibilityOptions for the
 * active scene.
 */
#include "shell/SettingsPanel.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ViewLookup.h"
#include "shell/MainUIPanelManager.h"
#include "shell/MyAudioManager.h"

namespace Rillway {

namespace {

using Option = AccessibilityOptions::Option;

// The main menu's own sound buttons: pressing one switches the sound and its picture alike.
Button* MenuMusicButton()
{
    auto* menu = MainUIPanelManager::Instance();
    return menu ? menu->m_musicButton : nullptr;
}

Button* MenuEffectsButton()
{
    auto* menu = MainUIPanelManager::Instance();
    return menu ? menu->m_volumnButton : nullptr;
}

} // namespace

void SettingsPanel::Awake()
{
    GameObject* panel = gameObject();
    m_musicToggle = ViewLookup::Get<Toggle>(panel, "musicToggle");
    m_effectsToggle = ViewLookup::Get<Toggle>(panel, "effectsToggle");
    m_optionToggles = {{{ViewLookup::Get<Toggle>(panel, "colourBlindToggle"), Option::ColourBlind},
                        {ViewLookup::Get<Toggle>(panel, "reducedMotionToggle"), Option::ReducedMotion},
                        {ViewLookup::Get<Toggle>(panel, "largeTextToggle"), Option::LargeText}}};
    if (m_musicToggle)
        m_musicToggle->AddListener([this](bool on) { OnMusic(on); });
    if (m_effectsToggle)
        m_effectsToggle->AddListener([this](bool on) { OnEffects(on); });
    // The option is copied into the listener by an init capture, as a structured binding cannot be
    // captured by its plain name before C++20; the listener is called long after this loop has
    // ended.
    for (auto [toggle, option] : m_optionToggles)
        if (toggle)
            toggle->AddListener([this, option = option](bool on) {
                if (m_showing)
                    return;
                if (auto* audio = MyAudioManager::Instance())
                    audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
                if (Scene* scene = gameObject()->SceneOf())
                    AccessibilityOptions::Set(*scene, option, on);
            });
}

void SettingsPanel::ShowStates()
{
    // Must be raised before the first SetIsOn and lowered after the last, or the option listeners
    // would click and store the value again.
    m_showing = true;
    if (auto* audio = MyAudioManager::Instance()) {
        if (m_musicToggle)
            m_musicToggle->SetIsOn(!audio->GetBgMute());
        if (m_effectsToggle)
            m_effectsToggle->SetIsOn(!audio->GetVolumMute());
    }
    for (auto [toggle, option] : m_optionToggles)
        if (toggle)
            toggle->SetIsOn(AccessibilityOptions::IsOn(option));
    m_showing = false;
}

void SettingsPanel::OnMusic(bool on)
{
    auto* audio = MyAudioManager::Instance();
    // The toggle means "sound on" and the manager answers "muted", so differing values already
    // agree: on = true with mute = false returns here. Only on = true while muted, or on = false
    // while audible, goes on to the menu button.
    if (m_showing || !audio || on != audio->GetBgMute())
        return;
    if (Button* button = MenuMusicButton())
        button->Invoke();
    // With no menu button nothing was switched, and this puts the toggle back to the real state.
    ShowStates();
}

void SettingsPanel::OnEffects(bool on)
{
    auto* audio = MyAudioManager::Instance();
    if (m_showing || !audio || on != audio->GetVolumMute())
        return;
    if (Button* button = MenuEffectsButton())
        button->Invoke();
    ShowStates();
}

} // namespace Rillway
