// The live components of one scene, sorted into one list per step of the frame
// loop that calls them, so that a frame walks only what it calls.
#pragma once

#include "platform/Component.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace Rillway {

class ComponentRegistry {
public:
    enum List : unsigned {
        kAll,       // every component of the scene
        kStarts,    // woken, waiting for their Start
        kUpdates,   // of a class with its own Update
        kTasks,     // owning waiting tasks (dropped by the task step once they own none)
        kAnimators, // Animator
        kLayouts,   // GridLayout
        kListCount
    };

    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // A component whose object is now in the scene: attached to it there, or its tree placed.
    void Enter(Component* component);
    // Out of every list: destroyed, or freed.
    void Leave(Component* component);
    // A component of the scene joins the lists that follow its state; one
    // outside the scene is ignored.
    void Woken(Component* component);
    void TaskStarted(Component* component);
    // Takes a component off one list: started, or owning no more tasks.
    void Drop(Component* component, List list);

    // Calls `visit` on the components of `list` in creation order, each as its turn
    // comes: those that leave the list before their turn are passed over, those
    // that join it ahead of the walk are visited, unless they entered the scene
    // after the walk began. The same components as a walk over a snapshot of the
    // scene taken at the start, with each one's membership checked at its turn.
    template <class Visit>
    void ForEach(List list, Visit&& visit);
    // The first component of the scene in creation order that `match` takes;
    // `match` must leave the scene as it is.
    template <class Match>
    Component* Find(Match&& match) const
    {
        for (const Entry& e : m_lists[kAll])
            if (e.component && match(e.component))
                return e.component;
        return nullptr;
    }

private:
    // Sorted by serial, which is creation order. A component that leaves keeps
    // its place as a hole (null) until holes make up half the list, so that a
    // board's worth of pieces going at once does not shift the list for each.
    struct Entry {
        std::uint64_t serial;
        Component* component;
    };
    void Add(Component* component, List list);
    std::vector<Entry>::iterator Place(List list, std::uint64_t serial);

    std::array<std::vector<Entry>, kListCount> m_lists;
    std::array<std::size_t, kListCount> m_holes{};
    // Orders scene entries against the start of walks.
    std::uint64_t m_clock = 0;
};

template <class Visit>
void ComponentRegistry::ForEach(List list, Visit&& visit)
{
    const std::uint64_t walkBegan = ++m_clock;
    const std::vector<Entry>& entries = m_lists[list];
    std::uint64_t after = 0;
    std::size_t next = 0;
    while (true) {
        // The first entry past the last one visited, wherever the list has changed meanwhile.
        const bool placed = next <= entries.size() && (next == entries.size() || entries[next].serial > after) &&
                      (next == 0 || entries[next - 1].serial <= after);
        if (!placed)
            next = static_cast<std::size_t>(
                std::upper_bound(entries.begin(), entries.end(), after,
                                 [](std::uint64_t serial, const Entry& e) { return serial < e.serial; }) -
                entries.begin());
        if (next == entries.size())
            return;
        Component* component = entries[next].component;
        after = entries[next].serial;
        ++next;
        if (component && component->m_enteredScene < walkBegan)
            visit(component);
    }
}

} // namespace Rillway
