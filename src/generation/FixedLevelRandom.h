// The fixed-level generator's own random draws, the same on every compiler and standard library.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace Rillway {

// The standard fixes mt19937_64's output for a seed but not what its
// distributions or std::shuffle make of it, so a catalogue built from one
// seed would differ between toolchains; the draws here are spelt out instead.
class FixedLevelRandom {
public:
    explicit FixedLevelRandom(uint64_t pSeed) : m_engine(pSeed) {}

    // Uniform in 0 .. pBound - 1; 0 when pBound is 0.
    uint64_t Below(uint64_t pBound);
    // Uniform in pLow .. pHigh, both included; pLow when the range is empty.
    int32_t Between(int32_t pLow, int32_t pHigh);
    // True pPercent times in a hundred.
    bool Chance(int32_t pPercent);
    // An index drawn with the given weights; 0 when they are all zero.
    size_t Weighted(const std::vector<int32_t>& pWeights);

private:
    std::mt19937_64 m_engine;
};

} // namespace Rillway
