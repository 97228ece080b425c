/*
 * Points the whole process's standard error at /dev/null, and puts it back on destruction.
 */
#include "frontend/QuietStandardError.h"

#include <fcntl.h>
#include <unistd.h>

namespace Rillway {

QuietStandardError::QuietStandardError() : m_kept(dup(STDERR_FILENO))
{
    int nowhere = open("/dev/null", O_WRONLY);
    // Without a kept copy there would be no way back.
    if (m_kept >= 0 && nowhere >= 0)
        dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0)
        close(nowhere);
}

QuietStandardError::~QuietStandardError()
{
    if (m_kept >= 0) {
        dup2(m_kept, STDERR_FILENO);
        close(m_kept);
    }
}

} // namespace Rillway
