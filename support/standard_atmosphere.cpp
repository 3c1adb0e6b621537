// The density-ratio relation shared by the calculator and the step
// interpreter.
#include "support/standard_atmosphere.h"

#include <cmath>

#include "support/units.h"

namespace air_data {

double troposphere_density_ratio(double altitude, double celsius) {
    const double theta_std =
        (kSeaLevelTemperature - kStdLapseRate * altitude) / kSeaLevelTemperature;
    return std::exp(kRatioPressureExponent * std::log(theta_std) +
                    std::log(kSeaLevelTemperature / units::kelvin_from_celsius(celsius)));
}

}  // namespace air_data
