// The stepped search both temperature searches use: from 0, step the variable
// towards the target by a step that shrinks as the value comes closer, until
// the value lies within a tolerance of the target. Bounded: it also ends
// when it swings between two points, when the value cannot be computed, and
// after a fixed number of evaluations.
#pragma once

#include <array>
#include <functional>

namespace sidecalc {

struct SearchBands {
    double tolerance;             // met when |value - target| <= tolerance
    std::array<double, 3> above;  // a difference above above[i] takes step[i]
    std::array<double, 4> step;   // the last when the difference is below all
    bool value_rises;             // whether the value rises with the variable
};

enum class SearchEnd {
    Met,        // within the tolerance
    Swings,     // steps back and forth between two points for ever
    StepLimit,  // kSearchEvaluationLimit evaluations without meeting it
    Undefined,  // the value at the variable is not a finite number
};

struct SearchResult {
    SearchEnd end;
    double variable;   // where it ended
    long evaluations;  // of the value
};

// Enough for any solution a user can enter and far beyond (a density ratio
// of 0.01 at sea level takes about 500,000), yet quick to reach.
inline constexpr long kSearchEvaluationLimit = 1'000'000;

// value(x) is evaluated once per step; a non-finite value ends the search.
SearchResult SteppedSearch(const std::function<double(double)>& value, double target,
                           const SearchBands& bands,
                           long evaluation_limit = kSearchEvaluationLimit);

}  // namespace sidecalc
