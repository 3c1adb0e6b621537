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
constexpr std::uint16_t kCas = 1085;
constexpr std::uint16_t kReading = 1254;
constexpr std::uint16_t kOat = 1133;
constexpr std::uint16_t kTit = 1228;
constexpr std::uint16_t kShp = 1052;
constexpr ChartId kTemperatureChart = 32;
constexpr double kMaxMach = 1.0;

// What every utility computation does first.
void start(PluginBlock* block) {
    BeginComputation(block, UtilityMessageBuffer);
}

}  // namespace

std::int16_t ComputeUtilityMode7175(PluginBlock* block) {
    const double altitude = GetInputValue(kPressureAltitude, block);
    const double speed = GetInputValue(kSpeed, block);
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
        if (mach > kMaxMach) {
            AddErrorText("Mach input is greater than 1.0\n", block);
        } else if (ConvertFromMach(mach, altitude, deviation, &tas, &cas, &cas_out, block) != 0) {
            status = -1;
        }
    } else if (kind == kFourthKind) {
        cas = cas_out = speed;
        double unused = kUndefined;
        if (ConvertFromCas(cas, altitude, deviation, &mach, &tas, &unused, block) != 0) status = -1;
    } else {
        AddErrorText("Speed Type is invalid entry\n", block);
        status = -1;
    }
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
        double tas = kUndefined;
        double unused = kUndefined;
        if (ConvertFromCas(cas, altitude, 0.0, &mach, &tas, &unused, block) != 0) status = -1;
        if (!LookUpY(kTemperatureChart, reading, mach, &temperature, UtilityMessageBuffer, block)) {
            status = -1;
        }
        difference = CombineValues(reading, kSubtract, temperature);
        deviation = CombineValues(temperature, kSubtract, StandardTemperature(altitude));
    }
    SetOutputValues({{1094, mach}, {1133, temperature}, {1550, difference}, {1139, deviation}},
                    block);
    return status;
}

std::int16_t ComputeUtilityMode7281(PluginBlock* block) {
    const double cas = GetInputValue(kCas, block);
    const double altitude = GetInputValue(kPressureAltitude, block);
    const double oat = GetInputValue(kOat, block);
    const double tit = GetInputValue(kTit, block);
    start(block);
    std::int16_t status = 0;
    double mach = kUndefined;
    double shp = kUndefined;
    double flow = kUndefined;
    const double deviation = TemperatureDeviation(altitude, oat);
    double tas = kUndefined;
    double unused = kUndefined;
    if (CheckInputRange(kCas, block) != 0) {
        status = -1;
    } else if (ConvertFromCas(cas, altitude, deviation, &mach, &tas, &unused, block) != 0) {
        status = -1;
    } else {
        // Mach number to inlet temperature, with the TIT to the power
        // parameter, with the altitude to SHP.
        const ChainStep steps[] = {
            {8, 0, kStepY, oat}, {6, 1, kStepY, tit}, {7, 0, kStepY, altitude}};
        if (!EvaluateChainAccepted(steps, mach, &shp, UtilityMessageBuffer, block)) status = -1;
        if (EvaluateCharts12To10(tit, altitude, oat, mach, &flow, block) != 0) status = -1;
    }
    SetOutputValues({{1992, mach}, {1052, shp}, {664, flow}}, block);
    return status;
}

std::int16_t ComputeUtilityMode7282(PluginBlock* block) {
    const double cas = GetInputValue(kCas, block);
    const double altitude = GetInputValue(kPressureAltitude, block);
    const double oat = GetInputValue(kOat, block);
    const double shp = GetInputValue(kShp, block);
    start(block);
    std::int16_t status = 0;
    double mach = kUndefined;
    double tit = kUndefined;
    double flow = kUndefined;
    const double deviation = TemperatureDeviation(altitude, oat);
    if (CheckInputRange(kCas, block) != 0) {
        status = -1;
    } else {
        double tas = kUndefined;
        double unused = kUndefined;
        if (ConvertFromCas(cas, altitude, deviation, &mach, &tas, &unused, block) != 0) status = -1;
        if (EvaluateCharts7To6(shp, altitude, oat, mach, &tit, block) != 0) {
            status = -1;
        } else if (EvaluateCharts12To10(tit, altitude, oat, mach, &flow, block) != 0) {
            status = -1;
        }
    }
    SetOutputValues({{1992, mach}, {1228, tit}, {664, flow}}, block);
    return status;
}

}  // namespace tessily
