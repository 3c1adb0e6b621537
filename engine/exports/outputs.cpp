// Outputs of the current mode: their description, enumeration items and values.
#include "exports/shell.h"

using namespace orvan;

namespace {

// These two key makers repeat those in inputs.cpp; each pair is local to its file, so a change to
// how ItemKey is filled has to be made in both.
ItemKey by_id(std::int16_t item_id) {
    return ItemKey{.by_value = false, .id = item_id};
}

ItemKey by_value(double item_value) {
    return ItemKey{.by_value = true, .value = item_value};
}

// A template because the current aircraft may come as either kind of view. It must run inside
// on_aircraft: that call holds the engine while text is copied and has already refused a null
// label.
template <typename View>
AircraftStatus copy_label(View& view, std::int16_t output_id, const ItemKey& key, char* label) {
    std::string_view text;
    const AircraftStatus status = view.item_label(Side::output, output_id, key, text);
    if (status == AircraftStatus::ok) shell::copy_text(label, ORVAN_NAME_CHARS, text);
    return status;
}

}  // namespace

int16_t ORVAN_get_number_of_outputs(void) {
    // Side::output is what separates these calls from the input ones; the view's methods are the
    // same.
    return shell::on_aircraft([](auto& view) { return view.count(Side::output); });
}

int16_t ORVAN_get_nth_output_id(int16_t n) {
    return shell::on_aircraft([&](auto& view) { return view.nth_id(Side::output, n); });
}

ORVAN_status ORVAN_get_output_info(int16_t output_id, int16_t* type, char* name, char* units) {
    return shell::on_aircraft(
        [&](auto& view) {
            // The fields must hold ORVAN_NAME_CHARS + 1 and ORVAN_UNITS_CHARS + 1 bytes, as for
            // inputs.
            return shell::copy_info(view, Side::output, output_id, type, name, units);
        },
        type, name, units);
}

ORVAN_status ORVAN_set_output_info(int16_t output_id, const char* name) {
    return shell::on_aircraft(
        [&](auto& view) { return view.set_name(Side::output, output_id, name); }, name);
}

ORVAN_status ORVAN_get_output(int16_t output_id, double* value) {
    return shell::on_aircraft(
        [&](auto& view) {
            double stored = 0.0;
            const AircraftStatus status = view.value(Side::output, output_id, stored);
            // Written only on success, so a caller must check the status before using the value,
            // which may be left from an earlier call.
            if (status == AircraftStatus::ok) *value = stored;
            return status;
        },
        value);
}

ORVAN_status ORVAN_get_output_enum_item_info(int16_t output_id, int16_t item_id, char* label) {
    // label appears twice: captured for the copy, and listed as required so that null is refused
    // before the view is asked.
    return shell::on_aircraft(
        [&](auto& view) { return copy_label(view, output_id, by_id(item_id), label); }, label);
}

ORVAN_status ORVAN_set_output_enum_item_info(int16_t output_id, int16_t item_id,
                                             const char* label) {
    return shell::on_aircraft(
        [&](auto& view) {
            // Only the label changes hands here; the id serves to find the item and is not
            // altered.
            return view.set_item_label(Side::output, output_id, by_id(item_id), label);
        },
        label);
}

ORVAN_status ORVAN_get_output_enum_double_item_info(int16_t output_id, double item_value,
                                                    char* label) {
    // Differs from the call by id only in the key, so both follow the same rules for label and
    // status.
    return shell::on_aircraft(
        [&](auto& view) { return copy_label(view, output_id, by_value(item_value), label); },
        label);
}

ORVAN_status ORVAN_set_output_enum_double_item_info(int16_t output_id, double item_value,
                                                    const char* label) {
    return shell::on_aircraft(
        [&](auto& view) {
            return view.set_item_label(Side::output, output_id, by_value(item_value), label);
        },
        label);
}
