/*
 * Gives access by aircraft id to the fields of an open aircraft's record. The accessors look the
 * record up through ACFT_find, and most hand a member pointer to a shared template that reads,
 * writes, counts or indexes that field. An unknown id comes back as -1 or null. ACFT_setup_mode
 * selects a flight mode and rebuilds the input and output values that the value accessors then
 * serve.
 */
#include "aircraft_record.h"

#include <cstddef>

#include "aircraft_list.h"
#include "orvan32.h"
#include "step_variables.h"

namespace orvan {

namespace {

// Positions count from 0: with three elements, 0 to 2 give a pointer, while -1 and 3 give null.
// The pointer leads into the vector itself, so it lasts only until that vector is replaced or
// reallocated.
template <typename Value>
Value* element_at(std::vector<Value>& values, std::int16_t n) {
    if (n < 0 || static_cast<std::size_t>(n) >= values.size()) return nullptr;
    return &values[static_cast<std::size_t>(n)];
}

// An unknown aircraft gives -1, which keeps it apart from an open one whose list is empty, 0.
template <typename Value>
std::int16_t count_of(std::int16_t aircraft_id, std::vector<Value> AircraftRecord::*field) {
    const AircraftRecord* record = ACFT_find(aircraft_id);
    return record == nullptr ? std::int16_t{-1}
                             : static_cast<std::int16_t>((record->*field).size());
}

template <typename Value>
Value* nth_of(std::int16_t aircraft_id, std::vector<Value> AircraftRecord::*field, std::int16_t n) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    return record == nullptr ? nullptr : element_at(record->*field, n);
}

// The status travels apart from the value, and out is left untouched when the id is unknown.
template <typename Field>
std::int16_t get_field(std::int16_t aircraft_id, Field AircraftRecord::*field, Field& out) {
    const AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return -1;
    out = record->*field;
    return 0;
}

template <typename Field>
std::int16_t set_field(std::int16_t aircraft_id, Field AircraftRecord::*field, Field value) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return -1;
    record->*field = value;
    return 0;
}

// Fresh values, all undefined, for each entry of a mode's inputs or outputs.
template <typename Value, typename Entry>
std::vector<Value> undefined_values(const std::vector<Entry>& entries) {
    std::vector<Value> values;
    values.reserve(entries.size());
    for (const Entry& entry : entries) values.push_back(Value{entry.id, ORVAN_UNDEFINED});
    return values;
}

}  // namespace

std::unique_ptr<AircraftRecord> ACFT_create() {
    return std::make_unique<AircraftRecord>();
}

// The mode is selected first, because the lists are then sized from the record's current mode.
// When the selection fails, the old values and temporaries are left as they were.
std::int16_t ACFT_setup_mode(std::int16_t aircraft_id, std::int16_t mode_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr || ACFT_set_current_mode(record, mode_id) != 0) return -1;
    const FlightMode& mode = *record->mode();
    // Values follow the order of the mode's entries, so position n in either list belongs to entry
    // n of the mode. Replacing the vectors invalidates pointers handed out earlier by
    // ACFT_get_nth_input_value and ACFT_get_nth_output_value.
    record->inputs = undefined_values<InputValue>(mode.inputs);
    record->outputs = undefined_values<OutputValue>(mode.outputs);
    record->temporaries.fill(0.0);
    return 0;
}

FlightMode* ACFT_get_current_mode(std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    return record == nullptr ? nullptr : record->mode();
}

std::int16_t ACFT_get_model_id(std::int16_t aircraft_id, std::int16_t& model_id) {
    return get_field(aircraft_id, &AircraftRecord::model_id, model_id);
}
std::int16_t ACFT_set_model_id(std::int16_t aircraft_id, std::int16_t model_id) {
    return set_field(aircraft_id, &AircraftRecord::model_id, model_id);
}
std::int16_t ACFT_get_model_info(std::int16_t aircraft_id, const ModelInfo*& info) {
    return get_field(aircraft_id, &AircraftRecord::model_info, info);
}
// Only the pointer is stored, so the ModelInfo must outlive its use through the record.
std::int16_t ACFT_set_model_info(std::int16_t aircraft_id, const ModelInfo* info) {
    return set_field(aircraft_id, &AircraftRecord::model_info, info);
}
std::int16_t ACFT_get_save_on_close(std::int16_t aircraft_id, std::uint8_t& flag) {
    return get_field(aircraft_id, &AircraftRecord::save_on_close, flag);
}
// AircraftManager::close writes the user copy only when the flag is exactly 1 and the aircraft is
// not a plug-in; a flag of 2 would write none.
std::int16_t ACFT_set_save_on_close(std::int16_t aircraft_id, std::uint8_t flag) {
    return set_field(aircraft_id, &AircraftRecord::save_on_close, flag);
}

std::int16_t ACFT_get_constant_count(std::int16_t aircraft_id) {
    return count_of(aircraft_id, &AircraftRecord::constants);
}
std::int16_t ACFT_get_mode_count(std::int16_t aircraft_id) {
    return count_of(aircraft_id, &AircraftRecord::modes);
}
std::int16_t ACFT_get_input_value_count(std::int16_t aircraft_id) {
    return count_of(aircraft_id, &AircraftRecord::inputs);
}
std::int16_t ACFT_get_output_value_count(std::int16_t aircraft_id) {
    return count_of(aircraft_id, &AircraftRecord::outputs);
}

AircraftConstant* ACFT_get_nth_constant(std::int16_t aircraft_id, std::int16_t n) {
    return nth_of(aircraft_id, &AircraftRecord::constants, n);
}
FlightMode* ACFT_get_nth_mode(std::int16_t aircraft_id, std::int16_t n) {
    return nth_of(aircraft_id, &AircraftRecord::modes, n);
}
InputValue* ACFT_get_nth_input_value(std::int16_t aircraft_id, std::int16_t n) {
    return nth_of(aircraft_id, &AircraftRecord::inputs, n);
}
OutputValue* ACFT_get_nth_output_value(std::int16_t aircraft_id, std::int16_t n) {
    return nth_of(aircraft_id, &AircraftRecord::outputs, n);
}

}  // namespace orvan
