// The figure the stand-in's benches print for a series of trials.
#pragma once

#include <algorithm>
#include <vector>

namespace speechbench {

// The median of the values (0 for none).
inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace speechbench
