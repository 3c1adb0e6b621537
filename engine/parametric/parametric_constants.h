// The parametric model's own unit conversions and constants. They are the
// model's, rounder than the support library's: its fitted data were made with
// them, so its numbers repeat only with these values.
#pragma once

namespace orvan {

inline constexpr double kApxFeetPerSecondPerKnot = 1.689;  // ft/s per kt
inline constexpr double kApxFootPoundsPerHorsepowerSecond = 550.0;
inline constexpr double kApxFootPoundsPerHorsepowerMinute = 33000.0;
inline constexpr double kApxSeaLevelDensity = 0.0023769;  // slug/ft^3
inline constexpr double kApxPi = 3.141592653589793;
inline constexpr double kApxRadiansPerDegree = 0.0174532925199;
inline constexpr double kApxRadiansPerDegreeShort = 0.0174532925;  // the polar pick
inline constexpr double kApxUndefined = -9999.99;
// Advance ratio past the forward threshold at which the blend takes its slope.
inline constexpr double kApxBlendStep = 0.001;
// Minutes per hour: time enters the model in hours and leaves in minutes.
inline constexpr double kApxMinutesPerHour = 60.0;

// Whether a value is the undefined value.
inline bool apx_undefined(double value) {
    return value == kApxUndefined;
}

}  // namespace orvan
