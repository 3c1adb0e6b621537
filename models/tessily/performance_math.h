// Atmosphere, airspeed and wind arithmetic between chart look-ups, over the
// plug-in's own copy of the support library's air-data routines. Units:
// knots, feet, degrees Celsius, degrees of direction.
#pragma once

#include <cstdint>
#include <string>

#include "message_buffer.h"

namespace tessily {

// Airspeed kinds.
inline constexpr std::int16_t kTrueAirspeed = 1;
inline constexpr std::int16_t kCalibratedAirspeed = 2;
inline constexpr std::int16_t kMachNumber = 3;
inline constexpr std::int16_t kFourthKind = 5;

inline constexpr char kWindNegativeText[] = "Wind Magnitude < 0 Knots.";
inline constexpr char kGustNegativeText[] = "Gust Magnitude < 0 Knots.";

double StandardTemperature(double pressure_altitude);
double TemperatureDeviation(double pressure_altitude, double temperature);
double DensityAltitude(double pressure_altitude, double temperature);

// The speed of kind_in converted to kind_out at the altitude and deviation;
// -1, the result untouched, for a pair of kinds that cannot be converted.
std::int16_t ConvertAirspeed(std::int16_t kind_in, double speed, std::int16_t kind_out,
                             double* result, double pressure_altitude, double deviation);

// Head-wind, cross-wind and gust increment of a wind from a direction, or
// varying clockwise from direction_a to direction_b, on runway heading. A
// negative speed writes its message into buffer and no result.
std::int16_t WindComponentsWithGust(double direction_a, double direction_b, double wind,
                                    double gust, double runway_heading, double* head_wind,
                                    double* cross_wind, double* gust_increment,
                                    MessageBuffer& buffer);

// The relative wind angles at which WindComponentsWithGust takes its
// head-wind and cross-wind components.
std::int16_t WindCriticalAngles(double direction_a, double direction_b, double wind, double gust,
                                double runway_heading, double* head_angle, double* cross_angle,
                                MessageBuffer& buffer);

// Further helpers of the module.
double SqrtTemperatureRatio(double temperature, double pressure_altitude, std::string* message);
double TasEasRatio(double pressure_altitude, double deviation);
double RelativeHumidity(double temperature, double dew_point);
double WindFactor(double wind, double b, double c, double d, double e, double g);
double CelsiusToFahrenheit(double celsius);
double FahrenheitToCelsius(double fahrenheit);
double TemperatureAtAltitude(double altitude1, double temperature1, double altitude2);
double PressureAltitudeFromDensityAltitude(double density_altitude, double deviation);
double DensityRatio(double pressure_altitude, double temperature);
double GroundSpeedFactor(double course, double true_airspeed, double wind_direction,
                         double wind_speed, std::string* message);
double BankedWeight(double weight, double bank_degrees);
double AngleFormulaSin(double a, double b, double c);
double AngleFormulaCos(double a, double b, double c);

}  // namespace tessily
