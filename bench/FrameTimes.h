#pragma once
// The frame-by-frame times of a benchmark whose target is a frame budget. A mean hides the
// frames that drop, so the budget is judged on the worst frame and the 99th percentile too;
// Report puts all three into the benchmark's counters, named after the unit.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

namespace bench {

class FrameTimes {
public:
    void Add(double time) { _times.push_back(time); }
    std::size_t count() const { return _times.size(); }

    double Mean() const {
        return _times.empty() ? 0.0 : std::accumulate(_times.begin(), _times.end(), 0.0) / static_cast<double>(_times.size());
    }
    // The smallest time that `fraction` of the frames do not exceed (0.5: the median).
    double Percentile(double fraction) const {
        if (_times.empty()) return 0.0;
        std::vector<double> sorted = _times;
        std::sort(sorted.begin(), sorted.end());
        const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
        return sorted[static_cast<std::size_t>(std::max(rank, 1.0)) - 1];
    }
    double Worst() const { return _times.empty() ? 0.0 : *std::max_element(_times.begin(), _times.end()); }

    // unit "us": us_per_frame, p99_us, worst_us.
    void Report(benchmark::State& state, const std::string& unit) const {
        state.counters[unit + "_per_frame"] = Mean();
        state.counters["p99_" + unit] = Percentile(0.99);
        state.counters["worst_" + unit] = Worst();
    }

private:
    std::vector<double> _times;
};

}  // namespace bench
