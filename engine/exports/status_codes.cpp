/*
 * Reduces a finished calculation to one 16-bit code, sending a refusal's status through the
 * header's AircraftStatus mapping.
 */
#include "exports/status_codes.h"

#include "orvan32.h"

namespace orvan::shell {

std::int16_t code_of(const Calculation& calculation) {
    using Kind = Calculation::Kind;
    switch (calculation.kind) {
        case Kind::model_answer:
            // Passed through unchanged, so a model's own -28 would read as ORVAN_NO_MODE.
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
    // Reached only by a kind outside the cases above.
    return ORVAN_FAILURE;
}

}  // namespace orvan::shell
