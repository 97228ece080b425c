/*
 * Plays music on one source and effects on two others, so a click can sound over a longer effect.
 * Sounds are requested by AudioType, which ClipOf turns into a configured clip name. Configure has
 * to fill the list and Init has to find the sources before anything is heard; until then the calls
 * do nothing. The mute toggles write to the preferences, and RestoreMuteSettings reads them back.
 */
#include "shell/MyAudioManager.h"

#include "board/ProfileKeys.h"
#include "platform/Json.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"

namespace Rillway {

void MyAudioManager::Configure(const Json& s) { m_mp3s = s.value("clips", m_mp3s); }

void MyAudioManager::Init()
{
    m_audioBgSource = gameObject()->GetComponent<AudioSource>();
    m_audioVolumn2Source = ViewLookup::Get<AudioSource>(gameObject(), "Bg");
    m_audioVolumnSource = ViewLookup::Get<AudioSource>(gameObject(), "audioPanel");
    // The effects sources are already assigned here, so they stay usable when there is no music
    // source or clip.
    if (!m_audioBgSource || m_mp3s.empty())
        return;
    m_audioBgSource->clip = m_mp3s.front();
    m_audioBgSource->Play();
}

namespace {
// Puts a clip on a source and starts or stops it.
void Cue(AudioSource& source, const std::string& clip, bool loop, bool active)
{
    source.clip = clip;
    source.loop = loop;
    if (active)
        source.Play();
    else
        source.Stop();
}
} // namespace

// Sounds count from 1 and the list from 0. With twelve clips, sound 1 maps to entry 0 and sound 12
// to entry 11, while 0 and 13 give null.
const std::string* MyAudioManager::ClipOf(AudioType pType) const
{
    int t = static_cast<int>(pType);
    if (t < 1 || t > static_cast<int>(m_mp3s.size()))
        return nullptr;
    return &m_mp3s[static_cast<std::size_t>(t - 1)];
}

void MyAudioManager::PlayVolumnAudio(AudioType pType, bool pLoop, bool pActive, bool pIsCut)
{
    AudioSource* source = m_audioVolumnSource;
    if (!source)
        return;
    // Without a cut, a request made during playback is dropped, not queued. With one, the source
    // stops before the clip is looked up, so an unknown sound still silences it.
    if (pIsCut)
        source->Stop();
    else if (source->isPlaying())
        return;
    if (const std::string* clip = ClipOf(pType))
        Cue(*source, *clip, pLoop, pActive);
}

void MyAudioManager::PlayLoopVolumnAudio(AudioType pType, bool pLoop, bool pActive)
{
    AudioSource* source = m_audioVolumn2Source;
    const std::string* clip = ClipOf(pType);
    if (source && clip)
        Cue(*source, *clip, pLoop, pActive);
}

void MyAudioManager::StopAllVolumn()
{
    if (m_audioVolumnSource)
        m_audioVolumnSource->Stop();
    if (m_audioVolumn2Source)
        m_audioVolumn2Source->Stop();
}

void MyAudioManager::SetVolumnMute(bool pMute)
{
    if (m_audioVolumnSource)
        m_audioVolumnSource->SetMute(pMute);
    if (m_audioVolumn2Source)
        m_audioVolumn2Source->SetMute(pMute);
}

void MyAudioManager::SetBgMute(bool pMute)
{
    if (m_audioBgSource)
        m_audioBgSource->SetMute(pMute);
}

// Reads the first effects source alone, which stands for both because SetVolumnMute sets them
// alike. A missing source counts as not muted.
bool MyAudioManager::GetVolumMute() const { return m_audioVolumnSource && m_audioVolumnSource->mute(); }

bool MyAudioManager::GetBgMute() const { return m_audioBgSource && m_audioBgSource->mute(); }

bool MyAudioManager::MuteVolumnAudio()
{
    if (!m_audioVolumnSource || !m_audioVolumn2Source)
        return false;
    // Each source is flipped from its own state, so the two must agree beforehand: the second's
    // state is stored and the first's is returned.
    m_audioVolumnSource->SetMute(!m_audioVolumnSource->mute());
    m_audioVolumn2Source->SetMute(!m_audioVolumn2Source->mute());
    Prefs().SetInt(ProfileKeys::kMuteVolumn, m_audioVolumn2Source->mute() ? 1 : 0);
    return m_audioVolumnSource->mute();
}

bool MyAudioManager::MuteBgAudio()
{
    if (!m_audioBgSource)
        return false;
    m_audioBgSource->SetMute(!m_audioBgSource->mute());
    Prefs().SetInt(ProfileKeys::kMuteBg, m_audioBgSource->mute() ? 1 : 0);
    return m_audioBgSource->mute();
}

void MyAudioManager::RestoreMuteSettings()
{
    IPreferenceStore& prefs = Prefs();
    // Without a stored key the sources keep the mute state they already have.
    if (prefs.HasKey(ProfileKeys::kMuteVolumn))
        SetVolumnMute(prefs.GetInt(ProfileKeys::kMuteVolumn) == 1);
    if (prefs.HasKey(ProfileKeys::kMuteBg))
        SetBgMute(prefs.GetInt(ProfileKeys::kMuteBg) == 1);
}

void PlayFirst(AudioType pType, bool pLoop, bool pActive)
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayVolumnAudio(pType, pLoop, pActive, true);
}

void PlayClick()
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
}

} // namespace Rillway
