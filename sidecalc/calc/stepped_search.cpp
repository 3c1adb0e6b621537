#include "stepped_search.h"

#include <cmath>

namespace sidecalc {

namespace {

// Steps of one size that reverse direction this many times running bring the
// variable back to where it was each second step: the search repeats itself.
constexpr int kSwingReversals = 3;

double StepFor(double difference, const SearchBands& bands) {
    for (std::size_t i = 0; i < bands.above.size(); ++i) {
        if (difference > bands.above[i]) return bands.step[i];
    }
    return bands.step.back();
}

}  // namespace

SearchResult SteppedSearch(const std::function<double(double)>& value, double target,
                           const SearchBands& bands, long evaluation_limit) {
    double x = 0.0;
    double last_step = 0.0;
    bool last_fall = false;
    int reversals = 0;
    for (long evaluations = 1;; ++evaluations) {
        const double v = value(x);
        if (!std::isfinite(v)) return {SearchEnd::Undefined, x, evaluations};
        const double difference = std::fabs(v - target);
        if (difference <= bands.tolerance) return {SearchEnd::Met, x, evaluations};
        if (evaluations >= evaluation_limit) return {SearchEnd::StepLimit, x, evaluations};

        const bool fall = bands.value_rises ? target < v : target > v;
        const double step = StepFor(difference, bands);
        reversals = (step == last_step && fall != last_fall) ? reversals + 1 : 0;
        if (reversals >= kSwingReversals) return {SearchEnd::Swings, x, evaluations};
        last_step = step;
        last_fall = fall;
        x = fall ? x - step : x + step;
    }
}

}  // namespace sidecalc
