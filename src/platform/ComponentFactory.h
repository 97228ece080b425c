// Makes components by the type names that scene files use.
#pragma once

#include "platform/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Rillway {

class ComponentFactory {
public:
    using Maker = std::function<std::unique_ptr<Component>()>;

    // A factory that knows the engine's own components (Image, Text, Button, ...).
    static ComponentFactory WithEngineComponents();

    template <class T>
    void Register(const std::string& type)
    {
        m_makers[type] = [] { return std::make_unique<T>(); };
    }
    // Null for an unknown type name.
    std::unique_ptr<Component> Make(const std::string& type) const;

private:
    std::map<std::string, Maker> m_makers;
};

} // namespace Rillway
