/*
 * Takes the text from the settings, keeping the present text otherwise.
 */
#include "platform/InputField.h"

#include "platform/Json.h"

namespace Rillway {

void InputField::Configure(const Json& s) { text = s.value("text", text); }

} // namespace Rillway
