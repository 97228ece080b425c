/*
 * Opens the settings dialog over the main menu when the button on the same object is pressed; an
 * object without a Button gets no listener.
 */
#include "shell/SettingsButton.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "shell/ConfigUIPanelManager.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

namespace Rillway {

void SettingsButton::Awake()
{
    if (auto* button = gameObject()->GetComponent<Button>())
        button->AddListener([] { OpenSettings(); });
}

void SettingsButton::OpenSettings()
{
    using T = PushStackType;
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    MyGameManager* game = MyGameManager::Instance();
    auto* dialog = ConfigUIPanelManager::Instance();
    if (!game || !dialog)
        return;
    // Set before the push, so the dialog already has its sub-panel chosen when it is shown.
    dialog->SetData(ConfigType::SoundConfig, std::nullopt, false, ConfigType::None);
    game->PushStackTrans({game->Panel("MainUIPanel"), game->Panel("ConfigUIPanel")},
                         std::vector<T>{T::OnlyChangeShow, T::ChangeShowNoEffChangeStack});
}

} // namespace Rillway
