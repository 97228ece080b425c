#include "platform/Task.h"

#include "platform/Time.h"

namespace Rillway {

namespace {
// Frames are summed from floats; a wait that ends within this margin is due.
constexpr double kTimeSlack = 1e-6;
}

bool Task::ResumeIfDue(double now)
{
    if (Done() || m_handle.promise().wakeTime > now + kTimeSlack)
        return false;
    m_handle.resume();
    return true;
}

void WaitForSeconds::await_suspend(std::coroutine_handle<Task::promise_type> handle) const noexcept
{
    // A zero wait must still skip to a later frame.
    double wait = seconds > 0 ? seconds : 2 * kTimeSlack;
    handle.promise().wakeTime = Time::time() + wait;
}

} // namespace Rillway
