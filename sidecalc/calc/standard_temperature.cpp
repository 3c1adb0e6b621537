#include "standard_temperature.h"

#include "box_texts.h"

namespace sidecalc {

namespace {

constexpr double kTropopause = 36089;             // ft
constexpr double kStratosphereTop = 82021;        // ft, end of the constant band
constexpr double kSeaLevelTemperature = 15;       // degrees C
constexpr double kTropopauseTemperature = -56.5;  // degrees C
constexpr double kLapse = -71.5 / kTropopause;    // degrees C per ft
constexpr double kUpperRise = 16.5 / 17979;       // degrees C per ft above 82021 ft

}  // namespace

double StandardTemperature(double altitude) {
    if (altitude < kTropopause) return kLapse * altitude + kSeaLevelTemperature;
    if (altitude <= kStratosphereTop) return kTropopauseTemperature;
    return kUpperRise * (altitude - kStratosphereTop) + kTropopauseTemperature;
}

double StandardTemperature15(double altitude) {
    return Kept15(StandardTemperature(altitude));
}

}  // namespace sidecalc
