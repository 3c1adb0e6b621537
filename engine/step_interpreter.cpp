#include "step_interpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>

#include "aircraft_list.h"
#include "error_list.h"
#include "orvan32.h"
#include "step_variables.h"
#include "support/air_data.h"
#include "support/narrowing.h"
#include "support/navigation.h"
#include "support/standard_atmosphere.h"
#include "support/units.h"
#include "support/wind_sector.h"
#include "table_evaluation.h"

namespace orvan {

namespace {

// Fixed outputs the wind-and-gust built-in also writes.
constexpr std::int16_t kHeadwindOutput = 1627;   // kt
constexpr std::int16_t kCrosswindOutput = 1628;  // kt
constexpr std::int16_t kGustOutput = 692;        // kt

// Branch kinds 0 to 6 stay in the current mode; 7 to 10 jump into another.
constexpr std::int16_t kLastBranchInMode = 6;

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

constexpr int kRoundingDecimals = 100000;  // wind outputs keep 5 decimals
constexpr double kNearZero = 1e-6;         // kt or deg

// ---------------------------------------------------------------------------
// Numbers taken as integers: the 32-bit integer part toward zero, and where
// a 16-bit number is needed its low 16 bits.

using narrowing::integer_part32;
using narrowing::low16;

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

// The current mode's steps; none without a current mode. A run holds them
// until a jump changes the mode: nothing else moves them.
std::span<StepRecord> current_steps(AircraftRecord& record) {
    FlightMode* mode = record.mode();
    return mode == nullptr ? std::span<StepRecord>{} : std::span<StepRecord>(mode->steps);
}

// The stored step at index, or null where there is none (which reads as an
// end marker).
StepRecord* stored_step(std::span<StepRecord> steps, std::int16_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) return nullptr;
    return &steps[static_cast<std::size_t>(index)];
}

bool is_end_marker(const StepRecord* stored) {
    return stored == nullptr || stored->fields[kStepResultId] == kEndOfProgram;
}

// Reads step variables for one run, or one step. The constants cannot change
// while a program runs, so a long list of them is indexed by id the first
// time a look-up would walk far into it; a short one is walked.
class VariableReader {
  public:
    explicit VariableReader(const AircraftRecord& record) : record_(record) {}

    double operator()(std::int16_t id) {
        return variable_value(record_, id, [this](std::int16_t c) { return constant(c); });
    }

  private:
    static constexpr std::size_t kWalked = 8;         // constants walked before the list is indexed
    static constexpr std::size_t kConstantIds = 500;  // ids 0 to -499

    // id is one of 0 to -499.
    double constant(std::int16_t id) {
        if (!indexed_) {
            const std::vector<AircraftConstant>& list = record_.constants;
            const std::size_t walked = std::min(list.size(), kWalked);
            for (std::size_t k = 0; k < walked; ++k) {
                if (static_cast<std::int16_t>(list[k].id) == id) return list[k].value;
            }
            if (list.size() == walked) return ORVAN_UNDEFINED;
        }
        return indexed_constant(id);
    }

    // Out of the way of the short walks above: the first constant with the
    // id, through the index, built on first use.
    [[gnu::noinline]] double indexed_constant(std::int16_t id) {
        const std::vector<AircraftConstant>& list = record_.constants;
        if (!indexed_) {
            first_.fill(-1);
            for (std::size_t k = list.size(); k-- > 0;) {
                const auto c = static_cast<std::int16_t>(list[k].id);
                if (c <= 0 && c > kFirstTemporaryId) {
                    first_[static_cast<std::size_t>(-c)] = static_cast<std::int32_t>(k);
                }
            }
            indexed_ = true;
        }
        const std::int32_t k = first_[static_cast<std::size_t>(-id)];
        return k < 0 ? ORVAN_UNDEFINED : list[static_cast<std::size_t>(k)].value;
    }

    const AircraftRecord& record_;
    bool indexed_ = false;
    std::array<std::int32_t, kConstantIds> first_;
};

using Operands = std::array<double, 8>;

// A step often names one variable for several operands in a row (the unused
// ones are commonly all 0); reading has no effect, so a run of one id is
// looked up once. Unrolled: most steps read all eight.
Operands read_operands(VariableReader& variable, const StepFields& step) {
    Operands p;
    p[0] = variable(step.operand(0));
    const auto read = [&](std::size_t k) {
        p[k] = step.operand(k) == step.operand(k - 1) ? p[k - 1] : variable(step.operand(k));
    };
    [&]<std::size_t... k>(std::index_sequence<k...>) {
        (read(k + 1), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Operands> - 1>{});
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
        return {OperationKind::polyindex, low16(variable_value(record, id))};
    }
    if (op >= kPolyindexOffset2000) {
        return {OperationKind::polyindex, static_cast<std::int16_t>(kPolyindexOffset1000 - op)};
    }
    return {OperationKind::polyindex, static_cast<std::int16_t>(kPolyindexOffset2000 - op)};
}

// ---------------------------------------------------------------------------
// Wind built-ins.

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
    const wind_sector::Sector w{p[0], p[1], p[2], p[3], p[4]};
    if (w.steady < 0.0 || w.gust < 0.0) {
        report(record, kStepWindBelowZero,
               w.steady < 0.0 ? "Wind Magnitude < 0 Knots." : "Gust Magnitude < 0 Knots.");
        for (const std::int16_t id : {o1, kHeadwindOutput, o2, kCrosswindOutput, o3, kGustOutput}) {
            ACFT_set_variable(&record, id, ORVAN_UNDEFINED);
        }
        return ORVAN_UNDEFINED;
    }
    const double g = wind_sector::gust_increment(w);
    const bool angles = code == kCriticalWindAngles;
    const wind_sector::Worst worst =
        angles ? wind_sector::worst_angles(w) : wind_sector::worst_components(w);
    double head = worst.head;
    double cross = worst.cross;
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

double temperature_ratio_root(AircraftRecord& record, double celsius, double altitude) {
    if (altitude >= air_data::kStdTropopause) {
        return ((6.73559e-10 * celsius - 1.3374e-06) * celsius + 0.0020527) * celsius + 1.12169;
    }
    const double q = 1.0 / ((air_data::kSeaLevelTemperature - air_data::kStdLapseRate * altitude) /
                            units::kelvin_from_celsius(celsius));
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
            return std::sin(units::radians_from_degrees(p[0]));
        case kCosine:
            return std::cos(units::radians_from_degrees(p[0]));
        case kTangent:
            return std::tan(units::radians_from_degrees(p[0]));
        case kTruncate:
            return integer_part32(p[0]);
        case kRound:
            return integer_part32(p[0] >= 0.0 ? p[0] + 0.5 : p[0] - 0.5);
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
            return units::knots_from_fps(p[0]);
        case kTemperatureRatioRoot:
            return temperature_ratio_root(record, p[0], p[1]);
        case kTasEasRatio:
            return CLC_tas_eas_ratio(f32(p[0]), f32(p[1]));
        case kHumidity:
            return humidity(p[0], p[1]);
        case kCasToTas:
            return units::knots_from_fps(
                CLC_cas_to_tas(f32(units::fps_from_knots(p[0])), alt, dev));
        case kCelsiusToFahrenheit:
            return units::fahrenheit_from_celsius(p[0]);
        case kDensityAltitude:
            return CLC_density_alt(f32(p[0]), CLC_temp_deviation(integer_part32(p[0]), f32(p[1])));
        case kFahrenheitToCelsius:
            return units::celsius_from_fahrenheit(p[0]);
        case kTasToCas:
            return units::knots_from_fps(
                CLC_tas_to_cas(f32(units::fps_from_knots(p[0])), alt, dev));
        case kCasToMach:
            return CLC_cas_to_mach(f32(units::fps_from_knots(p[0])), alt, dev);
        case kTasToMach:
            return CLC_tas_to_mach(f32(units::fps_from_knots(p[0])), alt, dev);
        case kMachToCas:
            return units::knots_from_fps(CLC_mach_to_cas(f32(p[0]), alt, dev));
        case kStandardTemperature:
            return CLC_std_temp_at_altitude(integer_part32(p[0]));
        case kTemperatureAtAltitude:
            return static_cast<double>(CLC_temp_deviation(integer_part32(p[0]), f32(p[1]))) +
                   CLC_std_temp_at_altitude(integer_part32(p[2]));
        case kPressureAltitude:
            return CLC_pressure_alt_from_density_alt(f32(p[0]), f32(p[1]));
        case kDensityRatio:
            return air_data::standard_density_ratio(p[0], p[1]);
        case kRangeFactor:
            return range_factor(record, p);
        case kTemperatureDeviation:
            return CLC_temp_deviation(integer_part32(p[0]), f32(p[1]));
        case kMachToTasKnots:
            return units::knots_from_fps(CLC_mach_to_tas(f32(p[0]), alt, dev));
        default:
            return arithmetic(record, code, p);
    }
}

// Kept out of the step's own body, so that polyindex steps, the common kind,
// run without the registers and stack the built-ins need.
[[gnu::noinline]] double built_in(TableEvaluation& tables, AircraftRecord& record,
                                  std::int16_t code, const Operands& p, const StepFields& step,
                                  std::int16_t index) {
    switch (code) {
        case kSearchInRange:
        case kSearch: {
            const std::int16_t kind = low16(p[0]);
            const std::int16_t n = low16(p[1]);
            if (code == kSearch)
                return tables.search_y(kind, n, p[2], p[3], p[4], p[5], p[6], index);
            return tables.search_y_in_range(kind, n, p[2], p[3], p[4], p[5], p[6], index);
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

// Polyindex n over operands 1 to 8 as A, B, x and y1 to y5. Reading a
// variable has no effect, so an equation chain reads only the operands its
// stages use: x, and the y of each stage that has an equation.
double polyindex_answer(TableEvaluation& tables, VariableReader& variable, std::int16_t n,
                        const StepFields& step, std::int16_t& status) {
    const Polyindex* polyindex = tables.find_polyindex(n);
    if (polyindex != nullptr && polyindex->index <= 0) {
        ChainInputs y{};
        for (std::size_t s = 0; s < y.size(); ++s) {
            if (polyindex->equations[s] > 0) y[s] = variable(step.operand(3 + s));
        }
        return tables.chain(*polyindex, variable(step.operand(2)), y, status);
    }
    const Operands p = read_operands(variable, step);
    const ChainInputs y{p[3], p[4], p[5], p[6], p[7]};
    if (polyindex == nullptr) return tables.polyindex(n, p[0], p[1], p[2], y, status);
    return tables.polyindex(*polyindex, p[0], p[1], p[2], y, status);
}

// The step's error code is written into the stored step, which the
// evaluation never moves.
double run_polyindex(TableEvaluation& tables, AircraftRecord& record, VariableReader& variable,
                     std::int16_t n, const StepFields& step, StepRecord& stored) {
    std::int16_t status = kTableOk;
    const double r = polyindex_answer(tables, variable, n, step, status);
    stored.fields[kStepErrorCode] = status;
    const double stored_value = status == kTableOk ? r : ORVAN_UNDEFINED;
    store_variable(record, step.result_id(), stored_value);
    return stored_value;
}

// Stores a built-in's result; a step that carries an error code of its own (or
// that a search just gave it) fails with that code and no message.
double finish_built_in(AircraftRecord& record, double r, const StepFields& step,
                       const StepRecord& stored) {
    store_variable(record, step.result_id(), r);
    const std::int16_t code = stored.fields[kStepErrorCode];
    if (code == 0) return r;
    record.errors.set_last_code(code);
    store_variable(record, step.result_id(), ORVAN_UNDEFINED);
    return ORVAN_UNDEFINED;
}

double compute(TableEvaluation& tables, AircraftRecord& record, VariableReader& variable,
               const StepFields& step, StepRecord& stored, std::int16_t index) {
    const Operation op = classify(record, step.operation());
    switch (op.kind) {
        case OperationKind::polyindex:
            return run_polyindex(tables, record, variable, op.number, step, stored);
        case OperationKind::built_in: {
            const Operands p = read_operands(variable, step);
            return finish_built_in(record, built_in(tables, record, op.number, p, step, index),
                                   step, stored);
        }
        case OperationKind::invalid:
            break;
    }
    report(record, kStepInvalidOperation, "Invalid step referenced.");
    return finish_built_in(record, ORVAN_UNDEFINED, step, stored);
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
bool branch(AircraftRecord& record, VariableReader& read, const StepFields& step, double result,
            std::int16_t& index) {
    const auto next = static_cast<std::int16_t>(index + 1);
    const std::int16_t kind = step.branch_kind();
    const auto variable = [&](std::int16_t id) { return low16(read(id)); };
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
            const double value = read(step.compare_id());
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

// What a run keeps from step to step: the current mode's steps (until a jump
// changes the mode), the table evaluations' saved equation and the constants'
// index.
struct Run {
    explicit Run(AircraftRecord& r) : record(r), steps(current_steps(r)), tables(r), variable(r) {}

    AircraftRecord& record;
    std::span<StepRecord> steps;
    TableEvaluation tables;
    VariableReader variable;
};

// Executes the step at step_index, whose stored record is `stored` (not an end
// marker), and moves step_index on; the next step's stored record, or null
// when the program has ended there.
StepRecord* execute(Run& run, StepRecord& stored, std::int16_t& step_index) {
    // The fields are copied in one piece: the step's error code may be
    // rewritten while it runs, but its branch is decided by the fields it had.
    const StepFields step{stored.fields};
    const double r = compute(run.tables, run.record, run.variable, step, stored, step_index);
    // An unknown branch kind would run the same step forever: end the program.
    if (!branch(run.record, run.variable, step, r, step_index)) return nullptr;
    if (step.branch_kind() > kLastBranchInMode) run.steps = current_steps(run.record);
    StepRecord* next = stored_step(run.steps, step_index);
    return is_end_marker(next) ? nullptr : next;
}

}  // namespace

std::int16_t STEP_execute(AircraftRecord& record, std::int16_t& step_index) {
    Run run(record);
    StepRecord* stored = stored_step(run.steps, step_index);
    if (is_end_marker(stored)) return kStepProgramEnded;
    return execute(run, *stored, step_index) == nullptr ? kStepProgramEnded : kStepContinues;
}

std::int16_t STEP_run(AircraftRecord& record) {
    record.errors.clear();
    if (current_steps(record).empty()) {
        report(record, kStepNoSteps, "Aircraft has no steps to execute.");
        return kStepNoSteps;
    }
    // One run for the whole program: the saved equation is copied out once,
    // at its end.
    Run run(record);
    std::int16_t index = 0;
    StepRecord* stored = stored_step(run.steps, index);
    for (std::int32_t executed = 0; !is_end_marker(stored); ++executed) {
        stored = execute(run, *stored, index);
        if (stored != nullptr && executed + 1 >= kStepBudget) {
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
