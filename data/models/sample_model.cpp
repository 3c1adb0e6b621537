// The sample model. Every number below is invented; the tables are chosen so
// that each answer is a simple polynomial or a bilinear grid, written beside
// the data, against which an evaluation can be checked.
//
// Step variable ids: 1 and above read inputs and write outputs, 0 to -499 read
// aircraft constants, -500 to -599 are temporaries 0 to 99. Operands a step
// does not use are left 0, which reads constant 0 (1.0).
#include "models/sample_model.h"

#include <utility>

namespace sample_models {

namespace {

using modelkit::Constant;
using modelkit::Continuation;
using modelkit::EnumItem;
using modelkit::Equation;
using modelkit::FileHeader;
using modelkit::IndexTable;
using modelkit::Input;
using modelkit::InputType;
using modelkit::kEndMarker;
using modelkit::Limit;
using modelkit::Mode;
using modelkit::Output;
using modelkit::Polyindex;
using modelkit::Step;

constexpr const char* kDate = "Tue Mar 04 09:30:00 2025";
constexpr float kModelVersion = 4.07f;
constexpr float kTableVersion = 4.0f;      // not above the model file's version
constexpr const char* kPrefix = "SAMPLE";  // files are written as "sample.*"

// Aircraft constants.
constexpr std::int16_t kOne = 0;                   // 1.0
constexpr std::int16_t kOneEngine = -1;            // 1.5, the one-engine factor
constexpr std::int16_t kLoopLimit = -2;            // 5.0
constexpr std::int16_t kZero = -3;                 // 0.0
constexpr std::int16_t kUndefinedValue = -4;       // -9999.99, what a failed step leaves
constexpr std::int16_t kMinusOne = -5;             // -1.0
constexpr std::int16_t kGroundRollNumber = -6;     // 2.0, polyindex 2
constexpr std::int16_t kDensityNumber = -7;        // 3.0, polyindex 3
constexpr std::int16_t kClimbRateNumber = -8;      // 10.0, polyindex 10
constexpr std::int16_t kSearchTolerance = -9;      // 0.001
constexpr std::int16_t kSearchHighAltitude = -10;  // 4000.0 FT
constexpr std::int16_t kAtmosphereModeId = -11;    // 7005.0
constexpr std::int16_t kSearchModeId = -12;        // 7008.0
constexpr std::int16_t kAnglesRelayStep = -13;     // 11.0, step of mode 7004
constexpr std::int16_t kSearchReturnStep = -14;    // 8.0, step of mode 7008

constexpr double kUndefined = -9999.99;
constexpr std::int16_t kAnglesRelayIndex = 11;      // where mode 7004's relay step sits
constexpr std::int16_t kAtmosphereRelayIndex = 12;  // where mode 7005's relay step sits
constexpr std::int16_t kSearchReturnIndex = 8;      // where the relay ends in mode 7008

// Temporaries.
constexpr std::int16_t kT0 = -500;
constexpr std::int16_t kT1 = -501;
constexpr std::int16_t kT2 = -502;
constexpr std::int16_t kT3 = -503;
constexpr std::int16_t kT4 = -504;
constexpr std::int16_t kT5 = -505;
constexpr std::int16_t kT6 = -506;
constexpr std::int16_t kT9 = -509;
constexpr std::int16_t kT10 = -510;
constexpr std::int16_t kT11 = -511;
constexpr std::int16_t kT12 = -512;

// Built-in operations (every one is used by some mode).
constexpr std::int16_t kAdd = -1;
constexpr std::int16_t kSubtract = -2;
constexpr std::int16_t kMultiply = -3;
constexpr std::int16_t kDivide = -4;
constexpr std::int16_t kCopy = -5;
constexpr std::int16_t kPower = -6;
constexpr std::int16_t kScaledPower = -7;
constexpr std::int16_t kNegatedScaledPower = -8;
constexpr std::int16_t kLog = -9;
constexpr std::int16_t kExp = -10;
constexpr std::int16_t kMachToTasFps = -11;
constexpr std::int16_t kFpsToKnots = -12;
constexpr std::int16_t kSearchInRange = -13;
constexpr std::int16_t kTemperatureRatioRoot = -14;
constexpr std::int16_t kTasEasRatio = -15;
constexpr std::int16_t kHumidity = -16;
constexpr std::int16_t kSineComponent = -17;
constexpr std::int16_t kCosineComponent = -18;
constexpr std::int16_t kSignedFactor = -19;
constexpr std::int16_t kCasToTas = -20;
constexpr std::int16_t kCelsiusToFahrenheit = -21;
constexpr std::int16_t kDensityAltitudeOp = -22;
constexpr std::int16_t kPopError = -23;
constexpr std::int16_t kFahrenheitToCelsius = -24;
constexpr std::int16_t kTasToCas = -25;
constexpr std::int16_t kCasToMach = -26;
constexpr std::int16_t kTasToMach = -27;
constexpr std::int16_t kMachToCas = -28;
constexpr std::int16_t kStandardTemperature = -29;
constexpr std::int16_t kTemperatureAtAltitude = -30;
constexpr std::int16_t kPressureAltitudeOp = -31;
constexpr std::int16_t kDensityRatio = -32;
constexpr std::int16_t kRangeFactor = -33;
constexpr std::int16_t kTemperatureDeviation = -34;
constexpr std::int16_t kMachToTasKnots = -35;
constexpr std::int16_t kSine = -36;
constexpr std::int16_t kCosine = -37;
constexpr std::int16_t kTangent = -38;
constexpr std::int16_t kTruncate = -39;
constexpr std::int16_t kRound = -40;
constexpr std::int16_t kWindComponents = -41;
constexpr std::int16_t kMinimum = -42;
constexpr std::int16_t kMaximum = -43;
constexpr std::int16_t kAbsolute = -44;
constexpr std::int16_t kSearch = -45;
constexpr std::int16_t kCriticalWindAngles = -46;

// Branch kinds (every one is used by some mode; going on to the next step is
// a step's default kind, 0).
constexpr std::int16_t kIfLess = 1;
constexpr std::int16_t kIfLessOrEqual = 2;
constexpr std::int16_t kIfEqual = 3;
constexpr std::int16_t kIfGreaterOrEqual = 4;
constexpr std::int16_t kIfGreater = 5;
constexpr std::int16_t kIfDifferent = 6;
constexpr std::int16_t kJumpToMode = 7;
constexpr std::int16_t kJumpToStepInVariable = 8;    // step index from a variable
constexpr std::int16_t kJumpToModeInVariable = 9;    // mode id from a variable
constexpr std::int16_t kJumpToBothInVariables = 10;  // both from variables

// Polyindex operation encodings besides the plain number.
constexpr std::int16_t kPolyindexFrom1000 = -1000;      // -1000 - n evaluates polyindex n
constexpr std::int16_t kPolyindexFrom2000 = -2000;      // -2000 - n evaluates polyindex n
constexpr std::int16_t kPolyindexFromTemporary = -150;  // -150 - k: the number in temporary k

constexpr std::int16_t kCategoryClimb = 0;
constexpr std::int16_t kCategoryCruise = 1;
constexpr std::int16_t kCategoryTakeoff = 3;
constexpr std::int16_t kCategoryUtility = 5;
constexpr std::int16_t kStandardMode = 2;

Input real_input(std::int16_t id, const char* name, const char* units, double minimum,
                 double maximum, double default_value) {
    Input input{.id = id, .name = name, .units = units, .type = InputType::real};
    input.real_minimum = minimum;
    input.real_maximum = maximum;
    input.real_default = default_value;
    return input;
}

Output real_output(std::int16_t id, const char* name, const char* units) {
    return Output{.id = id, .name = name, .units = units, .type = InputType::real};
}

// Copies `from` into `result` and goes on at `target` when the value is the
// undefined one: a failed step leaves -9999.99, which a later step would
// otherwise take for a number.
Step skip_if_undefined(std::int16_t result, std::int16_t from, std::int16_t target) {
    return Step{.result_id = result,
                .branch_kind = kIfEqual,
                .compare_id = kUndefinedValue,
                .target_step = target,
                .operation = kCopy,
                .operands = {from}};
}

std::vector<EnumItem> flap_items() {
    return {EnumItem{.id = 1, .label = "FLAPS UP"}, EnumItem{.id = 2, .label = "FLAPS DOWN"}};
}

// ---------------------------------------------------------------------------
// Mode 5001, takeoff. Inputs W (101, LB), H (105, FT), T (106, C), flaps (102),
// engines n (103), slope s (104, percent: -2, 0 or 2).
//   a = W / 1000, b = H / 1000
//   ground roll G (201)       = 100 + 50 a + 20 b + 2 a b          for a <= 15
//                             = -650 + 100 a + 20 b + 2 a b        for 15 < a <= 20
//   takeoff distance D (202)  = 1.25 G + 10 s + 0.5 s^4
//   density factor F (203)    = 1 + 0.0125 T + H / 32000   (0 <= T <= 20, 0 <= H <= 8000)
//   corrected roll (204)      = G F, undefined where G or F is
//   engine factor (205)       = 1.0 for n = 2, 1.5 for n = 1
//   flap setting (206)        = the flap input's item id
// Defaults (W 15000, H 2000, T 10, s 0, n 2): G = 950, D = 1187.5, F = 1.1875,
// corrected roll 1128.125, engine factor 1.0.
// Failures: W outside 10000..20000 or H outside 0..8000 matches no equation
// ("Limit Error in : GROUND ROLL." from step 0); H above 8000 - 0.4 (W - 10000)
// or G above 1500 violates a limit curve ("Limit Error in : GROUND ROLL"; a
// violated first curve leaves an undefined value that the second one reports
// again); D above 1900 - 25 s violates limit 3 in step 2; T outside 0..20 or H
// outside 0..8000 is an index range error in step 3. The enumeration defaults
// are the default item's position.
Mode takeoff_mode() {
    Mode mode{.id = kTakeoffMode,
              .descriptor = {.category = kCategoryTakeoff,
                             .name = "TAKEOFF GROUND ROLL AND DISTANCE",
                             .type_mask = kStandardMode}};
    Input weight = real_input(kGrossWeight, "GROSS WEIGHT", "LB", 10000.0, 20000.0, 15000.0);
    weight.iterate_order = 1;
    weight.iterate_step = 500.0;  // a starting step only; the input is not iterated
    Input flaps{.id = kFlapSetting, .name = "FLAP SETTING", .type = InputType::enum_id};
    flaps.enum_default = 0;
    flaps.items = flap_items();
    Input engines{.id = kOperatingEngines, .name = "OPERATING ENGINES", .type = InputType::integer};
    engines.integer_minimum = 1;
    engines.integer_maximum = 2;
    engines.integer_default = 2;
    Input slope{.id = kRunwaySlope,
                .name = "RUNWAY SLOPE",
                .units = "PERCENT",
                .type = InputType::enum_value};
    slope.enum_default = 1;
    slope.items = {EnumItem{.value = -2.0, .label = "2% DOWNHILL"},
                   EnumItem{.value = 0.0, .label = "LEVEL"},
                   EnumItem{.value = 2.0, .label = "2% UPHILL"}};
    mode.inputs = {
        weight,
        real_input(kPressureAltitude, "PRESSURE ALTITUDE", "FT", 0.0, 8000.0, 2000.0),
        real_input(kTakeoffTemperature, "OUTSIDE AIR TEMPERATURE", "C", -20.0, 40.0, 10.0),
        flaps,
        engines,
        slope};

    Output flaps_out{.id = kFlapSettingOut, .name = "FLAP SETTING", .type = InputType::enum_id};
    flaps_out.items = flap_items();
    mode.outputs = {real_output(kGroundRoll, "GROUND ROLL", "FT"),
                    real_output(kTakeoffDistance, "TAKEOFF DISTANCE", "FT"),
                    real_output(kDensityFactor, "DENSITY FACTOR", ""),
                    real_output(kCorrectedGroundRoll, "CORRECTED GROUND ROLL", "FT"),
                    real_output(kEngineFactor, "ENGINE FACTOR", ""),
                    flaps_out};

    mode.steps = {
        // 0: T0 = G, polyindex 2 by its plain number (x = W, y1 = H).
        Step{.result_id = kT0,
             .operation = kGroundRollPolyindex,
             .operands = {0, 0, kGrossWeight, kPressureAltitude}},
        // 1: ground roll = T0.
        Step{.result_id = kGroundRoll, .operation = kCopy, .operands = {kT0}},
        // 2: takeoff distance, polyindex 1 as -2001 (x = W, y1 = H, y2 = s).
        Step{.result_id = kTakeoffDistance,
             .operation = static_cast<std::int16_t>(kPolyindexFrom2000 - kTakeoffDistancePolyindex),
             .operands = {0, 0, kGrossWeight, kPressureAltitude, kRunwaySlope}},
        // 3: T1 = F, polyindex 3 as -1003 through its index table (A = T, B = H).
        Step{.result_id = kT1,
             .operation = static_cast<std::int16_t>(kPolyindexFrom1000 - kDensityFactorPolyindex),
             .operands = {kTakeoffTemperature, kPressureAltitude}},
        // 4: density factor = T1; an undefined one skips the corrected roll.
        skip_if_undefined(kDensityFactor, kT1, 7),
        // 5: an undefined ground roll skips it too.
        skip_if_undefined(kT3, kT0, 7),
        // 6: corrected ground roll = T0 x T1.
        Step{.result_id = kCorrectedGroundRoll, .operation = kMultiply, .operands = {kT0, kT1}},
        // 7: flap setting echoed into the enumeration output.
        Step{.result_id = kFlapSettingOut, .operation = kCopy, .operands = {kFlapSetting}},
        // 8: T2 = n; one engine (n equal to constant 0, 1.0) continues at step 11.
        Step{.result_id = kT2,
             .branch_kind = kIfEqual,
             .compare_id = kOne,
             .target_step = 11,
             .operation = kCopy,
             .operands = {kOperatingEngines}},
        // 9: engine factor 1.0 with both engines.
        Step{.result_id = kEngineFactor, .operation = kCopy, .operands = {kOne}},
        // 10: end of the two-engine path.
        kEndMarker,
        // 11: engine factor 1.5 with one engine.
        Step{.result_id = kEngineFactor, .operation = kCopy, .operands = {kOneEngine}},
        // 12: end of the one-engine path.
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 3001, cruise. Inputs V (111, KT), Q (112, LB/HR), M (113, LB).
//   endurance (231)      = M / Q
//   specific range (233) = V / Q
//   range (232)          = (M / Q) V, computed by steps 4 and 5 of mode 7001
//                          after a jump
// After a run the aircraft's current mode is 7001. Defaults (V 150, Q 400,
// M 1200): endurance 3, specific range 0.375, range 450. Q = 0 divides by
// zero and leaves all three undefined.
Mode cruise_mode() {
    Mode mode{.id = kCruiseMode,
              .descriptor = {.category = kCategoryCruise,
                             .name = "CRUISE ENDURANCE AND RANGE",
                             .type_mask = kStandardMode}};
    mode.inputs = {real_input(kTrueAirspeed, "TRUE AIRSPEED", "KT", 80.0, 250.0, 150.0),
                   real_input(kFuelFlow, "FUEL FLOW", "LB/HR", 100.0, 1000.0, 400.0),
                   real_input(kFuelQuantity, "FUEL QUANTITY", "LB", 0.0, 3000.0, 1200.0)};
    mode.outputs = {real_output(kEndurance, "ENDURANCE", "HR"), real_output(kRange, "RANGE", "NM"),
                    real_output(kSpecificRange, "SPECIFIC RANGE", "NM/LB")};
    mode.steps = {
        // 0: T0 = M / Q.
        Step{.result_id = kT0, .operation = kDivide, .operands = {kFuelQuantity, kFuelFlow}},
        // 1: endurance = T0.
        Step{.result_id = kEndurance, .operation = kCopy, .operands = {kT0}},
        // 2: specific range = V / Q, then on at step 4 of mode 7001.
        Step{.result_id = kSpecificRange,
             .branch_kind = kJumpToMode,
             .compare_id = kUtilityMode,
             .target_step = 4,
             .operation = kDivide,
             .operands = {kTrueAirspeed, kFuelFlow}},
        // 3: not reached.
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7001, utility. Input C (121, Celsius).
//   temperature (221) = 1.8 C + 32
//   loop count (222)  = temporary 9 after counting up by 1 while below 5: 5 in
//                       the first run after the mode is selected (five passes
//                       of step 1), then one more in every later run (6, 7, ...)
// Steps 4 to 6 serve the jump from mode 3001.
Mode utility_mode() {
    Mode mode{.id = kUtilityMode,
              .descriptor = {.category = kCategoryUtility,
                             .name = "TEMPERATURE CONVERSION",
                             .type_mask = kStandardMode}};
    mode.inputs = {
        real_input(kOutsideAirTemperature, "OUTSIDE AIR TEMPERATURE", "C", -60.0, 60.0, 15.0)};
    mode.outputs = {real_output(kTemperatureFahrenheit, "OUTSIDE AIR TEMPERATURE", "F"),
                    real_output(kLoopCount, "LOOP COUNT", "")};
    mode.steps = {
        // 0: Fahrenheit from Celsius.
        Step{.result_id = kTemperatureFahrenheit,
             .operation = kCelsiusToFahrenheit,
             .operands = {kOutsideAirTemperature}},
        // 1: T9 = T9 + 1, again while T9 < 5.
        Step{.result_id = kT9,
             .branch_kind = kIfLess,
             .compare_id = kLoopLimit,
             .target_step = 1,
             .operation = kAdd,
             .operands = {kT9, kOne}},
        // 2: loop count = T9.
        Step{.result_id = kLoopCount, .operation = kCopy, .operands = {kT9}},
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
// Mode 7002, airspeed and wind. Inputs CAS (131, KT), pressure altitude H
// (132, FT), temperature T (133, C), wind direction (134, DEG), wind speed
// (135, KT), gust speed (136, KT), runway heading (137, DEG).
//   true airspeed (241)    = CAS through the pitot relations at H with the ISA
//                            deviation of T (standard sea level: TAS = CAS)
//   Mach (242)             = the same flight condition's Mach number
//   density altitude (243) = the standard altitude of the air's density
//   headwind (1627)        = steady wind x cos(direction - heading) when that is
//                            a headwind; gust speed x cos(...) when a tailwind
//   crosswind (1628)       = gust speed x |sin(direction - heading)|
//   gust increment (692)   = gust speed - wind speed, or 0 when negative
// Defaults (CAS 150, H 0, T 15, wind 360 at 20 gusting 30, heading 330):
// TAS 150, Mach 150 / 661.48 = 0.2268, density altitude 0, headwind
// 20 cos 30 = 17.32051, crosswind 30 sin 30 = 15, gust increment 10.
Mode airspeed_mode() {
    Mode mode{
        .id = kAirspeedMode,
        .descriptor = {
            .category = kCategoryUtility, .name = "AIRSPEED AND WIND", .type_mask = kStandardMode}};
    mode.inputs = {real_input(kCalibratedAirspeed, "CALIBRATED AIRSPEED", "KT", 40.0, 400.0, 150.0),
                   real_input(kWindAltitude, "PRESSURE ALTITUDE", "FT", 0.0, 30000.0, 0.0),
                   real_input(kWindTemperature, "OUTSIDE AIR TEMPERATURE", "C", -60.0, 50.0, 15.0),
                   real_input(kWindDirection, "WIND DIRECTION", "DEG", 0.0, 360.0, 360.0),
                   real_input(kWindSpeed, "WIND SPEED", "KT", 0.0, 60.0, 20.0),
                   real_input(kGustSpeed, "GUST SPEED", "KT", 0.0, 80.0, 30.0),
                   real_input(kRunwayHeading, "RUNWAY HEADING", "DEG", 0.0, 360.0, 330.0)};
    mode.outputs = {real_output(kTrueAirspeedOut, "TRUE AIRSPEED", "KT"),
                    real_output(kMachNumber, "MACH NUMBER", ""),
                    real_output(kDensityAltitude, "DENSITY ALTITUDE", "FT"),
                    real_output(kHeadwindComponent, "HEADWIND COMPONENT", "KT"),
                    real_output(kCrosswindComponent, "CROSSWIND COMPONENT", "KT"),
                    real_output(kGustIncrement, "GUST INCREMENT", "KT")};
    mode.steps = {
        // 0: T0 = ISA deviation of T at H.
        Step{.result_id = kT0,
             .operation = kTemperatureDeviation,
             .operands = {kWindAltitude, kWindTemperature}},
        // 1: true airspeed from CAS at H and deviation T0.
        Step{.result_id = kTrueAirspeedOut,
             .operation = kCasToTas,
             .operands = {kCalibratedAirspeed, kWindAltitude, kT0}},
        // 2: Mach from CAS at H and deviation T0.
        Step{.result_id = kMachNumber,
             .operation = kCasToMach,
             .operands = {kCalibratedAirspeed, kWindAltitude, kT0}},
        // 3: density altitude at H and T.
        Step{.result_id = kDensityAltitude,
             .operation = kDensityAltitudeOp,
             .operands = {kWindAltitude, kWindTemperature}},
        // 4: wind components of one direction (both sector bounds the same);
        //    they also land in T1 to T3, and the step's own result 0 in T4.
        Step{.result_id = kT4,
             .operation = kWindComponents,
             .operands = {kWindDirection, kWindDirection, kWindSpeed, kGustSpeed, kRunwayHeading,
                          kT1, kT2, kT3}},
        kEndMarker,
    };
    return mode;
}

// A mode in the climb category with no steps at all, which a calculation
// refuses ("Aircraft has no steps to execute.").
Mode empty_mode() {
    return Mode{
        .id = 1001,
        .descriptor = {
            .category = kCategoryClimb, .name = "CLIMB (NO STEPS)", .type_mask = kStandardMode}};
}

Step copy_step(std::int16_t result, std::int16_t from) {
    return Step{.result_id = result, .operation = kCopy, .operands = {from}};
}

Mode utility(std::int16_t id, const char* name) {
    return Mode{
        .id = id,
        .descriptor = {.category = kCategoryUtility, .name = name, .type_mask = kStandardMode}};
}

// ---------------------------------------------------------------------------
// Mode 7003, arithmetic. Inputs X (141), Y (142), Z (143).
//   sum (251) = X + Y                 difference (252) = X - Y
//   product (253) = X Y               power (254) = X^Y
//   scaled power (255) = Z X^Y        negated (256) = -(Z X^Y)
//   logarithm (257) = ln(e^X Y) = X + ln Y, undefined for Y <= 0
//   signed factor (258) = (X / Y Z + 1) 1.5 for X > 0, else (X / Z Y + 1) 1.5
//   minimum (259), maximum (260) of X and Y; absolute (261) = |X - Y|
//   ratio (262) = X / Y; for Y = 0 the program withdraws the division error
//                 and gives 0, so the run succeeds without a message
//   sign (263) = -1, 0 or 1 as X - Y is negative, zero or positive
//   multiple (264) = the first multiple of 1.5 not below X, at least 1.5:
//                 1.5 max(1, ceil(X / 1.5)), counted up by a loop
// Defaults (X 2, Y 4, Z 3): 6, -2, 8, 16, 48, -48, 2 + ln 4 = 3.386294, 3.75,
// 2, 4, 2, 0.5, -1, 3.
Mode arithmetic_mode() {
    Mode mode = utility(kArithmeticMode, "ARITHMETIC");
    mode.inputs = {real_input(kArgumentX, "X", "", -100.0, 100.0, 2.0),
                   real_input(kArgumentY, "Y", "", -100.0, 100.0, 4.0),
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
// (152), offset P (153), temperature C (154, Celsius).
//   sine (271), cosine (272), tangent (273) of A degrees
//   sine component (274)   = sin(t) d sin(45) / sin(135 - (90 - t)),
//   cosine component (275) = the same with cos(t) in place of sin(t),
//                            where d = V - P, t = atan(d) / V, and 45, 90 and
//                            135 are radians as they stand
//   truncated (276) = V toward zero; rounded (277) = V to the nearest
//                     integer, halves away from zero
//   Fahrenheit (278) = 1.8 C + 32; Celsius again (279) = C
// Defaults (A 30, V 2.5, P 1, C 100): 0.5, 0.866025, 0.577350, 2, 3, 212, 100.
// Step 11 serves the relay from mode 7008.
Mode angles_mode() {
    Mode mode = utility(kAnglesMode, "ANGLES AND TEMPERATURES");
    mode.inputs = {real_input(kAngle, "ANGLE", "DEG", -360.0, 360.0, 30.0),
                   real_input(kValue, "VALUE", "", -100.0, 100.0, 2.5),
                   real_input(kOffset, "OFFSET", "", -100.0, 100.0, 1.0),
                   real_input(kCelsius, "TEMPERATURE", "C", -100.0, 100.0, 100.0)};
    mode.outputs = {real_output(kSineOut, "SINE", ""),
                    real_output(kCosineOut, "COSINE", ""),
                    real_output(kTangentOut, "TANGENT", ""),
                    real_output(kSineComponentOut, "SINE COMPONENT", ""),
                    real_output(kCosineComponentOut, "COSINE COMPONENT", ""),
                    real_output(kTruncatedOut, "TRUNCATED VALUE", ""),
                    real_output(kRoundedOut, "ROUNDED VALUE", ""),
                    real_output(kFahrenheitOut, "TEMPERATURE", "F"),
                    real_output(kCelsiusBackOut, "TEMPERATURE", "C")};
    mode.steps = {
        // 0 to 2: trigonometry of A degrees.
        Step{.result_id = kSineOut, .operation = kSine, .operands = {kAngle}},
        Step{.result_id = kCosineOut, .operation = kCosine, .operands = {kAngle}},
        Step{.result_id = kTangentOut, .operation = kTangent, .operands = {kAngle}},
        // 3 and 4: the offset components of V and P, added to 0.
        Step{.result_id = kSineComponentOut,
             .operation = kSineComponent,
             .operands = {kValue, kOffset, kZero}},
        Step{.result_id = kCosineComponentOut,
             .operation = kCosineComponent,
             .operands = {kValue, kOffset, kZero}},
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
        //     on at step 12 of the mode whose id constant -11 holds (7005).
        Step{.result_id = kRollAtFoundAltitudeOut,
             .branch_kind = kJumpToModeInVariable,
             .compare_id = kAtmosphereModeId,
             .target_step = kAtmosphereRelayIndex,
             .operation = kCopy,
             .operands = {kT12}},
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7005, atmosphere. Inputs pressure altitude H (161, FT), temperature T
// (162, C), dew point Td (163, C), second altitude H2 (164, FT).
//   standard temperature (281) = ISA temperature at H (15 - 0.0019812 H)
//   deviation (282)            = T - standard temperature
//   temperature at H2 (283)    = ISA temperature at H2 + deviation
//   density ratio (284)        = (p / p0) (288.15 / (T + 273.15))
//   temperature ratio root (285) = square root of (T + 273.15) / ISA kelvin at H
//   TAS/EAS ratio (286)        = 1 / square root of the density ratio
//   density altitude (287)     = the ISA altitude of that density ratio
//   pressure altitude (288)    = H again, from the density altitude
//   relative humidity (289)    = 100 e(Td) / e(T), e the saturation pressure
// Defaults (H 5000, T 20, Td 10, H2 10000): 5.094 C, 14.906 C, 10.094 C,
// 0.8179, 1.0264, 1.1058, about 6710 FT, 5000 FT, about 52.6 percent.
// Step 12 serves the relay from mode 7008.
Mode atmosphere_mode() {
    Mode mode = utility(kAtmosphereMode, "STANDARD ATMOSPHERE");
    mode.inputs = {
        real_input(kAtmosphereAltitude, "PRESSURE ALTITUDE", "FT", 0.0, 30000.0, 5000.0),
        real_input(kAtmosphereTemperature, "OUTSIDE AIR TEMPERATURE", "C", -60.0, 50.0, 20.0),
        real_input(kDewPoint, "DEW POINT", "C", -60.0, 50.0, 10.0),
        real_input(kSecondAltitude, "SECOND ALTITUDE", "FT", 0.0, 30000.0, 10000.0)};
    mode.outputs = {real_output(kStandardTemperatureOut, "STANDARD TEMPERATURE", "C"),
                    real_output(kDeviationOut, "ISA DEVIATION", "C"),
                    real_output(kSecondTemperatureOut, "TEMPERATURE AT SECOND ALTITUDE", "C"),
                    real_output(kDensityRatioOut, "DENSITY RATIO", ""),
                    real_output(kTemperatureRatioRootOut, "SQUARE ROOT TEMPERATURE RATIO", ""),
                    real_output(kTasEasRatioOut, "TAS / EAS", ""),
                    real_output(kDensityAltitudeOut, "DENSITY ALTITUDE", "FT"),
                    real_output(kPressureAltitudeBackOut, "PRESSURE ALTITUDE", "FT"),
                    real_output(kRelativeHumidityOut, "RELATIVE HUMIDITY", "PERCENT")};
    const std::int16_t h = kAtmosphereAltitude;
    const std::int16_t t = kAtmosphereTemperature;
    mode.steps = {
        // 0 to 4: temperatures and ratios at H.
        Step{.result_id = kStandardTemperatureOut,
             .operation = kStandardTemperature,
             .operands = {h}},
        Step{.result_id = kDeviationOut, .operation = kTemperatureDeviation, .operands = {h, t}},
        Step{.result_id = kSecondTemperatureOut,
             .operation = kTemperatureAtAltitude,
             .operands = {h, t, kSecondAltitude}},
        Step{.result_id = kDensityRatioOut, .operation = kDensityRatio, .operands = {h, t}},
        Step{.result_id = kTemperatureRatioRootOut,
             .operation = kTemperatureRatioRoot,
             .operands = {t, h}},
        // 5 and 6: T0 = the deviation; TAS/EAS at H with it.
        Step{.result_id = kT0, .operation = kTemperatureDeviation, .operands = {h, t}},
        Step{.result_id = kTasEasRatioOut, .operation = kTasEasRatio, .operands = {h, kT0}},
        // 7 to 9: T1 = density altitude; back to the pressure altitude.
        Step{.result_id = kT1, .operation = kDensityAltitudeOp, .operands = {h, t}},
        copy_step(kDensityAltitudeOut, kT1),
        Step{.result_id = kPressureAltitudeBackOut,
             .operation = kPressureAltitudeOp,
             .operands = {kT1, kT0}},
        // 10: relative humidity.
        Step{.result_id = kRelativeHumidityOut, .operation = kHumidity, .operands = {t, kDewPoint}},
        // 11: end of this mode's own program.
        kEndMarker,
        // 12: (relay from 7008) takeoff distance at weight W (193) and the
        //     found altitude T10 on a level runway, then back into the mode
        //     whose id constant -12 holds (7008) at the step constant -14
        //     holds (8).
        Step{.result_id = kDistanceAtFoundAltitudeOut,
             .branch_kind = kJumpToBothInVariables,
             .compare_id = kSearchModeId,
             .target_step = kSearchReturnStep,
             .operation = kTakeoffDistancePolyindex,
             .operands = {0, 0, kSearchWeight, kT10, kZero}},
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7006, airspeed conversions. Inputs CAS (171, KT), pressure altitude H
// (172, FT), ISA deviation D (173, C), wind angle off the nose (174, DEG),
// wind speed (175, KT).
//   Mach (291)                 = M of CAS at H through the pitot relations
//   TAS (292), (293), (294)    = M a(H, D) in knots, three ways: from Mach in
//                                ft/s then to knots, from Mach in knots, and
//                                from CAS
//   Mach from TAS (295)        = M again
//   CAS from Mach (296), from TAS (297) = CAS again
//   range factor (298)         = ground speed / TAS with the wind at the angle
//                                off the nose (0 a headwind); undefined where
//                                the wind across the nose exceeds the TAS
// Defaults (CAS 250, H 10000, D 10, 30 DEG, 20 KT): M = 0.4523,
// TAS about 294 KT, range factor about 0.9405.
Mode airspeeds_mode() {
    Mode mode = utility(kAirspeedsMode, "AIRSPEED CONVERSIONS");
    mode.inputs = {
        real_input(kConversionCas, "CALIBRATED AIRSPEED", "KT", 40.0, 400.0, 250.0),
        real_input(kConversionAltitude, "PRESSURE ALTITUDE", "FT", 0.0, 35000.0, 10000.0),
        real_input(kConversionDeviation, "ISA DEVIATION", "C", -40.0, 40.0, 10.0),
        real_input(kWindAngle, "WIND ANGLE", "DEG", 0.0, 360.0, 30.0),
        real_input(kConversionWind, "WIND SPEED", "KT", 0.0, 100.0, 20.0)};
    mode.outputs = {real_output(kMachOut, "MACH NUMBER", ""),
                    real_output(kTasFromMachFpsOut, "TRUE AIRSPEED FROM MACH VIA FT/S", "KT"),
                    real_output(kTasFromMachOut, "TRUE AIRSPEED FROM MACH", "KT"),
                    real_output(kTasFromCasOut, "TRUE AIRSPEED FROM CAS", "KT"),
                    real_output(kMachFromTasOut, "MACH FROM TRUE AIRSPEED", ""),
                    real_output(kCasFromMachOut, "CALIBRATED AIRSPEED FROM MACH", "KT"),
                    real_output(kCasFromTasOut, "CALIBRATED AIRSPEED FROM TAS", "KT"),
                    real_output(kRangeFactorOut, "RANGE FACTOR", "")};
    const std::int16_t cas = kConversionCas;
    const std::int16_t h = kConversionAltitude;
    const std::int16_t d = kConversionDeviation;
    mode.steps = {
        // 0 and 1: T0 = Mach from CAS.
        Step{.result_id = kT0, .operation = kCasToMach, .operands = {cas, h, d}},
        copy_step(kMachOut, kT0),
        // 2 and 3: T1 = TAS in ft/s from Mach, then in knots.
        Step{.result_id = kT1, .operation = kMachToTasFps, .operands = {kT0, h, d}},
        Step{.result_id = kTasFromMachFpsOut, .operation = kFpsToKnots, .operands = {kT1}},
        // 4: TAS in knots from Mach.
        Step{.result_id = kTasFromMachOut, .operation = kMachToTasKnots, .operands = {kT0, h, d}},
        // 5 and 6: T2 = TAS in knots from CAS.
        Step{.result_id = kT2, .operation = kCasToTas, .operands = {cas, h, d}},
        copy_step(kTasFromCasOut, kT2),
        // 7 to 9: back to Mach and CAS.
        Step{.result_id = kMachFromTasOut, .operation = kTasToMach, .operands = {kT2, h, d}},
        Step{.result_id = kCasFromMachOut, .operation = kMachToCas, .operands = {kT0, h, d}},
        Step{.result_id = kCasFromTasOut, .operation = kTasToCas, .operands = {kT2, h, d}},
        // 10: T6 = range factor: wind from the angle, TAS T2, course 0, wind
        //     speed. A wind across the course stronger than the airspeed gives
        //     no number, which alone differs from itself: then the run ends at
        //     11 and the output stays undefined.
        Step{.result_id = kT6,
             .branch_kind = kIfEqual,
             .compare_id = kT6,
             .target_step = 12,
             .operation = kRangeFactor,
             .operands = {kWindAngle, kT2, kZero, kConversionWind}},
        kEndMarker,
        // 12: range factor = T6.
        copy_step(kRangeFactorOut, kT6),
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7007, wind over a sector. Inputs: the sector of wind directions from
// (181) clockwise to (182), DEG; wind (183) and gust (184) speed, KT; runway
// heading (185), DEG.
//   headwind (1627)  = the worst component along the runway over the sector:
//                      the wind's cosine where that is a headwind, the gust's
//                      where a tailwind (negative)
//   crosswind (1628) = the largest gust component across the runway
//   gust increment (692) = gust - wind, or 0 when negative
//   critical head angle (311), cross angle (312) = the directions relative to
//                      the heading where those worst components occur
// Defaults (150 to 200, 10 gusting 15, heading 0): the sector holds the
// direct tailwind, so headwind -15 at 180; crosswind 15 sin 150 = 7.5 at 150;
// gust increment 5.
Mode wind_sector_mode() {
    Mode mode = utility(kWindSectorMode, "WIND OVER A SECTOR");
    mode.inputs = {real_input(kSectorFrom, "WIND DIRECTION FROM", "DEG", 0.0, 360.0, 150.0),
                   real_input(kSectorTo, "WIND DIRECTION TO", "DEG", 0.0, 360.0, 200.0),
                   real_input(kSectorWind, "WIND SPEED", "KT", 0.0, 60.0, 10.0),
                   real_input(kSectorGust, "GUST SPEED", "KT", 0.0, 80.0, 15.0),
                   real_input(kSectorHeading, "RUNWAY HEADING", "DEG", 0.0, 360.0, 0.0)};
    mode.outputs = {real_output(kHeadwindComponent, "HEADWIND COMPONENT", "KT"),
                    real_output(kCrosswindComponent, "CROSSWIND COMPONENT", "KT"),
                    real_output(kGustIncrement, "GUST INCREMENT", "KT"),
                    real_output(kCriticalHeadAngle, "CRITICAL HEADWIND ANGLE", "DEG"),
                    real_output(kCriticalCrossAngle, "CRITICAL CROSSWIND ANGLE", "DEG")};
    mode.steps = {
        // 0: worst components; fields 10 to 12 name T0 to T2 as well.
        Step{.result_id = kT3,
             .operation = kWindComponents,
             .operands = {kSectorFrom, kSectorTo, kSectorWind, kSectorGust, kSectorHeading, kT0,
                          kT1, kT2}},
        // 1: where they occur; field 12 is not written.
        Step{.result_id = kT4,
             .operation = kCriticalWindAngles,
             .operands = {kSectorFrom, kSectorTo, kSectorWind, kSectorGust, kSectorHeading,
                          kCriticalHeadAngle, kCriticalCrossAngle, 0}},
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7008, searches and a relay through other modes. Inputs target climb
// rate R (191, FT/MIN), temperature T (192, C), weight W (193, LB), altitude
// H (194, FT), target ground roll G (195, FT).
//   Climb rate (polyindex 10) = 4000 - 0.125 W - 20 T over 10000 <= W <= 20000.
//   weight for climb (321)   = 8 (4000 - 20 T - R), by the search over the
//                              equation's own weight range (built-in -13, kind 1)
//   altitude for roll (322)  = 1000 (G - 100 - 50 a) / (20 + 2 a), a = W / 1000
//                              (a <= 15), by the search over 0..4000 FT
//                              (built-in -45, kind 0)
//   climb rate (323)         = 4000 - 0.125 W - 20 T
//   density factor (324)     = 1 + 0.0125 T + H / 32000 (polyindex 3, named by
//                              temporary 11)
//   ground roll (325)        = G again, at W and the found altitude; written
//                              by step 11 of mode 7004
//   takeoff distance (326)   = 1.25 G, at W and the found altitude on a level
//                              runway; written by step 12 of mode 7005
// Step 7 jumps to step 11 of 7004 (kind 8), which jumps to step 12 of 7005
// (kind 9), which jumps back to step 8 of 7008 (kind 10): after a run the
// current mode is 7008 again. When the altitude search fails, step 6 ends the
// run before the relay, leaving 325 and 326 undefined.
// Defaults (R 1800, T 15, W 12000, H 2000, G 810): 15200 LB, 2500 FT,
// 2200 FT/MIN, 1.25, 810 FT, 1012.5 FT.
// Failures: T below -12.5 puts the climb rate at 10000 LB above the 3000
// FT/MIN of limit 4 ("Limit Error in : CLIMB RATE" from the search's first
// end, then "Search Y outside possible search range."); T outside 0..20 or H
// outside 0..8000 is an index range error in step 5.
Mode search_mode() {
    Mode mode = utility(kSearchMode, "SEARCHES AND RELAY");
    mode.inputs = {
        real_input(kTargetClimbRate, "TARGET CLIMB RATE", "FT/MIN", 0.0, 4000.0, 1800.0),
        real_input(kSearchTemperature, "OUTSIDE AIR TEMPERATURE", "C", -60.0, 60.0, 15.0),
        real_input(kSearchWeight, "GROSS WEIGHT", "LB", 10000.0, 20000.0, 12000.0),
        real_input(kSearchAltitude, "PRESSURE ALTITUDE", "FT", 0.0, 8000.0, 2000.0),
        real_input(kTargetGroundRoll, "TARGET GROUND ROLL", "FT", 0.0, 1500.0, 810.0)};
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
        //    y1 = H with x = W) on polyindex 2 over 0..4000 FT.
        Step{.result_id = kT10,
             .operation = kSearch,
             .operands = {kZero, kGroundRollNumber, w, kZero, kSearchHighAltitude,
                          kTargetGroundRoll, kSearchTolerance}},
        copy_step(kAltitudeForRollOut, kT10),
        // 2: weight for the target climb rate: kind 1 (search x = W with
        //    y1 = T, answers falling with W) on polyindex 10 over the range of
        //    its equation, which W (inside it) probes.
        Step{.result_id = kWeightForClimbOut,
             .operation = kSearchInRange,
             .operands = {kOne, kClimbRateNumber, t, w, w, kTargetClimbRate, kSearchTolerance}},
        // 3: climb rate at W and T, polyindex 10 by its plain number.
        Step{
            .result_id = kClimbRateOut, .operation = kClimbRatePolyindex, .operands = {0, 0, w, t}},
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
// Equations (".pyf"). Coefficient k multiplies a^j b^i with k = i nA + j + 1.
std::vector<modelkit::EquationRecord> equations() {
    // 1: ground roll for 10 <= a <= 15, 0 <= b <= 8 (a = W / 1000, b = H / 1000):
    //    G = 100 + 50 a + 20 b + 2 a b; beyond a = 15 the link goes to 2.
    Equation light{.link = 2,
                   .scale_a = -3,
                   .scale_b = -3,
                   .powers_a = 2,
                   .powers_b = 2,
                   .low_a = 10.0f,
                   .high_a = 15.0f,
                   .low_b = 0.0f,
                   .high_b = 8.0f};
    light.coefficients = {100.0f, 50.0f, 20.0f, 2.0f};
    // 2: ground roll for 15 <= a <= 20 (matched only past a = 15):
    //    G = -650 + 100 a + 20 b + 2 a b, equal to equation 1 at a = 15.
    Equation heavy = light;
    heavy.link = 0;
    heavy.low_a = 15.0f;
    heavy.high_a = 20.0f;
    heavy.coefficients = {-650.0f, 100.0f, 20.0f, 2.0f};
    // 3: takeoff distance from the ground roll a = G (0..5000) and slope
    //    b = s (-2..2), with 5 x 5 terms and an answer scale of 1 (divide by 10):
    //    D = (12.5 a + 100 b + 5 b^4) / 10 = 1.25 G + 10 s + 0.5 s^4.
    //    Coefficient 21 (b^4) lies in the continuation, record 4.
    Equation distance{.scale_answer = 1,
                      .powers_a = 5,
                      .powers_b = 5,
                      .low_a = 0.0f,
                      .high_a = 5000.0f,
                      .low_b = -2.0f,
                      .high_b = 2.0f};
    distance.coefficients[1] = 12.5f;   // a
    distance.coefficients[5] = 100.0f;  // b
    Continuation distance_more;
    distance_more.coefficients[0] = 5.0f;  // coefficient 21: b^4
    std::vector<modelkit::EquationRecord> records{light, heavy, distance, distance_more};
    // 5 to 10: the density factor's grid corners, constants
    //    f(r, c) = 1 + 0.125 r + 0.25 c over any input in -1e6..1e6.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            Equation corner{.low_a = -1.0e6f, .high_a = 1.0e6f, .low_b = -1.0e6f, .high_b = 1.0e6f};
            corner.coefficients[0] =
                1.0f + 0.125f * static_cast<float>(r) + 0.25f * static_cast<float>(c);
            records.emplace_back(corner);
        }
    }
    // 11: climb rate from the weight a = W (10000..20000 LB, unscaled, so that
    //    a search over its range searches W itself) and b = T (-60..60 C):
    //    R = 4000 - 0.125 a - 20 b, at least 300 over those ranges.
    Equation climb{.powers_a = 2,
                   .powers_b = 2,
                   .low_a = 10000.0f,
                   .high_a = 20000.0f,
                   .low_b = -60.0f,
                   .high_b = 60.0f};
    climb.coefficients = {4000.0f, -0.125f, -20.0f, 0.0f};
    records.emplace_back(climb);
    return records;
}

// Polyindexes (".pxf").
std::vector<Polyindex> polyindexes() {
    std::vector<Polyindex> records{
        // 1: stage 1 ground roll (equation 1, limits 1 and 2), stage 2 distance
        //    (equations 3 and 4, limit 3).
        Polyindex{
            .equations = {1, 3, 0, 0, 0}, .limits = {1, 3, 0, 0, 0}, .name = "TAKEOFF DISTANCE"},
        // 2: stage 1 alone.
        Polyindex{.equations = {1, 0, 0, 0, 0}, .limits = {1, 0, 0, 0, 0}, .name = "GROUND ROLL"},
        // 3: through index table 1.
        Polyindex{.index = 1, .name = "DENSITY FACTOR"},
    };
    // 4 to 9: corner (r, c) is polyindex 4 + 2 r + c with equation 5 + 2 r + c.
    const char* corner_names[] = {"DENSITY FACTOR 0 C 0 FT",  "DENSITY FACTOR 0 C 8000 FT",
                                  "DENSITY FACTOR 10 C 0 FT", "DENSITY FACTOR 10 C 8000 FT",
                                  "DENSITY FACTOR 20 C 0 FT", "DENSITY FACTOR 20 C 8000 FT"};
    for (std::int16_t k = 0; k < 6; ++k) {
        records.push_back(Polyindex{.equations = {static_cast<std::int16_t>(5 + k), 0, 0, 0, 0},
                                    .name = corner_names[k]});
    }
    // 10: climb rate, equation 11 checked by limit 4.
    records.push_back(
        Polyindex{.equations = {11, 0, 0, 0, 0}, .limits = {4, 0, 0, 0, 0}, .name = "CLIMB RATE"});
    return records;
}

// Index tables (".pnx").
// 1: first index A = temperature 0, 10, 20 C; second index B = altitude 0,
//    8000 FT; corner values f = 1 + 0.125 r + 0.25 c, so the bilinear answer
//    is F = 1 + 0.0125 A + B / 32000. A outside 0..20 or B outside 0..8000 is
//    an index range error.
std::vector<IndexTable> indexes() {
    return {IndexTable{.first_values = {0.0f, 10.0f, 20.0f},
                       .second_values = {0.0f, 8000.0f},
                       .grid = {{4, 5}, {6, 7}, {8, 9}}}};
}

// Limit curves (".plm").
std::vector<Limit> limits() {
    return {
        // 1, kind 0 (abscissa x = W, tested y = H): H <= 8000 - 0.4 (W - 10000)
        //    over 10000..20000; then limit 2.
        Limit{.next = 2,
              .kind = 0,
              .abscissae = {10000.0f, 20000.0f},
              .lows = {0.0f, 0.0f},
              .highs = {8000.0f, 4000.0f}},
        // 2, kind 1 (abscissa x = W, tested answer G): 0 <= G <= 1500. So
        //    W 20000 and H 4000 (G = 1590) violates it; W 20000, H 2000 does not.
        Limit{.kind = 1,
              .abscissae = {10000.0f, 20000.0f},
              .lows = {0.0f, 0.0f},
              .highs = {1500.0f, 1500.0f}},
        // 3, kind 3 (abscissa y = s, tested answer D): 0 <= D <= 1900 - 25 s.
        //    So W 20000, H 2000 (G = 1470) passes at s = 0 (D = 1837.5) and
        //    fails at s = 2 (D = 1865.5 > 1850).
        Limit{.kind = 3,
              .abscissae = {-2.0f, 2.0f},
              .lows = {0.0f, 0.0f},
              .highs = {1950.0f, 1850.0f}},
        // 4, kind 1 (abscissa x = W, tested answer R): 1000 - 0.05 (W - 10000)
        //    <= R <= 3000. So T = -20 (R = 3150 at W 10000) violates it.
        Limit{.kind = 1,
              .abscissae = {10000.0f, 20000.0f},
              .lows = {1000.0f, 500.0f},
              .highs = {3000.0f, 3000.0f}},
    };
}

}  // namespace

modelkit::Model sample_model() {
    modelkit::Model model{
        .file_name = "sample",
        .header = FileHeader{.date = kDate, .version = kModelVersion},
        .model_id = kSampleModelId,
        .info = {.title = "SAMPLE TWIN TRAINER",
                 .prefixes = {kPrefix, kPrefix, kPrefix, kPrefix},
                 .descriptions = {"INVENTED STEP-PROGRAMMED MODEL",
                                  "TABLES IN CLOSED FORM, NOT FOR FLIGHT"}},
        .constants = {Constant{kOne, 1.0}, Constant{kOneEngine, 1.5}, Constant{kLoopLimit, 5.0},
                      Constant{kZero, 0.0}, Constant{kUndefinedValue, kUndefined},
                      Constant{kMinusOne, -1.0}, Constant{kGroundRollNumber, kGroundRollPolyindex},
                      Constant{kDensityNumber, kDensityFactorPolyindex},
                      Constant{kClimbRateNumber, kClimbRatePolyindex},
                      Constant{kSearchTolerance, 0.001}, Constant{kSearchHighAltitude, 4000.0},
                      Constant{kAtmosphereModeId, kAtmosphereMode},
                      Constant{kSearchModeId, kSearchMode},
                      Constant{kAnglesRelayStep, kAnglesRelayIndex},
                      Constant{kSearchReturnStep, kSearchReturnIndex}},
        .modes = {takeoff_mode(), cruise_mode(), utility_mode(), airspeed_mode(), empty_mode(),
                  arithmetic_mode(), angles_mode(), atmosphere_mode(), airspeeds_mode(),
                  wind_sector_mode(), search_mode()},
    };
    model.tables.header = FileHeader{.date = kDate, .version = kTableVersion};
    model.tables.equations = equations();
    model.tables.polyindexes = polyindexes();
    model.tables.indexes = indexes();
    model.tables.limits = limits();
    return model;
}

}  // namespace sample_models
