#include "stepped_search.h"

#include <algorithm>

namespace orvan {

std::vector<SteppedInput> in_stepping_order(std::vector<OrderedInput> inputs) {
    std::stable_sort(inputs.begin(), inputs.end(),
                     [](const OrderedInput& a, const OrderedInput& b) { return a.order < b.order; });
    std::vector<SteppedInput> ordered;
    ordered.reserve(inputs.size());
    for (const OrderedInput& input : inputs) ordered.push_back(input.input);
    return ordered;
}

bool search_by_stepping(std::span<const SteppedInput> inputs, const std::function<bool()>& run) {
    for (const SteppedInput& input : inputs) {
        const double start = *input.value;
        double trial = start;
        for (std::int16_t k = 0; k < input.count; ++k) {
            trial += input.step;
            *input.value = trial;
            if (run()) return true;
        }
        *input.value = start;
    }
    return false;
}

}  // namespace orvan
