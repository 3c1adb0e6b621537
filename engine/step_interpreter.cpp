#include "step_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "aircraft_list.h"
#include "error_list.h"
#include "orvan32.h"
#include "step_variables.h"
#include "support/air_data.h"
#include "support/navigation.h"
#include "table_evaluation.h"

namespace orvan {

namespace {

constexpr double kFpsPerKnot = 1.68780986;              // ft/s per kt
constexpr double kRadPerDegree = 0.01745329251997663;   // rad per deg, as the tables use
constexpr double kFullCourse = 2.0 * std::numbers::pi;  // rad: north as a course

// Fixed outputs the wind-and-gust built-in also writes.
constexpr std::int16_t kHeadwindOutput = 1627;   // kt
constexpr std::int16_t kCrosswindOutput = 1628;  // kt
constexpr std::int16_t kGustOutput = 692;        // kt

// Ranges of the operation field.
constexpr std::int16_t kLastBuiltIn = -46;
constexpr std::int16_t kFirstPolyindexFromTemporary = -150;
constexpr std::int16_t kLastPolyindexFromTemporary = -1000;
constexpr std::int16_t kPolyindexOffset1000 = -1000;
constexpr std::int16_t kPolyindexOffset2000 = -2000;

// The built-in operations.
enum BuiltIn : std::int16_t {
    kAdd = -1,
    kSubtract = -2,
    kMultiply = -3,
    kDivide = -4,
    kCopy = -5,
    kPower = -6,
    kScaledPower = -7,
    kNegatedScaledPower = -8,
    kLog = -9,
    kExp = -10,
    kMachToTasFps = -11,
    kFpsToKnots = -12,
    kSearchInRange = -13,
    kTemperatureRatioRoot = -14,
    kTasEasRatio = -15,
    kHumidity = -16,
    kSineComponent = -17,
    kCosineComponent = -18,
    kSignedFactor = -19,
    kCasToTas = -20,
    kCelsiusToFahrenheit = -21,
    kDensityAltitude = -22,
    kPopError = -23,
    kFahrenheitToCelsius = -24,
    kTasToCas = -25,
    kCasToMach = -26,
    kTasToMach = -27,
    kMachToCas = -28,
    kStandardTemperature = -29,
    kTemperatureAtAltitude = -30,
    kPressureAltitude = -31,
    kDensityRatio = -32,
    kRangeFactor = -33,
    kTemperatureDeviation = -34,
    kMachToTasKnots = -35,
    kSine = -36,
    kCosine = -37,
    kTangent = -38,
    kTruncate = -39,
    kRound = -40,
    kWindComponents = -41,
    kMinimum = -42,
    kMaximum = -43,
    kAbsolute = -44,
    kSearch = -45,
    kCriticalWindAngles = -46,
};

// Standard-atmosphere numbers of the temperature and density built-ins.
constexpr double kSeaLevelKelvin = 288.15;   // K
constexpr double kLapsePerFoot = 0.001981;   // K/ft
constexpr double kCelsiusToKelvin = 273.15;  // K
constexpr double kTropopauseFeet = 36089.0;  // ft
constexpr double kDensityExponent = 5.2563;

constexpr int kRoundingDecimals = 100000;  // wind outputs keep 5 decimals
constexpr double kNearZero = 1e-6;         // kt or deg

// ---------------------------------------------------------------------------
// Numbers taken as integers.

// The 32-bit integer part toward zero; a value without one (out of range, not
// a number) gives the integer-indefinite value, as the hardware conversion does.
std::int32_t truncate32(double value) {
    constexpr double kAbove = 2147483648.0;
    if (!(value > -kAbove - 1.0 && value < kAbove)) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// The low 16 bits of the 32-bit integer part.
std::int16_t truncate16(double value) {
    return static_cast<std::int16_t>(truncate32(value));
}

float f32(double value) {
    return static_cast<float>(value);
}

void report(AircraftRecord& record, std::int16_t code, const char* text) {
    ACFT_add_error(&record, code, "%s", text);
}

double fail(AircraftRecord& record, std::int16_t code, const char* text) {
    report(record, code, text);
    return ORVAN_UNDEFINED;
}

// ---------------------------------------------------------------------------
// The step being executed.

struct StepFields {
    std::array<std::int16_t, StepRecord::field_count> f{};

    std::int16_t result_id() const { return f[kStepResultId]; }
    std::int16_t branch_kind() const { return f[kStepBranchKind]; }
    std::int16_t compare_id() const { return f[kStepCompareId]; }
    std::int16_t target_step() const { return f[kStepTargetStep]; }
    std::int16_t operation() const { return f[kStepOperation]; }
    std::int16_t operand(std::size_t k) const { return f[kStepFirstOperand + k]; }
};

// The stored step at index in the current mode, or null where there is none
// (which reads as an end marker).
const StepRecord* stored_step(const AircraftRecord& record, std::int16_t index) {
    const FlightMode* mode = record.mode();
    if (mode == nullptr || index < 0 || static_cast<std::size_t>(index) >= mode->steps.size()) {
        return nullptr;
    }
    return &mode->steps[static_cast<std::size_t>(index)];
}

// A copy of the step's fields, taken in one piece: the step's error code may
// be rewritten while it runs, but its branch is decided by the fields it had.
StepFields read_step(const AircraftRecord& record, std::int16_t index) {
    StepFields step;
    if (const StepRecord* stored = stored_step(record, index)) {
        step.f = stored->fields;
    } else {
        step.f[kStepResultId] = kEndOfProgram;  // a step that does not exist ends the program
    }
    return step;
}

bool is_end_marker(const AircraftRecord& record, std::int16_t index) {
    const StepRecord* stored = stored_step(record, index);
    return stored == nullptr || stored->fields[kStepResultId] == kEndOfProgram;
}

using Operands = std::array<double, 8>;

Operands read_operands(const AircraftRecord& record, const StepFields& step) {
    Operands p{};
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = ACFT_get_variable(&record, step.operand(k));
    return p;
}

enum class OperationKind { polyindex, built_in, invalid };

struct Operation {
    OperationKind kind = OperationKind::invalid;
    std::int16_t number = 0;  // polyindex number, or built-in code
};

Operation classify(const AircraftRecord& record, std::int16_t op) {
    if (op >= 1) return {OperationKind::polyindex, op};
    if (op < 0 && op >= kLastBuiltIn) return {OperationKind::built_in, op};
    if (op > kFirstPolyindexFromTemporary) return {OperationKind::invalid, op};
    if (op >= kLastPolyindexFromTemporary) {
        // Temporaries past 99 do not exist: they read as undefined, which names
        // no polyindex, so the evaluation reports an undefined polyindex.
        const int temporary = kFirstPolyindexFromTemporary - op;
        const auto id = static_cast<std::int16_t>(kFirstTemporaryId - temporary);
        return {OperationKind::polyindex, truncate16(ACFT_get_variable(&record, id))};
    }
    if (op >= kPolyindexOffset2000) {
        return {OperationKind::polyindex, static_cast<std::int16_t>(kPolyindexOffset1000 - op)};
    }
    return {OperationKind::polyindex, static_cast<std::int16_t>(kPolyindexOffset2000 - op)};
}

// ---------------------------------------------------------------------------
// Wind built-ins.

struct WindInput {
    double first = 0.0;    // deg, sector start (clockwise to last)
    double last = 0.0;     // deg
    double steady = 0.0;   // kt
    double gust = 0.0;     // kt
    double heading = 0.0;  // deg, reference heading
};

struct WindComponents {
    double head = 0.0;   // ft/s, negative for a tailwind
    double cross = 0.0;  // ft/s, not negative
};

WindComponents components(double speed_kt, double course_rad, double direction_rad) {
    const WindRecord wind{CLC_knots_to_fps(f32(speed_kt)), direction_rad};
    float cross = 0.0f;
    float head = 0.0f;
    CLC_wind_components(course_rad, &wind, &cross, &head);
    return {head, cross};
}

double head_at(double speed_kt, double angle_deg) {
    return components(speed_kt, kFullCourse, angle_deg * kRadPerDegree).head;
}

double cross_at(double speed_kt, double angle_deg) {
    return components(speed_kt, kFullCourse, angle_deg * kRadPerDegree).cross;
}

double without_full_circle(double deg) {
    return deg == 360.0 ? 0.0 : deg;
}

double wrap_below_360(double deg) {
    return deg >= 360.0 ? deg - 360.0 : deg;
}

double wrap_not_negative(double deg) {
    return deg < 0.0 ? deg + 360.0 : deg;
}

// Worst head component (kt, -41) or the relative angle where it occurs (deg,
// -46) over the sector.
double sector_head(bool angles, const WindInput& w, double gust_increment, double d1, double d2,
                   double rh) {
    const double opp = wrap_below_360(rh + 180.0);
    double h1 = wrap_not_negative(d1 - rh);
    const double h2 = wrap_not_negative(d2 - rh);
    const bool holds_tailwind =
        (d1 <= d2 && d1 <= opp && opp <= d2) || (d1 > d2 && d1 < opp && d2 >= rh) ||
        (d1 > d2 && d1 < opp && rh >= 180.0) || (d1 > d2 && opp < d2) ||
        (d1 > d2 && d2 < rh && d1 < rh && opp >= 180.0) || (d1 < rh && opp >= 180.0 && opp <= d2);
    if (holds_tailwind) h1 = 180.0;
    const double gusting = w.steady + gust_increment;
    if (h1 < 180.0 && h2 > 180.0) return angles ? 180.0 : head_at(gusting, 180.0) / kFpsPerKnot;
    // The gust counts against a tailwind only.
    const auto worst = [&](double h) {
        const double e = head_at(w.steady, h);
        if (e > 0.0) return e;
        const double g = head_at(gusting, h);
        return g > 0.0 ? 0.0 : g;
    };
    const double e1 = worst(h1);
    const double e2 = worst(h2);
    if (angles) return e1 > e2 ? h2 : h1;
    return std::min(e1, e2) / kFpsPerKnot;
}

// Worst crosswind (kt, -41) or the relative angle where it occurs (deg, -46).
double sector_cross(bool angles, double gusting, double d1, double d2, double rh) {
    double c1 = wrap_not_negative(d1 - rh);
    double c2 = wrap_not_negative(d2 - rh);
    double p90 = wrap_below_360(rh + 90.0);
    double m90 = wrap_not_negative(rh - 90.0);
    const double span = d1 <= d2 ? d2 - d1 : 360.0 - d1 + d2;
    bool beam = span >= 180.0;
    if (!beam && d2 > d1) {
        beam = (d1 < p90 && p90 < d2) || (d1 < m90 && m90 < d2);
    } else if (!beam) {
        if (p90 <= 90.0) p90 += 360.0;
        if (m90 <= 90.0) m90 += 360.0;
        beam = (d1 < p90 && p90 < d2 + 360.0) || (d1 < m90 && m90 < d2 + 360.0);
    }
    if (beam) c1 = c2 = 90.0;
    const double k1 = cross_at(gusting, c1);
    const double k2 = cross_at(gusting, c2);
    if (angles) return k1 < k2 ? c2 : c1;
    return std::max(k1, k2) / kFpsPerKnot;
}

double to_five_decimals(double value) {
    if (value > -kNearZero && value < kNearZero) return 0.0;
    const double scaled = value * kRoundingDecimals;
    return std::trunc(scaled >= 0.0 ? scaled + 0.5 : scaled - 0.5) / kRoundingDecimals;
}

double wind_built_in(AircraftRecord& record, std::int16_t code, const Operands& p,
                     const StepFields& step) {
    CLC_ensure();
    const std::int16_t o1 = step.operand(5);
    const std::int16_t o2 = step.operand(6);
    const std::int16_t o3 = step.operand(7);
    const WindInput w{p[0], p[1], p[2], p[3], p[4]};
    if (w.steady < 0.0 || w.gust < 0.0) {
        report(record, kStepWindBelowZero,
               w.steady < 0.0 ? "Wind Magnitude < 0 Knots." : "Gust Magnitude < 0 Knots.");
        for (const std::int16_t id : {o1, kHeadwindOutput, o2, kCrosswindOutput, o3, kGustOutput}) {
            ACFT_set_variable(&record, id, ORVAN_UNDEFINED);
        }
        return ORVAN_UNDEFINED;
    }
    const double g = std::max(w.gust - w.steady, 0.0);
    const bool angles = code == kCriticalWindAngles;
    const bool one_direction = w.first == w.last || (w.first == 360.0 && w.last == 0.0) ||
                               (w.first == 0.0 && w.last == 360.0);
    double head = 0.0;
    double cross = 0.0;
    if (!angles && one_direction) {
        const double course = w.heading * kRadPerDegree;
        const double direction = w.first * kRadPerDegree;
        const WindComponents gusting = components(w.steady + g, course, direction);
        cross = gusting.cross / kFpsPerKnot;
        head = (gusting.head <= 0.0 ? gusting.head : components(w.steady, course, direction).head) /
               kFpsPerKnot;
    } else {
        const double d1 = without_full_circle(w.first);
        const double d2 = without_full_circle(w.last);
        const double rh = without_full_circle(w.heading);
        head = sector_head(angles, w, g, d1, d2, rh);
        cross = sector_cross(angles, w.steady + g, d1, d2, rh);
    }
    head = to_five_decimals(head);
    cross = to_five_decimals(cross);
    ACFT_set_variable(&record, o1, head);
    if (!angles) ACFT_set_variable(&record, kHeadwindOutput, head);
    ACFT_set_variable(&record, o2, cross);
    if (!angles) {
        ACFT_set_variable(&record, kCrosswindOutput, cross);
        ACFT_set_variable(&record, o3, to_five_decimals(g));
        ACFT_set_variable(&record, kGustOutput, to_five_decimals(g));
    }
    return 0.0;
}

// ---------------------------------------------------------------------------
// The other built-ins.

double knots_to_fps(double kt) {
    return kt * kFpsPerKnot;
}

double temperature_ratio_root(AircraftRecord& record, double celsius, double altitude) {
    if (altitude >= kTropopauseFeet) {
        return ((6.73559e-10 * celsius - 1.3374e-06) * celsius + 0.0020527) * celsius + 1.12169;
    }
    const double q =
        1.0 / ((kSeaLevelKelvin - kLapsePerFoot * altitude) / (celsius + kCelsiusToKelvin));
    if (q < 0.0) return fail(record, kStepDivisionByZero, "Attempted division by zero.");
    return std::sqrt(q);
}

// -17 and -18: 45, 90 and 135 go to the sine as radians, as the models expect.
double offset_component(const Operands& p, bool use_cosine) {
    const double d = p[0] - p[1];
    const double t = std::atan(d) / p[0];
    const double factor = use_cosine ? std::cos(t) : std::sin(t);
    return p[2] + factor * d * std::sin(45.0) / std::sin(135.0 - (90.0 - t));
}

double density_ratio(double altitude, double celsius) {
    return std::exp(kDensityExponent *
                        std::log((kSeaLevelKelvin - kLapsePerFoot * altitude) / kSeaLevelKelvin) +
                    std::log(kSeaLevelKelvin / (celsius + kCelsiusToKelvin)));
}

double range_factor(AircraftRecord& record, const Operands& p) {
    if (p[1] < 0.0) return fail(record, kStepTasBelowZero, "True airspeed < 0 Knots.");
    if (p[3] < 0.0) return fail(record, kStepWindBelowZero, "Wind speed < 0 Knots.");
    std::int16_t error = 0;
    const float factor = CLC_range_factor(f32(p[1]), f32(p[3]), f32(p[0] - p[2]), &error);
    if (error != 0) return fail(record, kStepTasTooLow, "True airspeed too low.");
    return factor;
}

double humidity(double temperature, double dew_point) {
    double h = 0.0;
    CLC_humidity_from_dew_point(temperature, dew_point, &h);
    return h;
}

double arithmetic(AircraftRecord& record, std::int16_t code, const Operands& p) {
    switch (code) {
        case kAdd:
            return p[0] + p[1];
        case kSubtract:
            return p[0] - p[1];
        case kMultiply:
            return p[0] * p[1];
        case kDivide:
            if (p[1] == 0.0)
                return fail(record, kStepDivisionByZero, "Attempted division by zero.");
            return p[0] / p[1];
        case kCopy:
            return p[0];
        case kPower:
            return std::pow(p[0], p[1]);
        case kScaledPower:
            return p[0] * std::pow(p[1], p[2]);
        case kNegatedScaledPower:
            return -(p[0] * std::pow(p[1], p[2]));
        case kLog:
            return std::log(p[0]);
        case kExp:
            return std::exp(p[0]);
        case kSignedFactor:
            return p[0] > 0.0 ? (p[0] / p[1] * p[2] + 1.0) * p[3]
                              : (p[0] / p[4] * p[5] + 1.0) * p[3];
        case kSine:
            return std::sin(p[0] * kRadPerDegree);
        case kCosine:
            return std::cos(p[0] * kRadPerDegree);
        case kTangent:
            return std::tan(p[0] * kRadPerDegree);
        case kTruncate:
            return truncate32(p[0]);
        case kRound:
            return truncate32(p[0] >= 0.0 ? p[0] + 0.5 : p[0] - 0.5);
        case kMinimum:
            return std::min(p[0], p[1]);
        case kMaximum:
            return std::max(p[0], p[1]);
        case kAbsolute:
            return std::fabs(p[0]);
        default:
            return 0.0;
    }
}

double air_data(AircraftRecord& record, std::int16_t code, const Operands& p) {
    const float alt = f32(p[1]);
    const float dev = f32(p[2]);
    switch (code) {
        case kMachToTasFps:
            return CLC_mach_to_tas(f32(p[0]), alt, dev);
        case kFpsToKnots:
            return p[0] / kFpsPerKnot;
        case kTemperatureRatioRoot:
            return temperature_ratio_root(record, p[0], p[1]);
        case kTasEasRatio:
            return CLC_tas_eas_ratio(f32(p[0]), f32(p[1]));
        case kHumidity:
            return humidity(p[0], p[1]);
        case kCasToTas:
            return CLC_cas_to_tas(f32(knots_to_fps(p[0])), alt, dev) / kFpsPerKnot;
        case kCelsiusToFahrenheit:
            return p[0] * 1.8 + 32.0;
        case kDensityAltitude:
            return CLC_density_alt(f32(p[0]), CLC_temp_deviation(truncate32(p[0]), f32(p[1])));
        case kFahrenheitToCelsius:
            return (p[0] - 32.0) / 1.8;
        case kTasToCas:
            return CLC_tas_to_cas(f32(knots_to_fps(p[0])), alt, dev) / kFpsPerKnot;
        case kCasToMach:
            return CLC_cas_to_mach(f32(knots_to_fps(p[0])), alt, dev);
        case kTasToMach:
            return CLC_tas_to_mach(f32(knots_to_fps(p[0])), alt, dev);
        case kMachToCas:
            return CLC_mach_to_cas(f32(p[0]), alt, dev) / kFpsPerKnot;
        case kStandardTemperature:
            return CLC_std_temp_at_altitude(truncate32(p[0]));
        case kTemperatureAtAltitude:
            return static_cast<double>(CLC_temp_deviation(truncate32(p[0]), f32(p[1]))) +
                   CLC_std_temp_at_altitude(truncate32(p[2]));
        case kPressureAltitude:
            return CLC_pressure_alt_from_density_alt(f32(p[0]), f32(p[1]));
        case kDensityRatio:
            return density_ratio(p[0], p[1]);
        case kRangeFactor:
            return range_factor(record, p);
        case kTemperatureDeviation:
            return CLC_temp_deviation(truncate32(p[0]), f32(p[1]));
        case kMachToTasKnots:
            return CLC_mach_to_tas(f32(p[0]), alt, dev) / kFpsPerKnot;
        default:
            return arithmetic(record, code, p);
    }
}

double built_in(AircraftRecord& record, std::int16_t code, const Operands& p,
                const StepFields& step, std::int16_t index) {
    switch (code) {
        case kSearchInRange:
        case kSearch: {
            const std::int16_t kind = truncate16(p[0]);
            const std::int16_t n = truncate16(p[1]);
            if (code == kSearch)
                return TBL_search_y(record, kind, n, p[2], p[3], p[4], p[5], p[6], index);
            return TBL_search_y_in_range(record, kind, n, p[2], p[3], p[4], p[5], p[6], index);
        }
        case kSineComponent:
            return offset_component(p, false);
        case kCosineComponent:
            return offset_component(p, true);
        case kPopError:
            ACFT_pop_error(&record);
            return p[0];
        case kWindComponents:
        case kCriticalWindAngles:
            return wind_built_in(record, code, p, step);
        default:
            return air_data(record, code, p);
    }
}

// ---------------------------------------------------------------------------
// Steps.

double run_polyindex(AircraftRecord& record, std::int16_t n, const Operands& p,
                     const StepFields& step, std::int16_t index) {
    std::int16_t status = kTableOk;
    const ChainInputs y{p[3], p[4], p[5], p[6], p[7]};
    const double r = TBL_eval_polyindex(record, n, p[0], p[1], p[2], y, status);
    ACFT_set_variable(&record, step.result_id(), r);
    STEP_set_field(&record, index, kStepErrorCode, status);
    if (status == kTableOk) return r;
    ACFT_set_variable(&record, step.result_id(), ORVAN_UNDEFINED);
    return ORVAN_UNDEFINED;
}

// Stores a built-in's result; a step that carries an error code of its own (or
// that a search just gave it) fails with that code and no message.
double finish_built_in(AircraftRecord& record, double r, const StepFields& step,
                       std::int16_t index) {
    ACFT_set_variable(&record, step.result_id(), r);
    const std::int16_t code = STEP_get_field(&record, index, kStepErrorCode);
    if (code == 0) return r;
    record.errors.set_last_code(code);
    ACFT_set_variable(&record, step.result_id(), ORVAN_UNDEFINED);
    return ORVAN_UNDEFINED;
}

double compute(AircraftRecord& record, const StepFields& step, std::int16_t index) {
    const Operation op = classify(record, step.operation());
    const Operands p = read_operands(record, step);
    switch (op.kind) {
        case OperationKind::polyindex:
            return run_polyindex(record, op.number, p, step, index);
        case OperationKind::built_in:
            return finish_built_in(record, built_in(record, op.number, p, step, index), step,
                                   index);
        case OperationKind::invalid:
            break;
    }
    report(record, kStepInvalidOperation, "Invalid step referenced.");
    return finish_built_in(record, ORVAN_UNDEFINED, step, index);
}

// R and V are compared as single-precision numbers.
bool comparison_holds(std::int16_t kind, double result, double value) {
    const float r = f32(result);
    const float v = f32(value);
    switch (kind) {
        case 1:
            return r < v;
        case 2:
            return r <= v;
        case 3:
            return r == v;
        case 4:
            return r >= v;
        case 5:
            return r > v;
        default:
            return r != v;
    }
}

void jump_to_mode(AircraftRecord& record, std::int16_t mode_id) {
    if (ACFT_set_current_mode(&record, mode_id) != 0) {
        report(record, kStepInvalidJump, "Invalid mode specified in jump.");
    }
}

// Moves index on after the step; false for a branch kind that names nothing.
bool branch(AircraftRecord& record, const StepFields& step, double result, std::int16_t& index) {
    const auto next = static_cast<std::int16_t>(index + 1);
    const std::int16_t kind = step.branch_kind();
    const auto variable = [&](std::int16_t id) {
        return truncate16(ACFT_get_variable(&record, id));
    };
    switch (kind) {
        case 0:
            index = next;
            return true;
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: {
            const double value = ACFT_get_variable(&record, step.compare_id());
            index = comparison_holds(kind, result, value) ? step.target_step() : next;
            return true;
        }
        case 7:
            index = step.target_step();
            jump_to_mode(record, step.compare_id());
            return true;
        case 8:
            index = variable(step.target_step());
            jump_to_mode(record, step.compare_id());
            return true;
        case 9:
            index = step.target_step();
            jump_to_mode(record, variable(step.compare_id()));
            return true;
        case 10:
            index = variable(step.target_step());
            jump_to_mode(record, variable(step.compare_id()));
            return true;
        default:
            report(record, kStepInvalidBranch, "Invalid step comparision.");
            return false;
    }
}

}  // namespace

std::int16_t STEP_execute(AircraftRecord& record, std::int16_t& step_index) {
    const StepFields step = read_step(record, step_index);
    if (step.result_id() == kEndOfProgram) return kStepProgramEnded;
    const double r = compute(record, step, step_index);
    // An unknown branch kind would run the same step forever: end the program.
    if (!branch(record, step, r, step_index)) return kStepProgramEnded;
    return is_end_marker(record, step_index) ? kStepProgramEnded : kStepContinues;
}

std::int16_t STEP_run(AircraftRecord& record) {
    record.errors.clear();
    const FlightMode* mode = record.mode();
    if (mode == nullptr || mode->steps.empty()) {
        report(record, kStepNoSteps, "Aircraft has no steps to execute.");
        return kStepNoSteps;
    }
    std::int16_t index = 0;
    for (std::int32_t executed = 0; STEP_execute(record, index) == kStepContinues; ++executed) {
        if (executed + 1 >= kStepBudget) {
            ACFT_add_error(&record, kStepBudgetExhausted,
                           "Step program did not end after %d steps.",
                           static_cast<int>(kStepBudget));
            return kStepBudgetExhausted;
        }
    }
    return record.errors.last_code();
}

std::int16_t ACFT_calc_steps(std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return -1;
    return STEP_run(*record);
}

}  // namespace orvan
