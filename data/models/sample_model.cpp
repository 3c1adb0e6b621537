// The sample model. Every number below is invented; the tables are chosen so
// that each answer is a simple polynomial or a bilinear grid, written beside
// the data, against which an evaluation can be checked. The tables reach at
// least as far as every input's declared limits, so that a user meets a
// failure only beyond them.
#include "models/sample_model.h"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "models/step_authoring.h"

namespace sample_models {

namespace {

using namespace authoring;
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

// The density factor's index table: temperatures from -20 to 40 C by 10, at
// two altitudes; corner (r, c) is polyindex 4 + 2 r + c with equation 5 + 2 r + c.
constexpr int kDensityRows = 7;
constexpr float kFirstDensityTemperature = -20.0f;  // C
constexpr float kDensityTemperatureStep = 10.0f;    // C
constexpr float kDensityTopAltitude = 8000.0f;      // FT

std::vector<EnumItem> flap_items() {
    return {EnumItem{.id = 1, .label = "FLAPS UP"}, EnumItem{.id = 2, .label = "FLAPS DOWN"}};
}

// ---------------------------------------------------------------------------
// Mode 5001, takeoff. Inputs W (101, LB), H (105, FT), T (106, C), flaps (102,
// item id f: 1 up, 2 down), engines n (103), slope s (104, percent: -2, 0 or 2).
//   a = W / 1000, b = H / 1000
//   standard-day roll G       = 100 + 50 a + 20 b + 2 a b          for a <= 15
//                             = -650 + 100 a + 20 b + 2 a b        for 15 < a <= 22
//   standard-day distance D   = 1.25 G + 10 s + 0.5 s^4
//   density factor F (203)    = 1 + 0.0125 T + H / 32000  (-20 <= T <= 40, 0 <= H <= 8000)
//   engine factor E (205)     = 2 - 0.5 n: 1.0 with both engines, 1.5 with one,
//                               from polyindex 18, whose two equations hold at
//                               n = 1 and n = 2 only
//   flap factor K             = 1 - 0.1 (f - 1): 1.0 flaps up, 0.9 flaps down
//   ground roll (201)         = G F E K
//   takeoff distance (202)    = D F E K
//   air distance (204)        = (D - G) F E K, lift-off to 50 ft
//   flap setting (206)        = the flap input's item id
// D - G = 0.25 G + 10 s + 0.5 s^4 is above 130 ft for every G of the declared
// weights, so the ground roll is always the shorter; every factor is
// positive and G, F and E K grow with weight, altitude, temperature and an
// engine out, and flaps down shorten both distances by a tenth.
// Defaults (W 15000, H 2000, T 10, flaps up, s 0, n 2): G = 950, D = 1187.5,
// F = 1.1875, ground roll 1128.125, takeoff distance 1410.15625, air distance
// 282.03125, engine factor 1.0. Everywhere inside the declared limits (W
// 10000..20000, H 0..8000, T -20..40) every output computes: G is at most
// 1830, D at most 2315.5.
// Failures, all beyond those limits: W outside 10000..22000 or H outside
// 0..10000 matches no equation ("Limit Error in : GROUND ROLL." from step 0);
// H above 8000 or G above 2000 violates a limit curve ("Limit Error in :
// GROUND ROLL"; a violated first curve leaves an undefined value that the
// second one reports again); D above 2400 - 25 s violates limit 3 in step 1
// ("Limit Error in : TAKEOFF DISTANCE"); T outside -20..40 or H outside
// 0..8000 is an index range error in step 2. An engine count other than 1
// or 2 matches no equation of polyindex 18 ("Limit Error in : OPERATING
// ENGINES." from step 8) and leaves every distance and the engine factor
// undefined: the closed forms hold for one or two engines only, and a
// client may send any count. An undefined F leaves every
// distance undefined, an undefined G the ground roll and the air distance,
// an undefined D the takeoff and air distances. The enumeration defaults are
// the default item's position.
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
                    real_output(kAirDistance, "AIR DISTANCE", "FT"),
                    real_output(kEngineFactor, "ENGINE FACTOR", ""),
                    flaps_out};

    constexpr std::int16_t kEnd = 20;
    mode.steps = {
        // 0: T0 = G, polyindex 2 by its plain number (x = W, y1 = H).
        Step{.result_id = kT0,
             .operation = kGroundRollPolyindex,
             .operands = {0, 0, kGrossWeight, kPressureAltitude}},
        // 1: T3 = D, polyindex 1 as -2001 (x = W, y1 = H, y2 = s).
        Step{.result_id = kT3,
             .operation = static_cast<std::int16_t>(kPolyindexFrom2000 - kTakeoffDistancePolyindex),
             .operands = {0, 0, kGrossWeight, kPressureAltitude, kRunwaySlope}},
        // 2: T1 = F, polyindex 3 as -1003 through its index table (A = T, B = H).
        Step{.result_id = kT1,
             .operation = static_cast<std::int16_t>(kPolyindexFrom1000 - kDensityFactorPolyindex),
             .operands = {kTakeoffTemperature, kPressureAltitude}},
        // 3: density factor = T1.
        copy_step(kDensityFactor, kT1),
        // 4: flap setting echoed into the enumeration output.
        copy_step(kFlapSettingOut, kFlapSetting),
        // 5 to 7: T2 = K = (f - 1) (-0.1) + 1.
        Step{.result_id = kT2, .operation = kSubtract, .operands = {kFlapSetting, kOne}},
        Step{.result_id = kT2, .operation = kMultiply, .operands = {kT2, kMinusTenth}},
        Step{.result_id = kT2, .operation = kAdd, .operands = {kT2, kOne}},
        // 8: T4 = E, the engine factor, polyindex 18 (x = n): its equations
        // hold for one or two engines only, so any other count is refused
        // ("Limit Error in : OPERATING ENGINES.").
        Step{.result_id = kT4,
             .operation = kEngineFactorPolyindex,
             .operands = {0, 0, kOperatingEngines}},
        // 9 and 10: an undefined E ends the run; engine factor = T4.
        skip_if_undefined(kT6, kT4, kEnd),
        copy_step(kEngineFactor, kT4),
        // 11: T5 = E K.
        Step{.result_id = kT5, .operation = kMultiply, .operands = {kT4, kT2}},
        // 12 and 13: an undefined F ends the run; T5 = E K F.
        skip_if_undefined(kT6, kT1, kEnd),
        Step{.result_id = kT5, .operation = kMultiply, .operands = {kT5, kT1}},
        // 14 and 15: an undefined G (and so D) ends it; ground roll = G E K F.
        skip_if_undefined(kT6, kT0, kEnd),
        Step{.result_id = kGroundRoll, .operation = kMultiply, .operands = {kT0, kT5}},
        // 16 and 17: an undefined D ends it; takeoff distance = D E K F.
        skip_if_undefined(kT6, kT3, kEnd),
        Step{.result_id = kTakeoffDistance, .operation = kMultiply, .operands = {kT3, kT5}},
        // 18 and 19: air distance = (D - G) E K F.
        Step{.result_id = kT6, .operation = kSubtract, .operands = {kT3, kT0}},
        Step{.result_id = kAirDistance, .operation = kMultiply, .operands = {kT6, kT5}},
        // 20: the end.
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 3001, cruise. Inputs V (111, KT), Q (112, LB/HR), M (113, LB).
//   endurance (231)      = M / Q
//   specific range (233) = V / Q
//   range (232)          = (M / Q) V
// Defaults (V 150, Q 400, M 1200): endurance 3, specific range 0.375, range
// 450. The fuel flow's limits keep it from 0; Q = 0 beyond them divides by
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
        copy_step(kEndurance, kT0),
        // 2: specific range = V / Q.
        Step{.result_id = kSpecificRange,
             .operation = kDivide,
             .operands = {kTrueAirspeed, kFuelFlow}},
        // 3: an undefined endurance leaves the range undefined.
        skip_if_undefined(kT3, kT0, 5),
        // 4: range = T0 x V.
        Step{.result_id = kRange, .operation = kMultiply, .operands = {kT0, kTrueAirspeed}},
        kEndMarker,
    };
    return mode;
}

// ---------------------------------------------------------------------------
// Mode 7001, utility. Input C (121, Celsius).
//   temperature (221) = 1.8 C + 32
Mode utility_mode() {
    Mode mode{.id = kUtilityMode,
              .descriptor = {.category = kCategoryUtility,
                             .name = "TEMPERATURE CONVERSION",
                             .type_mask = kStandardMode}};
    mode.inputs = {
        real_input(kOutsideAirTemperature, "OUTSIDE AIR TEMPERATURE", "C", -60.0, 60.0, 15.0)};
    mode.outputs = {real_output(kTemperatureFahrenheit, "OUTSIDE AIR TEMPERATURE", "F")};
    mode.steps = {
        Step{.result_id = kTemperatureFahrenheit,
             .operation = kCelsiusToFahrenheit,
             .operands = {kOutsideAirTemperature}},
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
//                                off the nose (0 a headwind); undefined, with
//                                the error "Limit Error in : RANGE FACTOR, NO
//                                GROUND SPEED.", where the aircraft makes no
//                                headway: the wind across the nose reaches
//                                the TAS, or the head wind along it does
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
        //     no number; a head wind stronger than it a negative one.
        Step{.result_id = kT6,
             .operation = kRangeFactor,
             .operands = {kWindAngle, kT2, kZero, kConversionWind}},
        // 11: polyindex 19 holds for a positive factor only: no number, 0 or
        //     less is refused in words that name the output and why.
        Step{.result_id = kT9, .operation = kGroundSpeedPolyindex, .operands = {0, 0, kT6}},
        // 12 and 13: a refused factor ends the run, the output undefined;
        //     else range factor = T6.
        skip_if_undefined(kT10, kT9, 14),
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
// Equations (".pyf"). Coefficient k multiplies a^j b^i with k = i nA + j + 1.
std::vector<modelkit::EquationRecord> equations() {
    // 1: ground roll for 10 <= a <= 15, 0 <= b <= 10 (a = W / 1000, b = H / 1000):
    //    G = 100 + 50 a + 20 b + 2 a b; beyond a = 15 the link goes to 2.
    Equation light{.link = 2,
                   .scale_a = -3,
                   .scale_b = -3,
                   .powers_a = 2,
                   .powers_b = 2,
                   .low_a = 10.0f,
                   .high_a = 15.0f,
                   .low_b = 0.0f,
                   .high_b = 10.0f};
    light.coefficients = {100.0f, 50.0f, 20.0f, 2.0f};
    // 2: ground roll for 15 <= a <= 22 (matched only past a = 15):
    //    G = -650 + 100 a + 20 b + 2 a b, equal to equation 1 at a = 15.
    Equation heavy = light;
    heavy.link = 0;
    heavy.low_a = 15.0f;
    heavy.high_a = 22.0f;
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
    // 5 to 18: the density factor's grid corners, constants
    //    f(r, c) = 1 + 0.0125 (-20 + 10 r) + 0.25 c over any input in -1e6..1e6.
    for (int r = 0; r < kDensityRows; ++r) {
        for (int c = 0; c < 2; ++c) {
            Equation corner{.low_a = -1.0e6f, .high_a = 1.0e6f, .low_b = -1.0e6f, .high_b = 1.0e6f};
            const float celsius =
                kFirstDensityTemperature + kDensityTemperatureStep * static_cast<float>(r);
            corner.coefficients[0] = 1.0f + 0.0125f * celsius + 0.25f * static_cast<float>(c);
            records.emplace_back(corner);
        }
    }
    // Equations 19 and 20: the engine factor 2 - 0.5 n at n = 1 (linked on
    // to 20) and at n = 2; no other count holds.
    for (const int engines : {1, 2}) {
        const auto n = static_cast<float>(engines);
        Equation factor{.link = static_cast<std::int16_t>(engines == 1 ? 20 : 0),
                        .low_a = n,
                        .high_a = n,
                        .low_b = -1.0e6f,
                        .high_b = 1.0e6f};
        factor.coefficients[0] = 2.0f - 0.5f * n;
        records.emplace_back(factor);
    }
    // Equation 21: 1 for a range factor above 0, the check of the ground
    //    speed; no other factor holds (a NaN fails every comparison).
    Equation headway{.low_a = std::numeric_limits<float>::min(),
                     .high_a = 1.0e6f,
                     .low_b = -1.0e6f,
                     .high_b = 1.0e6f};
    headway.coefficients[0] = 1.0f;
    records.emplace_back(headway);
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
    // 4 to 17: corner (r, c) is polyindex 4 + 2 r + c with equation 5 + 2 r + c,
    //    named after its temperature and altitude.
    for (int r = 0; r < kDensityRows; ++r) {
        for (int c = 0; c < 2; ++c) {
            const int celsius = static_cast<int>(kFirstDensityTemperature) +
                                static_cast<int>(kDensityTemperatureStep) * r;
            const int feet = c == 0 ? 0 : static_cast<int>(kDensityTopAltitude);
            const auto equation = static_cast<std::int16_t>(5 + 2 * r + c);
            records.push_back(Polyindex{.equations = {equation, 0, 0, 0, 0},
                                        .name = "DENSITY FACTOR " + std::to_string(celsius) +
                                                " C " + std::to_string(feet) + " FT"});
        }
    }
    records.push_back(Polyindex{.equations = {19, 0, 0, 0, 0}, .name = "OPERATING ENGINES"});
    // 19: the range factor's check, named for the message it gives.
    records.push_back(
        Polyindex{.equations = {21, 0, 0, 0, 0}, .name = "RANGE FACTOR, NO GROUND SPEED"});
    return records;
}

// Index tables (".pnx").
// 1: first index A = temperature -20, -10, ..., 40 C; second index B =
//    altitude 0, 8000 FT; corner values f = 1 + 0.0125 A + 0.25 c, so the
//    bilinear answer is F = 1 + 0.0125 A + B / 32000. A outside -20..40 or B
//    outside 0..8000 is an index range error.
std::vector<IndexTable> indexes() {
    IndexTable table{.second_values = {0.0f, kDensityTopAltitude}};
    for (int r = 0; r < kDensityRows; ++r) {
        table.first_values.push_back(kFirstDensityTemperature +
                                     kDensityTemperatureStep * static_cast<float>(r));
        const auto first = static_cast<std::int16_t>(4 + 2 * r);
        table.grid.push_back({first, static_cast<std::int16_t>(first + 1)});
    }
    return {table};
}

// Limit curves (".plm").
std::vector<Limit> limits() {
    return {
        // 1, kind 0 (abscissa x = W, tested y = H): H <= 8000 over
        //    10000..22000; then limit 2.
        Limit{.next = 2,
              .kind = 0,
              .abscissae = {10000.0f, 22000.0f},
              .lows = {0.0f, 0.0f},
              .highs = {8000.0f, 8000.0f}},
        // 2, kind 1 (abscissa x = W, tested answer G): 0 <= G <= 2000. So
        //    W 22000 and H 8000 (G = 2062) violates it; W 20000, H 8000
        //    (G = 1830) does not.
        Limit{.kind = 1,
              .abscissae = {10000.0f, 22000.0f},
              .lows = {0.0f, 0.0f},
              .highs = {2000.0f, 2000.0f}},
        // 3, kind 3 (abscissa y = s, tested answer D): 0 <= D <= 2400 - 25 s.
        //    So W 20000, H 8000 (G = 1830) passes at s = 2 (D = 2315.5);
        //    W 21000, H 8000 (G = 1946) fails there (D = 2460.5 > 2350).
        Limit{.kind = 3,
              .abscissae = {-2.0f, 2.0f},
              .lows = {0.0f, 0.0f},
              .highs = {2450.0f, 2350.0f}},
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
        .constants = {Constant{kOne, 1.0}, Constant{kOneEngine, 1.5}, Constant{kZero, 0.0},
                      Constant{kUndefinedValue, kUndefined}, Constant{kMinusHalf, -0.5},
                      Constant{kTwo, 2.0}, Constant{kMinusTenth, -0.1}},
        .modes = {takeoff_mode(), cruise_mode(), utility_mode(), airspeed_mode(), atmosphere_mode(),
                  airspeeds_mode(), wind_sector_mode()},
    };
    model.tables.header = FileHeader{.date = kDate, .version = kTableVersion};
    model.tables.equations = equations();
    model.tables.polyindexes = polyindexes();
    model.tables.indexes = indexes();
    model.tables.limits = limits();
    return model;
}

}  // namespace sample_models
