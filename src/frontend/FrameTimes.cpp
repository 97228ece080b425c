/*
 * Keeps frame times in a ring, where a new one overwrites the oldest, and sorts a copy when the
 * median is asked for.
 */
#include "frontend/FrameTimes.h"

#include <algorithm>
#include <vector>

namespace Rillway {

void FrameTimes::Add(double milliseconds) { m_times[m_count++ % kFrames] = milliseconds; }

double FrameTimes::Median() const
{
    // Slots past the count still hold zeros and must stay out.
    std::size_t n = std::min(m_count, kFrames);
    if (n == 0)
        return 0;
    std::vector<double> sorted(m_times.begin(), m_times.begin() + static_cast<std::ptrdiff_t>(n));
    std::sort(sorted.begin(), sorted.end());
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

} // namespace Rillway
