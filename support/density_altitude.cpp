// Density altitude from pressure altitude and its inverse.
#include <cmath>

#include "air_data_block.h"

namespace {

using air_data::kLapseRate;
using air_data::kSeaLevelTemperature;

constexpr double kTroposphereSigmaFloor = 0.2971;        // sigma at the tropopause, about
constexpr double kDensityExponent = 0.234956885;         // 1 / (n - 1) of the troposphere law
// The standard density ratio at the tropopause, where the isothermal layer
// begins: delta / theta there, about 0.297076.
constexpr double kTropopauseSigma = air_data::kTropopauseDelta / air_data::kTropopauseThetaStd;
constexpr float kConvergedError = 0.5f;                  // ft
constexpr int kMaxCorrections = 1000;

// Density altitude of the state now in the block: the standard altitude of
// its density ratio, in the troposphere or in the isothermal layer above it,
// where the standard density falls as the pressure does.
float density_altitude_of_state(const AirDataBlock& b) {
    if (b.sigma > kTroposphereSigmaFloor) {
        const double temperature = kSeaLevelTemperature * std::pow(b.sigma, kDensityExponent);
        return static_cast<float>((temperature - kSeaLevelTemperature) / -kLapseRate);
    }
    return static_cast<float>(air_data::kTropopause -
                              std::log(b.sigma / kTropopauseSigma) / air_data::kStratosphereDecay);
}

float density_alt(AirDataBlock& b, float pressure_altitude, float deviation) {
    air_data::set_atmosphere(b, pressure_altitude, deviation);
    return density_altitude_of_state(b);
}

}  // namespace

float CLC_density_alt(float pressure_altitude, float deviation) {
    if (deviation == 0.0f) return pressure_altitude;
    return air_data::with_block(
        [&](AirDataBlock& b) { return density_alt(b, pressure_altitude, deviation); });
}

float CLC_pressure_alt_from_density_alt(float density_altitude, float deviation) {
    if (deviation == 0.0f) return density_altitude;
    return air_data::with_block([&](AirDataBlock& b) {
        float pressure_altitude = density_altitude;
        for (int corrections = 0;;) {
            const float error = density_altitude - density_alt(b, pressure_altitude, deviation);
            if (std::fabs(error) < kConvergedError || std::isnan(error)) break;
            if (++corrections > kMaxCorrections) break;
            pressure_altitude += error;
        }
        return pressure_altitude;
    });
}
