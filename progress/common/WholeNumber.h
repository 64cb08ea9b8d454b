#pragma once
// Counters and sums are doubles; progress shows and compares them as whole numbers, truncated toward
// zero and held inside the 32-bit range (so a huge or broken value never overflows).

#include <cmath>
#include <limits>

namespace WholeNumber {

inline int Truncate(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min();
    constexpr double kMax = std::numeric_limits<int>::max();
    if (value <= kMin) return std::numeric_limits<int>::min();
    if (value >= kMax) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

}  // namespace WholeNumber
