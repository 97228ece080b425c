// The board as the route searches walk it: a state is a cell entered through one
// side, and every state leads on through at most two ways.
#pragma once

#include "board/SearchBoard.h"
#include "board/WinRotation.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Rillway {

class RouteGraph {
protected:
    enum class Role : uint8_t { Dead, Straight, Elbow, Crossing, DoubleElbow, Sink };
    static constexpr int32_t kDead = -1;
    static constexpr int32_t kSink = -2;

    // Reads the board into roles, ways and the state the source opens into.
    void Prepare(const SearchBoard& pBoard);
    // The state entered by leaving a cell through a side (0 Top, 1 Right,
    // 2 Bottom, 3 Left), or kSink, or kDead.
    int32_t Successor(int32_t pCell, int32_t pExitSide) const;
    // The target route of the source followed by these cells, rated on the board.
    TargetRoute Build(const SearchBoard& pBoard, const std::vector<int32_t>& pCells) const;
    // How often one route may pass the piece at a cell: twice for a crossing
    // or a double elbow, once for the others.
    int32_t PassLimit(size_t pCell) const
    {
        const Role role = m_roles[pCell];
        return (role == Role::Crossing || role == Role::DoubleElbow) ? 2 : 1;
    }

    int32_t m_rows = 0;
    int32_t m_columns = 0;
    // Only the last source and the last sink in board order take part; water
    // entering any other one goes no further.
    int32_t m_sourceCell = kDead;
    int32_t m_sinkCell = kDead;
    int32_t m_firstState = kDead;
    std::vector<Role> m_roles;
    // Per state (cell * 4 + entry side): the successor through the first way
    // and through the second; for the double elbow through state 0 and state 1.
    std::vector<std::array<int32_t, 2>> m_ways;
};

} // namespace Rillway
