// The numbers of the standard atmosphere as the system uses them, and the
// density relations that callers outside the air-data block compute.
//
// Three families of constants live side by side on purpose; keep them apart:
// the ratio routines (float altitude, 36089.239 ft, 0.0019812 K/ft, exponent
// 5.2561), the integer-altitude standard temperature (36089 ft, 0.001981
// degC/ft), and the density-ratio relation of the calculator and the step
// interpreter (0.001981 K/ft, exponent 5.2563). They differ slightly from the
// ISA, so tests check them against the ISA separately.
#pragma once

#include <cstdint>

namespace air_data {

// Ratio routines.
inline constexpr double kTropopause = 36089.239;            // ft
inline constexpr double kSeaLevelTemperature = 288.15;      // K
inline constexpr double kLapseRate = 0.0019812;             // K/ft
inline constexpr double kTropopauseTemperature = 216.65;    // K
inline constexpr double kTropopauseThetaStd = 0.75186535;   // 216.65 / 288.15
inline constexpr double kPressureExponent = 5.2561;         // troposphere delta = theta^n
inline constexpr double kTropopauseDelta = 0.223358;        // pressure ratio at the tropopause
inline constexpr double kStratosphereDecay = 0.0000480634;  // 1/ft
inline constexpr double kSeaLevelSoundSpeed = 1116.4698;    // ft/s

// Integer-altitude standard temperature.
inline constexpr std::int32_t kStdTropopause = 36089;         // ft
inline constexpr double kStdSeaLevelTemperature = 15.0;       // degC
inline constexpr double kStdLapseRate = 0.001981;             // degC/ft (also K/ft)
inline constexpr float kStdStratosphereTemperature = -56.5f;  // degC

// Density-ratio relation.
inline constexpr double kRatioPressureExponent = 5.2563;  // delta = theta^n
inline constexpr double kPressureAltitudeScale = 145456.83997980817;  // ft, 288.15 / 0.001981

// The standard density ratio of a density altitude (ft) in the relation the
// pressure-altitude calculator inverts: (1 - D / 145426)^(1 / 0.235) up to
// the tropopause.
inline constexpr double kDensityAltitudeScale = 145426.0;  // ft
inline constexpr double kDensityAltitudeExponent = 0.235;

// The density ratio at a pressure altitude (ft) and an actual temperature
// (degC): the troposphere law with the integer-altitude lapse rate and the
// exponent 5.2563 up to the tropopause (36089.239 ft), and above it the
// standard atmosphere's upper layers (the isothermal layer's exponential fall
// of pressure first, with the ratio routines' decay), continuing the
// troposphere law's pressure ratio there. No number above the last layer
// (84.852 km, 278,385.8 ft) or at or below absolute zero.
double standard_density_ratio(double altitude, double celsius);

// The pressure altitude (ft) of a density altitude (ft) at an actual
// temperature (degC): the standard density ratio of the density altitude (by
// the 145426 ft relation below the tropopause, the upper layers above it),
// turned into a pressure ratio at that temperature and into the altitude of
// that pressure ratio by the relation of standard_density_ratio. No number
// where the density altitude or the pressure altitude lies above the last
// layer, or at or below absolute zero.
double pressure_altitude_of_density_altitude(double density_altitude, double celsius);

}  // namespace air_data
