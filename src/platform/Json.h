// The JSON type used for data files and for the driver's output.
#pragma once

#include <nlohmann/json.hpp>

namespace Rillway {
using Json = nlohmann::json;
}
