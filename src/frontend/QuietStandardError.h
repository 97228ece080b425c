// Keeps standard error shut while a device opens: the system libraries under SDL write
// their own lines there about a missing display or sound card, and the game says it once.
#pragma once

namespace Rillway {

class QuietStandardError {
public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int m_kept;
};

} // namespace Rillway
