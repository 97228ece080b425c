#include "platform/ViewLookup.h"

namespace Rillway {

namespace {
std::vector<std::string>& MissList()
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

const std::vector<std::string>& ViewLookup::Misses() { return MissList(); }

void ViewLookup::ClearMisses() { MissList().clear(); }

void ViewLookup::RecordMiss(GameObject* from, const std::string& what)
{
    MissList().push_back((from ? from->Path() : std::string("(nothing)")) + "/" + what);
}

} // namespace Rillway
