// One open data-driven aircraft: what its model file gave (constants and
// flight modes), the values of its current mode, the table records of a
// step-programmed model or the model of a parametric one, its step temporaries, its error list and
// warnings; and the
// ACFT_ accessors over the open aircraft by id.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "error_list.h"
#include "parametric/parametric_model.h"
#include "records.h"
#include "table_files.h"
#include "table_records.h"

namespace orvan {

inline constexpr std::size_t kTemporaryCount = 100;

struct AircraftRecord {
    std::int16_t model_id = 0;
    std::uint8_t plug_in = 0;               // 1 for an aircraft served by a plug-in library
    const ModelInfo* model_info = nullptr;  // borrowed from the model registry; never owned
    std::vector<AircraftConstant> constants;
    std::vector<FlightMode> modes;
    std::vector<InputValue> inputs;           // those of the current mode
    std::vector<OutputValue> outputs;         // those of the current mode
    std::uint8_t save_on_close = 0;           // 1: the user copy is written at close
    std::optional<std::size_t> current_mode;  // index into modes; none until a mode is set up

    // Step-programmed models: the table files and the records last fetched.
    Equation saved_equation;
    Equation current_equation;
    Polyindex current_polyindex;
    Index current_index;
    Limit current_limit;
    std::unique_ptr<EquationSet> equations;
    std::unique_ptr<PolyindexSet> polyindexes;
    std::unique_ptr<IndexSet> indexes;
    std::unique_ptr<LimitSet> limits;

    // A parametric model's aircraft: its own model data and condition state.
    std::unique_ptr<ParametricModel> parametric;

    std::array<double, kTemporaryCount> temporaries{};
    ErrorList errors;
    std::vector<ModelWarning> warnings;  // of the last calculation; a parametric model's

    FlightMode* mode() { return current_mode ? &modes[*current_mode] : nullptr; }
    const FlightMode* mode() const { return current_mode ? &modes[*current_mode] : nullptr; }
};

// A new empty record; the records are values, so this never fails short of
// memory (which throws).
std::unique_ptr<AircraftRecord> ACFT_create();

// Makes the mode with mode_id current and gives it fresh input and output
// values, all ORVAN_UNDEFINED, and zero temporaries. Returns 0, or -1 with
// nothing changed when the aircraft is unknown or has no such mode.
std::int16_t ACFT_setup_mode(std::int16_t aircraft_id, std::int16_t mode_id);
// The current mode, or null for an unknown aircraft or one without a mode.
FlightMode* ACFT_get_current_mode(std::int16_t aircraft_id);

// Accessors by aircraft id. Gets and sets return 0, or -1 for an unknown
// aircraft (the out-parameter then untouched); counts return -1 for an unknown
// aircraft; element getters return null for an unknown aircraft or an index
// outside 0 to count - 1.
std::int16_t ACFT_get_model_id(std::int16_t aircraft_id, std::int16_t& model_id);
std::int16_t ACFT_set_model_id(std::int16_t aircraft_id, std::int16_t model_id);
std::int16_t ACFT_get_model_info(std::int16_t aircraft_id, const ModelInfo*& info);
std::int16_t ACFT_set_model_info(std::int16_t aircraft_id, const ModelInfo* info);
std::int16_t ACFT_get_save_on_close(std::int16_t aircraft_id, std::uint8_t& flag);
std::int16_t ACFT_set_save_on_close(std::int16_t aircraft_id, std::uint8_t flag);

std::int16_t ACFT_get_constant_count(std::int16_t aircraft_id);
std::int16_t ACFT_get_mode_count(std::int16_t aircraft_id);
std::int16_t ACFT_get_input_value_count(std::int16_t aircraft_id);
std::int16_t ACFT_get_output_value_count(std::int16_t aircraft_id);

AircraftConstant* ACFT_get_nth_constant(std::int16_t aircraft_id, std::int16_t n);
FlightMode* ACFT_get_nth_mode(std::int16_t aircraft_id, std::int16_t n);
InputValue* ACFT_get_nth_input_value(std::int16_t aircraft_id, std::int16_t n);
OutputValue* ACFT_get_nth_output_value(std::int16_t aircraft_id, std::int16_t n);

// Fetch table record n of the aircraft's set into its current-record slot of
// that file, as the table getters do: true for a record the set holds.
bool ACFT_load_equation(AircraftRecord* record, std::int16_t n);
bool ACFT_load_polyindex(AircraftRecord* record, std::int16_t n);
bool ACFT_load_index(AircraftRecord* record, std::int16_t n);
bool ACFT_load_limit(AircraftRecord* record, std::int16_t n);

}  // namespace orvan
