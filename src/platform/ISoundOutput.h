// The device's sound output, driven by the audio sources of the scene.
#pragma once

#include <string>

namespace Rillway {

class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;
    // `channel` identifies one audio source; a channel plays one clip at a time.
    virtual void Play(int channel, const std::string& clip, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetMute(int channel, bool mute) = 0;
    // Length of a clip in seconds (0 when unknown).
    virtual float ClipSeconds(const std::string& clip) const = 0;
};

} // namespace Rillway
