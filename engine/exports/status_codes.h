// The one place where the typed answers of the engine's modules become the
// exported 16-bit codes.
#pragma once

#include <cstdint>

#include "aircraft_status.h"
#include "orvan32.h"

namespace orvan::shell {

// Inline: every export ends in one of these.
inline std::int16_t code_of(AircraftStatus status) {
    switch (status) {
        case AircraftStatus::ok:
            return ORVAN_OK;
        case AircraftStatus::failure:
            return ORVAN_FAILURE;
        case AircraftStatus::no_aircraft:
            return ORVAN_NO_AIRCRAFT;
        case AircraftStatus::no_mode:
            return ORVAN_NO_MODE;
        case AircraftStatus::unknown_model:
            return ORVAN_UNKNOWN_MODEL;
        case AircraftStatus::unknown_mode:
            return ORVAN_UNKNOWN_MODE;
        case AircraftStatus::unknown_id:
            return ORVAN_UNKNOWN_ID;
        case AircraftStatus::bad_index:
            return ORVAN_BAD_INDEX;
        case AircraftStatus::wrong_input_type:
            return ORVAN_WRONG_INPUT_TYPE;
        case AircraftStatus::wrong_output_type:
            return ORVAN_WRONG_OUTPUT_TYPE;
        case AircraftStatus::unknown_item:
            return ORVAN_UNKNOWN_ITEM;
    }
    return ORVAN_FAILURE;
}

// The number itself, or its failure's code.
inline std::int16_t code_of(const AircraftNumber& number) {
    return number.status == AircraftStatus::ok ? number.value : code_of(number.status);
}

// The model's own answer, or the code of what the search or a refusal made
// of it.
std::int16_t code_of(const Calculation& calculation);
// A code already made (a shell that computed its own).
inline std::int16_t code_of(std::int16_t code) {
    return code;
}

}  // namespace orvan::shell
