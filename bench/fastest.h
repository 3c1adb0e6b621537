// The fastest of a few batches of runs, in seconds per run: the least
// disturbed measure on a shared machine, so that a benchmark can report its
// time over its floor's, both timed in the same run.
#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

namespace bench {

template <typename Run>
double fastest_seconds(Run&& run, int batches = 20, int runs_per_batch = 100) {
    double fastest = std::numeric_limits<double>::infinity();
    for (int batch = 0; batch < batches; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < runs_per_batch; ++i) run();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, spent.count() / runs_per_batch);
    }
    return fastest;
}

}  // namespace bench
