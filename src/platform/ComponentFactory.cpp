/*
 * Maps type names to functions that each build a new component. WithEngineComponents returns a
 * factory by value, so a caller can register further types on its own copy; registering a name
 * again replaces its maker.
 */
#include "platform/ComponentFactory.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/GridLayout.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/PointerRelay.h"
#include "platform/Text.h"
#include "platform/Toggle.h"

namespace Rillway {

ComponentFactory ComponentFactory::WithEngineComponents()
{
    ComponentFactory f;
    f.Register<Image>("Image");
    f.Register<Text>("Text");
    f.Register<Button>("Button");
    f.Register<Toggle>("Toggle");
    f.Register<InputField>("InputField");
    f.Register<GridLayout>("GridLayout");
    f.Register<PointerRelay>("PointerRelay");
    f.Register<AudioSource>("AudioSource");
    f.Register<Animator>("Animator");
    return f;
}

std::unique_ptr<Component> ComponentFactory::Make(const std::string& type) const
{
    auto it = m_makers.find(type);
    // A lookup with find leaves the map unchanged, so an unknown name adds no empty maker.
    return it == m_makers.end() ? nullptr : it->second();
}

} // namespace Rillway
