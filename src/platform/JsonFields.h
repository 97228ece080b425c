// Reading the small value types from scene and animation files.
#pragma once

#include "platform/JsonFwd.h"
#include "platform/Vec.h"

namespace Rillway {

// [x, y]; throws nlohmann::json errors on a malformed value, which the loaders report.
Vec2 ReadVec2(const Json& value);
// [x, y] or [x, y, z]
Vec3 ReadVec3(const Json& value);
// [r, g, b] or [r, g, b, a], each 0..1
Color ReadColor(const Json& value);

} // namespace Rillway
