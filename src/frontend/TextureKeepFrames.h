// How long the sprite and text caches keep a texture that no frame has drawn.
#pragma once

namespace Rillway {

// About three seconds of frames.
constexpr long kTextureKeepFrames = 180;

} // namespace Rillway
