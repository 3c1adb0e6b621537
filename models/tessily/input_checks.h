// Checks of one input against the limits or choices its description gave
// it, the airspeed entry checks that also convert the given speed, the
// banding of input 581, and the runway-condition and centre-of-gravity
// checks. Failures become error texts, cautions warnings.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

inline constexpr std::int16_t kBandedInput = 581;
inline constexpr std::int16_t kRcrInput = 981;
inline constexpr std::int16_t kCgInput = 484;

inline constexpr char kMachInvalidText[] = "Mach Number is invalid\n";
inline constexpr char kTasInvalidText[] = "True Airspeed is invalid\n";
inline constexpr char kCasInvalidText[] = "Calibrated Airspeed is invalid\n";

// 0 when the current value of input id of the current mode is acceptable,
// else -1 after adding one error text. A value that is no finite number
// (NaN or infinite) is never acceptable, with limits or without.
std::int16_t CheckInputRange(std::int16_t id, PluginBlock* block);

// 0 when every input of the current mode holds a finite number. Else the
// record's earlier messages go, each such input adds its range check's
// text, every output of the mode becomes undefined and the answer is -1:
// the mode computations compare with < and >, which NaN passes, and check
// only some of their inputs.
std::int16_t RefuseNonFiniteInputs(PluginBlock* block);

// A speed below 0, or no finite number, is refused with the check's text.
// A: true airspeed, B and cas: calibrated airspeed (kt).
std::int16_t ConvertFromMach(double mach, double pressure_altitude, double deviation, double* a,
                             double* b, double* cas, PluginBlock* block);
// A: Mach number, B and cas: calibrated airspeed (kt).
std::int16_t ConvertFromTas(double tas, double pressure_altitude, double deviation, double* a,
                            double* b, double* cas, PluginBlock* block);
// A: Mach number, B: true airspeed (kt), cas: the given speed.
std::int16_t ConvertFromCas(double cas_given, double pressure_altitude, double deviation, double* a,
                            double* b, double* cas, PluginBlock* block);

// The band number (0 to 6) and band value of input 581's value v.
std::int16_t BandOfInput581(double v, double* band, double* band_value, PluginBlock* block);

// Chart 195's minimum recommended runway condition reading at x, and a
// warning with flag 1 when the reading r lies below it.
std::int16_t CheckRcr(double x, double r, double* minimum, double* flag, PluginBlock* block);

// The centre-of-gravity limits of chart 3 at w and the area of c among them.
std::int16_t FindCgArea(double c, double w, double* first, double* second, double* fourth,
                        double* area, PluginBlock* block);

}  // namespace tessily
