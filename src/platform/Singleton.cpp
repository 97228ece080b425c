/*
 * Finds a manager's object by name among the direct children of the root that the installed lookup
 * returns.
 */
#include "platform/Singleton.h"

namespace Rillway {

namespace {
std::function<GameObject*()>& RootLookup()
{
    static std::function<GameObject*()> lookup;
    return lookup;
}
} // namespace

void SetGameRootLookup(std::function<GameObject*()> lookup) { RootLookup() = std::move(lookup); }

GameObject* FindUnderGameRoot(const std::string& name)
{
    // Looking the game manager up may itself come here; it then has no root yet.
    static bool lookingUp = false;
    // A nested call, or one before a lookup is installed, gets null, which sends
    // Singleton::Instance on to create an object.
    if (lookingUp || !RootLookup())
        return nullptr;
    lookingUp = true;
    GameObject* root = RootLookup()();
    lookingUp = false;
    if (!root)
        return nullptr;
    for (const auto& child : root->children())
        if (child->name() == name)
            return child.get();
    return nullptr;
}

std::string ObjectNameForManager(const std::string& className)
{
    std::string out = className;
    const std::string word = "Manager";
    // Each search resumes at the cut, so every occurrence goes: "ManagerTimerManager" gives
    // "Timer".
    for (auto pos = out.find(word); pos != std::string::npos; pos = out.find(word, pos))
        out.erase(pos, word.size());
    return out;
}

} // namespace Rillway
