/*
 * Exercises a search that moves a variable from zero until a function comes within a tolerance of
 * its target. The step shrinks as the difference does, and the result tells how the search ended,
 * where, and after how many evaluations. Each way of ending has a test with a function simple
 * enough to follow by hand.
 */
#include "stepped_search.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

using namespace sidecalc;

// Tolerance, difference thresholds, steps and direction. A difference above 0.01 takes step 1,
// above 0.001 step 0.1, above 0.0001 step 0.01, and a smaller one 0.001.
constexpr SearchBands kRising{0.00005, {0.01, 0.001, 0.0001}, {1, 0.1, 0.01, 0.001}, true};
constexpr SearchBands kFalling{0.00005, {0.01, 0.001, 0.0001}, {1, 0.1, 0.01, 0.001}, false};

TEST(SteppedSearch, StopsAtTheFirstPointWithinTheToleranceFromEitherSide) {
    const auto up = SteppedSearch([](double x) { return 0.003 * x; }, 0.0453, kRising);
    EXPECT_EQ(up.end, SearchEnd::Met);
    EXPECT_LE(std::fabs(0.003 * up.variable - 0.0453), 0.00005);

    const auto down = SteppedSearch([](double x) { return -0.003 * x; }, 0.0453, kFalling);
    EXPECT_EQ(down.end, SearchEnd::Met);
    EXPECT_LE(std::fabs(-0.003 * down.variable - 0.0453), 0.00005);
    EXPECT_LT(down.variable, 0);
}

TEST(SteppedSearch, StartsAtZeroAndEndsAtOnceWhenZeroMeetsTheTarget) {
    const auto result = SteppedSearch([](double x) { return 1 + x; }, 1.00004, kRising);
    EXPECT_EQ(result.end, SearchEnd::Met);
    EXPECT_EQ(result.variable, 0.0);
    EXPECT_EQ(result.evaluations, 1);
}

TEST(SteppedSearch, TakesTheStepOfTheDifferencesBandWithStrictThresholds) {
    // A difference of exactly 0.01 takes the 0.1 step, not the 1 step.
    double first_step = 0;
    int calls = 0;
    // The second call's argument is the first step taken. Answering 0.01 there meets the target
    // and ends the search.
    SteppedSearch(
        [&](double x) {
            if (++calls == 2) first_step = x;
            return calls == 1 ? 0.0 : 0.01;
        },
        0.01, kRising, 3);
    EXPECT_DOUBLE_EQ(first_step, 0.1);
}

TEST(SteppedSearch, DetectsASwingAcrossTheTarget) {
    // 0.05 per unit: each coarse step jumps over the whole finer band.
    const auto result = SteppedSearch([](double x) { return 0.05 * x; }, 0.025, kRising);
    EXPECT_EQ(result.end, SearchEnd::Swings);
    EXPECT_LT(result.evaluations, 10);
}

TEST(SteppedSearch, EndsWhereTheValueCannotBeComputed) {
    const auto result = SteppedSearch(
        [](double x) { return x < -3 ? std::numeric_limits<double>::quiet_NaN() : x; }, -10,
        kRising);
    EXPECT_EQ(result.end, SearchEnd::Undefined);
    // -3 still has a value, so -4 is the first point without one.
    EXPECT_EQ(result.variable, -4);
}

TEST(SteppedSearch, EndsAfterItsEvaluationLimit) {
    const auto result = SteppedSearch([](double) { return 0.0; }, 5, kRising, 1000);
    EXPECT_EQ(result.end, SearchEnd::StepLimit);
    EXPECT_EQ(result.evaluations, 1000);
    // The first evaluation is at 0, leaving 999 steps of 1.
    EXPECT_DOUBLE_EQ(result.variable, 999);
}

}  // namespace
