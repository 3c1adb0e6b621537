// The "Dens Ratio" tab: the density ratio and SMOE at an altitude and a
// temperature, and the search for the temperature that gives a ratio.
#pragma once

#include <string>

#include "box_texts.h"
#include "engine_calculators.h"
#include "stepped_search.h"

namespace sidecalc {

inline constexpr char kSearchRatioRangeMessage[] =
    "Density Ratio valid inputs are from greater than 0 to 2";

struct DensityRatioBoxes {
    std::string altitude = "0";  // DrAlt, feet
    std::string temperature;     // DrTemp, degrees C
    std::string ratio;           // DensRatio
    std::string smoe;            // Smoe, 1 / square root of the ratio
};

// "Calc DR". A ratio the ratio box would refuse (above 2, or none: zero,
// negative or not a number) is not shown: a refusal says so, and the ratio
// and SMOE boxes stay as they were.
Outcome CalculateDensityRatio(DensityRatioBoxes& boxes, EngineCalculators& engine);

// "CalcTemp": from 0 degrees in steps of 1, 0.1, 0.01 and 0.001 degree until
// the ratio is within 0.00005 of the entered one. A search that swings, runs
// out of steps or meets an undefined ratio says so and leaves the
// temperature as it was, and so does one whose temperature is outside the
// -100 to 100 the temperature box takes. An empty ratio box is refused and
// stays empty.
Outcome FindTemperatureForRatio(DensityRatioBoxes& boxes, EngineCalculators& engine,
                                long evaluation_limit = kSearchEvaluationLimit);

}  // namespace sidecalc
