/*
 * Stands in for the device's services with in-memory and recording versions. Constructing
 * HeadlessServices points the shared Services entries at its own members, so code that asks
 * Services::Get() reaches them; destroying it puts the earlier entries back. The recorders keep
 * what they were asked, for a caller to read afterwards.
 */
#include "platform/HeadlessServices.h"

#include <algorithm>
#include <cstdint>

namespace Rillway {

int SeededRandomSource::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Drawn straight from the engine, whose output the standard fixes: the standard
    // distributions differ between libraries, and a seed must give the same numbers
    // wherever the game is built. Draws below `threshold` are thrown back so that
    // every value is equally likely.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Unsigned wrap-around makes this 2^64 mod span. For a span of 10 it is 6, so draws 0 to 5 are
    // rejected and the remaining count divides evenly by 10.
    std::uint64_t threshold = (std::uint64_t{0} - span) % span;
    std::uint64_t draw = m_engine();
    while (draw < threshold)
        draw = m_engine();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

std::vector<std::string> RecordingLog::TakeNew()
{
    std::vector<std::string> out(m_lines.begin() + static_cast<std::ptrdiff_t>(m_taken), m_lines.end());
    // Only the mark moves; the lines stay stored, so Lines() still returns the full log.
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
    // Recorded before the check, so refused writes are listed too.
    writes.push_back(path);
    if (std::find(unwritable.begin(), unwritable.end(), path) != unwritable.end())
        return false;
    files[path] = text;
    return true;
}

void RecordingSoundOutput::Play(int channel, const std::string& clip, bool loop)
{
    Record({channel, "play", clip, loop});
}

void RecordingSoundOutput::Stop(int channel) { Record({channel, "stop", "", false}); }

void RecordingSoundOutput::SetMute(int channel, bool mute) { Record({channel, mute ? "mute" : "unmute", "", false}); }

void RecordingSoundOutput::Record(Event event)
{
    // Dropping the oldest before adding keeps the size at kKeptEvents at most.
    if (m_events.size() == kKeptEvents) {
        m_events.pop_front();
        ++m_dropped;
    }
    m_events.push_back(std::move(event));
}

float RecordingSoundOutput::ClipSeconds(const std::string& clip) const
{
    auto it = clipSeconds.find(clip);
    return it == clipSeconds.end() ? 0.f : it->second;
}

// The earlier entries are copied here, before the body overwrites them. Nested instances must end
// in reverse order of creation for the restore to be right.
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
    s.probe = &probe;
}

HeadlessServices::~HeadlessServices() { Services::Get() = m_previous; }

// The store is not owned and must outlive its use; the destructor's restore also undoes this
// replacement.
void HeadlessServices::UsePreferenceStore(IPreferenceStore* store) { Services::Get().prefs = store; }

} // namespace Rillway
