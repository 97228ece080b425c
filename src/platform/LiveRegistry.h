// Tells whether an object seen earlier still exists, even if its address was reused.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace Rillway {

// Every tracked object gets a serial number that is never handed out again;
// a (pointer, serial) pair is alive exactly while the object it named exists.
template <class T>
class LiveRegistry {
public:
    static std::uint64_t Enter(T* object)
    {
        std::uint64_t serial = ++NextSerial();
        Map()[serial] = object;
        return serial;
    }
    static void Leave(std::uint64_t serial) { Map().erase(serial); }
    static bool IsAlive(const T* object, std::uint64_t serial)
    {
        auto it = Map().find(serial);
        return it != Map().end() && it->second == object;
    }

private:
    static std::unordered_map<std::uint64_t, T*>& Map()
    {
        static std::unordered_map<std::uint64_t, T*> objects;
        return objects;
    }
    static std::uint64_t& NextSerial()
    {
        static std::uint64_t next = 0;
        return next;
    }
};

} // namespace Rillway
