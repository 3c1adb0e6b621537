/*
 * Checks how a signed 16-bit id selects storage in an aircraft record, and how steps of the
 * current mode are read and written. Reads and writes resolve the same id differently: a read
 * looks in constants, inputs or temporaries, a write in outputs or temporaries. The tests
 * therefore inspect the record's tables directly after a write instead of reading the value back.
 * The step tests first select a mode with ACFT_set_current_mode, because the field functions work
 * on whichever mode is current.
 */
#include "step_variables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "orvan32.h"

namespace {

using orvan::AircraftConstant;
using orvan::AircraftRecord;
using orvan::FlightMode;
using orvan::InputValue;
using orvan::OutputValue;
using orvan::StepRecord;

// The tables hold ids unsigned, so a negative id is stored as its 16-bit pattern: -3 becomes
// 65533.
std::uint16_t file_id(std::int16_t id) {
    return static_cast<std::uint16_t>(id);
}

// Constants 0 and -3 (and a second -3, which the first hides), inputs 1 and 5,
// outputs 7, 0 and -3.
AircraftRecord make_record() {
    AircraftRecord record;
    record.constants = {{file_id(0), 11.0}, {file_id(-3), 33.0}, {file_id(-3), 99.0}};
    // The second entry for id 5 must stay hidden, so a read of 5 gives 5.5 and not 6.5.
    record.inputs = {{1, 1.5}, {5, 5.5}, {5, 6.5}};
    // The write test checks these by position, so their order matters.
    record.outputs = {
        {7, ORVAN_UNDEFINED}, {file_id(0), ORVAN_UNDEFINED}, {file_id(-3), ORVAN_UNDEFINED}};
    return record;
}

StepRecord step_with(std::int16_t result_id, std::int16_t operation) {
    StepRecord step;
    step.fields[orvan::kStepResultId] = result_id;
    step.fields[orvan::kStepOperation] = operation;
    return step;
}

TEST(StepVariables, ReadsEachIdFromItsStorage) {
    AircraftRecord record = make_record();
    // A temporary's index is -500 minus its id: -500 is index 0 and -599 is index 99, the last
    // one.
    record.temporaries[0] = 0.25;
    record.temporaries[99] = 99.25;
    struct Case {
        std::int16_t id;
        double expected;
    };
    // Exact comparison works because the stored values are binary fractions or whole numbers, and
    // ORVAN_UNDEFINED compares equal to itself.
    for (const Case c : {Case{0, 11.0},                // constant 0, not an input
                         Case{-3, 33.0},               // the first constant with the id
                         Case{-499, ORVAN_UNDEFINED},  // no such constant
                         Case{1, 1.5}, Case{5, 5.5},   // inputs, first match
                         Case{7, ORVAN_UNDEFINED},     // only an output has id 7
                         Case{-500, 0.25}, Case{-599, 99.25},
                         Case{-600, ORVAN_UNDEFINED},  // no temporary that far
                         Case{-32768, ORVAN_UNDEFINED}}) {
        EXPECT_EQ(orvan::ACFT_get_variable(&record, c.id), c.expected) << "id " << c.id;
    }
}

TEST(StepVariables, WritesGoToOutputsAndTemporariesOnly) {
    AircraftRecord record = make_record();
    orvan::ACFT_set_variable(&record, 7, 70.0);
    orvan::ACFT_set_variable(&record, 0, 1.0);   // output 0, not constant 0
    orvan::ACFT_set_variable(&record, -3, 3.0);  // output -3, not constant -3
    orvan::ACFT_set_variable(&record, 5, 50.0);  // input 5 has no output: lost
    orvan::ACFT_set_variable(&record, -500, 0.5);
    orvan::ACFT_set_variable(&record, -599, 9.5);
    orvan::ACFT_set_variable(&record, -600, 4.0);  // no temporary: lost

    EXPECT_EQ(record.outputs[0].value, 70.0);
    EXPECT_EQ(record.outputs[1].value, 1.0);
    EXPECT_EQ(record.outputs[2].value, 3.0);
    EXPECT_EQ(record.inputs[1].value, 5.5);
    EXPECT_EQ(record.constants[0].value, 11.0);
    EXPECT_EQ(record.constants[1].value, 33.0);
    EXPECT_EQ(record.temporaries[0], 0.5);
    EXPECT_EQ(record.temporaries[99], 9.5);
    // The two writes went to the ends, 0 and 99, so everything between must still hold its initial
    // zero.
    for (std::size_t i = 1; i < 99; ++i) EXPECT_EQ(record.temporaries[i], 0.0);
}

// A positive id is read from the inputs, so the 70.0 stored in the output stays out of reach.
TEST(StepVariables, OutputIsNotReadBackThroughItsId) {
    AircraftRecord record = make_record();
    orvan::ACFT_set_variable(&record, 7, 70.0);
    EXPECT_EQ(orvan::ACFT_get_variable(&record, 7), ORVAN_UNDEFINED);
}

TEST(StepVariables, NullRecordReadsUndefinedAndWritesNothing) {
    EXPECT_EQ(orvan::ACFT_get_variable(nullptr, -500), ORVAN_UNDEFINED);
    EXPECT_EQ(orvan::ACFT_get_input_value(nullptr, 1), ORVAN_UNDEFINED);
    EXPECT_EQ(orvan::ACFT_get_constant_value(nullptr, 0), ORVAN_UNDEFINED);
    // The null writes have no result to check; returning without a crash is the whole test.
    orvan::ACFT_set_variable(nullptr, -500, 1.0);
    orvan::ACFT_set_output_value(nullptr, 7, 1.0);
}

TEST(StepVariables, SetCurrentModeTakesTheFirstMatchAndKeepsTheModeOnAMiss) {
    AircraftRecord record;
    record.modes.resize(3);
    record.modes[0].id = 3001;
    record.modes[1].id = 5001;
    record.modes[2].id = 5001;
    EXPECT_EQ(orvan::ACFT_set_current_mode(&record, 5001), 0);
    // current_mode is an index into modes, not a mode id; 1 rather than 2 shows that the first
    // duplicate wins.
    EXPECT_EQ(record.current_mode, 1u);
    EXPECT_EQ(orvan::ACFT_set_current_mode(&record, 7001), -1);
    EXPECT_EQ(record.current_mode, 1u);
    EXPECT_EQ(orvan::ACFT_set_current_mode(nullptr, 3001), -1);
}

TEST(StepFields, ReadAndWriteTheStoredStepsOfTheCurrentMode) {
    AircraftRecord record;
    record.modes.resize(2);
    record.modes[1].id = 5001;
    // The steps go in the second mode, so a lookup that ignored current_mode and used the first
    // would fail.
    record.modes[1].steps = {step_with(201, -1), step_with(-1, 0)};
    ASSERT_EQ(orvan::ACFT_set_current_mode(&record, 5001), 0);

    EXPECT_EQ(orvan::STEP_get_field(&record, 0, orvan::kStepResultId), 201);
    EXPECT_EQ(orvan::STEP_get_field(&record, 0, orvan::kStepOperation), -1);
    orvan::STEP_set_field(&record, 0, orvan::kStepErrorCode, 7);
    // Reading the array directly shows that the write reached the stored step and not a copy.
    EXPECT_EQ(record.modes[1].steps[0].fields[13], 7);
    EXPECT_EQ(orvan::STEP_get_field(&record, 0, orvan::kStepErrorCode), 7);
}

TEST(StepFields, StepsThatDoNotExistReadAsAnEndMarkerAndIgnoreWrites) {
    AircraftRecord record;
    record.modes.resize(1);
    record.modes[0].id = 3001;
    record.modes[0].steps = {step_with(201, -1)};
    const std::vector<StepRecord> before = record.modes[0].steps;

    // No current mode yet.
    EXPECT_EQ(orvan::STEP_get_field(&record, 0, orvan::kStepResultId), orvan::kEndOfProgram);
    orvan::STEP_set_field(&record, 0, orvan::kStepResultId, 5);
    EXPECT_EQ(record.modes[0].steps, before);

    ASSERT_EQ(orvan::ACFT_set_current_mode(&record, 3001), 0);
    // With one stored step only index 0 exists, so 1 is the first index past the end.
    for (const std::int16_t index : {1, 2, -1, 32767}) {
        EXPECT_EQ(orvan::STEP_get_field(&record, index, orvan::kStepResultId), -1);
        EXPECT_EQ(orvan::STEP_get_field(&record, index, orvan::kStepOperation), 0);
        orvan::STEP_set_field(&record, index, orvan::kStepResultId, 5);
    }
    // Fields run from 0 to 13. A bad field of an existing step reads 0, unlike the result id of a
    // missing step, which reads -1.
    for (const std::int16_t field : {-1, 14}) {
        EXPECT_EQ(orvan::STEP_get_field(&record, 0, field), 0);
        orvan::STEP_set_field(&record, 0, field, 5);
    }
    // One comparison covers the ignored writes of both loops.
    EXPECT_EQ(record.modes[0].steps, before);
    EXPECT_EQ(orvan::STEP_get_field(nullptr, 0, orvan::kStepResultId), -1);
}

}  // namespace
