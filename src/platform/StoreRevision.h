// A number that changes with every write to a preference store and that no two
// stores ever share, so that a value read from the profile can be kept until it
// changes, and a profile swapped for another is never taken for the same one.
#pragma once

#include <atomic>
#include <cstdint>

namespace Rillway {

class StoreRevision {
public:
    // Never 0, which a reader may take for "not read yet".
    std::uint64_t value() const { return m_value; }
    void Bump() { m_value = Next(); }

private:
    static std::uint64_t Next()
    {
        static std::atomic<std::uint64_t> next{0};
        return ++next;
    }

    std::uint64_t m_value = Next();
};

} // namespace Rillway
