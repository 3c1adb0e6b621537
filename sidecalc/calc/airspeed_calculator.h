// The "Airspeed" tab: a speed of one kind at an altitude and a deviation from
// the standard temperature, shown in the other kinds and as equivalent
// airspeed.
#pragma once

#include <string>

#include "box_texts.h"
#include "engine_calculators.h"

namespace sidecalc {

struct AirspeedBoxes {
    std::string airspeed;   // txtAirspd, of the selected kind
    std::string altitude;   // txtASalt, feet
    std::string deviation;  // txtDtemp, degrees C
    SpeedKind kind = SpeedKind::True;
    std::string true_speed;  // txtTrue
    std::string calibrated;  // txtCal
    std::string mach;        // txtMach
    std::string equivalent;  // txtEquiv
};

// "Calc": tidies the inputs (altitude, deviation, speed in that order) and
// fills the four result boxes; a text that is not a number stops it there.
Outcome CalculateAirspeed(AirspeedBoxes& boxes, EngineCalculators& engine);

}  // namespace sidecalc
