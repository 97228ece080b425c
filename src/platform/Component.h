// The base of everything that sits on a scene object: lifecycle hooks, cloning, owned tasks.
#pragma once

#include "platform/JsonFwd.h"
#include "platform/Task.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Rillway {

class ComponentRegistry;
class GameObject;

class Component {
public:
    Component();
    // A copy is a fresh component: new identity, no owner, no tasks.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject* gameObject() const { return m_owner; }

    // Hooks, called by the scene and the frame loop.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // The frame loop's steps that call this component each frame, fixed by its class.
    struct FrameSteps {
        bool update = false;  // its own Update
        bool animate = false; // Animator::Advance
        bool arrange = false; // GridLayout::Arrange
    };
    virtual FrameSteps Steps() const { return {}; }

    // Settings of this component from the scene file.
    virtual void Configure(const Json& /*settings*/) {}
    virtual std::unique_ptr<Component> Clone() const = 0;

    // Starts a waiting task; it runs at once up to its first wait.
    void StartTask(Task task);
    // Stops every task started so far. Called from one of them, that task runs
    // on to its next wait and stops there; tasks it starts after the call run on.
    void StopAllTasks();
    // Resumes the tasks whose wait is over; finished tasks are dropped.
    void RunDueTasks(double now);
    bool HasTasks() const { return !m_tasks.empty(); }

    std::uint64_t Serial() const { return m_serial; }
    bool IsDestroyed() const { return m_destroyed; }
    bool awoken = false;
    bool started = false;

private:
    friend class ComponentRegistry;
    friend class GameObject;
    GameObject* m_owner = nullptr;
    std::uint64_t m_serial;
    bool m_destroyed = false;
    // Between its OnEnable and its OnDisable; keeps the two in turn when hooks
    // reshape the tree while it is being woken.
    bool m_enabled = false;
    struct OwnedTask {
        Task task;
        std::uint64_t number; // in starting order
    };
    bool Stopped(std::uint64_t number) const { return number <= m_stoppedUpTo; }
    void DropStopped();

    std::vector<OwnedTask> m_tasks;
    std::uint64_t m_tasksStarted = 0;
    std::uint64_t m_stoppedUpTo = 0;
    // How many of this component's tasks are running right now (one starts another).
    int m_tasksRunning = 0;

    // The scene's registry while the component is in the scene, the moment it
    // entered, and the registry's lists that hold it (one bit each).
    ComponentRegistry* m_registry = nullptr;
    std::uint64_t m_enteredScene = 0;
    unsigned m_lists = 0;
};

// Gives a component class its Clone through its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // A class that keeps the empty Update is left out of the update step.
    Component::FrameSteps Steps() const override
    {
        Component::FrameSteps steps = Base::Steps();
        steps.update = steps.update || !std::is_same_v<decltype(&Derived::Update), void (Component::*)(float)>;
        return steps;
    }
};

// A checked reference to a component that may be destroyed while it is held.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component) : m_ptr(component), m_serial(component ? component->Serial() : 0) {}
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_ptr = nullptr;
    std::uint64_t m_serial = 0;
};

bool IsComponentAlive(const Component* component, std::uint64_t serial);

template <class T>
T* Ref<T>::get() const
{
    return m_ptr && IsComponentAlive(m_ptr, m_serial) ? m_ptr : nullptr;
}

} // namespace Rillway
