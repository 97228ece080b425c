#include "platform/Component.h"

#include "platform/LiveRegistry.h"
#include "platform/Time.h"

namespace Rillway {

Component::Component() : m_serial(LiveRegistry<Component>::Enter(this)) {}

Component::Component(const Component& other)
    : awoken(false), started(false), m_serial(LiveRegistry<Component>::Enter(this))
{
    (void)other;
}

Component::~Component() { LiveRegistry<Component>::Leave(m_serial); }

void Component::StartTask(Task task)
{
    if (m_destroyed)
        return;
    task.ResumeIfDue(Time::time());
    if (!task.Done())
        m_tasks.push_back(std::move(task));
}

void Component::StopAllTasks() { m_tasks.clear(); }

void Component::RunDueTasks(double now)
{
    // A task may start others while it runs; only those present now are resumed.
    std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count && i < m_tasks.size() && !m_destroyed; ++i)
        m_tasks[i].ResumeIfDue(now);
    if (m_destroyed)
        return;
    std::erase_if(m_tasks, [](const Task& t) { return t.Done(); });
}

bool IsComponentAlive(const Component* component, std::uint64_t serial)
{
    return LiveRegistry<Component>::IsAlive(component, serial) && !component->IsDestroyed();
}

} // namespace Rillway
