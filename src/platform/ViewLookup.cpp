/*
 * Finds objects by path and adds each failed lookup to one list shared by the whole process, which
 * grows, repeats included, until ClearMisses empties it.
 */
#include "platform/ViewLookup.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Rillway {

namespace {
std::vector<std::string>& MissingViews()
{
    static std::vector<std::string> misses;
    return misses;
}
} // namespace

GameObject* ViewLookup::Object(GameObject* from, const std::string& path)
{
    GameObject* found = from ? from->Find(path) : nullptr;
    if (!found)
        RecordMiss(from, path);
    return found;
}

const std::vector<std::string>& ViewLookup::Misses() { return MissingViews(); }

void ViewLookup::ClearMisses() { MissingViews().clear(); }

std::string ViewLookup::TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangled name comes from malloc, hence std::free as the deleter. If demangling fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ViewLookup::RecordMiss(GameObject* from, const std::string& what)
{
    MissingViews().push_back((from ? from->Path() : std::string("(nothing)")) + "/" + what);
}

} // namespace Rillway
