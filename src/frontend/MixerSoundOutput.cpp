/*
 * Plays named clips on numbered channels through SDL2_mixer. The constructor opens the device and
 * leaves the making of clips to a worker; Ready picks up the result on the caller's thread and
 * turns it into mixer chunks. Until then Play drops single sounds and keeps loops in
 * m_waitingLoops, which Poll has to be called for to start. With no device m_open stays false and
 * the mixer is left alone.
 */
#include "frontend/MixerSoundOutput.h"

#include "frontend/QuietStandardError.h"
#include "frontend/SdlSubsystem.h"
#include "shell/GameSounds.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <ostream>


namespace Rillway {

namespace {

// The star chime climbs a major triad, one note a star, when the stars come in a row.
constexpr int kStarSteps[] = {0, 4, 7};
// After a longer gap the chime begins again at its lowest note.
constexpr auto kStarsInARow = std::chrono::milliseconds(1200);
} // namespace

MixerSoundOutput::MixerSoundOutput(const std::map<std::string, float>& clipSeconds, std::ostream& err)
    : m_lengths(clipSeconds)
{
    bool started = false;
    {
        QuietStandardError quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        m_open = started && Mix_OpenAudio(SoundClip::kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!m_open) {
        err << "rillway: no sound device (" << SDL_GetError() << "); playing silent\n";
        // Audio may have started with only the mixer failing. The destructor does nothing when
        // m_open is false, so audio is given back here.
        if (started)
            QuitSdlSubsystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(4);
    // The worker gets its own copy of the lengths and touches no member, so no lock is needed. A
    // clip without a length is made with 0 seconds.
    m_making = std::async(std::launch::async, [lengths = m_lengths] {
        Takes takes;
        for (const GameSounds::Sound& sound : GameSounds::All()) {
            auto length = lengths.find(sound.clip);
            float seconds = length == lengths.end() ? 0 : length->second;
            if (std::string(sound.clip) == "stars")
                for (int step : kStarSteps)
                    takes[sound.clip].push_back(*GameSounds::Make(sound.clip, seconds, step));
            else
                takes[sound.clip].push_back(*GameSounds::Make(sound.clip, seconds));
        }
        return takes;
    });
}

MixerSoundOutput::~MixerSoundOutput()
{
    if (!m_open)
        return;
    // If Ready has not collected the clips, the worker may still be running.
    if (m_making.valid())
        m_making.wait();
    // Playing stops before the chunks are freed, and they are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunks] : m_chunks)
        for (Mix_Chunk* chunk : chunks)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    QuitSdlSubsystem(SDL_INIT_AUDIO);
}

bool MixerSoundOutput::Ready()
{
    if (!m_open)
        return false;
    // The future is valid only until get() empties it, so the conversion below runs once. The wait
    // of 0 seconds just asks, without blocking the frame.
    if (m_making.valid()) {
        if (m_making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        // The device converts the clips (WAV in memory) to its own format.
        for (auto& [clip, takes] : m_making.get())
            for (const SoundClip& take : takes) {
                // The loader reads straight from this string, which must live until the call
                // returns; the final 1 lets it close the reader.
                std::string wav = take.ToWav();
                m_chunks[clip].push_back(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
            }
    }
    return true;
}

void MixerSoundOutput::Poll()
{
    if (m_waitingLoops.empty() || !Ready())
        return;
    auto waiting = std::move(m_waitingLoops);
    m_waitingLoops.clear();
    for (const auto& [channel, clip] : waiting)
        Play(channel, clip, true);
}

int MixerSoundOutput::MixerChannel(int channel)
{
    auto it = m_channels.find(channel);
    if (it != m_channels.end())
        return it->second;
    // Indices go out in order of first use: channels 7 and then 2 become 0 and 1. A fifth channel
    // grows the pool beyond the four allocated at the start.
    int index = static_cast<int>(m_channels.size());
    if (index >= Mix_AllocateChannels(-1))
        Mix_AllocateChannels(index + 1);
    m_channels[channel] = index;
    Mix_Volume(index, m_muted[channel] ? 0 : MIX_MAX_VOLUME);
    return index;
}

Mix_Chunk* MixerSoundOutput::Take(const std::string& clip)
{
    auto it = m_chunks.find(clip);
    if (it == m_chunks.end() || it->second.empty())
        return nullptr;
    if (it->second.size() == 1)
        return it->second.front();
    auto now = std::chrono::steady_clock::now();
    // Stars half a second apart get takes 0, 1 and 2, then stay on 2.
    m_starsInARow = now - m_lastStar < kStarsInARow ? m_starsInARow + 1 : 0;
    m_lastStar = now;
    return it->second[std::min(m_starsInARow, it->second.size() - 1)];
}

void MixerSoundOutput::Play(int channel, const std::string& clip, bool loop)
{
    if (!m_open)
        return;
    if (!Ready()) {
        // A sound a moment late would be out of place, except a loop that runs on.
        if (loop)
            m_waitingLoops[channel] = clip;
        return;
    }
    Mix_Chunk* chunk = Take(clip);
    int index = MixerChannel(channel);
    // The channel falls silent even when the clip is unknown.
    Mix_HaltChannel(index);
    if (chunk)
        Mix_PlayChannel(index, chunk, loop ? -1 : 0);
}

void MixerSoundOutput::Stop(int channel)
{
    // Otherwise Poll would later start a loop that had already been stopped.
    m_waitingLoops.erase(channel);
    if (m_open)
        Mix_HaltChannel(MixerChannel(channel));
}

void MixerSoundOutput::SetMute(int channel, bool mute)
{
    m_muted[channel] = mute;
    if (m_open)
        Mix_Volume(MixerChannel(channel), mute ? 0 : MIX_MAX_VOLUME);
}

float MixerSoundOutput::ClipSeconds(const std::string& clip) const
{
    auto it = m_lengths.find(clip);
    return it == m_lengths.end() ? 0 : it->second;
}

} // namespace Rillway
