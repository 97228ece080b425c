// Root may write any file whatever its mode, so a test of what a player without write
// rights sees runs its steps as an ordinary user.
#pragma once

namespace Rillway::Testing {

// For as long as it lives, the process acts as the user "nobody" (65534) when it runs as
// root, and as itself otherwise. Ready() is false when root could not step down.
class UnprivilegedUser {
public:
    static constexpr int kNobody = 65534;

    UnprivilegedUser();
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    bool Ready() const { return m_ready; }

private:
    bool m_wasRoot = false;
    bool m_ready = false;
};

} // namespace Rillway::Testing
