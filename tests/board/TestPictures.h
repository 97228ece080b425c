// The board pictures under the names the tests use.
#pragma once

#include "board/BoardPicture.h"

namespace Rillway::Test {
using ::Rillway::BoardFromPicture;
using ::Rillway::CellFromToken;
using ::Rillway::PictureOf;
} // namespace Rillway::Test
