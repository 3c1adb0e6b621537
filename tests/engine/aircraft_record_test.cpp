/*
 * Checks the aircraft record and the ACFT functions that reach it by aircraft id. The fixture puts
 * one record with two constants and two modes into the shared list under a known id and keeps a
 * raw pointer, so a test can call a function by id and then look straight into the record. Setting
 * up a mode is the central step: it fills the input and output values and clears the temporaries
 * that other calls read. The table loads at the end work on a record of their own, outside the
 * list.
 */
#include "aircraft_record.h"

#include <gtest/gtest.h>

#include <memory>

#include "aircraft_list.h"
#include "orvan32.h"
#include "step_variables.h"

namespace {

using orvan::AircraftList;
using orvan::AircraftRecord;
using orvan::FlightMode;

// Only the ids are given; the second member of an entry is value-initialised. Entries keep the
// order of the lists, which the checks on value order rely on.
FlightMode mode_with(std::uint16_t id, std::initializer_list<std::uint16_t> inputs,
                     std::initializer_list<std::uint16_t> outputs) {
    FlightMode mode;
    mode.id = id;
    for (const std::uint16_t input : inputs) mode.inputs.push_back({input, {}});
    for (const std::uint16_t output : outputs) mode.outputs.push_back({output, {}});
    return mode;
}

class AircraftRecordTest : public ::testing::Test {
  protected:
    static constexpr std::int16_t kId = 3;
    // An id the fixture does not add, for the paths where the aircraft is not found.
    static constexpr std::int16_t kUnknown = 8;

    void SetUp() override {
        AircraftList::instance().remove_all();
        auto record = orvan::ACFT_create();
        record->model_id = 71;
        record->constants = {{0, 1.0}, {1, 2.0}};
        record->modes = {mode_with(5001, {101, 102}, {201, 202, 203}), mode_with(3001, {111}, {})};
        // Read before the move below. The list owns the record from then on, so this pointer is
        // good until TearDown empties the list.
        record_ = record.get();
        AircraftList::instance().add(kId, std::move(record));
        // No mode has the id -1, so the call answers -1 and leaves the aircraft with no current
        // mode and no values. That return is the expected one here, not a failed fixture.
        ASSERT_EQ(orvan::ACFT_setup_mode(kId, -1), -1);  // as an aircraft is opened
    }
    void TearDown() override { AircraftList::instance().remove_all(); }

    AircraftRecord* record_ = nullptr;
};

TEST_F(AircraftRecordTest, NewRecordIsEmptyWithZeroTemporaries) {
    const auto record = orvan::ACFT_create();
    EXPECT_EQ(record->model_id, 0);
    EXPECT_EQ(record->model_info, nullptr);
    EXPECT_FALSE(record->current_mode.has_value());
    EXPECT_EQ(record->errors.count(), 0);
    for (const double t : record->temporaries) EXPECT_EQ(t, 0.0);
}

TEST_F(AircraftRecordTest, OpenedAircraftHasNoCurrentModeAndNoValues) {
    EXPECT_EQ(orvan::ACFT_get_current_mode(kId), nullptr);
    EXPECT_EQ(orvan::ACFT_get_input_value_count(kId), 0);
    EXPECT_EQ(orvan::ACFT_get_output_value_count(kId), 0);
}

TEST_F(AircraftRecordTest, SetUpGivesUndefinedValuesInEntryOrderAndZeroTemporaries) {
    // Two temporaries are made non-zero first; otherwise zeros after the set-up would prove
    // nothing.
    record_->temporaries[0] = 4.0;
    record_->temporaries[99] = 5.0;
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 5001), 0);

    ASSERT_NE(orvan::ACFT_get_current_mode(kId), nullptr);
    EXPECT_EQ(orvan::ACFT_get_current_mode(kId)->id, 5001);
    ASSERT_EQ(record_->inputs.size(), 2u);
    EXPECT_EQ(record_->inputs[1].id, 102);
    ASSERT_EQ(record_->outputs.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(record_->outputs[i].id, 201 + i);
        // The outputs are held against the number itself and the inputs below against the macro,
        // so a changed macro value would show up here.
        EXPECT_EQ(record_->outputs[i].value, -9999.99);
    }
    for (const auto& input : record_->inputs) EXPECT_EQ(input.value, ORVAN_UNDEFINED);
    for (const double t : record_->temporaries) EXPECT_EQ(t, 0.0);
}

TEST_F(AircraftRecordTest, TemporariesLastUntilTheNextSetUpOfAnyMode) {
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 5001), 0);
    // Variable -500 reaches a temporary: its value survives between calls but goes back to 0 when
    // a mode is set up, even if that mode is already the current one.
    orvan::ACFT_set_variable(record_, -500, 12.5);
    EXPECT_EQ(orvan::ACFT_get_variable(record_, -500), 12.5);  // a later calculation sees it
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 5001), 0);           // the same mode again
    EXPECT_EQ(orvan::ACFT_get_variable(record_, -500), 0.0);
}

TEST_F(AircraftRecordTest, SetUpOfAnUnknownModeChangesNothing) {
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 5001), 0);
    // Marks one output and one temporary. A set-up that cleared values before looking for the mode
    // would lose them.
    record_->outputs[0].value = 1.0;
    record_->temporaries[3] = 2.0;
    EXPECT_EQ(orvan::ACFT_setup_mode(kId, 4001), -1);
    EXPECT_EQ(orvan::ACFT_get_current_mode(kId)->id, 5001);
    EXPECT_EQ(record_->outputs.size(), 3u);
    EXPECT_EQ(record_->outputs[0].value, 1.0);
    EXPECT_EQ(record_->temporaries[3], 2.0);
    EXPECT_EQ(orvan::ACFT_setup_mode(kUnknown, 5001), -1);
}

TEST_F(AircraftRecordTest, ModeWithoutOutputsGetsNone) {
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 5001), 0);
    // The second set-up replaces the values of the first: mode 3001 has one input and no outputs,
    // so the three outputs of mode 5001 must be gone.
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 3001), 0);
    EXPECT_EQ(orvan::ACFT_get_input_value_count(kId), 1);
    EXPECT_EQ(orvan::ACFT_get_output_value_count(kId), 0);
}

TEST_F(AircraftRecordTest, CountsAndElementsByIndex) {
    ASSERT_EQ(orvan::ACFT_setup_mode(kId, 5001), 0);
    EXPECT_EQ(orvan::ACFT_get_constant_count(kId), 2);
    EXPECT_EQ(orvan::ACFT_get_mode_count(kId), 2);
    EXPECT_EQ(orvan::ACFT_get_nth_constant(kId, 1)->value, 2.0);
    EXPECT_EQ(orvan::ACFT_get_nth_mode(kId, 1)->id, 3001);
    EXPECT_EQ(orvan::ACFT_get_nth_input_value(kId, 1)->id, 102);
    EXPECT_EQ(orvan::ACFT_get_nth_output_value(kId, 2)->id, 203);

    // An index equal to the count is the first one past the end. This index and a negative one
    // give null.
    EXPECT_EQ(orvan::ACFT_get_nth_constant(kId, 2), nullptr);
    EXPECT_EQ(orvan::ACFT_get_nth_mode(kId, -1), nullptr);
    EXPECT_EQ(orvan::ACFT_get_nth_input_value(kId, 2), nullptr);
    EXPECT_EQ(orvan::ACFT_get_nth_output_value(kId, 3), nullptr);

    // An unknown aircraft counts -1, which keeps it apart from a known one with nothing in it,
    // whose count is 0.
    EXPECT_EQ(orvan::ACFT_get_constant_count(kUnknown), -1);
    EXPECT_EQ(orvan::ACFT_get_mode_count(kUnknown), -1);
    EXPECT_EQ(orvan::ACFT_get_input_value_count(kUnknown), -1);
    EXPECT_EQ(orvan::ACFT_get_output_value_count(kUnknown), -1);
    EXPECT_EQ(orvan::ACFT_get_nth_constant(kUnknown, 0), nullptr);
    EXPECT_EQ(orvan::ACFT_get_nth_mode(kUnknown, 0), nullptr);
}

TEST_F(AircraftRecordTest, GetsAndSetsFieldsOfKnownAircraftOnly) {
    const orvan::ModelInfo info;
    EXPECT_EQ(orvan::ACFT_set_model_id(kId, 72), 0);
    EXPECT_EQ(orvan::ACFT_set_model_info(kId, &info), 0);
    EXPECT_EQ(orvan::ACFT_set_save_on_close(kId, 1), 0);

    std::int16_t model_id = 0;
    const orvan::ModelInfo* got_info = nullptr;
    std::uint8_t flag = 0;
    EXPECT_EQ(orvan::ACFT_get_model_id(kId, model_id), 0);
    EXPECT_EQ(orvan::ACFT_get_model_info(kId, got_info), 0);
    EXPECT_EQ(orvan::ACFT_get_save_on_close(kId, flag), 0);
    EXPECT_EQ(model_id, 72);
    // The address itself comes back, so the record refers to the caller's object, which has to
    // outlive that use.
    EXPECT_EQ(got_info, &info);
    EXPECT_EQ(flag, 1);

    // A value no earlier call produced: if it is still there after the failure, the getter did not
    // write to its output.
    model_id = -5;
    EXPECT_EQ(orvan::ACFT_get_model_id(kUnknown, model_id), -1);
    EXPECT_EQ(model_id, -5);
    EXPECT_EQ(orvan::ACFT_set_model_id(kUnknown, 1), -1);
    EXPECT_EQ(orvan::ACFT_get_save_on_close(kUnknown, flag), -1);
    EXPECT_EQ(orvan::ACFT_set_save_on_close(kUnknown, 0), -1);
    EXPECT_EQ(orvan::ACFT_get_model_info(kUnknown, got_info), -1);
    EXPECT_EQ(orvan::ACFT_set_model_info(kUnknown, nullptr), -1);
}

TEST(AircraftTableLoads, CopyRecordsTheSetsHoldIntoTheCurrentSlots) {
    AircraftRecord record;
    EXPECT_FALSE(orvan::ACFT_load_equation(&record, 1));  // no set at all
    EXPECT_FALSE(orvan::ACFT_load_limit(nullptr, 1));

    // Records in a set are numbered from 1, so the first one added is loaded as number 1. Each
    // kind of set is made with its own stride constant.
    record.equations = std::make_unique<orvan::EquationSet>(orvan::kEquationStride);
    orvan::Equation equation;
    equation.type = 1;
    equation.form = 4;
    record.equations->add(equation);
    record.polyindexes = std::make_unique<orvan::PolyindexSet>(orvan::kPolyindexStride);
    orvan::Polyindex polyindex;
    polyindex.index = 2;
    record.polyindexes->add(polyindex);
    record.indexes = std::make_unique<orvan::IndexSet>(orvan::kIndexStride);
    orvan::Index index;
    index.first_count = 2;
    index.second_count = 1;
    record.indexes->add(index);
    record.limits = std::make_unique<orvan::LimitSet>(orvan::kLimitStride);
    orvan::Limit limit;
    limit.next = 9;
    record.limits->add(limit);

    EXPECT_TRUE(orvan::ACFT_load_equation(&record, 1));
    EXPECT_EQ(record.current_equation.form, 4);
    EXPECT_TRUE(orvan::ACFT_load_polyindex(&record, 1));
    EXPECT_EQ(record.current_polyindex.index, 2);
    EXPECT_TRUE(orvan::ACFT_load_index(&record, 1));
    EXPECT_EQ(record.current_index.first_count, 2);
    EXPECT_TRUE(orvan::ACFT_load_limit(&record, 1));
    EXPECT_EQ(record.current_limit.next, 9);

    // Number 0 copies the zero record and fails; numbers past the set fail.
    EXPECT_FALSE(orvan::ACFT_load_equation(&record, 0));
    // The slot held form 4 from the load above. A failed load of number 0 therefore overwrites the
    // slot, and a caller cannot count on the former record still being there.
    EXPECT_EQ(record.current_equation.form, 0);
    EXPECT_FALSE(orvan::ACFT_load_polyindex(&record, 2));
    EXPECT_FALSE(orvan::ACFT_load_limit(&record, -1));
}

}  // namespace
