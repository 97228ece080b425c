// The CPU time of the recent frames, for the driver's dump.
#pragma once

#include <array>
#include <cstddef>

namespace Rillway {

class FrameTimes {
public:
    static constexpr std::size_t kFrames = 120;

    void Add(double milliseconds);
    // The median of the last 120 frames (of all, while fewer have run); 0 before the first.
    double Median() const;

private:
    std::array<double, kFrames> m_times{};
    std::size_t m_count = 0;
};

} // namespace Rillway
