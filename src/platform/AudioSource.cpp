/*
 * Tracks whether a clip counts as playing by counting down its length, while the sound output from
 * Services does the sounding. Play sets the flag and the countdown; Update clears the flag once a
 * one-shot's time is up, and a looping source keeps it until Stop.
 */
#include "platform/AudioSource.h"

#include "platform/Json.h"
#include "platform/Services.h"

namespace Rillway {

void AudioSource::Configure(const Json& s)
{
    clip = s.value("clip", clip);
    loop = s.value("loop", loop);
    m_mute = s.value("mute", m_mute);
}

void AudioSource::Update(float dt)
{
    if (!m_playing || loop)
        return;
    m_remaining -= dt;
    if (m_remaining <= 0)
        m_playing = false;
}

void AudioSource::OnDestroy()
{
    if (m_playing)
        Stop();
}

void AudioSource::Play()
{
    if (clip.empty())
        return;
    ISoundOutput* out = Services::Get().sound;
    if (out) {
        out->SetMute(Channel(), m_mute);
        out->Play(Channel(), clip, loop);
    }
    m_playing = true;
    // Without an output the length is 0, so a one-shot counts as playing only until the next
    // Update.
    m_remaining = out ? out->ClipSeconds(clip) : 0;
}

void AudioSource::Stop()
{
    if (ISoundOutput* out = Services::Get().sound)
        out->Stop(Channel());
    m_playing = false;
}

void AudioSource::SetMute(bool mute)
{
    m_mute = mute;
    if (ISoundOutput* out = Services::Get().sound)
        out->SetMute(Channel(), mute);
}

} // namespace Rillway
