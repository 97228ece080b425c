// The JSON type used for data files and for the driver's output, whole: for
// the files that read, build or print JSON. Headers include platform/JsonFwd.h.
#pragma once

#include "platform/JsonFwd.h"

#include <nlohmann/json.hpp>
