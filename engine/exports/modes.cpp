// Modes of the current aircraft: found by category and mask, described,
// renamed, turned on and off, and selected.
#include "exports/shell.h"

using namespace orvan;

int16_t ORVAN_get_number_of_modes(int16_t category, int32_t mask) {
    // The category and mask pick the list that is counted, so a caller walking it must pass the
    // same pair to ORVAN_get_nth_mode_id.
    return shell::on_aircraft([&](auto& view) { return view.mode_count(category, mask); });
}

int16_t ORVAN_get_nth_mode_id(int16_t category, int32_t mask, int16_t n) {
    return shell::on_aircraft([&](auto& view) { return view.nth_mode_id(category, mask, n); });
}

ORVAN_status ORVAN_get_mode_info(int16_t mode_id, char* name, int16_t* mask) {
    return shell::on_aircraft(
        [&](auto& view) {
            std::string_view text;
            std::int16_t type_mask = 0;
            // The name and mask are taken into locals, so an unknown mode leaves both of the
            // caller's fields as they were.
            const AircraftStatus status = view.mode_info(mode_id, text, type_mask);
            if (status != AircraftStatus::ok) return status;
            // Copied at once, while the engine is held, because text only refers to the name.
            shell::copy_text(name, ORVAN_NAME_CHARS, text);
            *mask = type_mask;
            return status;
        },
        name, mask);
}

int16_t ORVAN_get_new_mode_id(int16_t old_mode_id) {
    return shell::on_aircraft([&](auto& view) { return view.new_mode_id(old_mode_id); });
}

ORVAN_status ORVAN_set_mode_info(int16_t mode_id, const char* name) {
    return shell::on_aircraft([&](auto& view) { return view.set_mode_name(mode_id, name); }, name);
}

ORVAN_status ORVAN_turn_mode_off(int16_t mode_id) {
    // Off and on are one call on the view with the flag reversed, so a change to its rules affects
    // both exports.
    return shell::on_aircraft([&](auto& view) { return view.set_mode_enabled(mode_id, false); });
}

ORVAN_status ORVAN_turn_mode_on(int16_t mode_id) {
    return shell::on_aircraft([&](auto& view) { return view.set_mode_enabled(mode_id, true); });
}

int16_t ORVAN_get_current_flight_mode(void) {
    return shell::on_aircraft([](auto& view) { return view.current_mode(); });
}

ORVAN_status ORVAN_set_flight_mode(int16_t mode_id) {
    // The input and output exports work on the current mode, so a caller selects the mode before
    // it asks for their ids or values.
    return shell::on_aircraft([&](auto& view) { return view.set_mode(mode_id); });
}
