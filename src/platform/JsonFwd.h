// The JSON types by name alone, for headers that only pass them on: the full
// library costs seconds in every file that includes it. A file that reads or
// builds JSON includes platform/Json.h.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Rillway {
using Json = nlohmann::json;
}
