#include "exports/status_codes.h"

#include "orvan32.h"

namespace orvan::shell {

std::int16_t code_of(AircraftStatus status) {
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

std::int16_t code_of(const AircraftNumber& number) {
    return number.status == AircraftStatus::ok ? number.value : code_of(number.status);
}

std::int16_t code_of(const Calculation& calculation) {
    using Kind = Calculation::Kind;
    switch (calculation.kind) {
        case Kind::model_answer:
            return calculation.answer;
        case Kind::solved_by_stepping:
            return ORVAN_SOLVED_BY_ITERATION;
        case Kind::no_stepped_solution:
            return ORVAN_NO_ITERATED_SOLUTION;
        case Kind::model_answered_106:
            return ORVAN_MODEL_ANSWERED_106;
        case Kind::refused:
            return code_of(calculation.status);
    }
    return ORVAN_FAILURE;
}

}  // namespace orvan::shell
