// What the aircraft-level exports do with the current aircraft, once for each
// kind of aircraft: a plug-in aircraft works on its calculation record in
// place, a data-driven aircraft on its records. The exports check their
// arguments and the engine, pick the view of the current aircraft and make
// one call; the views answer the engine's status codes.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace orvan {

struct AircraftRecord;
class PluginAircraft;

// Inputs and outputs share the item exports; they differ in the status for a
// wrong type.
enum class Side { input, output };

// An enumeration item named by its id (type 1) or by its value (type 3).
struct ItemKey {
    bool by_value = false;
    std::int16_t id = 0;
    double value = 0.0;
};

struct WarningRecord {
    std::int32_t kind = 0;
    std::string_view text;
    double first_value = 0.0;
    std::int32_t relation = 0;
    double second_value = 0.0;
    // A stand-in for a warning an aircraft cannot have, handed out with its
    // failure status.
    bool placeholder = false;
};

class AircraftView {
  public:
    virtual ~AircraftView() = default;

    // Modes.
    virtual std::int16_t mode_count(std::int16_t category, std::int32_t mask) = 0;
    virtual std::int16_t nth_mode_id(std::int16_t category, std::int32_t mask, std::int16_t n) = 0;
    virtual std::int16_t mode_info(std::int16_t mode_id, std::string_view& name,
                                   std::int16_t& mask) = 0;
    virtual std::int16_t new_mode_id(std::int16_t old_mode_id) = 0;
    virtual std::int16_t set_mode_name(std::int16_t mode_id, std::string_view name) = 0;
    virtual std::int16_t set_mode_enabled(std::int16_t mode_id, bool enabled) = 0;
    virtual std::int16_t current_mode() = 0;
    virtual std::int16_t set_mode(std::int16_t mode_id) = 0;

    // Inputs and outputs of the current mode.
    virtual std::int16_t count(Side side) = 0;
    virtual std::int16_t nth_id(Side side, std::int16_t n) = 0;
    virtual std::int16_t info(Side side, std::int16_t id, std::int16_t& type,
                              std::string_view& name, std::string_view& units) = 0;
    virtual std::int16_t set_name(Side side, std::int16_t id, std::string_view name) = 0;
    virtual std::int16_t value(Side side, std::int16_t id, double& value) = 0;
    virtual std::int16_t set_input(std::int16_t id, double value) = 0;

    // Limits and defaults of real (type 0) and integer (type 2) inputs.
    virtual std::int16_t real_limits(std::int16_t id, double& minimum, double& maximum,
                                     double& default_value) = 0;
    virtual std::int16_t set_real_limits(std::int16_t id, double minimum, double maximum,
                                         double default_value) = 0;
    virtual std::int16_t integer_limits(std::int16_t id, std::int16_t& minimum,
                                        std::int16_t& maximum, std::int16_t& default_value) = 0;
    virtual std::int16_t set_integer_limits(std::int16_t id, std::int16_t minimum,
                                            std::int16_t maximum, std::int16_t default_value) = 0;

    // Enumerated inputs (type 1 or 3) and their items.
    virtual std::int16_t enum_info(std::int16_t id, std::int16_t& count,
                                   std::int16_t& default_value) = 0;
    virtual std::int16_t set_enum_default(std::int16_t id, std::int16_t default_value) = 0;
    virtual std::int16_t nth_item_id(std::int16_t id, std::int16_t n) = 0;
    virtual std::int16_t nth_item_value(std::int16_t id, std::int16_t n, double& value) = 0;
    virtual std::int16_t item_label(Side side, std::int16_t id, const ItemKey& key,
                                    std::string_view& label) = 0;
    virtual std::int16_t set_item_label(Side side, std::int16_t id, const ItemKey& key,
                                        std::string_view label) = 0;

    // Iteration of the current mode's inputs.
    virtual std::int16_t iterator_on(std::int16_t id, std::int16_t order, double step,
                                     std::int16_t count) = 0;
    virtual std::int16_t iterator_off(std::int16_t id) = 0;

    virtual std::int16_t calculate() = 0;

    // Errors and warnings of the last calculation.
    virtual std::int16_t error_count() = 0;
    virtual std::int16_t error_text(std::int16_t n, std::string_view& text) = 0;
    virtual std::int16_t warning_count() = 0;
    virtual std::int16_t warning(std::int16_t n, WarningRecord& warning) = 0;
};

// The view of the current aircraft: -27 without one, -1 for a plug-in
// aircraft without its calculation record, else 0 with view set.
std::int16_t view_of_current_aircraft(std::unique_ptr<AircraftView>& view);
// The view of a data-driven aircraft.
std::unique_ptr<AircraftView> make_data_view(std::int16_t aircraft_id, AircraftRecord& record);
// The view of a plug-in aircraft; its calculation record must exist.
std::unique_ptr<AircraftView> make_plugin_view(PluginAircraft& plugin);

}  // namespace orvan
