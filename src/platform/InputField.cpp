#include "platform/InputField.h"

#include "platform/Json.h"

namespace Rillway {

void InputField::Configure(const Json& s) { text = s.value("text", text); }

void InputField::SetText(const std::string& value)
{
    text = value;
    auto listeners = m_listeners;
    for (auto& listener : listeners)
        listener(text);
}

} // namespace Rillway
