// The aircraft-level operations on a plug-in aircraft: its calculation record,
// read and written in place.
#pragma once

#include <cstdint>
#include <string_view>

#include "aircraft_view.h"
#include "orvan_plugin.h"

namespace orvan {

class PluginAircraft;

class PluginView {
  public:
    // The aircraft's calculation record must exist.
    explicit PluginView(PluginAircraft& plugin);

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
    AircraftStatus value(Side side, std::int16_t id, double& value);
    AircraftStatus set_input(std::int16_t id, double value);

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

    Calculation calculate();

    // Errors and warnings of the last calculation.
    AircraftNumber error_count();
    AircraftStatus error_text(std::int16_t n, std::string_view& text);
    AircraftNumber warning_count();
    AircraftStatus warning(std::int16_t n, WarningRecord& warning);

  private:
    PluginAircraft& plugin_;
    PluginBlock& block_;
};

}  // namespace orvan
