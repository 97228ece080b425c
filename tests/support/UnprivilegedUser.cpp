#include "support/UnprivilegedUser.h"

#include <unistd.h>

namespace Rillway::Testing {

UnprivilegedUser::UnprivilegedUser() : m_wasRoot(geteuid() == 0)
{
    // The group first: once the user is not root it may no longer change its group.
    m_ready = !m_wasRoot || (setegid(kNobody) == 0 && seteuid(kNobody) == 0);
}

UnprivilegedUser::~UnprivilegedUser()
{
    if (!m_wasRoot)
        return;
    if (seteuid(0) != 0 || setegid(0) != 0)
        _exit(99); // a test runner stuck without its rights would report nonsense
}

} // namespace Rillway::Testing
