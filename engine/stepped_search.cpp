#include "stepped_search.h"

namespace orvan {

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
