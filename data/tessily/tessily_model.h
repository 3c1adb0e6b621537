// The Tessily model's description file: a four-engine turboprop with 39
// flight modes, their inputs (names, units, defaults, limits, choices) and
// outputs.
#pragma once

#include <cstdint>

#include "tessilykit/description.h"

namespace tessily_data {

inline constexpr std::int16_t kModeCount = 39;

tessilykit::Description tessily_description();

}  // namespace tessily_data
