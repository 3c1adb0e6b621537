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
constexpr std::int16_t kOne = 0;         // 1.0
constexpr std::int16_t kOneEngine = -1;  // 1.5, the one-engine factor
constexpr std::int16_t kLoopLimit = -2;  // 5.0

// Temporaries.
constexpr std::int16_t kT0 = -500;
constexpr std::int16_t kT1 = -501;
constexpr std::int16_t kT2 = -502;
constexpr std::int16_t kT3 = -503;
constexpr std::int16_t kT4 = -504;
constexpr std::int16_t kT9 = -509;

// Built-in operations used.
constexpr std::int16_t kAdd = -1;
constexpr std::int16_t kMultiply = -3;
constexpr std::int16_t kDivide = -4;
constexpr std::int16_t kCopy = -5;
constexpr std::int16_t kCasToTas = -20;
constexpr std::int16_t kCelsiusToFahrenheit = -21;
constexpr std::int16_t kDensityAltitudeOp = -22;
constexpr std::int16_t kCasToMach = -26;
constexpr std::int16_t kTemperatureDeviation = -34;
constexpr std::int16_t kWindComponents = -41;

// Branch kinds used.
constexpr std::int16_t kNext = 0;
constexpr std::int16_t kIfLess = 1;
constexpr std::int16_t kIfEqual = 3;
constexpr std::int16_t kJumpToMode = 7;

// Polyindex operation encodings besides the plain number.
constexpr std::int16_t kPolyindexFrom1000 = -1000;  // -1000 - n evaluates polyindex n
constexpr std::int16_t kPolyindexFrom2000 = -2000;  // -2000 - n evaluates polyindex n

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
//   corrected roll (204)      = G F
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
        // 4: density factor = T1.
        Step{.result_id = kDensityFactor, .operation = kCopy, .operands = {kT1}},
        // 5: corrected ground roll = T0 x T1.
        Step{.result_id = kCorrectedGroundRoll, .operation = kMultiply, .operands = {kT0, kT1}},
        // 6: flap setting echoed into the enumeration output.
        Step{.result_id = kFlapSettingOut, .operation = kCopy, .operands = {kFlapSetting}},
        // 7: T2 = n; one engine (n equal to constant 0, 1.0) continues at step 10.
        Step{.result_id = kT2,
             .branch_kind = kIfEqual,
             .compare_id = kOne,
             .target_step = 10,
             .operation = kCopy,
             .operands = {kOperatingEngines}},
        // 8: engine factor 1.0 with both engines.
        Step{.result_id = kEngineFactor, .operation = kCopy, .operands = {kOne}},
        // 9: end of the two-engine path.
        kEndMarker,
        // 10: engine factor 1.5 with one engine.
        Step{.result_id = kEngineFactor, .operation = kCopy, .operands = {kOneEngine}},
        // 11: end of the one-engine path.
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 3001, cruise. Inputs V (111, KT), Q (112, LB/HR), M (113, LB).
//   endurance (231)      = M / Q
//   specific range (233) = V / Q
//   range (232)          = (M / Q) V, computed by step 4 of mode 7001 after a jump
// After a run the aircraft's current mode is 7001. Defaults (V 150, Q 400,
// M 1200): endurance 3, specific range 0.375, range 450. Q = 0 divides by zero.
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
// Steps 4 and 5 serve the jump from mode 3001.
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
        // 4: (from mode 3001) range = T0 x V.
        Step{.result_id = kRange, .operation = kMultiply, .operands = {kT0, kTrueAirspeed}},
        // 5: end of the cruise program.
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
        .constants = {Constant{kOne, 1.0}, Constant{kOneEngine, 1.5}, Constant{kLoopLimit, 5.0}},
        .modes = {takeoff_mode(), cruise_mode(), utility_mode(), airspeed_mode(), empty_mode()},
    };
    model.tables.header = FileHeader{.date = kDate, .version = kTableVersion};
    model.tables.equations = equations();
    model.tables.polyindexes = polyindexes();
    model.tables.indexes = indexes();
    model.tables.limits = limits();
    return model;
}

}  // namespace sample_models
