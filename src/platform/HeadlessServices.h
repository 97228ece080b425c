// The services of a run with no window: a set date, recorded requests, no real sound.
#pragma once

#include "platform/CurlConnectivityProbe.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"

#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Rillway {

class FixedDateService : public IDateService {
public:
    explicit FixedDateService(LocalDate date) : m_date(date) {}
    LocalDate Today() const override { return m_date; }
    void Set(LocalDate date) { m_date = date; }

private:
    LocalDate m_date;
};

class SeededRandomSource : public IRandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed = 1) : m_engine(seed) {}
    void Seed(std::uint64_t seed) override { m_engine.seed(seed); }
    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mt19937_64 m_engine;
};

// Keeps every line; `TakeNew` hands out the lines written since it was last asked.
class RecordingLog : public ILogService {
public:
    void Log(const std::string& line) override { m_lines.push_back(line); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    std::vector<std::string> TakeNew();

private:
    std::vector<std::string> m_lines;
    std::size_t m_taken = 0;
};

class RecordingUrlOpener : public IUrlOpener {
public:
    void OpenUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

class RecordingQuit : public IQuitService {
public:
    void Quit() override { ++requests; }
    bool QuitRequested() const override { return requests > 0; }
    int requests = 0;
};

class FixedAppInfo : public IAppInfo {
public:
    explicit FixedAppInfo(std::string id) : m_id(std::move(id)) {}
    std::string Identifier() const override { return m_id; }

private:
    std::string m_id;
};

// Files kept in memory; reads of a missing file fail, writes to a path listed in
// `unwritable` fail.
class MemoryFileText : public IFileText {
public:
    std::optional<std::string> ReadAllText(const std::string& path) override;
    bool WriteAllText(const std::string& path, const std::string& text) override;
    std::map<std::string, std::string> files;
    std::vector<std::string> unwritable;
    std::vector<std::string> writes;
};

// Records what each channel was asked to play: the latest kKeptEvents requests,
// and a count of the older ones let go, so a long run's memory stays flat.
class RecordingSoundOutput : public ISoundOutput {
public:
    struct Event {
        int channel;
        std::string what; // "play", "stop", "mute", "unmute"
        std::string clip;
        bool loop;
    };
    void Play(int channel, const std::string& clip, bool loop) override;
    void Stop(int channel) override;
    void SetMute(int channel, bool mute) override;
    float ClipSeconds(const std::string& clip) const override;

    static constexpr std::size_t kKeptEvents = 256;
    // Oldest first.
    const std::deque<Event>& Events() const { return m_events; }
    std::size_t DroppedEvents() const { return m_dropped; }

    std::map<std::string, float> clipSeconds;

private:
    void Record(Event event);

    std::deque<Event> m_events;
    std::size_t m_dropped = 0;
};

// Owns one of each headless service and installs them while it lives. The
// connectivity probe is the real one: it needs no window, and it asks only the
// address it is given (none unless the advert configuration names one).
class HeadlessServices {
public:
    explicit HeadlessServices(LocalDate today = {2026, 1, 1});
    ~HeadlessServices();
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    // Replaces the in-memory store (the driver hands in the profile database).
    void UsePreferenceStore(IPreferenceStore* store);

    MemoryPreferenceStore memoryPrefs;
    FixedDateService date;
    SeededRandomSource random;
    RecordingLog log;
    RecordingUrlOpener urls;
    RecordingQuit quit;
    FixedAppInfo app{"com.rillway.game"};
    MemoryFileText files;
    RecordingSoundOutput sound;
    CurlConnectivityProbe probe;

private:
    Services m_previous;
};

} // namespace Rillway
