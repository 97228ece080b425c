// One sound channel on a scene object: a clip, looping, mute, playing or not.
#pragma once

#include "platform/Component.h"

#include <string>

namespace Rillway {

class AudioSource : public ComponentOf<AudioSource> {
public:
    void Configure(const Json& settings) override;
    void Update(float dt) override;
    void OnDestroy() override;

    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    void SetMute(bool mute);
    bool mute() const { return m_mute; }

    std::string clip;
    bool loop = false;

private:
    int Channel() const { return static_cast<int>(Serial()); }

    bool m_mute = false;
    bool m_playing = false;
    float m_remaining = 0;
};

} // namespace Rillway
