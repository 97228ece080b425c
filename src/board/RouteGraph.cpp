/*
 * Turns a board into a flat table that a route search can walk without looking at the pieces
 * again, and turns a list of cells back into a rated route. Prepare gives each cell a role, works
 * out through Successor where its entry sides lead, and last finds the state the source opens
 * into. Successor and Build read the sizes, roles and source cell that Prepare stores, so it has
 * to run first, and again for each new board.
 */
#include "board/RouteGraph.h"

#include "board/PumpPassages.h"

#include <span>

namespace Rillway {

namespace {

// Side indices of a state: 0 Top, 1 Right, 2 Bottom, 3 Left.
constexpr int32_t kTopIndex = 0;
constexpr int32_t kRightIndex = 1;
constexpr int32_t kBottomIndex = 2;
constexpr int32_t kLeftIndex = 3;

// The mask wraps the sum round: Left is 3, 3 + 2 = 5, and 5 & 3 = 1, which is Right.
constexpr int32_t Opposite(int32_t pSide) { return (pSide + 2) & 3; }

int32_t SideIndex(int32_t pBits)
{
    // Only a single side has an index. A mask of 6, Top and Right together, gives -1, and Prepare
    // then leaves m_firstState at kDead.
    switch (pBits) {
    case 2: return kTopIndex;
    case 4: return kRightIndex;
    case 8: return kBottomIndex;
    case 16: return kLeftIndex;
    default: return -1;
    }
}

// Exits of the enumeration's ways by entry side, first way then second.
constexpr int32_t kElbowExit[4][2] = {
    {kRightIndex, kLeftIndex}, {kBottomIndex, kTopIndex}, {kRightIndex, kLeftIndex}, {kBottomIndex, kTopIndex}};
// Double elbow: exit in state 0, exit in state 1.
constexpr int32_t kDoubleElbowExit[4][2] = {
    {kRightIndex, kLeftIndex}, {kTopIndex, kBottomIndex}, {kLeftIndex, kRightIndex}, {kBottomIndex, kTopIndex}};

} // namespace

int32_t RouteGraph::Successor(int32_t pCell, int32_t pExitSide) const
{
    int32_t row = pCell / m_columns;
    int32_t column = pCell % m_columns;
    switch (pExitSide) {
    case kTopIndex: --row; break;
    case kRightIndex: ++column; break;
    case kBottomIndex: ++row; break;
    default: --column; break;
    }
    // Row and column are checked apart because the flat index would wrap: going right from column
    // 5 of a 6-column board would land in column 0 of the next row.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return kDead;
    const int32_t next = row * m_columns + column;
    // The sink has no states of its own, so it takes water from whichever side it comes.
    if (m_roles[static_cast<size_t>(next)] == Role::Sink)
        return kSink;
    if (m_roles[static_cast<size_t>(next)] == Role::Dead)
        return kDead;
    // With 6 columns, leaving cell 8 through Right enters cell 9 through Left, which is state 9 *
    // 4 + 3 = 39.
    return next * 4 + Opposite(pExitSide);
}

void RouteGraph::Prepare(const SearchBoard& pBoard)
{
    m_rows = pBoard.Rows();
    m_columns = pBoard.Columns();
    const size_t cells = static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns);
    m_roles.assign(cells, Role::Dead);
    m_sourceCell = kDead;
    m_sinkCell = kDead;
    m_firstState = kDead;
    for (int32_t row = 0; row < m_rows; ++row) {
        for (int32_t column = 0; column < m_columns; ++column) {
            const std::optional<SearchCell> piece = pBoard.At({row, column});
            if (!piece)
                continue;
            const int32_t cell = row * m_columns + column;
            Role role = Role::Dead;
            switch (piece->m_type) {
            case PumpType::SingleLine: role = Role::Straight; break;
            case PumpType::SingleCurve: role = Role::Elbow; break;
            case PumpType::DoubleLine: role = Role::Crossing; break;
            case PumpType::DoubleCurve: role = Role::DoubleElbow; break;
            // Only the last source and the last sink in board order take part;
            // any other one ends a route like a blank cell.
            case PumpType::StartPump: m_sourceCell = cell; break;
            case PumpType::EndPump: m_sinkCell = cell; break;
            case PumpType::None: break;
            }
            m_roles[static_cast<size_t>(cell)] = role;
        }
    }
    // Set only after the scan, so a sink replaced by a later one stays Dead. The source is Dead as
    // well, so water led back to it goes no further.
    if (m_sinkCell != kDead)
        m_roles[static_cast<size_t>(m_sinkCell)] = Role::Sink;

    // The roles must be complete by now, as Successor looks at the neighbour's role. Straights and
    // crossings fill only the first way and keep kDead in the second.
    m_ways.assign(cells * 4, {kDead, kDead});
    for (int32_t cell = 0; cell < static_cast<int32_t>(cells); ++cell) {
        const Role role = m_roles[static_cast<size_t>(cell)];
        for (int32_t entry = 0; entry < 4; ++entry) {
            std::array<int32_t, 2>& ways = m_ways[static_cast<size_t>(cell * 4 + entry)];
            switch (role) {
            case Role::Straight:
            case Role::Crossing:
                ways[0] = Successor(cell, Opposite(entry));
                break;
            case Role::Elbow:
                ways[0] = Successor(cell, kElbowExit[entry][0]);
                ways[1] = Successor(cell, kElbowExit[entry][1]);
                break;
            case Role::DoubleElbow:
                ways[0] = Successor(cell, kDoubleElbowExit[entry][0]);
                ways[1] = Successor(cell, kDoubleElbowExit[entry][1]);
                break;
            case Role::Dead:
            case Role::Sink:
                break;
            }
        }
    }

    if (m_sourceCell != kDead) {
        const std::optional<SearchCell> source = pBoard.At({m_sourceCell / m_columns, m_sourceCell % m_columns});
        // The source is the one piece whose current rotation counts here. With the sink right next
        // to its opening, m_firstState becomes kSink rather than a state.
        const std::span<const int32_t> opening = PumpPassages(source->m_type, source->m_currRotateState);
        const int32_t side = opening.empty() ? -1 : SideIndex(opening.front());
        if (side >= 0)
            m_firstState = Successor(m_sourceCell, side);
    }
}

TargetRoute RouteGraph::Build(const SearchBoard& pBoard, const std::vector<int32_t>& pCells) const
{
    TargetRoute result;
    result.m_found = true;
    result.m_isChose.assign(m_roles.size(), false);
    // The cells leave out the source, hence the extra place. A cell passed twice is listed twice
    // in m_route but has a single flag in m_isChose.
    result.m_route.reserve(pCells.size() + 1);
    result.m_route.push_back({m_sourceCell / m_columns, m_sourceCell % m_columns});
    result.m_isChose[static_cast<size_t>(m_sourceCell)] = true;
    for (const int32_t cell : pCells) {
        result.m_route.push_back({cell / m_columns, cell % m_columns});
        result.m_isChose[static_cast<size_t>(cell)] = true;
    }
    RateTargetRoute(pBoard, result);
    return result;
}

} // namespace Rillway
