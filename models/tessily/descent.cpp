/*
 * Works out distance, time and fuel of a descent as the difference between two chart readings, one
 * at the initial and one at the ending altitude, and the descent airspeed besides. The four mode
 * handlers differ only in the sub-mode number they pass to ComputeDescent, which selects the
 * charts, the source of the airspeed and the fuel rate. The results start as kUndefined and leave
 * through one lambda on every return path. Where the fuel rate depends on altitude,
 * DescentFuelByAltitudeBand splits the time already read at the band limits.
 */
#include "descent.h"

#include "chart_access.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

namespace {

constexpr std::uint16_t kInitialAltitude = 419;
constexpr std::uint16_t kEndingAltitude = 417;
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kDeviation = 1142;

constexpr double kLowWeight = 110000.0;   // lb: from here up to kHighWeight
constexpr double kHighWeight = 140000.0;  // the charts are read at kLowWeight
constexpr double kDescentMach = 0.711;
constexpr double kDescentCas = 300.0;  // kt
constexpr double kChart277Z = 275.0;
constexpr ChartId kBandTimeChart = 276;
constexpr double kLowBandTop = 10000.0;  // ft
constexpr double kMidBandTop = 20000.0;  // ft
constexpr double kLowRate = 35.0;        // fuel per unit of time
constexpr double kMidRate = 50.0;
constexpr double kHighRate = 75.0;

struct SubMode {
    ChartId distance;
    ChartId time;
    // A positive rate is multiplied by the whole descent time.
    double fuel_rate;  // 0: by altitude band
};

SubMode sub_mode_charts(std::int16_t sub_mode) {
    switch (sub_mode) {
        case 1:
            return {267, 268, kLowRate};
        case 2:
            return {270, 271, kMidRate};
        case 3:
            return {274, 276, 0.0};
        // Serves sub-mode 4 and every number not listed above.
        default:
            return {278, 279, kMidRate};
    }
}

bool look_up(ChartId chart, double altitude, double z, double* value, PluginBlock* block) {
    return LookUpY(chart, altitude, z, value, DescentMessageBuffer, block);
}

}  // namespace

// Expects initial above ending, which ComputeDescent has settled before the call. With times 20 at
// 25000 ft, 16 at 20000 ft, 8 at 10000 ft and 4 at 5000 ft, the fuel is 4 * 75 + 8 * 50 + 4 * 35 =
// 840.
std::int16_t DescentFuelByAltitudeBand(double initial, double ending, double weight,
                                       double initial_time, double ending_time, double* fuel,
                                       PluginBlock* block) {
    std::int16_t status = 0;
    double t10 = kUndefined;
    double t20 = kUndefined;
    // Both limits are read whatever the altitudes, so a failed reading gives -1 even when the
    // formula chosen below does not use it.
    if (!look_up(kBandTimeChart, kLowBandTop, weight, &t10, block)) status = -1;
    if (!look_up(kBandTimeChart, kMidBandTop, weight, &t20, block)) status = -1;
    const double ti = initial_time;
    const double te = ending_time;
    // A limit belongs to the band below it: a descent from exactly 10000 ft burns at the low rate
    // throughout.
    if (initial <= kLowBandTop) {
        *fuel = (ti - te) * kLowRate;
    } else if (initial <= kMidBandTop) {
        *fuel = ending <= kLowBandTop ? (ti - t10) * kMidRate + (t10 - te) * kLowRate
                                      : (ti - te) * kMidRate;
    } else if (ending > kMidBandTop) {
        *fuel = (ti - te) * kHighRate;
    } else if (ending > kLowBandTop) {
        *fuel = (ti - t20) * kHighRate + (t20 - te) * kMidRate;
    } else {
        *fuel = (ti - t20) * kHighRate + (t20 - t10) * kMidRate + (t10 - te) * kLowRate;
    }
    return status;
}

std::int16_t ComputeDescent(std::int16_t sub_mode, PluginBlock* block) {
    const double initial = GetInputValue(kInitialAltitude, block);
    const double ending = GetInputValue(kEndingAltitude, block);
    const double gw = GetInputValue(kGrossWeight, block);
    const double deviation = GetInputValue(kDeviation, block);
    BeginComputation(block, DescentMessageBuffer);
    const SubMode charts = sub_mode_charts(sub_mode);
    // A weight of 125000 lb is read at 110000 lb, while 140001 lb is read as it is.
    const double weight = gw >= kLowWeight && gw <= kHighWeight ? kLowWeight : gw;
    std::int16_t status = 0;
    double distance = kUndefined;
    double fuel = kUndefined;
    double time = kUndefined;
    double cas = kUndefined;
    double tas = kUndefined;
    // Captures by reference, so each call writes the values and status as they stand at that
    // moment.
    const auto write = [&] {
        SetOutputValues({{570, distance}, {661, fuel}, {1163, time}, {1090, cas}, {1099, tas}},
                        block);
        return status;
    };
    // When this check fails, all five outputs go out as kUndefined.
    if (CheckInputRange(kDeviation, block) != 0) return write();

    double mach = kUndefined;
    double unused = kUndefined;
    // Sub-mode 2 holds a fixed Mach number and derives both airspeeds from it; the others first
    // find a calibrated airspeed and convert that.
    if (sub_mode == 2) {
        if (CheckInputRange(kInitialAltitude, block) == 0 &&
            ConvertFromMach(kDescentMach, initial, deviation, &tas, &cas, &unused, block) != 0) {
            status = -1;
        }
    } else {
        if (sub_mode == 1 && !look_up(269, initial, weight, &cas, block)) status = -1;
        if (sub_mode == 3 && !look_up(277, initial, kChart277Z, &cas, block)) status = -1;
        // No airspeed chart is read here, so the altitude is range-checked explicitly.
        if (sub_mode == 4 && CheckInputRange(kInitialAltitude, block) == 0) cas = kDescentCas;
        if (ConvertFromCas(cas, initial, deviation, &mach, &tas, &unused, block) != 0) status = -1;
    }

    // The airspeeds found above are still written with the zeros.
    if (initial == ending) {
        distance = time = fuel = 0.0;
        return write();
    }
    if (initial < ending) {
        AddErrorText("Initial Altitude < Ending Altitude\n", block);
        status = -1;
        return write();
    }
    // Shared by both chart pairs: they hold distances first, then times, and the times are what
    // the fuel step receives.
    double from = kUndefined;
    double to = kUndefined;
    if (look_up(charts.distance, initial, weight, &from, block) &&
        look_up(charts.distance, ending, weight, &to, block)) {
        // Readings of 60 and 22 give a distance of 38. A failure here sets the status but lets
        // time and fuel go on.
        if (from < to) {
            AddErrorText("Ending Distance exceeds Initial Distance\n", block);
            status = -1;
        } else {
            distance = from - to;
        }
    } else {
        status = -1;
    }
    if (!look_up(charts.time, initial, weight, &from, block) ||
        !look_up(charts.time, ending, weight, &to, block)) {
        status = -1;
        // Fuel is derived from time, so nothing is left to compute without it.
        return write();
    }
    if (from < to) {
        AddErrorText("Ending Time exceeds Initial Time\n", block);
        status = -1;
        return write();
    }
    time = from - to;
    if (charts.fuel_rate > 0.0) {
        fuel = time * charts.fuel_rate;
    } else if (DescentFuelByAltitudeBand(initial, ending, weight, from, to, &fuel, block) != 0) {
        status = -1;
    }
    return write();
}

std::int16_t HandleMode4031(PluginBlock* block) {
    return ComputeDescent(1, block);
}

std::int16_t HandleMode4042(PluginBlock* block) {
    return ComputeDescent(2, block);
}

std::int16_t HandleMode4079(PluginBlock* block) {
    return ComputeDescent(3, block);
}

std::int16_t HandleMode4002(PluginBlock* block) {
    return ComputeDescent(4, block);
}

}  // namespace tessily
