// Two small boards the HUD and saved-level tests play.
#pragma once

namespace Rillway::Testing {

// A straight run of four pieces into an elbow that turns down to the sink: six
// taps of standard, five pieces between the source and the sink, a route longer
// than one press tips.
inline constexpr const char* kLongRoute = R"(S> I1 I1 I1 I1 L0
                                             .  .  .  .  .  E)";
// A route of three with two pieces off it.
inline constexpr const char* kTwoOffRoute = R"(S> I1 E
                                               L0 I1 .)";

} // namespace Rillway::Testing
