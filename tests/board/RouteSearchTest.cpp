// Placeholder while iterating.
#include "board/RouteEnumeration.h"
#include "board/RouteSearch.h"
#include "BoardPicture.h"

#include <gtest/gtest.h>

namespace Rillway {
TEST(RouteSearchScratch, Compiles) { SUCCEED(); }
}
