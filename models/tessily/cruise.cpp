/*
 * Computes the power, fuel flow, range factor and true airspeed of a cruise for four, three or two
 * engines. Two roads derive the speed, one from drag band, weight and altitude and one from weight
 * alone, and read hyper-charts for power and fuel. The third takes the speed from the record,
 * walks chart chains to a target, solves a chart for the SHP and goes on from there to TIT and
 * per-engine fuel. The roads fill one Cruise value, begun by start(), hold a clean result against
 * the flight limits and then write the outputs. The first failure turns the status to -1, yet
 * whatever was found is still written.
 */
#include "cruise.h"

#include <cmath>

#include "chart_backend.h"
#include "family_buffers.h"
#include "flight_limits.h"
#include "input_checks.h"
#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"
#include "support/narrowing.h"

namespace tessily {

namespace {

constexpr std::uint16_t kAltitude = 417;
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kDeviation = 1139;
constexpr std::uint16_t kCas = 1085;
constexpr std::uint16_t kOat = 1138;
// The flight limits are told which record value holds the speed: this one when the speed was
// computed, kCas when it was an input.
constexpr std::uint16_t kCruiseCasOutput = 1090;

constexpr double kShpTolerance = 0.01;  // of the solve chart's Y
// The temperature and deviation limits are themselves allowed: 40.0 passes and 40.1 does not.
constexpr double kMaxOat = 40.0;        // deg C
constexpr double kMinOat = -60.0;       // deg C
constexpr double kMaxDeviation = 25.0;  // deg C either way

// Hyper-charts of a family: SHP at standard temperature, SHP change per
// degree, per-engine value.
struct FamilyCharts {
    HyperChartId shp;
    HyperChartId per_degree;
    HyperChartId per_engine;
};

// The order is that of FamilyCharts, not of the chart numbers: 2 gives SHP, 4 the change per
// degree and 3 the per-engine value.
constexpr FamilyCharts kBandCharts{2, 4, 3};
constexpr FamilyCharts kWeightCharts{5, 7, 6};

// Y of a cruise hyper-chart at gross weight and Z (A band value, B engines).
double hyper_y(HyperChartId chart, double gw, double z, double band_value, double engines) {
    // Here axis A is the band value and B the engines, the reverse of the climb charts. The answer
    // starts undefined because callers judge success by it and not by the call's status.
    double answer = kUndefined;
    double second = kUndefined;
    CruiseMessageBuffer.ready();
    Charts().hyper_chart_evaluate_y(chart, gw, z, band_value, engines, 0.0, 0.0, &answer, &second,
                                    CruiseMessageBuffer.text, &CruiseMessageBuffer.length);
    return answer;
}

// Gathers inputs and results of one cruise. Values start undefined, so a step that was skipped
// shows as undefined in the output and not as zero.
struct Cruise {
    PluginBlock* block;
    std::int16_t status = 0;
    double n = 4.0;
    double h = kUndefined;
    double gw = kUndefined;
    double band = kUndefined;
    double band_value = kUndefined;
    double shp = kUndefined;
    double per_degree = kUndefined;
    double total = kUndefined;
    double range = kUndefined;
    double cas = kUndefined;
    double tas = kUndefined;

    // Must directly follow the chart call that failed, as the next one prepares the shared buffer
    // anew and the message would be lost.
    void fail_with_buffer() {
        AddErrorText(CruiseMessageBuffer.text, block);
        status = -1;
    }

    // Steps 3.1 to 3.4 of the band and weight families.
    void power(const FamilyCharts& charts, double deviation) {
        const double standard = hyper_y(charts.shp, gw, h, band_value, n);
        if (is_undefined(standard)) {
            fail_with_buffer();
        } else {
            per_degree = hyper_y(charts.per_degree, gw, 0.0, band_value, n);
            if (is_undefined(per_degree)) {
                fail_with_buffer();
            } else if (CheckInputRange(kDeviation, block) == 0) {
                // With 2000 SHP at standard temperature, 5 per degree and a deviation of 10, this
                // gives 2050.
                shp = per_degree * deviation + standard;
            } else {
                status = -1;
            }
        }
        const double per_engine = hyper_y(charts.per_engine, gw, h, band_value, n);
        if (is_undefined(per_engine)) {
            fail_with_buffer();
        } else {
            // The chart gives the value for one engine: 1200 each on three engines makes 3600.
            total = per_engine * n;
        }
        range = CombineValues(tas, kDivide, total);
    }

    // Keeps the speed in cas even when the conversion fails, so the output still shows which speed
    // was tried.
    void convert(double speed, double deviation) {
        double mach = kUndefined;
        double unused = kUndefined;
        cas = speed;
        if (ConvertFromCas(speed, h, deviation, &mach, &tas, &unused, block) != 0) status = -1;
    }

    // A cruise computed without failure is held against the engines' power,
    // the ceiling, the maximum operating speed and the stall speed.
    void check_limits(double deviation, std::uint16_t cas_id, bool cas_is_input) {
        // Both tests are needed: a target beyond the solve chart adds an error text and leaves the
        // SHP undefined while the status stays 0, and only the error count then stops the limits
        // from being checked with no power.
        if (status != 0 || block->error_count > 0) return;
        // Filled by position, and most members are doubles, so the order here must follow the
        // declaration of CruiseCondition.
        const CruiseCondition condition{n,   h,   gw,     deviation,   band_value,
                                        shp, cas, cas_id, cas_is_input};
        CheckCruiseLimits(condition, block);
    }

    std::int16_t write() {
        SetOutputValues({{415, h},
                         {1259, band},
                         {1052, shp},
                         {8199, per_degree},
                         {673, total},
                         {1077, range},
                         {1090, cas},
                         {1099, tas}},
                        block);
        return status;
    }
};

// Reads the inputs the three roads share. An altitude out of range leaves h undefined but does not
// set the status, so the roads test h before they use it.
Cruise start(std::int16_t engines, PluginBlock* block) {
    Cruise c{block};
    c.n = engines;
    const double altitude = GetInputValue(kAltitude, block);
    c.gw = GetInputValue(kGrossWeight, block);
    BeginComputation(block, CruiseMessageBuffer);
    c.h = CheckInputRange(kAltitude, block) == 0 ? altitude : kUndefined;
    return c;
}

// The chart steps and solve chart of one road.
struct Road {
    ChartId first;
    ChartId second;
    ChartId solve;
};

// Roads A to E by engines (4, 3, 2). Each engine count reads roads of its
// own: a four-engine road gives each of four engines its share of the drag,
// so fewer engines reading it would need less power in all than four.
constexpr Road kRoads[3][5] = {
    {{191, 190, 189}, {291, 290, 289}, {300, 299, 298}, {310, 309, 308}, {316, 315, 314}},
    {{285, 284, 283}, {294, 293, 292}, {303, 301, 304}, {313, 312, 311}, {322, 321, 320}},
    {{288, 287, 286}, {297, 296, 295}, {307, 306, 305}, {325, 324, 323}, {328, 327, 326}},
};

}  // namespace

// Derives the speed from weight, altitude, engines and drag band, then reads the band
// hyper-charts. Power and fuel are still read when the speed could not be found, provided the band
// value is known.
std::int16_t ComputeCruiseBandSpeed(std::int16_t engines, PluginBlock* block) {
    Cruise c = start(engines, block);
    const double deviation = GetInputValue(kDeviation, block);
    if (BandOfInput581(GetInputValue(kBandedInput, block), &c.band, &c.band_value, block) != 0) {
        c.status = -1;
    }
    if (CheckInputRange(kGrossWeight, block) == 0 && !is_undefined(c.h) &&
        !is_undefined(c.band_value)) {
        const double kft = c.h / 1000.0;
        // Each engine short of four takes 10 off: at 120000 with three engines the base is 60 - 10
        // = 50.
        const double base = 0.0005 * c.gw - (4.0 - c.n) * 10.0;
        double v = 0.0;
        switch (narrowing::integer_part32(c.band)) {
            case 3:
                // Slides from the formula of the lower bands at 3.0 to that of bands 4 and 5 at
                // 4.0, so the speed does not jump between bands. With a base of 50 at 20000 ft the
                // ends are 235 and 190, and a band value of 3.5 gives 255 - 20 - 45 * 0.5 = 212.5.
                // A change to either end formula must be carried over here.
                v = base + 205.0 - kft - (kft + 25.0) * (c.band_value - 3.0);
                break;
            case 4:
            case 5:
                v = base + 180.0 - 2.0 * kft;
                break;
            default:
                v = base + 205.0 - kft;
                break;
        }
        // Comes before power(), which needs the true airspeed for the range.
        c.convert(v, deviation);
    } else {
        c.status = -1;
    }
    if (!is_undefined(c.band_value)) c.power(kBandCharts, deviation);
    c.check_limits(deviation, kCruiseCasOutput, false);
    return c.write();
}

// Takes the speed from gross weight alone and reads the weight hyper-charts. Without a drag band
// it writes the outputs at once, since the charts take the band value as an axis.
std::int16_t ComputeCruiseWeightSpeed(std::int16_t engines, PluginBlock* block) {
    Cruise c = start(engines, block);
    const double deviation = GetInputValue(kDeviation, block);
    if (BandOfInput581(GetInputValue(kBandedInput, block), &c.band, &c.band_value, block) != 0) {
        c.status = -1;
        return c.write();
    }
    if (CheckInputRange(kGrossWeight, block) == 0 && !is_undefined(c.h)) {
        // A gross weight of 130000 gives a speed of 130 + 90 = 220.
        c.convert(c.gw / 1000.0 + 90.0, deviation);
    }
    c.power(kWeightCharts, deviation);
    c.check_limits(deviation, kCruiseCasOutput, false);
    return c.write();
}

// Finds the Z at which the chart's Y meets the target at this density altitude, by bisection over
// the Z range where the chart answers. It relies on Y rising with Z.
std::int16_t SolveShpOnChart(ChartId solve_chart, double target, double density_altitude,
                             double* shp, PluginBlock* block) {
    std::int16_t result = 0;
    double low = kUndefined;
    double high = kUndefined;
    if (FindValidZRange(solve_chart, density_altitude, &low, &high) != 0) {
        AddErrorText(CruiseMessageBuffer.text, block);
        // Kept until the end: a range failure is returned as -1 even if the search below settles.
        result = -1;
    }
    double second = kUndefined;
    double limit = kUndefined;
    double y_high = kUndefined;
    double y_low = kUndefined;
    // The upper end is read first and the lower only if that succeeded, so the buffer still holds
    // the message of the reading that failed.
    EvaluateChartY(solve_chart, density_altitude, high, &y_high, &second, &limit,
                   CruiseMessageBuffer);
    if (!is_undefined(y_high)) {
        EvaluateChartY(solve_chart, density_altitude, low, &y_low, &second, &limit,
                       CruiseMessageBuffer);
    }
    if (is_undefined(y_high) || is_undefined(y_low)) {
        AddErrorText(CruiseMessageBuffer.text, block);
        return -1;
    }
    // The two ends must enclose the target or halving could not find it: ends of 10 and 50 cannot
    // give 60, while 50 itself is accepted.
    if (y_high < target || y_low > target) {
        *shp = kUndefined;
        // The result is not changed here, so a target off the chart can come back as 0. Callers
        // learn of it from the undefined SHP and the added error text.
        AddErrorText(kCannotDetermineShpText, block);
        return result;
    }
    double mid = (low + high) / 2.0;
    for (int round = 0;; ++round) {
        // Tested before the chart is read, so at most kMaxShpRounds midpoints are evaluated.
        if (round == kMaxShpRounds) {
            // The chart never came within the tolerance: no SHP.
            *shp = kUndefined;
            AddErrorText(kCannotDetermineShpText, block);
            return result;
        }
        mid = (low + high) / 2.0;
        double y = kUndefined;
        EvaluateChartY(solve_chart, density_altitude, mid, &y, &second, &limit,
                       CruiseMessageBuffer);
        if (is_undefined(y)) {
            AddErrorText(CruiseMessageBuffer.text, block);
            result = -1;
            break;
        }
        const double d = target - y;
        if (d == 0.0 || std::fabs(d) < kShpTolerance) break;
        // A Y below the target means too little SHP, so the lower end moves up. Between 1000 and
        // 5000, a midpoint of 3000 that reads 20 against a target of 30 makes the next midpoint
        // 4000.
        if (d > 0.0) {
            low = mid;
        } else {
            high = mid;
        }
    }
    *shp = mid;
    return result;
}

// Runs the road's chain from the altitude to get the target Y, then solves the last chart for the
// SHP. A chain failure has already added its message and leaves shp unwritten.
std::int16_t DetermineShp(std::span<const ChainStep> road, ChartId solve_chart, double altitude,
                          double, double accepted_density_altitude, double* shp,
                          PluginBlock* block) {
    double target = kUndefined;
    if (!EvaluateChainAccepted(road, altitude, &target, CruiseMessageBuffer, block)) return -1;
    const std::int16_t solved =
        SolveShpOnChart(solve_chart, target, accepted_density_altitude, shp, block);
    return solved == 0 || solved == CHT_TWO_ANSWERS ? 0 : -1;
}

// Starts from a given speed and outside temperature and derives the deviation, density altitude,
// Mach number and true airspeed. The drag band then picks the chart road to the SHP, from which
// TIT, fuel and range follow in that order, each needing the one before.
std::int16_t ComputeCruiseGivenSpeed(std::int16_t engines, PluginBlock* block) {
    Cruise c = start(engines, block);
    const double cas = GetInputValue(kCas, block);
    const double oat = GetInputValue(kOat, block);
    const int row = engines == 4 ? 0 : (engines == 3 ? 1 : 2);
    double density_altitude = kUndefined;
    double accepted = kUndefined;
    double mach = kUndefined;
    double tit = kUndefined;
    // Captures by reference, so each early return writes whatever has been found by then. The list
    // differs from Cruise::write(): it adds density altitude, TIT and Mach number and leaves out
    // the speed, which is an input here.
    const auto write = [&] {
        SetOutputValues({{415, c.h},
                         {1990, density_altitude},
                         {1259, c.band},
                         {1052, c.shp},
                         {1228, tit},
                         {673, c.total},
                         {1077, c.range},
                         {1992, mach},
                         {1099, c.tas}},
                        block);
        return c.status;
    };
    double deviation = kUndefined;
    if (is_undefined(c.h)) {
        c.status = -1;
    } else {
        deviation = TemperatureDeviation(c.h, oat);
        density_altitude = DensityAltitude(c.h, oat);
        // Beyond the limits the density altitude is still written out, but accepted stays
        // undefined, which is what keeps the charts from being read with it.
        if (oat > kMaxOat || oat < kMinOat || std::fabs(deviation) > kMaxDeviation) {
            AddErrorText("Density Altitude is out of charted limits\n", block);
            c.status = -1;
        } else {
            accepted = density_altitude;
        }
        double unused = kUndefined;
        // Done outside the limits as well, so Mach number and true airspeed are given even when
        // the power is not.
        if (ConvertFromCas(cas, c.h, deviation, &mach, &c.tas, &unused, block) != 0) c.status = -1;
    }
    if (BandOfInput581(GetInputValue(kBandedInput, block), &c.band, &c.band_value, block) != 0) {
        c.status = -1;
    }
    if (is_undefined(c.band_value) || is_undefined(accepted)) return write();

    const auto road_shp = [&](int road, double* shp) {
        const Road& r = kRoads[row][road];
        // Feed 0 puts the carried value in as X and the step's own value as Z. On road A with four
        // engines, chart 191 is read at altitude and speed, its Y enters chart 190 with the gross
        // weight, and chart 189 is then solved for the result.
        const ChainStep steps[] = {{r.first, 0, kStepY, cas}, {r.second, 0, kStepY, c.gw}};
        return DetermineShp(steps, r.solve, c.h, density_altitude, accepted, shp, block);
    };
    const std::int32_t band = narrowing::integer_part32(c.band);
    if (band == 3) {
        double s_c = kUndefined;
        double s_d = kUndefined;
        // Road D is not read when road C has failed, as the interpolation needs both.
        if (road_shp(2, &s_c) == 0 && road_shp(3, &s_d) == 0) {
            // Band 3 lies between roads C and D: with 2000 and 2200 SHP, a band value of 3.25
            // gives 0.25 * 200 + 2000 = 2050.
            c.shp = (c.band_value - 3.0) * (s_d - s_c) + s_c;
        } else {
            c.status = -1;
        }
    } else {
        // Band 3 has no road of its own, so bands 0 to 2 map to columns 0 to 2, and 4 and 5 to
        // columns 3 and 4. The index is not checked here: the band has to lie between 0 and 5.
        const int road = band <= 2 ? band : band - 1;  // bands 4 and 5 take roads D and E
        if (road_shp(road, &c.shp) != 0) c.status = -1;
    }
    // TIT is an input of the fuel charts that follow, so a failure ends the computation here with
    // what has been found.
    if (EvaluateCharts7To6(c.shp, c.h, oat, mach, &tit, block) != 0) {
        c.status = -1;
        return write();
    }
    double per_engine = kUndefined;
    if (EvaluateCharts12To10(tit, c.h, oat, mach, &per_engine, block) != 0) {
        c.status = -1;
        return write();
    }
    c.total = c.n * per_engine;
    c.range = CombineValues(c.tas, kDivide, c.total);
    // Set only now because check_limits reads the speed from c.cas; the outputs of this road do
    // not include it.
    c.cas = cas;
    c.check_limits(deviation, kCas, true);
    return write();
}

// The first three handlers derive the speed from the drag band, for four, three and two engines.
std::int16_t HandleMode3145(PluginBlock* block) {
    return ComputeCruiseBandSpeed(4, block);
}

std::int16_t HandleMode3199(PluginBlock* block) {
    return ComputeCruiseBandSpeed(3, block);
}

std::int16_t HandleMode3196(PluginBlock* block) {
    return ComputeCruiseBandSpeed(2, block);
}

// The next three take the speed from the record.
std::int16_t HandleMode3121(PluginBlock* block) {
    return ComputeCruiseGivenSpeed(4, block);
}

std::int16_t HandleMode3191(PluginBlock* block) {
    return ComputeCruiseGivenSpeed(3, block);
}

std::int16_t HandleMode3209(PluginBlock* block) {
    return ComputeCruiseGivenSpeed(2, block);
}

// The last three derive the speed from the gross weight.
std::int16_t HandleMode3188(PluginBlock* block) {
    return ComputeCruiseWeightSpeed(4, block);
}

std::int16_t HandleMode3047(PluginBlock* block) {
    return ComputeCruiseWeightSpeed(3, block);
}

std::int16_t HandleMode3208(PluginBlock* block) {
    return ComputeCruiseWeightSpeed(2, block);
}

}  // namespace tessily
