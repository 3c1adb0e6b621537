// Inputs of the current mode, their type information and enumeration items,
// and their values.
#include "exports/shell.h"
#include "support/narrowing.h"

using namespace orvan;

namespace {

// Limits are in order when minimum < maximum and the default lies between.
template <typename Value>
bool limits_in_order(Value minimum, Value maximum, Value default_value) {
    // The default may sit on either bound: 0, 10 and default 10 pass. Equal bounds such as 5, 5, 5
    // are refused, and so is a NaN in any place, since every comparison with it is false.
    return minimum < maximum && minimum <= default_value && default_value <= maximum;
}

// by_value marks which of the two members is the key; the one not named here keeps its default and
// carries no meaning.
ItemKey by_id(std::int16_t item_id) {
    return ItemKey{.by_value = false, .id = item_id};
}

ItemKey by_value(double item_value) {
    return ItemKey{.by_value = true, .value = item_value};
}

}  // namespace

int16_t ORVAN_get_number_of_inputs(void) {
    // Answers a count or, when the call is refused, a status code through the same return value.
    return shell::on_aircraft([](auto& view) { return view.count(Side::input); });
}

int16_t ORVAN_get_nth_input_id(int16_t n) {
    return shell::on_aircraft([&](auto& view) { return view.nth_id(Side::input, n); });
}

ORVAN_status ORVAN_get_input_info(int16_t input_id, int16_t* type, char* name, char* units) {
    return shell::on_aircraft(
        [&](auto& view) {
            // copy_info writes the three fields together or not at all, so an unknown id leaves
            // them as they were.
            return shell::copy_info(view, Side::input, input_id, type, name, units);
        },
        type, name, units);
}

ORVAN_status ORVAN_set_input_info(int16_t input_id, const char* name) {
    // name is passed a second time as a required pointer, so a null name answers
    // ORVAN_BAD_ARGUMENT before any aircraft is looked up.
    return shell::on_aircraft(
        [&](auto& view) { return view.set_name(Side::input, input_id, name); }, name);
}

ORVAN_status ORVAN_get_double_input_info(int16_t input_id, double* minimum, double* maximum,
                                         double* default_value) {
    return shell::on_aircraft(
        [&](auto& view) {
            double low = 0.0, high = 0.0, preset = 0.0;
            // The limits land in locals first, so a refused id cannot leave the caller with some
            // of the three fields changed.
            const AircraftStatus status = view.real_limits(input_id, low, high, preset);
            if (status != AircraftStatus::ok) return status;
            *minimum = low;
            *maximum = high;
            *default_value = preset;
            return status;
        },
        minimum, maximum, default_value);
}

ORVAN_status ORVAN_set_double_input_info(int16_t input_id, double minimum, double maximum,
                                         double default_value) {
    return shell::guarded([&]() -> std::int16_t {
        // Needed although on_aircraft begins again below: without it, bad limits on an engine that
        // is not initialised would answer ORVAN_BAD_ARGUMENT instead of ORVAN_NOT_INITIALIZED.
        if (const std::int16_t status = shell::begin()) return status;
        // The limits are checked before the aircraft.
        if (!limits_in_order(minimum, maximum, default_value)) return ORVAN_BAD_ARGUMENT;
        // This takes the engine's hold a second time on the same thread, so the lock has to allow
        // nesting. The inner call stores its status and the outer guarded stores the same one
        // again.
        return shell::on_aircraft([&](auto& view) {
            return view.set_real_limits(input_id, minimum, maximum, default_value);
        });
    });
}

ORVAN_status ORVAN_get_int_input_info(int16_t input_id, int16_t* minimum, int16_t* maximum,
                                      int16_t* default_value) {
    return shell::on_aircraft(
        [&](auto& view) {
            std::int16_t low = 0, high = 0, preset = 0;
            // Locals again, for the same reason as with the real limits: all three fields are
            // written or none.
            const AircraftStatus status = view.integer_limits(input_id, low, high, preset);
            if (status != AircraftStatus::ok) return status;
            *minimum = low;
            *maximum = high;
            *default_value = preset;
            return status;
        },
        minimum, maximum, default_value);
}

ORVAN_status ORVAN_set_int_input_info(int16_t input_id, int16_t minimum, int16_t maximum,
                                      int16_t default_value) {
    return shell::guarded([&]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        // Same order as for real limits: engine, then limits, then aircraft. The minimum must be
        // strictly below the maximum, so 3, 3, 3 is refused and 0, 1 with default 0 is accepted.
        if (!limits_in_order(minimum, maximum, default_value)) return ORVAN_BAD_ARGUMENT;
        return shell::on_aircraft([&](auto& view) {
            return view.set_integer_limits(input_id, minimum, maximum, default_value);
        });
    });
}

ORVAN_status ORVAN_get_input_enum_info(int16_t input_id, int16_t* count, int16_t* default_value) {
    return shell::on_aircraft(
        [&](auto& view) {
            std::int16_t choices = 0, preset = 0;
            // choices and preset reach the caller only on success; a caller that ignores the
            // status reads its own old values.
            const AircraftStatus status = view.enum_info(input_id, choices, preset);
            if (status != AircraftStatus::ok) return status;
            *count = choices;
            *default_value = preset;
            return status;
        },
        count, default_value);
}

ORVAN_status ORVAN_set_input_enum_info(int16_t input_id, int16_t default_value) {
    return shell::on_aircraft(
        [&](auto& view) { return view.set_enum_default(input_id, default_value); });
}

int16_t ORVAN_get_nth_input_enum_item_id(int16_t input_id, int16_t n) {
    // The id answered here is the item_id that the item info calls below take; n is only a
    // position.
    return shell::on_aircraft([&](auto& view) { return view.nth_item_id(input_id, n); });
}

ORVAN_status ORVAN_get_input_enum_item_info(int16_t input_id, int16_t item_id, char* label) {
    return shell::on_aircraft(
        [&](auto& view) {
            std::string_view text;
            const AircraftStatus status =
                view.item_label(Side::input, input_id, by_id(item_id), text);
            // text does not own its characters, so the copy has to happen inside this call on the
            // view. label needs ORVAN_NAME_CHARS + 1 bytes.
            if (status == AircraftStatus::ok) shell::copy_text(label, ORVAN_NAME_CHARS, text);
            return status;
        },
        label);
}

ORVAN_status ORVAN_set_input_enum_item_info(int16_t input_id, int16_t item_id, const char* label) {
    return shell::on_aircraft(
        [&](auto& view) {
            return view.set_item_label(Side::input, input_id, by_id(item_id), label);
        },
        label);
}

double ORVAN_get_nth_input_enum_double_item_id(int16_t input_id, int16_t n) {
    // The outer hold spans both on_aircraft and the finish below, so no other thread's call can
    // change the last-status word between them.
    return shell::serialised(
        [&] {
            double value = 0.0;
            // on_aircraft answers only a status here; the item's value comes out through the
            // captured local. A failure goes back as its code turned into a double, -104.0 for an
            // engine that is not initialised.
            const std::int16_t status = shell::on_aircraft(
                [&](auto& view) { return view.nth_item_value(input_id, n, value); });
            // The last-status word keeps the value cut to 16 bits, as every
            // result.
            if (status != ORVAN_OK) return static_cast<double>(status);
            // Replaces the ORVAN_OK that on_aircraft has just stored.
            shell::finish(narrowing::low16(value));
            return value;
        },
        static_cast<double>(ORVAN_FAILURE));
}

ORVAN_status ORVAN_get_input_enum_double_item_info(int16_t input_id, double item_value,
                                                   char* label) {
    return shell::on_aircraft(
        [&](auto& view) {
            std::string_view text;
            // Same lookup as by id, but the key is the item's own value, as
            // ORVAN_get_nth_input_enum_double_item_id answers it.
            const AircraftStatus status =
                view.item_label(Side::input, input_id, by_value(item_value), text);
            if (status == AircraftStatus::ok) shell::copy_text(label, ORVAN_NAME_CHARS, text);
            return status;
        },
        label);
}

ORVAN_status ORVAN_set_input_enum_double_item_info(int16_t input_id, double item_value,
                                                   const char* label) {
    return shell::on_aircraft(
        [&](auto& view) {
            return view.set_item_label(Side::input, input_id, by_value(item_value), label);
        },
        label);
}

ORVAN_status ORVAN_set_input(int16_t input_id, double value) {
    // The value is handed on without a check of range or finiteness; whether it is accepted is up
    // to the view, whose status is the answer.
    return shell::on_aircraft([&](auto& view) { return view.set_input(input_id, value); });
}

ORVAN_status ORVAN_get_input(int16_t input_id, double* value) {
    return shell::on_aircraft(
        [&](auto& view) {
            double stored = 0.0;
            const AircraftStatus status = view.value(Side::input, input_id, stored);
            // On a failure the caller's value stays untouched; the 0.0 in stored never gets out.
            if (status == AircraftStatus::ok) *value = stored;
            return status;
        },
        value);
}
