// The single-instance accessor through which any code reaches any manager.
#pragma once

#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <functional>
#include <string>

namespace Rillway {

// How the lookup reaches the root under which the game's panels and managers
// lie; the game manager installs it.
void SetGameRootLookup(std::function<GameObject*()> lookup);
// The direct child of that name under the game's root, hidden or not.
GameObject* FindUnderGameRoot(const std::string& name);
// "BattleUIPanelManager" -> "BattleUIPanel", "TimerManager" -> "Timer".
std::string ObjectNameForManager(const std::string& className);

// T names itself with `static constexpr const char* kClassName`.
template <class T>
class Singleton {
public:
    // The cached instance if it still lives; else one on a shown object; else
    // the one on the root's child named after the class; else a fresh one on a
    // new top-level object. Null only when that child exists without a T.
    static T* Instance()
    {
        if (T* cached = m_Singleton.get())
            return cached;
        Scene* scene = Scene::Active();
        if (!scene)
            return nullptr;
        if (T* shown = scene->template FindObjectOfType<T>()) {
            m_Singleton = shown;
            return shown;
        }
        if (GameObject* child = FindUnderGameRoot(ObjectNameForManager(T::kClassName))) {
            T* found = child->GetComponent<T>();
            m_Singleton = found;
            return found;
        }
        GameObject* holder = scene->CreateRoot(std::string("(singleton) ") + T::kClassName);
        holder->dontDestroyOnLoad = true;
        T* fresh = holder->AddComponent<T>();
        m_Singleton = fresh;
        return fresh;
    }

protected:
    Singleton() = default;

private:
    static inline Ref<T> m_Singleton;
};

} // namespace Rillway
