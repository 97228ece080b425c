// Waiting tasks: coroutines that pause for simulated seconds, owned by a component.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace Rillway {

class Task {
public:
    struct promise_type {
        double wakeTime = 0;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // A task does nothing until its owner starts it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Done() const { return !m_handle || m_handle.done(); }
    // Resumes the task if its wait is over at time `now`; answers whether it ran.
    bool ResumeIfDue(double now);

private:
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    void Release()
    {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }

    std::coroutine_handle<promise_type> m_handle;
};

// co_await WaitForSeconds(1.5f) resumes on the first frame at least 1.5 s later;
// WaitForSeconds(0) resumes on the next frame.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Task::promise_type> handle) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace Rillway
