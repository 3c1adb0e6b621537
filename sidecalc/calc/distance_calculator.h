// The "Feet<-->NM" tab: feet to nautical miles and back, through statute
// miles and the engine's mile conversions.
#pragma once

#include <string>

#include "box_texts.h"
#include "engine_calculators.h"

namespace sidecalc {

struct DistanceBoxes {
    std::string feet;            // txtFtNm
    std::string nautical_miles;  // txtNmFt
};

// Each turns its empty source box into "0", refuses a source text that is
// not a number, and otherwise overwrites the other box.
Outcome FeetToNauticalMiles(DistanceBoxes& boxes, EngineCalculators& engine);
Outcome NauticalMilesToFeet(DistanceBoxes& boxes, EngineCalculators& engine);

}  // namespace sidecalc
