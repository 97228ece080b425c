// Uniform random numbers; seedable so that a run can be repeated.
#pragma once

#include <cstdint>

namespace Rillway {

class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    virtual void Seed(std::uint64_t seed) = 0;
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

} // namespace Rillway
