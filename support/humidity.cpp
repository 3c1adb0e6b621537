// Relative humidity from temperature and dew point through the saturation
// vapour pressures over ice and over water.
#include <cmath>

#include "support/air_data.h"
#include "support/units.h"

namespace {

using units::kRankineAtZeroCelsius;
constexpr double kFormulaLow = 311.57;   // degR; formulas hold above this
constexpr double kFormulaHigh = 851.67;  // degR; ... and up to this
constexpr double kSaturated = 100.0;     // %

// Saturation vapour pressure at a temperature in degR; false outside the
// formulas' range.
bool saturation_pressure(double rankine, double* pressure) {
    if (rankine <= kFormulaLow || rankine > kFormulaHigh) return false;
    *pressure = rankine <= kRankineAtZeroCelsius ? CLC_vapor_pressure_ice(rankine)
                                                 : CLC_vapor_pressure_water(rankine);
    return true;
}

}  // namespace

double CLC_vapor_pressure_ice(double t) {
    return std::exp(-10214.16462 / t - 4.89350301 - 0.00537657944 * t + 1.92023769e-07 * t * t +
                    3.55758316e-10 * t * t * t - 9.03446883e-14 * t * t * t * t +
                    4.1635019 * std::log(t));
}

double CLC_vapor_pressure_water(double t) {
    return std::exp(-10440.39708 / t - 11.2946496 - 0.027022355 * t + 1.289036e-05 * t * t -
                    2.478068e-09 * t * t * t + 6.5459673 * std::log(t));
}

void CLC_humidity_from_dew_point(double temperature, double dew_point, double* humidity) {
    double at_temperature = 0.0;
    double at_dew_point = 0.0;
    // Outside the formulas' range the air counts as saturated.
    if (!saturation_pressure(units::rankine_from_celsius(temperature), &at_temperature) ||
        !saturation_pressure(units::rankine_from_celsius(dew_point), &at_dew_point)) {
        *humidity = kSaturated;
        return;
    }
    const double relative = kSaturated * at_dew_point / at_temperature;
    *humidity = relative > kSaturated ? kSaturated : relative;
}
