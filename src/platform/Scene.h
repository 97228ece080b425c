// The loaded scene: its top-level objects, creation from templates, destruction.
#pragma once

#include "platform/Captions.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Presentation.h"

#include <memory>
#include <string>
#include <vector>

namespace Rillway {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the game is playing; the newest scene unless another was made current.
    static Scene* Active();
    void MakeActive();

    GameObject* AddRoot(std::unique_ptr<GameObject> root);
    GameObject* CreateRoot(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    // The first top-level object of that name, or a slash path below it.
    GameObject* Find(const std::string& path) const;

    // A copy of the template placed as the last child of `parent` (or at the top level).
    GameObject* Instantiate(const GameObject& original, GameObject* parent);
    // Removes an object at once; its memory is freed at the end of the frame.
    void Destroy(GameObject* object);
    void FreeDestroyed();

    // The first live component of type T on a shown object, in creation order.
    template <class T>
    T* FindObjectOfType() const
    {
        T* found = nullptr;
        m_components.Find([&found](Component* c) {
            auto* t = dynamic_cast<T*>(c);
            if (t && c->gameObject()->activeInHierarchy())
                found = t;
            return found != nullptr;
        });
        return found;
    }
    // Shown objects of that name anywhere in the scene, in tree order.
    std::vector<GameObject*> FindShownObjects(const std::string& name) const;

    // The scene's live components by the frame steps that call them.
    ComponentRegistry& Components() { return m_components; }

    // The language of the scene's captions; texts entering the scene take it.
    const Captions& captions() const { return m_captions; }
    // Puts every caption of the scene, shown or not, in that language; a
    // language the table lacks, or the current one, changes nothing.
    void ShowCaptionsIn(const std::string& language);

    Presentation& presentation() { return m_presentation; }
    const Presentation& presentation() const { return m_presentation; }

private:
    // Declared first, so that it outlives the objects whose components it lists.
    ComponentRegistry m_components;
    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<std::unique_ptr<GameObject>> m_destroyed;
    Captions m_captions;
    Presentation m_presentation;
};

} // namespace Rillway
