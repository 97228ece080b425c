// The kind table as data.
#include "board/PumpPassages.h"

#include "board/PumpDirType.h"

#include <array>

namespace Rillway {

namespace {

// Each constant stands for one side, and a passage is the sum of the two sides it joins. The order
// inside a sum does not matter, but the order of the entries in the tables below does: the
// rotation state is their index.
constexpr int32_t kTop = SideBits(PumpDirType::Top);
constexpr int32_t kRight = SideBits(PumpDirType::Right);
constexpr int32_t kBottom = SideBits(PumpDirType::Bottom);
constexpr int32_t kLeft = SideBits(PumpDirType::Left);

constexpr std::array<int32_t, 1> kAcross{kRight + kLeft};
constexpr std::array<int32_t, 1> kDown{kTop + kBottom};
constexpr std::array<int32_t, 2> kBothStraights{kTop + kBottom, kRight + kLeft};
// Each state is the one before it turned a quarter clockwise: Top and Right, then Right and
// Bottom, and so on. After state 3, Top and Left, the next turn is state 0 again.
constexpr std::array<std::array<int32_t, 1>, 4> kElbow{{
    {kTop + kRight}, {kRight + kBottom}, {kBottom + kLeft}, {kTop + kLeft}}};
// All four sides are open in both states; a turn only changes which side leads to which. Water
// entering from the left leaves at the bottom in state 0 and at the top in state 1.
constexpr std::array<std::array<int32_t, 2>, 2> kDoubleElbow{{
    {kBottom + kLeft, kTop + kRight}, {kRight + kBottom, kTop + kLeft}}};
// The source turns counterclockwise, so its opening runs Top, Left, Bottom, Right.
constexpr std::array<std::array<int32_t, 1>, 4> kSourceOpening{{{kTop}, {kLeft}, {kBottom}, {kRight}}};

constexpr bool InRange(int32_t pState, int32_t pCount) { return pState >= 0 && pState < pCount; }

} // namespace

// The spans point into the constant tables above, so a caller may keep one without copying it.
std::span<const int32_t> PumpPassages(PumpType pType, int32_t pRotateState)
{
    switch (pType) {
    case PumpType::SingleLine:
        // Every state but 1 runs left-right, as the pieces show it.
        return pRotateState == 1 ? std::span<const int32_t>(kDown) : std::span<const int32_t>(kAcross);
    case PumpType::SingleCurve:
        if (InRange(pRotateState, 4))
            return kElbow[static_cast<size_t>(pRotateState)];
        return {};
    case PumpType::DoubleLine:
        // A quarter turn maps a crossing onto itself, so the state is not looked at, even one out
        // of range.
        return kBothStraights;
    case PumpType::DoubleCurve:
        if (InRange(pRotateState, 2))
            return kDoubleElbow[static_cast<size_t>(pRotateState)];
        return {};
    case PumpType::StartPump:
        if (InRange(pRotateState, 4))
            return kSourceOpening[static_cast<size_t>(pRotateState)];
        return {};
    case PumpType::EndPump:
    case PumpType::None:
        break;
    }
    return {};
}

// For the elbow, the double elbow and the source these counts equal the limits given to InRange
// and the lengths of the tables; change all three together, or an index can run past a table.
int32_t PumpRotateCount(PumpType pType)
{
    switch (pType) {
    case PumpType::SingleLine:
    case PumpType::DoubleLine:
    case PumpType::DoubleCurve:
        return 2;
    case PumpType::SingleCurve:
    case PumpType::StartPump:
    case PumpType::EndPump:
        return 4;
    case PumpType::None:
        break;
    }
    return 0;
}

} // namespace Rillway
