// Units of measure and their conversions, for every library and model that
// works in the system's units: the one place each factor is written.
//
// Most factors come in the precision the routines use them in. A few
// routines write a factor with fewer digits and compute in single precision;
// those short forms are named apart so that nobody "corrects" them.
#pragma once

namespace units {

// Speed.
inline constexpr double kFeetPerSecondPerKnot = 1.68780986;      // ft/s per kt
inline constexpr float kFeetPerSecondPerKnotShort = 1.6878098f;  // ft/s per kt, climb rate

// Distance.
inline constexpr double kFeetPerNauticalMile = 6076.115485564;         // ft per nm
inline constexpr float kFeetPerNauticalMileShort = 6076.1157f;         // ft per nm, climb gradient
inline constexpr double kMetresPerFoot = 0.3048;                       // m per international foot
inline constexpr double kKilometresPerNauticalMile = 1.852;            // km per nm
inline constexpr double kKilometresPerStatuteMile = 1.609344;          // km per statute mile
inline constexpr double kStatuteMilesPerNauticalMile = 1.15077945054;  // statute miles per nm

// Angle. The system's degree is 0.01745329251997663 rad, a little off pi/180.
inline constexpr double kRadiansPerDegree = 0.01745329251997663;         // rad per deg
inline constexpr double kDegreesPerRadian = 57.29577951308232;           // deg per rad
inline constexpr double kRadiansPerTenthDegree = 0.0017453292519976629;  // rad per 0.1 deg
inline constexpr double kRadiansPerDegreeShort = 0.017453292;  // rad per deg, turn geometry
inline constexpr int kTenthsPerDegree = 10;

// Temperature.
inline constexpr double kFahrenheitAtZeroCelsius = 32.0;  // degF
inline constexpr double kFahrenheitPerCelsius = 1.8;      // degF per degC (and degR per degC)
inline constexpr double kKelvinAtZeroCelsius = 273.15;    // K
inline constexpr double kRankineAtZeroCelsius = 491.67;   // degR

// Time.
inline constexpr double kSecondsPerMinute = 60.0;
inline constexpr double kSecondsPerDay = 86400.0;

constexpr double fps_from_knots(double knots) {
    return knots * kFeetPerSecondPerKnot;
}

constexpr double knots_from_fps(double fps) {
    return fps / kFeetPerSecondPerKnot;
}

constexpr double radians_from_degrees(double degrees) {
    return degrees * kRadiansPerDegree;
}

constexpr double degrees_from_radians(double radians) {
    return radians * kDegreesPerRadian;
}

constexpr double nm_from_feet(double feet) {
    return feet / kFeetPerNauticalMile;
}

constexpr double feet_from_nm(double nautical_miles) {
    return nautical_miles * kFeetPerNauticalMile;
}

constexpr double fahrenheit_from_celsius(double celsius) {
    return celsius * kFahrenheitPerCelsius + kFahrenheitAtZeroCelsius;
}

constexpr double celsius_from_fahrenheit(double fahrenheit) {
    return (fahrenheit - kFahrenheitAtZeroCelsius) / kFahrenheitPerCelsius;
}

constexpr double kelvin_from_celsius(double celsius) {
    return celsius + kKelvinAtZeroCelsius;
}

constexpr double rankine_from_celsius(double celsius) {
    return kFahrenheitPerCelsius * celsius + kRankineAtZeroCelsius;
}

}  // namespace units
