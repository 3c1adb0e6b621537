// The calculators program's own standard-temperature model.
#pragma once

namespace sidecalc {

// Standard temperature in degrees Celsius at a pressure altitude in feet:
// falling linearly from 15 at 0 ft to -56.5 at 36089 ft, constant up to
// 82021 ft, rising by 16.5 per 17979 ft above; no limits either side.
double StandardTemperature(double altitude);

// The same kept to 15 significant digits, as it reads back from its text.
double StandardTemperature15(double altitude);

}  // namespace sidecalc
