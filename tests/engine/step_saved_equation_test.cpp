// The saved equation through a step program: a range search reads the one an
// earlier step of the run matched, and the aircraft keeps the last one matched
// after the run and after a single step.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "orvan32.h"
#include "step_interpreter.h"
#include "step_variables.h"
#include "table_evaluation.h"

namespace {

using orvan::Equation;
using orvan::StepRecord;

constexpr std::int16_t kFirstTemporary = -500;
constexpr std::int16_t kSecondTemporary = -501;
constexpr std::int16_t kSearchInRange = -13;

// Aircraft constants the steps read.
enum Constant : std::int16_t {
    kZero = 0,
    kKind = -1,        // 1: search x, the answer falling
    kSearched = -2,    // the searched polyindex
    kBelowRange = -4,  // a low end outside every equation: the probe matches none
    kHigh = -5,
    kTarget = -6,
    kTolerance = -7,
    kX = -8,
};

// a0 + a1 x over x in [lowest, highest] and any y.
Equation line(float a0, float a1, float lowest, float highest) {
    Equation e;
    e.type = orvan::kEquationTypeEquation;
    e.powers_a = 2;
    e.powers_b = 1;
    e.coefficients[0] = a0;
    e.coefficients[1] = a1;
    e.lowest_a = lowest;
    e.highest_a = highest;
    e.lowest_b = -1e6f;
    e.highest_b = 1e6f;
    return e;
}

StepRecord step(std::int16_t result_id, std::int16_t operation,
                std::initializer_list<std::int16_t> operands) {
    StepRecord s;
    s.fields[orvan::kStepResultId] = result_id;
    s.fields[orvan::kStepOperation] = operation;
    std::int16_t k = orvan::kStepFirstOperand;
    for (const std::int16_t id : operands) s.fields[static_cast<std::size_t>(k++)] = id;
    return s;
}

// Step 0 evaluates a polyindex whose equation holds x from 0 to 40; step 1
// searches another, 100 - 2x over x from 0 to 100, for 60 over the range
// of the equation saved before its probe, which matches nothing.
class StepSavedEquation : public ::testing::Test {
  protected:
    StepSavedEquation() {
        record.equations = std::make_unique<orvan::EquationSet>(orvan::kEquationStride);
        record.polyindexes = std::make_unique<orvan::PolyindexSet>(orvan::kPolyindexStride);
        record.equations->add(first);     // equation 1
        record.equations->add(searched);  // equation 2
        orvan::Polyindex p;
        p.equations[0] = 1;
        record.polyindexes->add(p);  // polyindex 1
        p.equations[0] = 2;
        record.polyindexes->add(p);  // polyindex 2
        record.constants = {{static_cast<std::uint16_t>(kZero), 0.0},
                            {static_cast<std::uint16_t>(kKind), 1.0},
                            {static_cast<std::uint16_t>(kSearched), 2.0},
                            {static_cast<std::uint16_t>(kBelowRange), -500.0},
                            {static_cast<std::uint16_t>(kHigh), 6.0},
                            {static_cast<std::uint16_t>(kTarget), 60.0},
                            {static_cast<std::uint16_t>(kTolerance), 1e-9},
                            {static_cast<std::uint16_t>(kX), 10.0}};
        orvan::FlightMode mode;
        mode.steps = {step(kFirstTemporary, 1, {kZero, kZero, kX}),
                      step(kSecondTemporary, kSearchInRange,
                           {kKind, kSearched, kZero, kBelowRange, kHigh, kTarget, kTolerance}),
                      step(orvan::kEndOfProgram, 0, {})};
        record.modes.push_back(mode);
        record.current_mode = 0;
    }

    double temporary(std::int16_t id) const { return orvan::ACFT_get_variable(&record, id); }

    const Equation first = line(5.0f, 1.0f, 0.0f, 40.0f);
    const Equation searched = line(100.0f, -2.0f, 0.0f, 100.0f);
    orvan::AircraftRecord record;
};

TEST_F(StepSavedEquation, SearchReadsTheEquationAnEarlierStepMatched) {
    EXPECT_EQ(orvan::STEP_run(record), 0);
    EXPECT_EQ(temporary(kFirstTemporary), 15.0);
    // Bisection over 0 to 40, the first step's range: 100 - 2x = 60 at 20.
    EXPECT_NEAR(temporary(kSecondTemporary), 20.0, 1e-6);
    EXPECT_EQ(record.errors.count(), 0);
    // The search's own trials matched last.
    EXPECT_EQ(record.saved_equation.coefficients, searched.coefficients);
    EXPECT_EQ(record.saved_equation.highest_a, searched.highest_a);
}

TEST_F(StepSavedEquation, SingleStepsKeepTheirMatches) {
    std::int16_t index = 0;
    EXPECT_EQ(orvan::STEP_execute(record, index), orvan::kStepContinues);
    EXPECT_EQ(record.saved_equation.coefficients, first.coefficients);
    EXPECT_EQ(record.saved_equation.highest_a, first.highest_a);

    // The search, executed on its own, reads the equation the first step left.
    EXPECT_EQ(orvan::STEP_execute(record, index), orvan::kStepProgramEnded);
    EXPECT_NEAR(temporary(kSecondTemporary), 20.0, 1e-6);
    EXPECT_EQ(record.saved_equation.coefficients, searched.coefficients);
}

TEST_F(StepSavedEquation, ASearchWithoutAnyEarlierMatchHasNoRange) {
    // The all-zero saved equation of a new aircraft: 0 to 0 holds no answer of 60.
    record.modes[0].steps.erase(record.modes[0].steps.begin());
    EXPECT_EQ(orvan::STEP_run(record), -14);
    EXPECT_EQ(temporary(kSecondTemporary), ORVAN_UNDEFINED);
}

}  // namespace
