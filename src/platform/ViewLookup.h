// Looks a screen's UI up by path and remembers every path that was not there,
// so a test can prove the scene holds everything the code asks for.
#pragma once

#include "platform/GameObject.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace Rillway {

class ViewLookup {
public:
    // The object at `path` below `from`, or null (recorded as a miss).
    static GameObject* Object(GameObject* from, const std::string& path);
    // The T on the object at `path`, or null (recorded as a miss).
    template <class T>
    static T* Get(GameObject* from, const std::string& path)
    {
        GameObject* object = Object(from, path);
        T* found = object ? object->GetComponent<T>() : nullptr;
        if (object && !found)
            RecordMiss(from, path + " (no " + TypeName(typeid(T)) + ")");
        return found;
    }

    static const std::vector<std::string>& Misses();
    static void ClearMisses();

private:
    static void RecordMiss(GameObject* from, const std::string& what);
    // "Rillway::Image" rather than the compiler's own spelling.
    static std::string TypeName(const std::type_info& type);
};

} // namespace Rillway
