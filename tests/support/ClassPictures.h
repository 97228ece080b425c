// Daily-challenge boards at the ends of the difficulty classes, as pictures for the catalogue tools' tests.
#pragma once

#include <array>

namespace Rillway::Testing {

// One route that snakes from the source, every straight turned across it, so
// each needs taps: 9 pieces (no class), then 10, 12, 13, 16, 19 and 22 (class 1
// at both ends, then the low end of classes 2 to 5).
inline constexpr const char* kNinePieces = R"(S> I1 I1 I1 I1 L0
                                              .  E  I1 I1 I1 L0)";
inline constexpr const char* kTwelvePieces = R"(S> I1 I1 I1 I1 L0
                                                L0 I1 I1 I1 I1 L0
                                                L0 E  .  .  .  .)";
inline constexpr std::array<const char*, 5> kClassLowEnds = {
    R"(S> I1 I1 I1 I1 L0
       E  I1 I1 I1 I1 L0)",
    R"(S> I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 L0
       L0 I1 E  .  .  .)",
    R"(S> I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 E)",
    R"(S> I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 L0
       .  .  .  E  I1 L0)",
    R"(S> I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 L0
       L0 I1 I1 I1 I1 L0
       E  I1 I1 I1 I1 L0)",
};

// A board the solver filed in class 3: its route of 18 pieces takes the double
// elbows at (3,3) and (3,4) once in each state, which no turn of theirs
// allows. The game's route, the one the player plays, has 26 (class 5).
inline constexpr const char* kSolverClass3GameClass5 = R"(L0 X1 L1 Z1 X0 X1
                                                          I0 L1 Z0 X0 I1 S2
                                                          I0 I0 Z1 I0 L1 Z1
                                                          L0 L0 L0 Z1 Z0 X0
                                                          L1 I1 L1 L1 Z0 E0
                                                          X0 X0 I1 I1 Z1 X0
                                                          L1 L1 I1 I0 L1 Z0
                                                          I0 Z1 X0 X0 L0 I0)";

} // namespace Rillway::Testing
