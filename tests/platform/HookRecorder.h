// A component that writes every lifecycle hook it receives into a shared journal.
#pragma once

#include "platform/Component.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Rillway::Testing {

using Journal = std::vector<std::string>;

class HookRecorder : public ComponentOf<HookRecorder> {
public:
    HookRecorder(std::string tag, Journal* journal) : m_tag(std::move(tag)), m_journal(journal) {}
    HookRecorder(const HookRecorder&) = default;
    ~HookRecorder() override { Note("freed"); }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float /*dt*/) override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Runs after the named hook has been written down, to act from inside it.
    std::function<void(const std::string& hook)> react;
    int updates = 0; // counted, not journalled: every frame would flood the journal

private:
    void Note(const std::string& hook)
    {
        m_journal->push_back(m_tag + "." + hook);
        if (react && hook != "freed")
            react(hook);
    }

    std::string m_tag;
    Journal* m_journal;
};

// The entries for one hook, in the order they were written.
inline Journal Only(const Journal& journal, const std::string& hook)
{
    Journal out;
    for (const auto& entry : journal)
        if (entry.size() > hook.size() && entry.compare(entry.size() - hook.size(), hook.size(), hook) == 0 &&
            entry[entry.size() - hook.size() - 1] == '.')
            out.push_back(entry);
    return out;
}

// What breaks the rules of the hooks, per component: Awake once and before anything
// else, OnEnable and OnDisable taking turns, nothing but freeing after OnDestroy,
// and no OnDestroy while still enabled. Empty when all is well.
inline std::string HookOrderFaults(const Journal& journal)
{
    struct State {
        bool awoken = false, enabled = false, destroyed = false;
    };
    std::map<std::string, State> states;
    std::string faults;
    for (const auto& entry : journal) {
        auto dot = entry.rfind('.');
        std::string tag = entry.substr(0, dot), hook = entry.substr(dot + 1);
        State& s = states[tag];
        auto fault = [&](const std::string& why) { faults += entry + " " + why + "; "; };
        if (hook == "freed")
            continue;
        if (s.destroyed)
            fault("after OnDestroy");
        if (hook == "Awake") {
            if (s.awoken)
                fault("a second time");
            s.awoken = true;
        } else if (hook == "OnEnable") {
            if (!s.awoken)
                fault("before Awake");
            if (s.enabled)
                fault("while enabled");
            s.enabled = true;
        } else if (hook == "OnDisable") {
            if (!s.enabled)
                fault("while not enabled");
            s.enabled = false;
        } else if (hook == "OnDestroy") {
            if (s.enabled)
                fault("while enabled");
            s.destroyed = true;
        } else if (hook == "Start") {
            if (!s.enabled)
                fault("while not enabled");
        }
    }
    return faults;
}

} // namespace Rillway::Testing
