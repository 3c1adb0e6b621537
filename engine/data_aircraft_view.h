// The aircraft-level operations on a data-driven (step-programmed or
// parametric) aircraft, over its records.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "aircraft_record.h"
#include "aircraft_view.h"

namespace orvan {

// The first of the entries (modes, values, definitions) with that id, or
// null. A plain walk: the lists are short.
template <typename Entry>
Entry* find_by_id(std::vector<Entry>& entries, std::int16_t id) {
    for (Entry& entry : entries) {
        if (static_cast<std::int16_t>(entry.id) == id) return &entry;
    }
    return nullptr;
}

class DataView {
  public:
    DataView(std::int16_t aircraft_id, AircraftRecord& record)
        : aircraft_id_(aircraft_id), record_(record) {}

    // Modes.
    AircraftNumber mode_count(std::int16_t category, std::int32_t mask);
    AircraftNumber nth_mode_id(std::int16_t category, std::int32_t mask, std::int16_t n);
    AircraftStatus mode_info(std::int16_t mode_id, std::string_view& name, std::int16_t& mask);
    AircraftNumber new_mode_id(std::int16_t old_mode_id);
    AircraftStatus set_mode_name(std::int16_t mode_id, std::string_view name);
    AircraftStatus set_mode_enabled(std::int16_t mode_id, bool enabled);
    AircraftNumber current_mode();
    AircraftStatus set_mode(std::int16_t mode_id);

    // Inputs and outputs of the current mode.
    AircraftNumber count(Side side);
    AircraftNumber nth_id(Side side, std::int16_t n);
    AircraftStatus info(Side side, std::int16_t id, std::int16_t& type, std::string_view& name,
                        std::string_view& units);
    AircraftStatus set_name(Side side, std::int16_t id, std::string_view name);
    // Inline: a table run sets every input and reads every output through
    // these. The values hold exactly the current mode's inputs and outputs.
    AircraftStatus value(Side side, std::int16_t id, double& value) {
        const double* held =
            side == Side::input ? value_of(record_.inputs, id) : value_of(record_.outputs, id);
        if (held == nullptr) return AircraftStatus::unknown_id;
        value = *held;
        return AircraftStatus::ok;
    }
    AircraftStatus set_input(std::int16_t id, double value) {
        InputValue* input = find_by_id(record_.inputs, id);
        if (input == nullptr) return AircraftStatus::unknown_id;
        input->value = value;
        return AircraftStatus::ok;
    }

    // Limits and defaults of real (type 0) and integer (type 2) inputs.
    AircraftStatus real_limits(std::int16_t id, double& minimum, double& maximum,
                               double& default_value);
    AircraftStatus set_real_limits(std::int16_t id, double minimum, double maximum,
                                   double default_value);
    AircraftStatus integer_limits(std::int16_t id, std::int16_t& minimum, std::int16_t& maximum,
                                  std::int16_t& default_value);
    AircraftStatus set_integer_limits(std::int16_t id, std::int16_t minimum, std::int16_t maximum,
                                      std::int16_t default_value);

    // Enumerated inputs (type 1 or 3) and their items.
    AircraftStatus enum_info(std::int16_t id, std::int16_t& count, std::int16_t& default_value);
    AircraftStatus set_enum_default(std::int16_t id, std::int16_t default_value);
    AircraftNumber nth_item_id(std::int16_t id, std::int16_t n);
    AircraftStatus nth_item_value(std::int16_t id, std::int16_t n, double& value);
    AircraftStatus item_label(Side side, std::int16_t id, const ItemKey& key,
                              std::string_view& label);
    AircraftStatus set_item_label(Side side, std::int16_t id, const ItemKey& key,
                                  std::string_view label);

    // Iteration of the current mode's inputs.
    AircraftStatus iterator_on(std::int16_t id, std::int16_t order, double step,
                               std::int16_t count);
    AircraftStatus iterator_off(std::int16_t id);

    // The current mode's calculation; a success whose outputs are not all
    // finite numbers becomes a failure that names them.
    Calculation calculate();

    // Errors and warnings of the last calculation.
    AircraftNumber error_count();
    AircraftStatus error_text(std::int16_t n, std::string_view& text);
    AircraftNumber warning_count();
    AircraftStatus warning(std::int16_t n, WarningRecord& warning);

  private:
    template <typename Value>
    static const double* value_of(std::vector<Value>& values, std::int16_t id) {
        const Value* held = find_by_id(values, id);
        return held == nullptr ? nullptr : &held->value;
    }
    std::int16_t run_model(bool parametric);
    Calculation calculate_mode();

    std::int16_t aircraft_id_;
    AircraftRecord& record_;
};

}  // namespace orvan
