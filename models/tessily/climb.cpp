/*
 * Works out a climb's fuel, time and distance as the difference between hyper-chart readings at
 * the ending and the initial altitude. Six mode handlers feed one computation through a sub-mode,
 * which settles the engine count, the speed source and whether the ending altitude is given or
 * searched for. Failures add a text to the record and set a status of -1, but the computation
 * mostly runs on, so one run can report several errors and still write what it found. Chart calls
 * share ClimbMessageBuffer, so a message has to be copied to the record before the next chart
 * call.
 */
#include "climb.h"

#include <cmath>

#include "chart_backend.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

namespace {

constexpr std::uint16_t kInitialAltitude = 419;
constexpr std::uint16_t kEndingAltitude = 417;
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kDeviation = 1142;
// Read in sub-mode 4 only; the other ceiling climbs use kCeilingTit.
constexpr std::uint16_t kTit = 1228;

constexpr HyperChartId kCeilingChart = 8;
constexpr HyperChartId kSpeedChart = 19;
constexpr HyperChartId kFuelChart = 14;
constexpr HyperChartId kTimeChart = 12;
constexpr HyperChartId kDistanceChart = 10;
constexpr HyperChartId kFuelLimitChart = 15;
constexpr HyperChartId kTimeLimitChart = 13;
constexpr HyperChartId kDistanceLimitChart = 11;

constexpr double kFixedClimbSpeed = 180.0;  // kt, sub-modes 3 and 6
constexpr double kCeilingTit = 1010.0;
// Folds the temperature deviation into the weight to give the charts one Z value: 10 degrees at a
// gross weight of 120000 reads as 130000.
constexpr double kWeightPerDegree = 1000.0;  // of the combined value
constexpr double kSearchSpan = 10000.0;      // ft either side
// Applies to the density altitude reached, not to the step in pressure altitude.
constexpr double kSearchTolerance = 10.0;    // ft
constexpr int kSearchRounds = 100;

// Y of a climb hyper-chart (C and D unused unless given), into answer.
double hyper_y(HyperChartId chart, double x, double z, double a, double b, double c = 0.0) {
    // The status of the chart call is not looked at. Callers test the answer with is_undefined, so
    // it has to start as undefined for a call that writes nothing to count as a failure.
    double answer = kUndefined;
    double second = kUndefined;
    ClimbMessageBuffer.ready();
    Charts().hyper_chart_evaluate_y(chart, x, z, a, b, c, 0.0, &answer, &second,
                                    ClimbMessageBuffer.text, &ClimbMessageBuffer.length);
    return answer;
}

// Carries what the chart readings of one climb share. Engines and band_value must be set before
// value() is called, and status only ever moves from 0 to -1, so a later success cannot hide an
// earlier failure.
struct Climb {
    PluginBlock* block;
    std::int16_t status = 0;
    double engines = 4.0;
    double band_value = kUndefined;

    // One value of a climb chart at an altitude, checked against its limit
    // chart; undefined (with an error) when it fails or exceeds the limit.
    double value(HyperChartId chart, HyperChartId limit_chart, double altitude, double combined) {
        const double v = hyper_y(chart, altitude, combined, engines, band_value);
        if (is_undefined(v)) {
            AddErrorText(ClimbMessageBuffer.text, block);
            status = -1;
            return kUndefined;
        }
        ClimbMessageBuffer.clear();
        // The limit chart is read at the same altitude, engines and band value but with Z at 0:
        // its limit does not depend on the combined weight.
        const double limit = hyper_y(limit_chart, altitude, 0.0, engines, band_value);
        // No answer from the limit chart counts as no limit there: the value stands and the
        // chart's message is not added to the record.
        if (is_undefined(limit)) return v;
        // A value equal to the limit passes: with a limit of 5000, 5000 is kept and 5001 is
        // refused.
        if (v <= limit) {
            ClimbMessageBuffer.clear();
            return v;
        }
        AddErrorText("\nCharted Value above Chart Limits\n", block);
        status = -1;
        return kUndefined;
    }

    // ending - initial when both are charted; the message when they fall.
    double difference(double initial, double ending, const char* falling) {
        // A negative reading gives undefined without a further text or a change of status.
        if (initial < 0.0 || ending < 0.0) return kUndefined;
        if (ending < initial) {
            AddErrorText(falling, block);
            status = -1;
            return kUndefined;
        }
        return ending - initial;
    }
};

}  // namespace

// Reads the target density altitude from the chart, then bisects on pressure altitude until the
// density altitude at the given deviation comes within 10 ft of it. The halving relies on density
// altitude rising with pressure altitude inside the window.
std::int16_t ClimbEndingAltitude(double gw, double deviation, double engines, double band_value,
                                 double tit_value, double* ending_altitude,
                                 double* density_altitude, PluginBlock* block) {
    *density_altitude = hyper_y(kCeilingChart, gw, deviation, engines, band_value, tit_value);
    // This return leaves ending_altitude unwritten, so callers give it a value beforehand.
    if (is_undefined(*density_altitude)) {
        AddErrorText(ClimbMessageBuffer.text, block);
        return -1;
    }
    const double target = *density_altitude;
    // The search starts at the target itself, in the middle of its window. For a target of 20000
    // the window is 10000 to 30000; if 20000 gives a density altitude of 21200, the upper end
    // drops to 20000 and the next try is 15000.
    double h = target;
    double upper = target + kSearchSpan;
    double lower = target - kSearchSpan;
    // The 20000 ft window is under 0.02 ft wide after 20 halvings, so running through all the
    // rounds means that no altitude fits, not that more rounds are needed.
    for (int round = 0; round < kSearchRounds; ++round) {
        // The standard temperature changes with altitude while the deviation is held, so the
        // temperature is worked out again for each try.
        const double temperature = StandardTemperature(h) + deviation;
        const double d = DensityAltitude(h, temperature);
        if (std::fabs(d - target) < kSearchTolerance) {
            *ending_altitude = h;
            return 0;
        }
        if (d <= target) {
            lower = h;
            h = (h + upper) / 2.0;
        } else {
            upper = h;
            h = (h + lower) / 2.0;
        }
    }
    // Near the tropopause a density altitude can fall between those of two
    // neighbouring pressure altitudes: say so rather than fail silently.
    AddErrorText("No pressure altitude found for the ceiling density altitude\n", block);
    *ending_altitude = kUndefined;
    return -1;
}

// Runs the ending altitude search with the fixed TIT of 1010 and drops the density altitude;
// status and error texts are those of the search.
std::int16_t CeilingAltitude(double gw, double deviation, double engines, double band_value,
                             double* ceiling, PluginBlock* block) {
    double density_altitude = kUndefined;
    return ClimbEndingAltitude(gw, deviation, engines, band_value, kCeilingTit, ceiling,
                               &density_altitude, block);
}

// Sub-modes 1 to 3 climb to the altitude in the record, 4 to 6 to the ceiling. Within each group
// the engines go four, three, two, and the two-engine climbs fly the fixed 180 kt. Outputs are
// written on failure too, with undefined for what was not found.
std::int16_t ComputeClimb(std::int16_t sub_mode, PluginBlock* block) {
    const double initial = GetInputValue(kInitialAltitude, block);
    const double banded = GetInputValue(kBandedInput, block);
    const double gw = GetInputValue(kGrossWeight, block);
    const double deviation = GetInputValue(kDeviation, block);
    BeginComputation(block, ClimbMessageBuffer);

    Climb c{block};
    const bool to_ceiling = sub_mode >= 4;
    const bool fixed_speed = sub_mode == 3 || sub_mode == 6;
    c.engines = sub_mode == 1 || sub_mode == 4 ? 4.0 : (sub_mode == 2 || sub_mode == 5 ? 3.0 : 2.0);
    const double tit_value = sub_mode == 4 ? GetInputValue(kTit, block) : kCeilingTit;
    double cas = fixed_speed ? kFixedClimbSpeed : kUndefined;

    double band = kUndefined;
    // The ending altitude search and the chart readings below take the band value as an axis, so
    // this has to come first.
    if (BandOfInput581(banded, &band, &c.band_value, block) != 0) c.status = -1;

    double ending = kUndefined;
    double density_altitude = kUndefined;
    if (!to_ceiling) {
        ending = GetInputValue(kEndingAltitude, block);
    } else if (ClimbEndingAltitude(gw, deviation, c.engines, c.band_value, tit_value, &ending,
                                   &density_altitude, block) != 0) {
        c.status = -1;
    }
    if (!fixed_speed) {
        // The speed is looked up once, at the initial altitude, and the true airspeed below is
        // converted there too; neither is an average over the climb.
        cas = hyper_y(kSpeedChart, initial, 1.0, c.engines, c.band_value);
        if (is_undefined(cas)) {
            AddErrorText(ClimbMessageBuffer.text, block);
            c.status = -1;
        }
    }
    double mach = kUndefined;
    double tas = kUndefined;
    double unused = kUndefined;
    if (ConvertFromCas(cas, initial, deviation, &mach, &tas, &unused, block) != 0) c.status = -1;
    const double combined = deviation * kWeightPerDegree + gw;

    double fuel = kUndefined;
    double time = kUndefined;
    double distance = kUndefined;
    // A climb of no height needs no chart reading, so the fuel, time and distance charts and their
    // limits are left alone.
    if (initial == ending) {
        fuel = time = distance = 0.0;
    } else if (initial > ending && !is_undefined(ending)) {
        // An undefined ending altitude does not come here but takes the chart branch, so this text
        // is kept for two altitudes that can be compared.
        AddErrorText("Initial Altitude > Ending Altitude\n", block);
        c.status = -1;
    } else {
        // The charts hold totals up to an altitude, so each quantity is read at both ends and
        // subtracted: fuel of 400 at the start and 1900 at the end gives 1500. All six readings
        // are made even if one fails.
        const double fuel_from = c.value(kFuelChart, kFuelLimitChart, initial, combined);
        const double time_from = c.value(kTimeChart, kTimeLimitChart, initial, combined);
        const double distance_from =
            c.value(kDistanceChart, kDistanceLimitChart, initial, combined);
        const double fuel_to = c.value(kFuelChart, kFuelLimitChart, ending, combined);
        const double time_to = c.value(kTimeChart, kTimeLimitChart, ending, combined);
        const double distance_to = c.value(kDistanceChart, kDistanceLimitChart, ending, combined);
        fuel = c.difference(fuel_from, fuel_to, "Initial Fuel exceeds Ending Fuel\n");
        time = c.difference(time_from, time_to, "Initial Time exceeds Ending Time\n");
        distance =
            c.difference(distance_from, distance_to, "Initial Distance exceeds Ending Distance\n");
    }
    // The density altitude is undefined in sub-modes 1 to 3, where no ceiling search runs.
    SetOutputValues({{415, ending},
                     {566, density_altitude},
                     {1991, combined},
                     {1259, band},
                     {570, distance},
                     {661, fuel},
                     {1163, time},
                     {1085, cas},
                     {1099, tas}},
                    block);
    return c.status;
}

// Four engines to the given altitude, at the charted speed.
std::int16_t HandleMode2058(PluginBlock* block) {
    return ComputeClimb(1, block);
}

std::int16_t HandleMode2150(PluginBlock* block) {
    return ComputeClimb(2, block);
}

// Two engines to the given altitude, at the fixed speed.
std::int16_t HandleMode2149(PluginBlock* block) {
    return ComputeClimb(3, block);
}

// Four engines to the ceiling for the TIT in the record.
std::int16_t HandleMode2124(PluginBlock* block) {
    return ComputeClimb(4, block);
}

std::int16_t HandleMode2148(PluginBlock* block) {
    return ComputeClimb(5, block);
}

// Two engines to the ceiling, with the fixed speed and the fixed TIT.
std::int16_t HandleMode2147(PluginBlock* block) {
    return ComputeClimb(6, block);
}

}  // namespace tessily
