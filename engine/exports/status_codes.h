// The one place where the typed answers of the engine's modules become the
// exported 16-bit codes.
#pragma once

#include <cstdint>

#include "aircraft_status.h"

namespace orvan::shell {

std::int16_t code_of(AircraftStatus status);
// The number itself, or its failure's code.
std::int16_t code_of(const AircraftNumber& number);
// The model's own answer, or the code of what the search or a refusal made
// of it.
std::int16_t code_of(const Calculation& calculation);
// A code already made (a shell that computed its own).
inline std::int16_t code_of(std::int16_t code) {
    return code;
}

}  // namespace orvan::shell
