// The audio sources played through SDL2_mixer, with the game's clips made at start-up.
#pragma once

#include "platform/ISoundOutput.h"
#include "platform/SoundClip.h"

#include <chrono>
#include <future>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

typedef struct Mix_Chunk Mix_Chunk;

namespace Rillway {

class MixerSoundOutput : public ISoundOutput {
public:
    // Opens the sound device and starts making the clips, each `clipSeconds` long, on a
    // worker thread, so that the first frame does not wait for them. With no device the
    // game plays silent, and says so once on `err`.
    MixerSoundOutput(const std::map<std::string, float>& clipSeconds, std::ostream& err);
    ~MixerSoundOutput() override;
    MixerSoundOutput(const MixerSoundOutput&) = delete;
    MixerSoundOutput& operator=(const MixerSoundOutput&) = delete;

    void Play(int channel, const std::string& clip, bool loop) override;
    void Stop(int channel) override;
    void SetMute(int channel, bool mute) override;
    float ClipSeconds(const std::string& clip) const override;

    // Once the clips are made, starts the loops asked for before they were (the music).
    void Poll();
    bool silent() const { return !m_open; }

private:
    // Clips by name; each has one take, the star chime one a star.
    using Takes = std::map<std::string, std::vector<SoundClip>>;

    int MixerChannel(int channel);
    bool Ready();
    Mix_Chunk* Take(const std::string& clip);

    bool m_open = false;
    std::map<std::string, float> m_lengths;
    std::future<Takes> m_making;
    std::map<std::string, std::vector<Mix_Chunk*>> m_chunks;
    std::map<int, int> m_channels;
    std::map<int, bool> m_muted;
    // Loops asked for on a channel before the clips were ready.
    std::map<int, std::string> m_waitingLoops;
    std::chrono::steady_clock::time_point m_lastStar;
    std::size_t m_starsInARow = 0;
};

} // namespace Rillway
