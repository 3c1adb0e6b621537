// The search a calculation falls back on when a model run fails: each
// iterated input in turn is stepped away from its starting value, the others
// at theirs, until a run succeeds. Data-driven and plug-in aircraft gather
// their iterated inputs differently and share this search.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orvan {

// One input to step: where its value lives for the run about to happen, the
// step and how many trials. The place is asked afresh before every trial: a
// plug-in's run may change the current mode, and each of its modes holds its
// own value of an input. Null when the mode to compute has no such input.
struct SteppedInput {
    std::function<double*()> place;
    double step = 0.0;
    std::int16_t count = 0;
};

// An iterated input under the iteration order its caller gave it. Any
// order is taken, 0 and below included, and several inputs may share one.
struct OrderedInput {
    std::int16_t order = 0;
    SteppedInput input;
};

// The inputs, given in input order, in the order they are stepped:
// ascending iteration order, inputs of equal order in input order.
std::vector<SteppedInput> in_stepping_order(std::vector<OrderedInput> inputs);

// Tries the inputs in the order given. Trial k of an input sets it, where it
// lives for that trial, to its starting value (where it lived as its first
// trial began) plus k steps, added one by one; run() answers whether the
// model succeeded with the values as they are. True at the first success,
// with that input left at its trial value; false when every trial failed,
// with every value a trial wrote back as it was. An input that has no place
// for a trial gets no further trials.
bool search_by_stepping(std::span<const SteppedInput> inputs, const std::function<bool()>& run);

}  // namespace orvan
