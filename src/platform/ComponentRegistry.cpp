/*
 * Files components into per-step lists sorted by serial. Enter picks the lists from a component's
 * class and present state, Woken and TaskStarted add it to more later, and Leave clears them all.
 * The bits in the component's m_lists mirror its membership, so repeated adds and drops do
 * nothing.
 */
#include "platform/ComponentRegistry.h"

namespace Rillway {

namespace {
unsigned Bit(ComponentRegistry::List list) { return 1u << list; }
} // namespace

void ComponentRegistry::Enter(Component* component)
{
    if (component->m_registry || component->IsDestroyed())
        return;
    component->m_registry = this;
    // Walks draw on the same clock, so a component entering during a walk gets a later number and
    // is passed over by it.
    component->m_enteredScene = ++m_clock;
    Add(component, kAll);
    const Component::FrameSteps steps = component->Steps();
    if (steps.update)
        Add(component, kUpdates);
    if (steps.animate)
        Add(component, kAnimators);
    if (steps.arrange)
        Add(component, kLayouts);
    // Woken ignores components outside the scene, so one woken before it entered joins the start
    // list here.
    if (component->awoken && !component->started)
        Add(component, kStarts);
    if (component->HasTasks())
        Add(component, kTasks);
}

void ComponentRegistry::Leave(Component* component)
{
    if (component->m_registry != this)
        return;
    for (unsigned list = 0; list < kListCount; ++list)
        Drop(component, static_cast<List>(list));
    component->m_registry = nullptr;
}

void ComponentRegistry::Woken(Component* component)
{
    if (component->m_registry == this && !component->started)
        Add(component, kStarts);
}

void ComponentRegistry::TaskStarted(Component* component)
{
    if (component->m_registry == this)
        Add(component, kTasks);
}

std::vector<ComponentRegistry::Entry>::iterator ComponentRegistry::Place(List list, std::uint64_t serial)
{
    return std::lower_bound(m_lists[list].begin(), m_lists[list].end(), serial,
                            [](const Entry& e, std::uint64_t s) { return e.serial < s; });
}

void ComponentRegistry::Add(Component* component, List list)
{
    if (component->m_lists & Bit(list))
        return;
    component->m_lists |= Bit(list);
    std::vector<Entry>& entries = m_lists[list];
    const std::uint64_t serial = component->Serial();
    // Components mostly join in the order they were made.
    if (entries.empty() || entries.back().serial < serial) {
        entries.push_back({serial, component});
        return;
    }
    auto at = Place(list, serial);
    // Place cannot return the end here, since the last serial is at least this one. An equal
    // serial is the hole this component left earlier, so it is refilled.
    if (at->serial == serial) {
        at->component = component;
        --m_holes[list];
        return;
    }
    entries.insert(at, {serial, component});
}

void ComponentRegistry::Drop(Component* component, List list)
{
    if (!(component->m_lists & Bit(list)))
        return;
    component->m_lists &= ~Bit(list);
    Place(list, component->Serial())->component = nullptr;
    std::vector<Entry>& entries = m_lists[list];
    // With four entries, two holes are kept (4 > 4 is false) and the third triggers the sweep.
    // Sweeping moves entries, so positions held across a Drop must be found again by serial.
    if (++m_holes[list] * 2 > entries.size()) {
        std::erase_if(entries, [](const Entry& e) { return !e.component; });
        m_holes[list] = 0;
    }
}

} // namespace Rillway
