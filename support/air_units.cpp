// Standard temperature by integer altitude, temperature units, speed and
// distance units, and time of day.
#include <cmath>

#include "support/air_data.h"
#include "support/standard_atmosphere.h"
#include "support/units.h"

namespace {

using air_data::kStdLapseRate;
using air_data::kStdSeaLevelTemperature;
using air_data::kStdStratosphereTemperature;
using air_data::kStdTropopause;

constexpr std::uint16_t kFahrenheit = 1;
constexpr float kSecondsPerDay = static_cast<float>(units::kSecondsPerDay);
// Below 2^31 s the spacing of floats is at most 128 s and a day is 675 x 128 s,
// so adding or subtracting whole days is exact there and the loops end within
// about 25000 turns.
constexpr float kExactDayLoopLimit = 2147483648.0f;  // s

}  // namespace

float CLC_std_temp_at_altitude(std::int32_t altitude) {
    if (altitude > kStdTropopause) return kStdStratosphereTemperature;
    return static_cast<float>(kStdSeaLevelTemperature - kStdLapseRate * altitude);
}

float CLC_temp_deviation(std::int32_t altitude, float temperature) {
    return temperature - CLC_std_temp_at_altitude(altitude);
}

float CLC_temp_from_deviation(std::int32_t altitude, float deviation) {
    return CLC_std_temp_at_altitude(altitude) + deviation;
}

float CLC_temperature_to_C(float value, std::uint16_t unit_code) {
    if (unit_code != kFahrenheit) return value;
    return static_cast<float>(units::celsius_from_fahrenheit(value));
}

double CLC_round(double value) {
    double whole = 0.0;
    const double fraction = std::modf(value, &whole);
    if (value >= 0.0) return fraction < 0.5 ? std::floor(value) : std::ceil(value);
    return fraction > -0.5 ? std::ceil(value) : std::floor(value);
}

float CLC_fps_to_knots(float speed) {
    return static_cast<float>(CLC_round(units::knots_from_fps(speed)));
}

float CLC_knots_to_fps(float speed) {
    return static_cast<float>(units::fps_from_knots(speed));
}

float CLC_feet_to_nm(float distance) {
    return static_cast<float>(units::nm_from_feet(distance));
}

float CLC_nm_to_feet(float distance) {
    return static_cast<float>(units::feet_from_nm(distance));
}

float CLC_add_seconds(float time_of_day, float offset) {
    float sum = time_of_day + offset;
    if (std::isnan(sum) || std::isinf(sum)) return std::nanf("");
    if (std::fabs(sum) < kExactDayLoopLimit) {
        while (sum >= kSecondsPerDay) sum -= kSecondsPerDay;
        while (sum < 0.0f) sum += kSecondsPerDay;
        return sum;
    }
    // Far outside a day: whole days no longer subtract exactly, so reduce at once.
    double reduced = std::fmod(static_cast<double>(sum), static_cast<double>(kSecondsPerDay));
    if (reduced < 0.0) reduced += kSecondsPerDay;
    return static_cast<float>(reduced) + 0.0f;
}
