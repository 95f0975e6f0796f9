#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tintora::bench {

// The value a fraction q (0 to 1) of the way through the sorted values,
// between two neighbours where it falls between them; 0 for none.
inline double quantile(std::vector<double> values, double q)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const double at = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - static_cast<double>(below)) * (values[above] - values[below]);
}

} // namespace tintora::bench
