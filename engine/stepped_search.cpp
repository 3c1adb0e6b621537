/*
 * Sorts iterated inputs into stepping order, then steps them one at a time, running the model
 * after each write and undoing a failed input's writes before the next is tried.
 */
#include "stepped_search.h"

#include <algorithm>
#include <utility>

namespace orvan {

std::vector<SteppedInput> in_stepping_order(std::vector<OrderedInput> inputs) {
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const OrderedInput& a, const OrderedInput& b) { return a.order < b.order; });
    std::vector<SteppedInput> ordered;
    ordered.reserve(inputs.size());
    for (OrderedInput& input : inputs) ordered.push_back(std::move(input.input));
    return ordered;
}

bool search_by_stepping(std::span<const SteppedInput> inputs, const std::function<bool()>& run) {
    for (const SteppedInput& input : inputs) {
        const double* first = input.place();
        if (first == nullptr) continue;
        // Summed here rather than read back, since the place may change between trials: from 1.0
        // with step 0.5 and count 3 the trials are 1.5, 2.0 and 2.5.
        double trial = *first;
        // Each place a trial wrote, with what it held before.
        std::vector<std::pair<double*, double>> written;
        for (std::int16_t k = 0; k < input.count; ++k) {
            trial += input.step;
            double* place = input.place();
            // Goes on to the restore below, so earlier trials are still undone.
            if (place == nullptr) break;
            const bool seen = std::any_of(written.begin(), written.end(),
                                          [place](const auto& held) { return held.first == place; });
            if (!seen) written.emplace_back(place, *place);
            *place = trial;
            // Success skips the restore, so each place written keeps its last trial value.
            if (run()) return true;
        }
        for (auto held = written.rbegin(); held != written.rend(); ++held) {
            *held->first = held->second;
        }
    }
    return false;
}

}  // namespace orvan
