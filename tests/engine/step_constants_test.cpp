// Steps read aircraft constants from long lists as from short ones: the first
// constant with the id in list order, undefined without one, and the list as
// it stands when the run starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "orvan32.h"
#include "step_interpreter.h"
#include "step_variables.h"

namespace {

using orvan::AircraftConstant;
using orvan::StepRecord;

constexpr std::int16_t kCopy = -5;  // built-in: the result is operand 1

AircraftConstant constant(std::int16_t id, double value) {
    return {static_cast<std::uint16_t>(id), value};
}

StepRecord copy_into(std::int16_t temporary, std::int16_t id) {
    StepRecord s;
    s.fields[orvan::kStepResultId] = temporary;
    s.fields[orvan::kStepOperation] = kCopy;
    s.fields[orvan::kStepFirstOperand] = id;
    return s;
}

class StepConstants : public ::testing::Test {
  protected:
    // Forty constants, ids 0 to -39 with values 100 - id, then -5 and -20
    // again with other values, and one constant under a positive id.
    StepConstants() {
        for (std::int16_t id = 0; id > -40; --id)
            record.constants.push_back(constant(id, 100 - id));
        record.constants.push_back(constant(-5, -1.0));
        record.constants.push_back(constant(-20, -2.0));
        record.constants.push_back(constant(7, -3.0));
        orvan::FlightMode mode;
        for (std::size_t k = 0; k < kRead.size(); ++k) {
            mode.steps.push_back(copy_into(static_cast<std::int16_t>(-500 - k), kRead[k]));
        }
        StepRecord end;
        end.fields[orvan::kStepResultId] = orvan::kEndOfProgram;
        mode.steps.push_back(end);
        record.modes.push_back(mode);
        record.current_mode = 0;
    }

    double read(std::size_t k) const {
        return orvan::ACFT_get_variable(&record, static_cast<std::int16_t>(-500 - k));
    }

    // Ids near the front and far into the list, repeated ones, a missing one
    // and a positive one, which reads the inputs.
    const std::vector<std::int16_t> kRead = {0, -3, -5, -20, -35, -39, -45, 7, -3};
    orvan::AircraftRecord record;
};

TEST_F(StepConstants, FirstConstantWithTheIdWhereverItStands) {
    ASSERT_EQ(orvan::STEP_run(record), 0);
    const std::vector<double> expected = {100.0, 103.0,           105.0,           120.0, 135.0,
                                          139.0, ORVAN_UNDEFINED, ORVAN_UNDEFINED, 103.0};
    for (std::size_t k = 0; k < kRead.size(); ++k) {
        EXPECT_EQ(read(k), expected[k]) << "id " << kRead[k];
        // As a single read of the variable gives it.
        EXPECT_EQ(read(k), orvan::ACFT_get_variable(&record, kRead[k])) << "id " << kRead[k];
    }
}

TEST_F(StepConstants, EachRunReadsTheListAsItThenStands) {
    ASSERT_EQ(orvan::STEP_run(record), 0);
    // The first -35 takes another id; -35 is then only found past the end,
    // and -45 now exists.
    record.constants[35] = constant(-45, 45.0);
    record.constants.push_back(constant(-35, 35.0));
    ASSERT_EQ(orvan::STEP_run(record), 0);
    EXPECT_EQ(read(4), 35.0);   // -35
    EXPECT_EQ(read(6), 45.0);   // -45
    EXPECT_EQ(read(3), 120.0);  // -20, still the first of two

    // Single steps read the list as it stands too.
    record.constants.clear();
    std::int16_t index = 4;
    EXPECT_EQ(orvan::STEP_execute(record, index), orvan::kStepContinues);
    EXPECT_EQ(read(4), ORVAN_UNDEFINED);
}

}  // namespace
