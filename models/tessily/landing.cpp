/*
 * Computes the two landing modes from the inputs in the plugin block and writes the results back
 * as numbered outputs. Both modes start with landing_start, which gathers band, wind, runway
 * condition and density altitude, then look up their speeds and run the shared distance chain. A
 * step that reports failure lowers the status to -1 without ending the computation, so whatever
 * can still be worked out is given and values not written keep their undefined start. Chart
 * messages pass through LandingMessageBuffer, which BeginComputation receives before the first
 * lookup.
 */
#include "landing.h"

#include <cmath>

#include "chart_access.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"
#include "wind_inputs.h"

namespace tessily {

namespace {

constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kPressureAltitude = 956;
constexpr std::uint16_t kOat = 1144;
constexpr std::uint16_t kRcr = 981;
constexpr std::uint16_t kSlope = 1073;
constexpr std::uint16_t kFactorSwitch = 1393;
constexpr ChartId kSpeedChart = 4;
constexpr ChartId kNoFlapChart = 188;

constexpr double kWeightStep = 5000.0;  // lb, of the speed chart
constexpr double kBandFactor = 1.1;     // bands 4 and 5
// Mode 6019 applies this when input 1393 is 1; mode 6005 applies it without a condition.
constexpr double kFieldFactor = 1.67;
constexpr double kGroundRollFactor = 1.15;
// The weight limits here and below are in lb and inclusive: a gross weight equal to one still
// counts as within it.
constexpr double kApproachFlapsWeight = 115000.0;
constexpr double kLandFlapsWeight = 120000.0;
constexpr double kApproachCrossWindWeight = 95000.0;
// The warning text in ComputeLandingMode6005 spells this limit out, so the two must change
// together.
constexpr double kNoFlapWeight = 103880.0;
constexpr double kFlapsCrossWind = 30.0;  // kt

// What both landing modes compute first.
struct LandingStart {
    double gw = kUndefined;
    double slope = kUndefined;
    double band = kUndefined;
    double band_value = kUndefined;
    double hw = kUndefined;
    double xw = kUndefined;
    double gust = kUndefined;
    double min_rcr = kUndefined;
    double rcr_flag = 0.0;
    double da = kUndefined;
    double rcr_factor = kUndefined;
    std::int16_t status = 0;
};

// RunwayWind has to run before CheckRcr, which reads its chart at the cross wind just found. Later
// steps still run after a failure, so one calculation can report several problems.
LandingStart landing_start(PluginBlock* block) {
    BeginComputation(block, LandingMessageBuffer);
    LandingStart s;
    s.gw = GetInputValue(kGrossWeight, block);
    s.slope = GetInputValue(kSlope, block);
    const double pa = GetInputValue(kPressureAltitude, block);
    const double oat = GetInputValue(kOat, block);
    const double rcr = GetInputValue(kRcr, block);
    if (BandOfInput581(GetInputValue(kBandedInput, block), &s.band, &s.band_value, block) != 0) {
        s.status = -1;
    }
    if (!RunwayWind(ReadWindInputs(block), &s.hw, &s.xw, &s.gust, LandingMessageBuffer, block)) {
        s.status = -1;
    }
    if (CheckRcr(s.xw, rcr, &s.min_rcr, &s.rcr_flag, block) != 0) s.status = -1;
    s.da = DensityAltitude(pa, oat);
    if (EvaluateChart34(rcr, &s.rcr_factor, block) != 0) s.status = -1;
    return s;
}

// Bands are whole numbers from 0 to 6, which a double holds exactly, so comparing with == is
// sound.
bool high_band(double band) {
    return band == 4.0 || band == 5.0;
}

// Lowers status on failure and leaves it alone on success, so an earlier -1 is not lost when a
// later lookup works.
void speed(const LandingStart& s, double configuration, double* destination, std::int16_t& status,
           PluginBlock* block) {
    if (LandingSpeedByWeight(s.gw, configuration, destination, block) != 0) status = -1;
}

}  // namespace

std::int16_t LandingSpeedByWeight(double gw, double configuration, double* destination,
                                  PluginBlock* block) {
    // A refused weight returns 0 with destination untouched; the error text comes from the range
    // check, and the caller's kUndefined remains as the speed.
    if (CheckInputRange(kGrossWeight, block) != 0) return 0;
    // Whole pounds decide whether the weight is raised. 101200 leaves 1200 over, so it becomes (20
    // + 1) * 5000 = 105000; 100000.6 truncates to an exact multiple and goes to the chart as
    // given.
    const double whole = std::trunc(gw);
    const double w = std::fmod(whole, kWeightStep) == 0.0
                         ? gw
                         : (std::trunc(whole / kWeightStep) + 1.0) * kWeightStep;
    return LookUpY(kSpeedChart, w, configuration, destination, LandingMessageBuffer, block) ? 0
                                                                                            : -1;
}

// Density altitude is the start value; gross weight, head wind, runway condition factor and slope
// follow in that order. Both landing modes use this chain, so a changed step affects both.
std::int16_t LandingDistanceChain(double da, double gw, double hw, double rcr_factor, double slope,
                                  double* destination, PluginBlock* block) {
    const ChainStep steps[] = {{178, 0, kStepY, gw},
                               {180, 1, kStepY, hw},
                               {181, 1, kStepY, rcr_factor},
                               {182, 1, kStepY, slope}};
    return EvaluateChainAccepted(steps, da, destination, LandingMessageBuffer, block) ? 0 : -1;
}

std::int16_t ComputeLandingMode6019(PluginBlock* block) {
    LandingStart s = landing_start(block);
    double threshold = kUndefined;
    double approach = kUndefined;
    double stall = kUndefined;
    speed(s, 1.0, &threshold, s.status, block);
    speed(s, 2.0, &approach, s.status, block);
    speed(s, 5.0, &stall, s.status, block);

    double landing = kUndefined;
    double roll = kUndefined;
    double roll_flaps = kUndefined;
    double f8004 = 0.0;
    double f8005 = 0.0;
    double f8006 = 0.0;
    // A refused switch skips both distance chains and also the weight and cross-wind cautions
    // below, whose flags then stay 0.
    if (CheckInputRange(kFactorSwitch, block) == 0) {
        double d1 = kUndefined;
        if (LandingDistanceChain(s.da, s.gw, s.hw, s.rcr_factor, s.slope, &d1, block) != 0) {
            s.status = -1;
        }
        // Same start value and corrections as LandingDistanceChain, but through charts of its own;
        // this result becomes output 805, the other one 708.
        const ChainStep steps[] = {{183, 0, kStepY, s.gw},
                                   {184, 1, kStepY, s.hw},
                                   {186, 1, kStepY, s.rcr_factor},
                                   {187, 1, kStepY, s.slope}};
        double d2 = kUndefined;
        if (!EvaluateChainAccepted(steps, s.da, &d2, LandingMessageBuffer, block)) s.status = -1;
        // The two factors multiply: in band 4 with the switch at 1, a chart distance of 3000
        // becomes 3000 * 1.1 * 1.67 = 5511.
        const double band_factor = high_band(s.band) ? kBandFactor : 1.0;
        const double switch_factor =
            GetInputValue(kFactorSwitch, block) == 1.0 ? kFieldFactor : 1.0;
        // An undefined chart result is not multiplied, so roll and landing keep kUndefined instead
        // of a scaled marker.
        if (!is_undefined(d2)) roll = d2 * band_factor * switch_factor;
        if (!is_undefined(d1)) landing = d1 * band_factor * switch_factor;
        if (s.gw <= kApproachFlapsWeight) {
            // Derived from landing, not from roll, and after the band and switch factors: 5511
            // gives 5511 * 1.15 = 6337.65.
            if (!is_undefined(landing)) roll_flaps = landing * kGroundRollFactor;
        } else {
            f8004 = 1.0;
            AddWarning(ORVAN_WARNING_NOTE, "Grd Roll T/O /APP Flaps inc greatly", 0.0, 0, 0.0,
                       block);
            // The note alone leaves the user guessing why the output is blank.
            AddWarning(ORVAN_WARNING_INPUT_THRESHOLD, "GROUND ROLL T/O-APP FLAPS not given",
                       kGrossWeight, ORVAN_RELATION_GREATER, kApproachFlapsWeight, block);
        }
        // The weight limits nest. At 30 kt, 95000 lb sets both flags, 100000 lb sets just 8006,
        // and a weight above 120000 lb sets neither.
        if (s.xw >= kFlapsCrossWind && s.gw <= kLandFlapsWeight) {
            f8006 = 1.0;
            AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "Land Flaps Landing not rec due to Xwind",
                       1628, ORVAN_RELATION_GREATER, kFlapsCrossWind, block);
            if (s.gw <= kApproachCrossWindWeight) {
                f8005 = 1.0;
                AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "App Flaps Landing not rec due to Xwind",
                           1628, ORVAN_RELATION_GREATER, kFlapsCrossWind, block);
            }
        }
    } else {
        s.status = -1;
    }
    SetOutputValues({{1259, s.band},
                     {8183, threshold},
                     {1470, approach},
                     {1444, stall},
                     {8195, s.rcr_factor},
                     {895, s.min_rcr},
                     {1990, s.da},
                     {708, landing},
                     {805, roll},
                     {695, roll_flaps},
                     {1627, s.hw},
                     {692, s.gust},
                     {1628, s.xw},
                     {8003, s.rcr_flag},
                     {8004, f8004},
                     {8005, f8005},
                     {8006, f8006}},
                    block);
    return s.status;
}

std::int16_t ComputeLandingMode6005(PluginBlock* block) {
    LandingStart s = landing_start(block);
    double approach = kUndefined;
    double touchdown = kUndefined;
    speed(s, 3.0, &approach, s.status, block);
    speed(s, 4.0, &touchdown, s.status, block);

    double factor = kUndefined;
    // The factor is looked up before the distance and is an output itself, so it is given even
    // when the chain fails.
    if (!LookUpY(kNoFlapChart, s.gw, 0.0, &factor, LandingMessageBuffer, block)) s.status = -1;
    double distance = kUndefined;
    double d = kUndefined;
    if (LandingDistanceChain(s.da, s.gw, s.hw, s.rcr_factor, s.slope, &d, block) == 0) {
        if (high_band(s.band)) d *= kBandFactor;
        // CombineValues serves here as the test for an undefined operand; its product is not used.
        // With d = 3000 in band 4 and a factor of 1.2, the distance is 3300 * 1.67 * 1.2 = 6613.2.
        distance = is_undefined(CombineValues(d, kMultiply, factor)) ? kUndefined
                                                                     : d * kFieldFactor * factor;
    } else {
        s.status = -1;
    }
    // Output 8004 depends on the mode: here it marks a weight above 103880 lb, in mode 6019 one
    // above 115000 lb.
    double f8004 = 0.0;
    if (s.gw > kNoFlapWeight) {
        f8004 = 1.0;
        AddWarning(ORVAN_WARNING_INPUT_THRESHOLD, "GW>103,880 - No Flap not recommended",
                   kGrossWeight, ORVAN_RELATION_GREATER, kNoFlapWeight, block);
    }
    SetOutputValues({{1259, s.band},
                     {432, approach},
                     {429, touchdown},
                     {8195, s.rcr_factor},
                     {895, s.min_rcr},
                     {1990, s.da},
                     {789, factor},
                     {700, distance},
                     {1627, s.hw},
                     {692, s.gust},
                     {1628, s.xw},
                     {8003, s.rcr_flag},
                     {8004, f8004}},
                    block);
    return s.status;
}

}  // namespace tessily
