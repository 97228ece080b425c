// Music and sound effects through three sources, with the two mute settings.
#pragma once

#include "platform/AudioSource.h"
#include "shell/AudioType.h"
#include "platform/PanelManager.h"

#include <string>
#include <vector>

namespace Rillway {

class MyAudioManager : public PanelManager<MyAudioManager> {
public:
    static constexpr const char* kClassName = "MyAudioManager";

    // The twelve clip names in sound order, from the scene.
    void Configure(const Json& settings) override;

    // Takes the sources and starts the music.
    void Init() override;
    // The first effects source: a sound that replaces the one playing when cut.
    void PlayVolumnAudio(AudioType pType, bool pLoop, bool pActive, bool pIsCut);
    // The second effects source: clicks that never interrupt the first.
    void PlayLoopVolumnAudio(AudioType pType, bool pLoop, bool pActive);
    void StopAllVolumn();
    void SetVolumnMute(bool pMute);
    void SetBgMute(bool pMute);
    bool GetVolumMute() const;
    bool GetBgMute() const;
    bool MuteVolumnAudio();
    bool MuteBgAudio();
    // Applies the stored mute settings (the main menu does this once a run).
    void RestoreMuteSettings();

    std::vector<std::string> m_mp3s;
    AudioSource* m_audioBgSource = nullptr;
    AudioSource* m_audioVolumnSource = nullptr;
    AudioSource* m_audioVolumn2Source = nullptr;

private:
    // The clip of a sound, or null outside 1 ... number of clips.
    const std::string* ClipOf(AudioType pType) const;
};

// A sound on the first effects source, cutting the one playing; nothing before
// the audio manager is up.
void PlayFirst(AudioType pType, bool pLoop = false, bool pActive = true);
// The button click on the second effects source; nothing before the audio
// manager is up.
void PlayClick();

} // namespace Rillway
