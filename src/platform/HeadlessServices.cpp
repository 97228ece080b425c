#include "platform/HeadlessServices.h"

#include <algorithm>

namespace Rillway {

int SeededRandomSource::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(m_engine);
}

std::vector<std::string> RecordingLog::TakeNew()
{
    std::vector<std::string> out(m_lines.begin() + static_cast<std::ptrdiff_t>(m_taken), m_lines.end());
    m_taken = m_lines.size();
    return out;
}

std::optional<std::string> MemoryFileText::ReadAllText(const std::string& path)
{
    auto it = files.find(path);
    if (it == files.end())
        return std::nullopt;
    return it->second;
}

bool MemoryFileText::WriteAllText(const std::string& path, const std::string& text)
{
    writes.push_back(path);
    if (std::find(unwritable.begin(), unwritable.end(), path) != unwritable.end())
        return false;
    files[path] = text;
    return true;
}

void RecordingSoundOutput::Play(int channel, const std::string& clip, bool loop)
{
    events.push_back({channel, "play", clip, loop});
}

void RecordingSoundOutput::Stop(int channel) { events.push_back({channel, "stop", "", false}); }

void RecordingSoundOutput::SetMute(int channel, bool mute)
{
    events.push_back({channel, mute ? "mute" : "unmute", "", false});
}

float RecordingSoundOutput::ClipSeconds(const std::string& clip) const
{
    auto it = clipSeconds.find(clip);
    return it == clipSeconds.end() ? 0.f : it->second;
}

HeadlessServices::HeadlessServices(LocalDate today) : date(today), m_previous(Services::Get())
{
    Services& s = Services::Get();
    s.prefs = &memoryPrefs;
    s.date = &date;
    s.random = &random;
    s.log = &log;
    s.urls = &urls;
    s.quit = &quit;
    s.app = &app;
    s.files = &files;
    s.sound = &sound;
}

HeadlessServices::~HeadlessServices() { Services::Get() = m_previous; }

void HeadlessServices::UsePreferenceStore(IPreferenceStore* store) { Services::Get().prefs = store; }

} // namespace Rillway
