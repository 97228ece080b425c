// Bounded draws by rejection, so that no draw leans towards the small numbers.
#include "generation/FixedLevelRandom.h"

namespace Rillway {

uint64_t FixedLevelRandom::Below(uint64_t pBound)
{
    if (pBound == 0)
        return 0;
    // 2^64 mod pBound: the outputs below it would make the low results a little more likely.
    const uint64_t threshold = (0 - pBound) % pBound;
    for (;;) {
        const uint64_t value = m_engine();
        if (value >= threshold)
            return value % pBound;
    }
}

int32_t FixedLevelRandom::Between(int32_t pLow, int32_t pHigh)
{
    if (pHigh <= pLow)
        return pLow;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(pHigh) - pLow) + 1;
    return static_cast<int32_t>(static_cast<int64_t>(pLow) + static_cast<int64_t>(Below(span)));
}

bool FixedLevelRandom::Chance(int32_t pPercent) { return static_cast<int32_t>(Below(100)) < pPercent; }

size_t FixedLevelRandom::Weighted(const std::vector<int32_t>& pWeights)
{
    int64_t total = 0;
    for (int32_t weight : pWeights)
        total += weight > 0 ? weight : 0;
    if (total == 0)
        return 0;
    int64_t pick = static_cast<int64_t>(Below(static_cast<uint64_t>(total)));
    for (size_t i = 0; i < pWeights.size(); ++i) {
        if (pWeights[i] <= 0)
            continue;
        if (pick < pWeights[i])
            return i;
        pick -= pWeights[i];
    }
    return pWeights.size() - 1;
}

} // namespace Rillway
