// Error texts and warnings of the last calculation.
#include "exports/shell.h"

using namespace orvan;

// The count and the refusals share one 16-bit result, so an engine that is not initialised answers
// -104 here instead of a count.
int16_t ORVAN_get_number_of_errors(void) {
    return shell::on_aircraft([](auto& view) { return view.error_count(); });
}

ORVAN_status ORVAN_get_nth_error_string(int16_t n, char* text) {
    return shell::on_aircraft(
        [&](auto& view) {
            std::string_view message;
            const AircraftStatus status = view.error_text(n, message);
            // message only refers to characters held elsewhere, so they are copied while the
            // engine is still held. The caller's buffer needs ORVAN_ERROR_CHARS + 1 bytes and
            // keeps its former content on any other status.
            if (status == AircraftStatus::ok) shell::copy_text(text, ORVAN_ERROR_CHARS, message);
            return status;
        },
        text);
}

int16_t ORVAN_get_number_of_warnings(void) {
    return shell::on_aircraft([](auto& view) { return view.warning_count(); });
}

ORVAN_status ORVAN_get_nth_warning(int16_t n, int32_t* kind, char* text, double* first_value,
                                   int32_t* relation, double* second_value) {
    return shell::on_aircraft(
        [&](auto& view) {
            WarningRecord warning;
            const AircraftStatus status = view.warning(n, warning);
            // A data-driven aircraft answers -1 with placeholders that say
            // there is no warning; every other failure writes nothing.
            if (status != AircraftStatus::ok && !warning.placeholder) return status;
            *kind = warning.kind;
            shell::copy_text(text, ORVAN_WARNING_CHARS, warning.text);
            *first_value = warning.first_value;
            *relation = warning.relation;
            *second_value = warning.second_value;
            // The status stays the failure even when placeholders were written, so a caller must
            // go by it and not by the fields being filled.
            return status;
        },
        kind, text, first_value, relation, second_value);
}
