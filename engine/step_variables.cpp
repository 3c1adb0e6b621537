/*
 * Wraps the header's inline look-ups for callers whose aircraft pointer may be null: reads then
 * give ORVAN_UNDEFINED and writes do nothing. The step accessors work on whichever mode is
 * current, so after a successful ACFT_set_current_mode the same index can name a different step.
 */
#include "step_variables.h"

#include <cstddef>

#include "orvan32.h"

namespace orvan {

namespace {

// The pointer refers into the mode's step vector, so it must not be kept across a change to that
// vector.
const StepRecord* step_at(const AircraftRecord* record, std::int16_t index) {
    const FlightMode* mode = record == nullptr ? nullptr : record->mode();
    if (mode == nullptr || index < 0 || static_cast<std::size_t>(index) >= mode->steps.size()) {
        return nullptr;
    }
    return &mode->steps[static_cast<std::size_t>(index)];
}

bool is_field(std::int16_t field) {
    return field >= 0 && static_cast<std::size_t>(field) < StepRecord::field_count;
}

}  // namespace

double ACFT_get_variable(const AircraftRecord* record, std::int16_t id) {
    return record == nullptr ? ORVAN_UNDEFINED : variable_value(*record, id);
}

void ACFT_set_variable(AircraftRecord* record, std::int16_t id, double value) {
    if (record != nullptr) store_variable(*record, id, value);
}

double ACFT_get_input_value(const AircraftRecord* record, std::int16_t id) {
    return record == nullptr ? ORVAN_UNDEFINED : value_with_id(record->inputs, id);
}

double ACFT_get_constant_value(const AircraftRecord* record, std::int16_t id) {
    return record == nullptr ? ORVAN_UNDEFINED : value_with_id(record->constants, id);
}

// Searches the outputs for any id, without the range split of ACFT_set_variable: id -500 here
// means an output with that id, not temporary 0.
void ACFT_set_output_value(AircraftRecord* record, std::int16_t id, double value) {
    if (record == nullptr) return;
    OutputValue* output = first_with_id(record->outputs, id);
    if (output != nullptr) output->value = value;
}

std::int16_t ACFT_set_current_mode(AircraftRecord* record, std::int16_t mode_id) {
    if (record == nullptr) return -1;
    for (std::size_t i = 0; i < record->modes.size(); ++i) {
        if (static_cast<std::int16_t>(record->modes[i].id) == mode_id) {
            // Stores the position in modes, not the id.
            record->current_mode = i;
            return 0;
        }
    }
    return -1;
}

std::int16_t STEP_get_field(const AircraftRecord* record, std::int16_t index, std::int16_t field) {
    const StepRecord* step = step_at(record, index);
    // Field 0 passes is_field, so -1 comes only from a missing step; a 0 there would read as a
    // real result id.
    if (step == nullptr || !is_field(field)) return field == kStepResultId ? kEndOfProgram : 0;
    return step->fields[static_cast<std::size_t>(field)];
}

void STEP_set_field(AircraftRecord* record, std::int16_t index, std::int16_t field,
                    std::int16_t value) {
    if (step_at(record, index) == nullptr || !is_field(field)) return;
    // step_at gives a const step, so the write goes through mode() again; the check above has
    // already ruled out a null mode and a bad index.
    record->mode()->steps[static_cast<std::size_t>(index)].fields[static_cast<std::size_t>(field)] =
        value;
}

}  // namespace orvan
