// The "Dens Alt" tab: the density altitude at an altitude and a temperature,
// and the search for the temperature that gives a density altitude.
#pragma once

#include <string>

#include "box_texts.h"
#include "engine_calculators.h"
#include "stepped_search.h"

namespace sidecalc {

struct DensityAltitudeBoxes {
    std::string altitude;          // DaAlt, feet
    std::string temperature;       // DaTemp, degrees C
    std::string density_altitude;  // DensAlt, feet
};

// "Calc DA": the temperature as a deviation from the standard temperature,
// through the engine; two decimals. One the engine cannot compute is not
// shown: a refusal says so and the box stays as it was.
Outcome CalculateDensityAltitude(DensityAltitudeBoxes& boxes, EngineCalculators& engine);

// "CalcTemp": the deviation from 0 in steps of 1, 0.1, 0.01 and 0.001 degree
// until the density altitude is within 0.5 ft of the entered one; shows the
// standard temperature plus that deviation. A search that swings, runs out
// of steps or meets an undefined density altitude says so and leaves the
// temperature as it was, and so does one whose temperature is outside the
// -100 to 100 the temperature box takes.
Outcome FindTemperatureForDensityAltitude(DensityAltitudeBoxes& boxes, EngineCalculators& engine,
                                          long evaluation_limit = kSearchEvaluationLimit);

}  // namespace sidecalc
