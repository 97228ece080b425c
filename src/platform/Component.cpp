#include "platform/Component.h"

#include "platform/ComponentRegistry.h"
#include "platform/LiveRegistry.h"
#include "platform/Time.h"

namespace Rillway {

Component::Component() : m_serial(LiveRegistry<Component>::Enter(this)) {}

Component::Component(const Component&)
    : awoken(false), started(false), m_serial(LiveRegistry<Component>::Enter(this))
{
}

Component::~Component()
{
    if (m_registry)
        m_registry->Leave(this);
    LiveRegistry<Component>::Leave(m_serial);
}

void Component::StartTask(Task task)
{
    if (m_destroyed)
        return;
    std::uint64_t number = ++m_tasksStarted;
    ++m_tasksRunning;
    task.ResumeIfDue(Time::time());
    --m_tasksRunning;
    if (!task.Done() && !Stopped(number)) {
        m_tasks.push_back({std::move(task), number});
        if (m_registry)
            m_registry->TaskStarted(this);
    }
    DropStopped();
}

void Component::StopAllTasks()
{
    // A running task's frame cannot be freed under it; the stop is carried out
    // once no task of this component is running.
    m_stoppedUpTo = m_tasksStarted;
    DropStopped();
}

void Component::DropStopped()
{
    if (m_tasksRunning == 0)
        std::erase_if(m_tasks, [this](const OwnedTask& t) { return Stopped(t.number); });
}

void Component::RunDueTasks(double now)
{
    // A task may start others while it runs; only those present now are resumed.
    std::size_t count = m_tasks.size();
    for (std::size_t i = 0; i < count && i < m_tasks.size() && !m_destroyed; ++i) {
        if (Stopped(m_tasks[i].number))
            continue;
        ++m_tasksRunning;
        m_tasks[i].task.ResumeIfDue(now);
        --m_tasksRunning;
    }
    if (m_destroyed)
        return;
    DropStopped();
    std::erase_if(m_tasks, [](const OwnedTask& t) { return t.task.Done(); });
}

bool IsComponentAlive(const Component* component, std::uint64_t serial)
{
    return LiveRegistry<Component>::IsAlive(component, serial) && !component->IsDestroyed();
}

} // namespace Rillway
