// The standard atmosphere with an ISA deviation, cached in the air-data block.
#include <cmath>

#include "air_data_block.h"

namespace {

constexpr double kSeaLevelDensity = 0.00237693479;  // slug/ft^3
constexpr double kSeaLevelPressure = 14.695972;     // psi

}  // namespace

namespace air_data {

// Keeps two ratios apart: theta includes the deviation and serves the speed of sound and density,
// while theta_std leaves it out and serves the pressure.
void temperature_ratio(AirDataBlock& block, float altitude, float deviation) {
    if (altitude < kTropopause) {
        const float standard = static_cast<float>(kSeaLevelTemperature - kLapseRate * altitude);
        block.theta_std = standard / kSeaLevelTemperature;
        block.theta = (static_cast<double>(standard) + deviation) / kSeaLevelTemperature;
    } else {
        // The temperature is constant from the tropopause up, so the altitude plays no part here.
        block.theta = (deviation + kTropopauseTemperature) / kSeaLevelTemperature;
        block.theta_std = kTropopauseThetaStd;
    }
    // An absolute temperature at or below zero has no atmosphere: fall back to standard.
    if (block.theta <= 0.0) block.theta = 1.0;
    // Taken after the fallback, so the root is never of a negative number.
    block.sqrt_theta = std::sqrt(block.theta);
}

// Below the tropopause this reads theta_std, so temperature_ratio must have run for the same
// altitude first. At exactly the tropopause the exponential is 1 and delta equals
// kTropopauseDelta.
void pressure_ratio(AirDataBlock& block, float altitude) {
    if (altitude < kTropopause) {
        block.delta = std::pow(block.theta_std, kPressureExponent);
    } else {
        block.delta = kTropopauseDelta * std::exp(-kStratosphereDecay * (altitude - kTropopause));
    }
}

void set_atmosphere(AirDataBlock& block, float altitude, float deviation) {
    // Exact comparison: repeated identical requests reuse the state.
    if (deviation == block.cached_deviation && altitude == block.cached_altitude) return;
    // The order is fixed: the pressure needs theta_std, and sigma needs both delta and theta.
    temperature_ratio(block, altitude, deviation);
    pressure_ratio(block, altitude);
    block.sigma = block.delta / block.theta;
    // The keys are stored once the state is complete. A NaN never compares equal, so such a
    // request is computed afresh each time.
    block.cached_deviation = deviation;
    block.cached_altitude = altitude;
}

// Depends on temperature alone, yet sets the whole atmosphere, so callers may read delta or sigma
// from the block afterwards.
double speed_of_sound(AirDataBlock& block, float altitude, float deviation) {
    set_atmosphere(block, altitude, deviation);
    return block.sqrt_theta * kSeaLevelSoundSpeed;
}

}  // namespace air_data

void CLC_temperature_ratio(float altitude, float deviation) {
    air_data::with_block(
        [&](AirDataBlock& b) { air_data::temperature_ratio(b, altitude, deviation); });
}

void CLC_pressure_ratio(float altitude) {
    air_data::with_block([&](AirDataBlock& b) { air_data::pressure_ratio(b, altitude); });
}

void CLC_set_atmosphere(float altitude, float deviation) {
    air_data::with_block(
        [&](AirDataBlock& b) { air_data::set_atmosphere(b, altitude, deviation); });
}

float CLC_air_density(float altitude, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        air_data::set_atmosphere(b, altitude, deviation);
        return static_cast<float>(b.sigma * kSeaLevelDensity);
    });
}

float CLC_air_pressure(float altitude, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        air_data::set_atmosphere(b, altitude, deviation);
        return static_cast<float>(b.delta * kSeaLevelPressure);
    });
}

double CLC_speed_of_sound(float altitude, float deviation) {
    return air_data::with_block(
        [&](AirDataBlock& b) { return air_data::speed_of_sound(b, altitude, deviation); });
}

float CLC_tas_eas_ratio(float altitude, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        air_data::set_atmosphere(b, altitude, deviation);
        return static_cast<float>(1.0 / std::sqrt(b.sigma));
    });
}
