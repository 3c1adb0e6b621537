// The twin trainer's test twin. It opens with the twin trainer's tables
// and constants, adds a climb-rate table and the constants its programs
// need, and holds the programs that exercise the step language.
#include "models/step_exercises.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "models/sample_model.h"
#include "models/step_authoring.h"

namespace sample_models {

namespace {

using namespace authoring;
using modelkit::Constant;
using modelkit::Equation;
using modelkit::kEndMarker;
using modelkit::Limit;
using modelkit::Mode;
using modelkit::Polyindex;
using modelkit::Step;

constexpr const char* kPrefix = "STEPS";  // files are written as "steps.*"

// Aircraft constants besides the twin trainer's.
constexpr std::int16_t kLoopLimit = -2;            // 5.0
constexpr std::int16_t kMinusOne = -5;             // -1.0
constexpr std::int16_t kGroundRollNumber = -6;     // 2.0, polyindex 2
constexpr std::int16_t kDensityNumber = -7;        // 3.0, polyindex 3
constexpr std::int16_t kClimbRateNumber = -8;      // the climb-rate polyindex
constexpr std::int16_t kSearchTolerance = -9;      // 0.001
constexpr std::int16_t kSearchHighAltitude = -10;  // 8000.0 FT
constexpr std::int16_t kAtmosphereModeId = -11;    // 7005.0
constexpr std::int16_t kSearchModeId = -12;        // 7008.0
constexpr std::int16_t kAnglesRelayStep = -13;     // where mode 7004's relay step sits
constexpr std::int16_t kSearchReturnStep = -14;    // 8.0, step of mode 7008

constexpr std::int16_t kSearchReturnIndex = 8;  // where the relay ends in mode 7008

const Mode& mode_of(const modelkit::Model& model, std::int16_t id) {
    return *std::find_if(model.modes.begin(), model.modes.end(),
                         [id](const Mode& mode) { return mode.id == id; });
}

// A mode in the climb category with no steps at all, which a calculation
// refuses ("Aircraft has no steps to execute.").
Mode empty_mode() {
    return Mode{
        .id = kEmptyMode,
        .descriptor = {
            .category = kCategoryClimb, .name = "CLIMB (NO STEPS)", .type_mask = kStandardMode}};
}

// ---------------------------------------------------------------------------
// Mode 3001 with the twin trainer's cruise inputs and outputs, computing the
// range through a jump: endurance and specific range here, then steps 4 and 5
// of mode 7001 multiply. After a run the aircraft's current mode is 7001.
Mode jumping_cruise_mode(const Mode& cruise) {
    Mode mode = cruise;
    mode.steps = {
        // 0: T0 = M / Q.
        Step{.result_id = kT0, .operation = kDivide, .operands = {kFuelQuantity, kFuelFlow}},
        // 1: endurance = T0.
        copy_step(kEndurance, kT0),
        // 2: specific range = V / Q, then on at step 4 of mode 7001.
        Step{.result_id = kSpecificRange,
             .branch_kind = kJumpToMode,
             .compare_id = kCountingMode,
             .target_step = 4,
             .operation = kDivide,
             .operands = {kTrueAirspeed, kFuelFlow}},
        // 3: not reached.
        kEndMarker,
    };
    return mode;
}

// Mode 7001 with the twin trainer's temperature conversion and a counting
// loop besides.
//   loop count (222) = temporary 9 after counting up by 1 while below 5: 5 in
//                      the first run after the mode is selected (five passes
//                      of step 1), then one more in every later run (6, 7, ...)
// Steps 4 to 6 serve the jump from mode 3001.
Mode counting_mode(const Mode& conversion) {
    Mode mode = conversion;
    mode.outputs.push_back(real_output(kLoopCount, "LOOP COUNT", ""));
    mode.steps = {
        // 0: Fahrenheit from Celsius, as the twin trainer has it.
        conversion.steps.front(),
        // 1: T9 = T9 + 1, again while T9 < 5.
        Step{.result_id = kT9,
             .branch_kind = kIfLess,
             .compare_id = kLoopLimit,
             .target_step = 1,
             .operation = kAdd,
             .operands = {kT9, kOne}},
        // 2: loop count = T9.
        copy_step(kLoopCount, kT9),
        // 3: end of this mode's own program.
        kEndMarker,
        // 4: (from mode 3001) an undefined endurance T0 leaves the range undefined.
        skip_if_undefined(kT3, kT0, 6),
        // 5: range = T0 x V.
        Step{.result_id = kRange, .operation = kMultiply, .operands = {kT0, kTrueAirspeed}},
        // 6: end of the cruise program.
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7003, arithmetic. Inputs X (141), Y (142), Z (143).
//   sum (251) = X + Y                 difference (252) = X - Y
//   product (253) = X Y               power (254) = X^Y
//   scaled power (255) = Z X^Y        negated (256) = -(Z X^Y)
//   logarithm (257) = ln(e^X Y) = X + ln Y
//   signed factor (258) = (X / Y Z + 1) 1.5 for X > 0, else (X / Z Y + 1) 1.5
//   minimum (259), maximum (260) of X and Y; absolute (261) = |X - Y|
//   ratio (262) = X / Y
//   sign (263) = -1, 0 or 1 as X - Y is negative, zero or positive
//   multiple (264) = the first multiple of 1.5 not below X, at least 1.5:
//                 1.5 max(1, ceil(X / 1.5)), counted up by a loop
// Y is declared positive, where every output has its number. Beyond that,
// Y <= 0 has no logarithm: the program skips it and leaves it undefined; and
// for Y = 0 the program withdraws the division error and gives a ratio of 0,
// so the run succeeds without a message.
// Defaults (X 2, Y 4, Z 3): 6, -2, 8, 16, 48, -48, 2 + ln 4 = 3.386294, 3.75,
// 2, 4, 2, 0.5, -1, 3.
Mode arithmetic_mode() {
    Mode mode = utility(kArithmeticMode, "ARITHMETIC");
    mode.inputs = {real_input(kArgumentX, "X", "", -100.0, 100.0, 2.0),
                   real_input(kArgumentY, "Y", "", 0.5, 100.0, 4.0),
                   real_input(kArgumentZ, "Z", "", -100.0, 100.0, 3.0)};
    mode.outputs = {real_output(kSum, "X + Y", ""),
                    real_output(kDifference, "X - Y", ""),
                    real_output(kProduct, "X Y", ""),
                    real_output(kPowerOut, "X ^ Y", ""),
                    real_output(kScaledPowerOut, "Z X ^ Y", ""),
                    real_output(kNegatedPowerOut, "-Z X ^ Y", ""),
                    real_output(kLogarithmOut, "LN(EXP(X) Y)", ""),
                    real_output(kSignedFactorOut, "SIGNED FACTOR", ""),
                    real_output(kMinimumOut, "MIN(X, Y)", ""),
                    real_output(kMaximumOut, "MAX(X, Y)", ""),
                    real_output(kAbsoluteOut, "ABS(X - Y)", ""),
                    real_output(kRatioOut, "X / Y", ""),
                    real_output(kSignOut, "SIGN(X - Y)", ""),
                    real_output(kMultipleOut, "MULTIPLE OF 1.5", "")};
    const std::int16_t x = kArgumentX;
    const std::int16_t y = kArgumentY;
    const std::int16_t z = kArgumentZ;
    mode.steps = {
        // 0 to 5: the direct operations.
        Step{.result_id = kSum, .operation = kAdd, .operands = {x, y}},
        Step{.result_id = kDifference, .operation = kSubtract, .operands = {x, y}},
        Step{.result_id = kProduct, .operation = kMultiply, .operands = {x, y}},
        Step{.result_id = kPowerOut, .operation = kPower, .operands = {x, y}},
        Step{.result_id = kScaledPowerOut, .operation = kScaledPower, .operands = {z, x, y}},
        Step{
            .result_id = kNegatedPowerOut, .operation = kNegatedScaledPower, .operands = {z, x, y}},
        // 6 to 8: T0 = e^X, T1 = T0 Y, logarithm = ln T1; a T1 not above 0
        //    has no logarithm and skips step 8.
        Step{.result_id = kT0, .operation = kExp, .operands = {x}},
        Step{.result_id = kT1,
             .branch_kind = kIfLessOrEqual,
             .compare_id = kZero,
             .target_step = 9,
             .operation = kMultiply,
             .operands = {kT0, y}},
        Step{.result_id = kLogarithmOut, .operation = kLog, .operands = {kT1}},
        // 9: signed factor with the one-engine constant 1.5 as the multiplier.
        Step{.result_id = kSignedFactorOut,
             .operation = kSignedFactor,
             .operands = {x, y, z, kOneEngine, z, y}},
        // 10 to 13: minimum, maximum, T2 = X - Y, its absolute value.
        Step{.result_id = kMinimumOut, .operation = kMinimum, .operands = {x, y}},
        Step{.result_id = kMaximumOut, .operation = kMaximum, .operands = {x, y}},
        Step{.result_id = kT2, .operation = kSubtract, .operands = {x, y}},
        Step{.result_id = kAbsoluteOut, .operation = kAbsolute, .operands = {kT2}},
        // 14: ratio; a defined result skips the repair at 15.
        Step{.result_id = kRatioOut,
             .branch_kind = kIfDifferent,
             .compare_id = kUndefinedValue,
             .target_step = 16,
             .operation = kDivide,
             .operands = {x, y}},
        // 15: Y = 0: withdraw "Attempted division by zero." and give 0.
        Step{.result_id = kRatioOut, .operation = kPopError, .operands = {kZero}},
        // 16: X - Y above 0 goes to 20.
        Step{.result_id = kT3,
             .branch_kind = kIfGreater,
             .compare_id = kZero,
             .target_step = 20,
             .operation = kCopy,
             .operands = {kT2}},
        // 17: not above 0 but at least 0 (so equal) goes to 19.
        Step{.result_id = kT3,
             .branch_kind = kIfGreaterOrEqual,
             .compare_id = kZero,
             .target_step = 19,
             .operation = kCopy,
             .operands = {kT2}},
        // 18: negative: -1, then on at 21 (-1 <= 0 always holds).
        Step{.result_id = kSignOut,
             .branch_kind = kIfLessOrEqual,
             .compare_id = kZero,
             .target_step = 21,
             .operation = kCopy,
             .operands = {kMinusOne}},
        // 19: zero: 0, then on at 21 (0 = 0 always holds).
        Step{.result_id = kSignOut,
             .branch_kind = kIfEqual,
             .compare_id = kZero,
             .target_step = 21,
             .operation = kCopy,
             .operands = {kZero}},
        // 20: positive: 1, then on at 21 of this same mode (a jump that
        //     stays in the mode).
        Step{.result_id = kSignOut,
             .branch_kind = kJumpToMode,
             .compare_id = kArithmeticMode,
             .target_step = 21,
             .operation = kCopy,
             .operands = {kOne}},
        // 21 and 22: T5 = 0, then T5 + 1.5 again while below X.
        copy_step(kT5, kZero),
        Step{.result_id = kT5,
             .branch_kind = kIfLess,
             .compare_id = x,
             .target_step = 22,
             .operation = kAdd,
             .operands = {kT5, kOneEngine}},
        // 23: multiple = T5.
        copy_step(kMultipleOut, kT5),
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7004, angles and temperatures. Inputs angle A (151, DEG), value V
// (152), offset P (153), temperature C (154, Celsius), base B (155).
//   sine (271), cosine (272), tangent (273) of A degrees
//   sine component (274)   = sin(t) d sin(45) / sin(135 - (90 - t)),
//   cosine component (275) = the same with cos(t) in place of sin(t),
//                            where d = B - P, t = atan(d) / B, and 45, 90 and
//                            135 are radians as they stand
//   truncated (276) = V toward zero; rounded (277) = V to the nearest
//                     integer, halves away from zero
//   Fahrenheit (278) = 1.8 C + 32; Celsius again (279) = C
// Defaults (A 30, V 2.5, P 1, C 100, B 2.5): 0.5, 0.866025, 0.577350, 2, 3,
// 212, 100. The components divide by B, so B is an input of its own, declared
// positive, and V may take either sign and 0. B = 0, beyond the limits,
// leaves both components without a number (t = atan(d) / 0).
// Step 11 serves the relay from mode 7008 and goes on at the atmosphere
// mode's relay step.
Mode angles_mode(std::int16_t atmosphere_relay_step) {
    Mode mode = utility(kAnglesMode, "ANGLES AND TEMPERATURES");
    mode.inputs = {real_input(kAngle, "ANGLE", "DEG", -360.0, 360.0, 30.0),
                   real_input(kValue, "VALUE", "", -100.0, 100.0, 2.5),
                   real_input(kOffset, "OFFSET", "", -100.0, 100.0, 1.0),
                   real_input(kCelsius, "TEMPERATURE", "C", -100.0, 100.0, 100.0),
                   real_input(kBase, "BASE", "", 0.5, 100.0, 2.5)};
    mode.outputs = {real_output(kSineOut, "SINE", ""),
                    real_output(kCosineOut, "COSINE", ""),
                    real_output(kTangentOut, "TANGENT", ""),
                    real_output(kSineComponentOut, "SINE COMPONENT", ""),
                    real_output(kCosineComponentOut, "COSINE COMPONENT", ""),
                    real_output(kTruncatedOut, "TRUNCATED VALUE", ""),
                    real_output(kRoundedOut, "ROUNDED VALUE", ""),
                    real_output(kFahrenheitOut, "TEMPERATURE IN FAHRENHEIT", "F"),
                    real_output(kCelsiusBackOut, "TEMPERATURE IN CELSIUS AGAIN", "C")};
    mode.steps = {
        // 0 to 2: trigonometry of A degrees.
        Step{.result_id = kSineOut, .operation = kSine, .operands = {kAngle}},
        Step{.result_id = kCosineOut, .operation = kCosine, .operands = {kAngle}},
        Step{.result_id = kTangentOut, .operation = kTangent, .operands = {kAngle}},
        // 3 and 4: the offset components of B and P, added to 0.
        Step{.result_id = kSineComponentOut,
             .operation = kSineComponent,
             .operands = {kBase, kOffset, kZero}},
        Step{.result_id = kCosineComponentOut,
             .operation = kCosineComponent,
             .operands = {kBase, kOffset, kZero}},
        // 5 and 6: V truncated and rounded.
        Step{.result_id = kTruncatedOut, .operation = kTruncate, .operands = {kValue}},
        Step{.result_id = kRoundedOut, .operation = kRound, .operands = {kValue}},
        // 7 to 9: T0 = Fahrenheit of C, and back.
        Step{.result_id = kT0, .operation = kCelsiusToFahrenheit, .operands = {kCelsius}},
        copy_step(kFahrenheitOut, kT0),
        Step{.result_id = kCelsiusBackOut, .operation = kFahrenheitToCelsius, .operands = {kT0}},
        // 10: end of this mode's own program.
        kEndMarker,
        // 11: (relay from 7008) ground roll at the found altitude = T12, then
        //     on at the relay step of the mode whose id constant -11 holds (7005).
        Step{.result_id = kRollAtFoundAltitudeOut,
             .branch_kind = kJumpToModeInVariable,
             .compare_id = kAtmosphereModeId,
             .target_step = atmosphere_relay_step,
             .operation = kCopy,
             .operands = {kT12}},
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7008, searches and a relay through other modes. Inputs target climb
// rate R (191, FT/MIN), temperature T (192, C), weight W (193, LB), altitude
// H (194, FT), target ground roll G (195, FT).
//   Climb rate (the climb-rate polyindex) = 4000 - 0.125 W - 20 T over
//                              10000 <= W <= 20000.
//   weight for climb (321)   = 8 (4000 - 20 T - R), by the search over the
//                              equation's own weight range (built-in -13, kind 1)
//   altitude for roll (322)  = 1000 (G - 100 - 50 a) / (20 + 2 a), a = W / 1000
//                              (a <= 15), by the search over 0..8000 FT
//                              (built-in -45, kind 0)
//   climb rate (323)         = 4000 - 0.125 W - 20 T
//   density factor (324)     = 1 + 0.0125 T + H / 32000 (polyindex 3, named by
//                              temporary 11)
//   ground roll (325)        = G again, at W and the found altitude; written
//                              by step 11 of mode 7004
//   takeoff distance (326)   = 1.25 G, at W and the found altitude on a level
//                              runway; written by the relay step of mode 7005
// Step 7 jumps to step 11 of 7004 (kind 8), which jumps to the relay step of
// 7005 (kind 9), which jumps back to step 8 of 7008 (kind 10): after a run the
// current mode is 7008 again. When the altitude search fails, step 6 ends the
// run before the relay, leaving 325 and 326 undefined.
// Defaults (R 1800, T 15, W 12000, H 2000, G 810): 15200 LB, 2500 FT,
// 2200 FT/MIN, 1.25, 810 FT, 1012.5 FT.
// The declared limits are where both searches find their answers: over
// W 11000..13000 the rolls at 0 and 8000 FT bracket every target roll
// 800..980 FT, and over T -10..40 the climb rates at 10000 and 20000 LB
// bracket every target climb rate 1300..2400 FT/MIN within limit 4.
// Failures, all beyond those limits: T below -12.5 puts the climb rate at
// 10000 LB above the 3000 FT/MIN of limit 4 ("Limit Error in : CLIMB RATE"
// from the search's first end, then "Search Y outside possible search
// range."); a target ground roll beyond the rolls at 0 and 8000 FT fails the
// altitude search; T outside -20..40 or H outside 0..8000 is an index range
// error in step 5.
Mode search_mode(std::int16_t climb_rate_polyindex) {
    Mode mode = utility(kSearchMode, "SEARCHES AND RELAY");
    mode.inputs = {
        real_input(kTargetClimbRate, "TARGET CLIMB RATE", "FT/MIN", 1300.0, 2400.0, 1800.0),
        real_input(kSearchTemperature, "OUTSIDE AIR TEMPERATURE", "C", -10.0, 40.0, 15.0),
        real_input(kSearchWeight, "GROSS WEIGHT", "LB", 11000.0, 13000.0, 12000.0),
        real_input(kSearchAltitude, "PRESSURE ALTITUDE", "FT", 0.0, 8000.0, 2000.0),
        real_input(kTargetGroundRoll, "TARGET GROUND ROLL", "FT", 800.0, 980.0, 810.0)};
    mode.outputs = {
        real_output(kWeightForClimbOut, "WEIGHT FOR CLIMB RATE", "LB"),
        real_output(kAltitudeForRollOut, "ALTITUDE FOR GROUND ROLL", "FT"),
        real_output(kClimbRateOut, "CLIMB RATE", "FT/MIN"),
        real_output(kSearchDensityFactorOut, "DENSITY FACTOR", ""),
        real_output(kRollAtFoundAltitudeOut, "GROUND ROLL AT FOUND ALTITUDE", "FT"),
        real_output(kDistanceAtFoundAltitudeOut, "TAKEOFF DISTANCE AT FOUND ALT", "FT")};
    const std::int16_t w = kSearchWeight;
    const std::int16_t t = kSearchTemperature;
    mode.steps = {
        // 0 and 1: T10 = altitude for the target ground roll: kind 0 (search
        //    y1 = H with x = W) on polyindex 2 over 0..8000 FT.
        Step{.result_id = kT10,
             .operation = kSearch,
             .operands = {kZero, kGroundRollNumber, w, kZero, kSearchHighAltitude,
                          kTargetGroundRoll, kSearchTolerance}},
        copy_step(kAltitudeForRollOut, kT10),
        // 2: weight for the target climb rate: kind 1 (search x = W with
        //    y1 = T, answers falling with W) on the climb-rate polyindex over
        //    the range of its equation, which W (inside it) probes.
        Step{.result_id = kWeightForClimbOut,
             .operation = kSearchInRange,
             .operands = {kOne, kClimbRateNumber, t, w, w, kTargetClimbRate, kSearchTolerance}},
        // 3: climb rate at W and T, the polyindex by its plain number.
        Step{.result_id = kClimbRateOut,
             .operation = climb_rate_polyindex,
             .operands = {0, 0, w, t}},
        // 4 and 5: T11 = 3, then the polyindex numbered by temporary 11
        //    through its index table (A = T, B = H).
        copy_step(kT11, kDensityNumber),
        Step{.result_id = kSearchDensityFactorOut,
             .operation = static_cast<std::int16_t>(kPolyindexFromTemporary - 11),
             .operands = {t, kSearchAltitude}},
        // 6: a failed altitude search ends the run here: the relay's two
        //    outputs depend on the found altitude.
        skip_if_undefined(kT3, kT10, kSearchReturnIndex),
        // 7: T12 = ground roll at W and the found altitude, polyindex 2 as
        //    -1002; then on at step 11 (constant -13) of mode 7004.
        Step{.result_id = kT12,
             .branch_kind = kJumpToStepInVariable,
             .compare_id = kAnglesMode,
             .target_step = kAnglesRelayStep,
             .operation = static_cast<std::int16_t>(kPolyindexFrom1000 - kGroundRollPolyindex),
             .operands = {0, 0, w, kT10}},
        // 8: where the relay returns: the end.
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7005, the twin trainer's atmosphere with one step more after its end:
// (relay from 7008) the takeoff distance at weight W (193) and the found
// altitude T10 on a level runway, then back into the mode whose id constant
// -12 holds (7008) at the step constant -14 holds (8).
Mode relay_atmosphere_mode(const Mode& atmosphere) {
    Mode mode = atmosphere;
    mode.steps.push_back(Step{.result_id = kDistanceAtFoundAltitudeOut,
                              .branch_kind = kJumpToBothInVariables,
                              .compare_id = kSearchModeId,
                              .target_step = kSearchReturnStep,
                              .operation = kTakeoffDistancePolyindex,
                              .operands = {0, 0, kSearchWeight, kT10, kZero}});
    mode.steps.push_back(kEndMarker);
    return mode;
}

// The climb rate, appended to the twin trainer's tables; answers where it
// was put.
// Equation: a = W (10000..20000 LB, unscaled, so that a search over its
//    range searches W itself) and b = T (-60..60 C): R = 4000 - 0.125 a - 20 b,
//    at least 300 over those ranges.
// Limit, kind 1 (abscissa x = W, tested answer R): 1000 - 0.05 (W - 10000)
//    <= R <= 3000. So T = -20 (R = 3150 at W 10000) violates it.
std::int16_t add_climb_rate(modelkit::Tables& tables) {
    Equation climb{.powers_a = 2,
                   .powers_b = 2,
                   .low_a = 10000.0f,
                   .high_a = 20000.0f,
                   .low_b = -60.0f,
                   .high_b = 60.0f};
    climb.coefficients = {4000.0f, -0.125f, -20.0f, 0.0f};
    tables.equations.emplace_back(climb);
    tables.limits.push_back(Limit{.kind = 1,
                                  .abscissae = {10000.0f, 20000.0f},
                                  .lows = {1000.0f, 500.0f},
                                  .highs = {3000.0f, 3000.0f}});
    const auto equation = static_cast<std::int16_t>(tables.equations.size());
    const auto limit = static_cast<std::int16_t>(tables.limits.size());
    tables.polyindexes.push_back(Polyindex{
        .equations = {equation, 0, 0, 0, 0}, .limits = {limit, 0, 0, 0, 0}, .name = "CLIMB RATE"});
    return static_cast<std::int16_t>(tables.polyindexes.size());
}

}  // namespace

modelkit::Model step_exercises_model() {
    const modelkit::Model trainer = sample_model();
    modelkit::Model model{
        .file_name = "steps",
        .header = trainer.header,
        .model_id = kStepExercisesModelId,
        .info = {.title = "STEP LANGUAGE EXERCISES",
                 .prefixes = {kPrefix, kPrefix, kPrefix, kPrefix},
                 .descriptions = {"THE TWIN TRAINER'S TABLES AND TEST PROGRAMS",
                                  "FOR THE TESTS, NOT A SAMPLE AIRCRAFT"}},
        .constants = trainer.constants,
        .tables = trainer.tables,
    };
    const std::int16_t climb_rate = add_climb_rate(model.tables);
    const Mode atmosphere = relay_atmosphere_mode(mode_of(trainer, kAtmosphereMode));
    // The relay step is the one after the twin trainer's end marker.
    const auto atmosphere_relay = static_cast<std::int16_t>(atmosphere.steps.size() - 2);
    const Mode angles = angles_mode(atmosphere_relay);
    const auto angles_relay = static_cast<std::int16_t>(angles.steps.size() - 2);
    model.constants.insert(
        model.constants.end(),
        {Constant{kLoopLimit, 5.0}, Constant{kMinusOne, -1.0},
         Constant{kGroundRollNumber, kGroundRollPolyindex},
         Constant{kDensityNumber, kDensityFactorPolyindex},
         Constant{kClimbRateNumber, static_cast<double>(climb_rate)},
         Constant{kSearchTolerance, 0.001}, Constant{kSearchHighAltitude, 8000.0},
         Constant{kAtmosphereModeId, kRelayAtmosphereMode}, Constant{kSearchModeId, kSearchMode},
         Constant{kAnglesRelayStep, static_cast<double>(angles_relay)},
         Constant{kSearchReturnStep, kSearchReturnIndex}});
    model.modes = {empty_mode(),
                   jumping_cruise_mode(mode_of(trainer, kCruiseMode)),
                   counting_mode(mode_of(trainer, kUtilityMode)),
                   arithmetic_mode(),
                   angles,
                   atmosphere,
                   search_mode(climb_rate)};
    return model;
}

}  // namespace sample_models
