// Utility modes 7175 (airspeed conversion), 7223 (temperatures from a
// reading), 7281 (SHP from TIT) and 7282 (TIT from SHP).
#include <cmath>

#include "chart_access.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"
#include "utility_modes.h"

namespace tessily {

namespace {

constexpr std::uint16_t kPressureAltitude = 956;
constexpr std::uint16_t kSpeed = 1083;
constexpr std::uint16_t kSpeedKind = 1549;
constexpr std::uint16_t kConversionDeviation = 1550;
// An input of modes 7223, 7281 and 7282; mode 7175 writes its calibrated airspeed under the same
// number.
constexpr std::uint16_t kCas = 1085;
constexpr std::uint16_t kReading = 1254;
constexpr std::uint16_t kOat = 1133;
constexpr std::uint16_t kTit = 1228;
constexpr std::uint16_t kShp = 1052;
constexpr ChartId kTemperatureChart = 32;
constexpr double kMaxMach = 1.0;

// What every utility computation does first.
void start(PluginBlock* block) {
    // The modes call this after reading their inputs and before the first range check or chart
    // look-up, with the message buffer that their look-ups also use.
    BeginComputation(block, UtilityMessageBuffer);
}

// The Mach number of a calibrated airspeed; the true airspeed is not wanted.
std::int16_t mach_from_cas(double cas, double altitude, double deviation, double* mach,
                           PluginBlock* block) {
    double tas = kUndefined;
    double unused = kUndefined;
    return ConvertFromCas(cas, altitude, deviation, mach, &tas, &unused, block);
}

// The inputs of the power modes 7281 and 7282: the flight condition and the
// mode's given power value (TIT or SHP).
struct PowerInputs {
    double cas;
    double altitude;
    double oat;
    double given;
};

// Two kinds of failure are kept apart because mode 7282 carries on after a failed conversion but
// not after a rejected airspeed. Mode 7281 stops its chart work on either.
enum class PowerMach { found, airspeed_rejected, not_converted };

// Reads the inputs, starts the computation and finds the Mach number of the
// condition into *mach (nothing converted when input 1085 fails its check).
PowerMach begin_power_mode(std::uint16_t given_input, PowerInputs* in, double* mach,
                           PluginBlock* block) {
    *in = {GetInputValue(kCas, block), GetInputValue(kPressureAltitude, block),
           GetInputValue(kOat, block), GetInputValue(given_input, block)};
    start(block);
    const double deviation = TemperatureDeviation(in->altitude, in->oat);
    // Only the airspeed is range-checked here; altitude, temperature and the given power value go
    // on to the conversion and charts as read.
    if (CheckInputRange(kCas, block) != 0) return PowerMach::airspeed_rejected;
    if (mach_from_cas(in->cas, in->altitude, deviation, mach, block) != 0) {
        return PowerMach::not_converted;
    }
    return PowerMach::found;
}

}  // namespace

// One speed is given and the others are found from it. The given speed is also copied to its own
// variable, so the outputs hold the complete set after a successful conversion.
std::int16_t ComputeUtilityMode7175(PluginBlock* block) {
    const double altitude = GetInputValue(kPressureAltitude, block);
    const double speed = GetInputValue(kSpeed, block);
    // The fraction is dropped before the comparisons, so an entry of 1.9 selects the same kind as
    // 1.
    const double kind = std::trunc(GetInputValue(kSpeedKind, block));
    const double deviation = GetInputValue(kConversionDeviation, block);
    start(block);
    std::int16_t status = 0;
    double tas = kUndefined;
    double cas = kUndefined;
    double mach = kUndefined;
    double cas_out = kUndefined;
    if (CheckInputRange(kSpeed, block) != 0) {
        AddErrorText("Speed to Convert is invalid entry\n", block);
        status = -1;
    } else if (kind == kTrueAirspeed) {
        tas = speed;
        if (ConvertFromTas(tas, altitude, deviation, &mach, &cas, &cas_out, block) != 0)
            status = -1;
    } else if (kind == kCalibratedAirspeed) {
        cas = speed;
        if (ConvertFromCas(cas, altitude, deviation, &mach, &tas, &cas_out, block) != 0)
            status = -1;
    } else if (kind == kMachNumber) {
        mach = speed;
        // Exactly 1.0 is still converted. Above it, say at 1.2, the entered Mach number is written
        // out while the three airspeeds stay undefined.
        if (mach > kMaxMach) {
            AddErrorText("Mach input is greater than 1.0\n", block);
        } else if (ConvertFromMach(mach, altitude, deviation, &tas, &cas, &cas_out, block) != 0) {
            status = -1;
        }
    } else if (kind == kFourthKind) {
        // The given speed fills both airspeed outputs, and the third result of the conversion goes
        // to a throwaway variable so that it cannot overwrite the entered value.
        cas = cas_out = speed;
        double unused = kUndefined;
        if (ConvertFromCas(cas, altitude, deviation, &mach, &tas, &unused, block) != 0) status = -1;
    } else {
        AddErrorText("Speed Type is invalid entry\n", block);
        status = -1;
    }
    // Reached on every path, including rejected input, so values that were not found are written
    // as undefined.
    SetOutputValues({{1099, tas}, {1085, cas}, {1094, mach}, {1090, cas_out}}, block);
    return status;
}

std::int16_t ComputeUtilityMode7223(PluginBlock* block) {
    const double cas = GetInputValue(kCas, block);
    const double altitude = GetInputValue(kPressureAltitude, block);
    const double reading = GetInputValue(kReading, block);
    start(block);
    std::int16_t status = 0;
    double mach = kUndefined;
    double temperature = kUndefined;
    double difference = kUndefined;
    double deviation = kUndefined;
    if (CheckInputRange(kCas, block) == 0 && CheckInputRange(kPressureAltitude, block) == 0) {
        // The conversion runs with zero temperature deviation because the temperature is still to
        // be found: the chart below needs this Mach number first. A failed conversion sets the
        // status, and the look-up runs all the same.
        if (mach_from_cas(cas, altitude, 0.0, &mach, block) != 0) status = -1;
        if (!LookUpY(kTemperatureChart, reading, mach, &temperature, UtilityMessageBuffer, block)) {
            status = -1;
        }
        // With a reading of 10, a chart temperature of 4 and a standard temperature of 15, the
        // difference is 6 and the deviation is -11.
        difference = CombineValues(reading, kSubtract, temperature);
        deviation = CombineValues(temperature, kSubtract, StandardTemperature(altitude));
    }
    SetOutputValues({{1094, mach}, {1133, temperature}, {1550, difference}, {1139, deviation}},
                    block);
    return status;
}

std::int16_t ComputeUtilityMode7281(PluginBlock* block) {
    PowerInputs in{};
    double mach = kUndefined;
    const PowerMach found = begin_power_mode(kTit, &in, &mach, block);
    const double tit = in.given;
    // Starts at -1 for either failure, and nothing below sets it back to 0.
    std::int16_t status = found == PowerMach::found ? 0 : -1;
    double shp = kUndefined;
    double flow = kUndefined;
    if (found == PowerMach::found) {
        // Mach number to inlet temperature, with the TIT to the power
        // parameter, with the altitude to SHP.
        const ChainStep steps[] = {
            {8, 0, kStepY, in.oat}, {6, 1, kStepY, tit}, {7, 0, kStepY, in.altitude}};
        if (!EvaluateChainAccepted(steps, mach, &shp, UtilityMessageBuffer, block)) status = -1;
        // SHP and flow are independent here, since the TIT is an input: if one fails, the other
        // can still be found and written, with status -1.
        if (EvaluateCharts12To10(tit, in.altitude, in.oat, mach, &flow, block) != 0) {
            status = -1;
        }
    }
    SetOutputValues({{1992, mach}, {1052, shp}, {664, flow}}, block);
    return status;
}

std::int16_t ComputeUtilityMode7282(PluginBlock* block) {
    PowerInputs in{};
    double mach = kUndefined;
    const PowerMach found = begin_power_mode(kShp, &in, &mach, block);
    const double shp = in.given;
    // After a failed conversion the status stays -1 even if the charts below then give a TIT and a
    // flow.
    std::int16_t status = found == PowerMach::found ? 0 : -1;
    double tit = kUndefined;
    double flow = kUndefined;
    // A failed conversion still runs the TIT road, with the Mach number it
    // left.
    if (found != PowerMach::airspeed_rejected) {
        // The order matters: the flow charts take the TIT found here, so a failure leaves the flow
        // undefined too. In mode 7281 the TIT is given and the two look-ups do not depend on each
        // other.
        if (EvaluateCharts7To6(shp, in.altitude, in.oat, mach, &tit, block) != 0) {
            status = -1;
        } else if (EvaluateCharts12To10(tit, in.altitude, in.oat, mach, &flow, block) != 0) {
            status = -1;
        }
    }
    SetOutputValues({{1992, mach}, {1228, tit}, {664, flow}}, block);
    return status;
}

}  // namespace tessily
