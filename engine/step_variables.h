// The step variables of a data-driven aircraft: the numbering by which step
// programs and the parametric model's bridge name the values they read and
// write, and single-field access to the steps of the current mode.
//
//   id          read gives                      write goes to
//   1 and up    the input value with that id    the output value with that id
//   0 to -499   the constant with that id       the output value with that id
//   -500..-599  temporary -(id + 500)           the same temporary
//   below -599  ORVAN_UNDEFINED                 nowhere
//
// A look-up takes the first entry with the id; without one a read gives
// ORVAN_UNDEFINED and a write is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "aircraft_record.h"
#include "orvan32.h"

namespace orvan {

inline constexpr std::int16_t kFirstTemporaryId = -500;
inline constexpr std::int16_t kLastTemporaryId = -599;

// The fields of a step, by number.
enum StepField : std::int16_t {
    kStepResultId = 0,  // -1 marks the end of the program
    kStepBranchKind = 1,
    kStepCompareId = 2,
    kStepTargetStep = 3,
    kStepOperation = 4,
    kStepFirstOperand = 5,  // operands 1 to 8 are fields 5 to 12
    kStepErrorCode = 13,
};
inline constexpr std::int16_t kEndOfProgram = -1;

// The look-ups behind the ACFT_ operations below, inline for the step
// interpreter, which reads and writes several variables per step.

// The first value with the id; ids compare as the 16-bit values the files
// hold, so a constant stored with id -3 is found by -3.
template <typename Value>
Value* first_with_id(std::vector<Value>& values, std::int16_t id) {
    for (Value& value : values) {
        if (static_cast<std::int16_t>(value.id) == id) return &value;
    }
    return nullptr;
}
template <typename Value>
const Value* first_with_id(const std::vector<Value>& values, std::int16_t id) {
    for (const Value& value : values) {
        if (static_cast<std::int16_t>(value.id) == id) return &value;
    }
    return nullptr;
}

template <typename Value>
double value_with_id(const std::vector<Value>& values, std::int16_t id) {
    const Value* value = first_with_id(values, id);
    return value == nullptr ? ORVAN_UNDEFINED : value->value;
}

inline bool is_temporary_id(std::int16_t id) {
    return id <= kFirstTemporaryId && id >= kLastTemporaryId;
}

// The value id reads, the constants' values taken from constant(id).
template <typename ConstantValue>
inline double variable_value(const AircraftRecord& record, std::int16_t id,
                             ConstantValue&& constant) {
    if (id >= 1) return value_with_id(record.inputs, id);
    if (id > kFirstTemporaryId) return constant(id);
    if (id >= kLastTemporaryId) {
        return record.temporaries[static_cast<std::size_t>(kFirstTemporaryId - id)];
    }
    return ORVAN_UNDEFINED;
}

// The value id reads.
inline double variable_value(const AircraftRecord& record, std::int16_t id) {
    return variable_value(record, id,
                          [&](std::int16_t c) { return value_with_id(record.constants, c); });
}

// Stores value where id writes.
inline void store_variable(AircraftRecord& record, std::int16_t id, double value) {
    if (is_temporary_id(id)) {
        record.temporaries[static_cast<std::size_t>(kFirstTemporaryId - id)] = value;
    } else if (id > kFirstTemporaryId) {
        if (OutputValue* output = first_with_id(record.outputs, id)) output->value = value;
    }
}

double ACFT_get_variable(const AircraftRecord* record, std::int16_t id);
void ACFT_set_variable(AircraftRecord* record, std::int16_t id, double value);
double ACFT_get_input_value(const AircraftRecord* record, std::int16_t id);
double ACFT_get_constant_value(const AircraftRecord* record, std::int16_t id);
void ACFT_set_output_value(AircraftRecord* record, std::int16_t id, double value);

// Makes the first mode with mode_id current and returns 0; -1, with the
// current mode kept, when there is none (or the record is null).
std::int16_t ACFT_set_current_mode(AircraftRecord* record, std::int16_t mode_id);

// Field field of step index of the current mode. A step that does not exist
// (no current mode, an index outside the mode's steps) reads as an end
// marker: its result id is -1 and every other field 0. A field number outside
// 0 to 13 reads 0.
std::int16_t STEP_get_field(const AircraftRecord* record, std::int16_t index, std::int16_t field);
// Overwrites that field of the stored step; nothing when the step or the
// field does not exist.
void STEP_set_field(AircraftRecord* record, std::int16_t index, std::int16_t field,
                    std::int16_t value);

}  // namespace orvan
