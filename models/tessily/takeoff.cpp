/*
 * Computes the take-off speeds and the wind, slope and surface factors for two modes, one starting
 * from SHP and the other from TIT. A single TakeoffState carries the inputs, intermediate results
 * and flags through a fixed sequence of steps, and later steps read what earlier ones left there.
 * A failing step marks the status -1 but does not stop the sequence, so one calculation can report
 * several errors. Outputs are written together at the end, whatever the status.
 */
#include "takeoff.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "chart_access.h"
#include "engine_power.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "performance_math.h"
#include "record_access.h"
#include "support/classic_format.h"
#include "support/narrowing.h"

namespace tessily {

namespace {

// Input ids.
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kCg = 484;
constexpr std::uint16_t kRsc = 1016;
constexpr std::uint16_t kRcr = 981;
constexpr std::uint16_t kSchedule = 8401;
constexpr std::uint16_t kOat = 1144;
constexpr std::uint16_t kPressureAltitude = 956;
constexpr std::uint16_t kVmcaTerm = 448;
constexpr std::uint16_t kPowerSwitch = 421;
constexpr std::uint16_t kSlope = 1073;
constexpr std::uint16_t kRunway = 1013;
constexpr std::uint16_t kObstacleDistance = 579;
constexpr std::uint16_t kObstacleHeight = 935;
constexpr std::uint16_t kShpInput = 1052;
constexpr std::uint16_t kTitInput = 1228;

// Charts.
constexpr ChartId kDensityFactorChart = 15;
constexpr ChartId kVmcaChart = 16;
constexpr ChartId kVmcaFlapsChart = 17;
constexpr ChartId kScheduleChart = 25;
constexpr ChartId kRotationChart = 35;
constexpr ChartId kTakeoffParameterChart = 36;
constexpr ChartId kEffectiveRunwayChart = 37;
constexpr ChartId kRunwayParameterChart = 38;
constexpr ChartId kDecisionChart = 39;
constexpr ChartId kFieldWeightChart = 40;
constexpr ChartId kFieldLengthChart = 41;

// Constants of the steps.
constexpr double kVmcaBank = 5.0;       // deg: below it the speed rises
constexpr double kVmcaPerDegree = 2.6;  // kt per deg
constexpr double kShpFactor = 0.95;
constexpr double kMaxWind = 40.0;  // kt, head or tail
constexpr double kTailWindVrFactor = 1.5;
constexpr double kVrPerSlope = 2.0;    // kt per percent
constexpr double kNearCritical = 5.0;  // kt above VRO
constexpr double kRotationParameterFloor = 5.8;
constexpr double kDecisionParameterFloor = 7.75;
constexpr double kIcyRcr = 10.0;
constexpr double kVmcGroundAtLimit = 102.0;  // kt at 4600 SHP
constexpr double kVmcGroundPer1000Shp = 5.0;
constexpr double kHeadWindFactor = 0.0125;
constexpr double kTailWindFactor = 0.02;
constexpr double kUpSlopeFactor = 0.08;
constexpr double kDownSlopeFactor = 0.06;
constexpr int kSimplifiedSpeeds = 4;
constexpr int kAlternateSpeeds = 5;
constexpr double kWaterSlushCode = 4.0;
constexpr double kWaterSlushDepth = 0.75;
// These are output ids, the same numbers write_outputs uses, which let a warning refer to two
// outputs. They are doubles because AddWarning takes its operands as doubles.
constexpr double kVrOperand = 992;
constexpr double kVroOperand = 1007;
constexpr double kVdOperand = 558;

// The index is the surface condition code: code 2 gives 1.15, code 4 the largest factor, 1.5, and
// codes 5 to 7 repeat the factors of 1 to 3.
constexpr double kRscFactorTable[] = {1.0, 1.06, 1.15, 1.28, 1.5, 1.06, 1.15, 1.28};
constexpr std::int32_t kRscCodes = sizeof kRscFactorTable / sizeof kRscFactorTable[0];

// The distance factor of a surface condition code, by its integer part; none
// for a code the table lacks. The description file decides which codes are
// offered, so a far, infinite or fractional-negative one can reach here.
std::optional<double> rsc_factor(double rsc) {
    const std::int32_t code = narrowing::integer_part32(rsc);
    // Both ends are tested before the table is indexed. Code 8 is the first one too high, and an
    // input left at kUndefined is negative, so neither yields a factor.
    if (code < 0 || code >= kRscCodes) return std::nullopt;
    return kRscFactorTable[code];
}

// A chart with two answers still delivers a usable value. Callers that compare with 0 instead are
// stricter and treat that status as a failure.
bool accepted(std::int16_t status) {
    return status == 0 || status == CHT_TWO_ANSWERS;
}

// Nothing is validated here: an input the mode lacks arrives as kUndefined, and the steps check
// ranges where they use the values. Only the power input belonging to the sub-mode is read;
// power() derives the other.
void read_inputs(TakeoffState& s) {
    const PluginBlock* b = s.block;
    s.gw = GetInputValue(kGrossWeight, b);
    s.cg = GetInputValue(kCg, b);
    s.rsc = GetInputValue(kRsc, b);
    s.rcr = GetInputValue(kRcr, b);
    s.schedule = GetInputValue(kSchedule, b);
    s.oat = GetInputValue(kOat, b);
    s.pa = GetInputValue(kPressureAltitude, b);
    s.vmca_term = GetInputValue(kVmcaTerm, b);
    s.power_switch = GetInputValue(kPowerSwitch, b);
    s.slope = GetInputValue(kSlope, b);
    s.rwy = GetInputValue(kRunway, b);
    s.banded = GetInputValue(kBandedInput, b);
    s.obstacle_distance = GetInputValue(kObstacleDistance, b);
    s.obstacle_height = GetInputValue(kObstacleHeight, b);
    s.wind = ReadWindInputs(b);
    if (s.sub_mode == 1) {
        s.shp = GetInputValue(kShpInput, b);
    } else {
        s.tit_input = GetInputValue(kTitInput, b);
    }
}

void checks(TakeoffState& s) {
    // The wind is resolved first because the cross-wind and RCR checks below both use xw. The
    // checks all run even after one has failed.
    if (!RunwayWind(s.wind, &s.hw, &s.xw, &s.gust, TakeoffMessageBuffer, s.block)) s.status = -1;
    CheckCrossWind(s.xw, &s.f8001, s.block);
    if (BandOfInput581(s.banded, &s.band, &s.band_value, s.block) != 0) s.status = -1;
    if (CheckRcr(s.xw, s.rcr, &s.min_rcr, &s.f8003, s.block) != 0) s.status = -1;
    if (FindCgArea(s.cg, s.gw, &s.cg_forward, &s.cg_gear_down, &s.cg_aft, &s.f8002, s.block) != 0) {
        s.status = -1;
    }
}

void power(TakeoffState& s) {
    // Starting from kUndefined keeps a conversion that writes no result from passing on an
    // indeterminate value.
    double work = kUndefined;
    if (s.sub_mode == 1) {
        if (TitFromShp(s.shp, s.power_switch, s.oat, s.pa, &s.shp_copy, &s.tit_out, &work,
                       s.block) != 0) {
            s.status = -1;
        }
        s.tit = work;
    } else {
        if (ShpFromTit(s.tit_input, s.power_switch, s.oat, s.pa, &s.shp_copy, &work, s.block) !=
            0) {
            s.status = -1;
        }
        // Both branches leave shp, tit and shp_copy set, so the steps after this one need not know
        // which quantity was the input.
        s.shp = s.shp_copy;
        s.tit = s.tit_input;
    }
    s.shp95 = CombineValues(kShpFactor, kMultiply, s.shp);
    CheckShpTitLimits(s.shp_copy, s.tit, &s.f8004, &s.f8005, s.block);
    // The density altitude is needed by the chart look-ups for control speed, alternate schedule,
    // rotation and decision speed, so this step has to precede them.
    s.da = DensityAltitude(s.pa, s.oat);
}

void minimum_control_speed_in_air(TakeoffState& s) {
    if (CheckInputRange(kVmcaTerm, s.block) != 0) return;
    const ChainStep steps[] = {{kDensityFactorChart, 0, kStepY, 0.0},
                               {kVmcaChart, 1, kStepY, s.shp_copy}};
    double base = kUndefined;
    std::int16_t counter = 0;
    if (!accepted(EvaluateChainEnh(steps, s.da, &base, &counter, TakeoffMessageBuffer))) {
        // No base speed: both speeds stay undefined.
        s.fail(TakeoffMessageBuffer.text);
        return;
    }
    // Each degree short of 5 adds 2.6 kt: an input of 3 gives (5 - 3) * 2.6 = 5.2 kt, 5 gives
    // nothing, and a larger one lowers the speed.
    const double bank_term = (kVmcaBank - s.vmca_term) * kVmcaPerDegree;
    s.vmc_air = bank_term + base;
    double y = kUndefined;
    // The flaps chart is entered with the base speed, before the bank correction, and the same
    // term is added to its result. Entering it with vmc_air would count the bank twice. A failure
    // here leaves vmc_air valid.
    if (LookUpY(kVmcaFlapsChart, base, 0.0, &y, TakeoffMessageBuffer, s.block)) {
        s.vmc_air_flaps = bank_term + y;
    } else {
        s.status = -1;
    }
}

void speed_schedule(TakeoffState& s) {
    if (s.schedule == 1.0) {
        double speeds[kSimplifiedSpeeds];
        for (int i = 0; i < kSimplifiedSpeeds; ++i) {
            speeds[i] = kUndefined;
            if (!LookUpY(kScheduleChart, s.gw, i, &speeds[i], TakeoffMessageBuffer, s.block)) {
                s.status = -1;
            }
        }
        s.v506 = speeds[0];
        s.v8193 = speeds[1];
        // This schedule has four speeds for five outputs, so two of them share the third value.
        s.v1093 = s.v8400 = speeds[2];
        s.vro = speeds[3];
        s.f8010 = 1.0;
        AddWarning(ORVAN_WARNING_NOTE, "Simplified T/O Speed Schedule", 0.0, 0, 0.0, s.block);
    }
    // The else belongs to this test alone, so the range check also runs after schedule 1, and it
    // is what handles a value that is neither 1 nor 2.
    if (s.schedule == 2.0) {
        double speeds[kAlternateSpeeds];
        for (int i = 0; i < kAlternateSpeeds; ++i) {
            // The loop index enters at the third step, on chart 30, so each pass through the same
            // chain yields a different speed.
            const ChainStep steps[] = {{26, 0, kStepY, s.da},
                                       {27, 1, kStepY, s.gw},
                                       {30, 0, kStepY, static_cast<double>(i)},
                                       {28, 0, kStepY, s.gw}};
            speeds[i] = kUndefined;
            if (!EvaluateChainAccepted(steps, s.shp_copy, &speeds[i], TakeoffMessageBuffer,
                                       s.block)) {
                s.status = -1;
            }
        }
        // The order is the reverse of the simplified schedule: VRO comes first here and last
        // there.
        s.vro = speeds[0];
        s.v8400 = speeds[1];
        s.v1093 = speeds[2];
        s.v8193 = speeds[3];
        s.v506 = speeds[4];
        s.f8010 = 2.0;
        AddWarning(ORVAN_WARNING_NOTE, "Alternate T/O Speed Schedule", 0.0, 0, 0.0, s.block);
    } else if (CheckInputRange(kSchedule, s.block) != 0) {
        s.status = -1;
    }
}

// Needs the VRO that speed_schedule stored. The relation tells the warning's reader whether the
// computed VR was above VRO or, when the chart gave no speed to compare, merely set equal to it.
void vr_set_to_vro(TakeoffState& s, std::int32_t relation) {
    s.vr = s.vro;
    s.f8006 = 1.0;
    AddWarning(ORVAN_WARNING_OUTPUT_OUTPUT, "VR has been set equal to VRO", kVrOperand, relation,
               kVroOperand, s.block);
}

void rotation_speed(TakeoffState& s) {
    if (EvaluateChart34(s.rcr, &s.rcr_factor, s.block) != 0) {
        s.status = -1;
        return;
    }
    const ChainStep steps[] = {{kRunwayParameterChart, 0, kStepZ, s.rwy},
                               {kEffectiveRunwayChart, 1, kStepY, s.rcr_factor},
                               {kTakeoffParameterChart, 0, kStepX, s.gw}};
    double r = kUndefined;
    std::int16_t counter = 0;
    const std::int16_t chain = EvaluateChainEnh(steps, s.da, &r, &counter, TakeoffMessageBuffer);
    if (accepted(chain)) {
        // The chart call below takes r as an input and also writes its result there, so the
        // parameter is saved for the test against the floor.
        const double r0 = r;
        double second = kUndefined;
        double limit = kUndefined;
        const std::int16_t solved = EvaluateChartZ(kRotationChart, s.shp_copy, r, &r, &second,
                                                   &limit, TakeoffMessageBuffer);
        // No answer with a parameter above 5.8 is treated as a runway that does not limit the
        // speed: VR becomes VRO and no error is recorded. At 5.8 or below, the same status is an
        // error.
        if (solved == CHT_NO_ANSWER && r0 > kRotationParameterFloor) {
            s.f8012 = 0.0;
            vr_set_to_vro(s, ORVAN_RELATION_EQUAL);
        } else if (solved != 0) {
            s.fail(TakeoffMessageBuffer.text);
        }
    } else if (chain == CHT_Y_ABOVE_MAX && counter == 3) {
        // Going above the chart's Y maximum with the counter at 3, the number of steps in the
        // chain, is handled like the case above; elsewhere in the chain it is an error.
        s.f8012 = 0.0;
        vr_set_to_vro(s, ORVAN_RELATION_EQUAL);
    } else {
        s.fail(TakeoffMessageBuffer.text);
    }
    // The range limits are met silently here because ground_speed_and_factors reports the same
    // slope and wind conditions afterwards. A wind of exactly 40 kt is still accepted.
    if (is_undefined(r) || CheckInputRange(kSlope, s.block) != 0 || std::fabs(s.hw) > kMaxWind) {
        return;
    }
    // A head wind counts once and a tail wind, being negative, one and a half times. With r = 100,
    // a 10 kt head wind and 1 percent up slope, v = 100 + 10 - 2 = 108; with a 10 kt tail wind it
    // would be 100 - 15 - 2 = 83.
    const double v = r + (s.hw > 0.0 ? s.hw : kTailWindVrFactor * s.hw) - kVrPerSlope * s.slope;
    s.vr = v;
    if (v <= s.vro) {
        // The flag grades the margin over VRO. For v = 108, a VRO of 108 gives 2 and VR stays at
        // 108; a VRO of 105 gives 1, and a VRO of 102 gives 0, both with VR lowered to VRO.
        s.f8012 = 2.0;
        AddWarning(ORVAN_WARNING_NOTE, "Field length is critical", 0.0, 0, 0.0, s.block);
        s.f8006 = 0.0;
    } else if (v <= s.vro + kNearCritical) {
        s.f8012 = 1.0;
        AddWarning(ORVAN_WARNING_NOTE, "Field length near critical", 0.0, 0, 0.0, s.block);
        vr_set_to_vro(s, ORVAN_RELATION_GREATER);
    } else {
        s.f8012 = 0.0;
        vr_set_to_vro(s, ORVAN_RELATION_GREATER);
    }
}

void ground_speed_and_factors(TakeoffState& s) {
    // The undefined test has to come first: kUndefined is far below the SHP limit and would
    // otherwise produce a speed.
    if (!is_undefined(s.shp_copy) && s.shp_copy <= kShpLimit) {
        // The speed falls 5 kt for each 1000 SHP below the limit: 3600 SHP gives 102 - 1 * 5 = 97
        // kt.
        s.vmc_grd = kVmcGroundAtLimit - ((kShpLimit - s.shp_copy) / 1000.0) * kVmcGroundPer1000Shp;
        // On an icy runway, RCR 10 or less, the ground speed is only ever raised to the air speed,
        // not lowered to it.
        if (s.vmc_grd < s.vmc_air && s.rcr <= kIcyRcr) {
            s.vmc_grd = s.vmc_air;
            s.f8013 = 1.0;
            AddWarning(ORVAN_WARNING_NOTE, "Icy Runway - VMC GRD set to VMC AIR", 0.0, 0, 0.0,
                       s.block);
        }
    } else if (!is_undefined(s.shp_copy)) {
        // Its line ends at the SHP limit: say why the output is blank.
        static_assert(kShpLimit == 4600.0, "the note names the SHP limit");
        AddWarning(ORVAN_WARNING_NOTE, "VMC GROUND not given above 4600 SHP", 0.0, 0, 0.0,
                   s.block);
    }
    if (CheckInputRange(kRsc, s.block) == 0) {
        if (const std::optional<double> factor = rsc_factor(s.rsc)) {
            s.rsc_factor = *factor;
        } else {
            // A code the description accepts but the factor table lacks.
            s.fail(format_classic("Runway surface condition %g has no distance factor\n", s.rsc)
                       .c_str());
        }
    } else {
        s.status = -1;
    }
    if (s.rsc == kWaterSlushCode) {
        s.f8009 = 1.0;
        AddWarning(ORVAN_WARNING_INPUT_THRESHOLD, "T/O not rec - RSC>0.75in Water/Slush ", kRsc,
                   ORVAN_RELATION_GREATER, kWaterSlushDepth, s.block);
    }
    if (std::fabs(s.hw) > kMaxWind) {
        s.fail("\nWind Magnitude is out of range\n");
    } else {
        // A negative factor shortens the distance. A 20 kt head wind gives -0.25; a 10 kt tail
        // wind, hw = -10, gives +0.2, as the minus sign cancels.
        s.wind_factor = s.hw > 0.0 ? -(kHeadWindFactor * s.hw) : -(kTailWindFactor * s.hw);
    }
    if (CheckInputRange(kSlope, s.block) == 0) {
        // Up slope lengthens the distance and down slope shortens it by a smaller rate: 2 percent
        // gives 0.16 and -2 percent gives -0.12.
        s.slope_factor = s.slope > 0.0 ? kUpSlopeFactor * s.slope : kDownSlopeFactor * s.slope;
    } else {
        s.status = -1;
    }
}

// Replaces VD with a minimum control speed: the ground one above RCR 10, the air one at 10 or
// below. The literal operands are the output ids of those two speeds, and f8011 records which was
// used.
void raise_decision_speed(TakeoffState& s) {
    if (s.rcr > kIcyRcr) {
        s.vd = s.vmc_grd;
        s.f8011 = 1.0;
        AddWarning(ORVAN_WARNING_OUTPUT_OUTPUT, "VD has been set equal to VMC GRD", kVdOperand,
                   ORVAN_RELATION_EQUAL, 1279, s.block);
    } else {
        s.vd = s.vmc_air;
        s.f8011 = 2.0;
        AddWarning(ORVAN_WARNING_OUTPUT_OUTPUT, "VD has been set equal to VMC AIR", kVdOperand,
                   ORVAN_RELATION_EQUAL, 1269, s.block);
    }
}

void decision_speed(TakeoffState& s) {
    // A factor that is missing has already set the status in ground_speed_and_factors, so no
    // second error is added here.
    if (is_undefined(s.rsc_factor) || is_undefined(s.wind_factor) || is_undefined(s.slope_factor)) {
        return;
    }
    // The runway the uncorrected field length may take: the field length is
    // corrected by (1 + wind + slope factors) times the surface factor, so the
    // runway is divided by the same. Taking the factors off the runway
    // instead (RWY (1 - wind - slope)) gives a shorter runway than the field
    // length's own check allows, and a decision speed above a rotation
    // speed whose field length fits.
    const double correction = (1.0 + s.wind_factor + s.slope_factor) * s.rsc_factor;
    // With a 20 kt head wind, 1 percent up slope and surface factor 1, the correction is 1 - 0.25
    // + 0.08 = 0.83, so 8300 ft of runway counts as 10000 ft.
    const double effective = s.rwy / correction;
    double a = kUndefined;
    double b = kUndefined;
    double second = kUndefined;
    double limit = kUndefined;
    // Three charts are worked in turn: the effective runway and density altitude give a, a and the
    // weight give b, and b with the SHP gives VD. Each result is the next chart's input, so a
    // failure ends the step.
    if (EvaluateChartZ(kFieldLengthChart, s.da, effective, &a, &second, &limit,
                       TakeoffMessageBuffer) != 0) {
        s.fail(TakeoffMessageBuffer.text);
        return;
    }
    const std::int16_t found =
        EvaluateChartX(kFieldWeightChart, a, s.gw, &b, &second, &limit, TakeoffMessageBuffer);
    // Running off the top of this chart is an answer, not an error: VD takes the minimum control
    // speed.
    if (found == CHT_Y_ABOVE_MAX) {
        raise_decision_speed(s);
        return;
    }
    if (!accepted(found)) {
        s.fail(TakeoffMessageBuffer.text);
        return;
    }
    const std::int16_t solved =
        EvaluateChartZ(kDecisionChart, s.shp_copy, b, &s.vd, &second, &limit, TakeoffMessageBuffer);
    if (solved == 0) {
        // The chart's VD stands only if it is not below VMC GRD. With VMC GRD 97, a VD of 95 is
        // replaced.
        if (s.vmc_grd <= s.vd) {
            s.f8011 = 0.0;
        } else {
            raise_decision_speed(s);
        }
    } else if (solved == CHT_NO_ANSWER && b < kDecisionParameterFloor) {
        // No answer with a parameter under 7.75 means the chart has no speed that low, so the
        // control speed takes over; from 7.75 up it is an error.
        raise_decision_speed(s);
    } else {
        s.fail(TakeoffMessageBuffer.text);
    }
}

void write_outputs(const TakeoffState& s) {
    PluginBlock* b = s.block;
    // Id 1228 is the TIT input in the other sub-mode, so it is written as an output only when TIT
    // was derived.
    if (s.sub_mode == 1) SetOutputValue(1228, s.tit_out, b);
    SetOutputValues(
        {
            {1259, s.band},         {659, s.cg_forward},
            {8196, s.cg_gear_down}, {658, s.cg_aft},
            {1014, s.rsc_factor},   {1052, s.shp_copy},
            {8198, s.shp95},        {566, s.da},
            {1269, s.vmc_air},      {1262, s.vmc_air_flaps},
            {1279, s.vmc_grd},      {992, s.vr},
            {1007, s.vro},          {8400, s.v8400},
            {1093, s.v1093},        {8193, s.v8193},
            {506, s.v506},          {558, s.vd},
            {577, s.d577},          {557, s.d557},
            {8194, s.d8194},        {718, s.d718},
            {1512, s.d1512},        {485, s.d485},
            {8195, s.rcr_factor},   {972, s.roc972},
            {1428, s.roc1428},      {496, s.climb_factor},
            {934, s.d934},          {574, s.d574},
            {750, s.h750},          {747, s.h747},
            {8038, s.c8038},        {746, s.c746},
            {1627, s.hw},           {692, s.gust},
            {1628, s.xw},           {895, s.min_rcr},
            {8001, s.f8001},        {8002, s.f8002},
            {8003, s.f8003},        {8004, s.f8004},
            {8005, s.f8005},        {8006, s.f8006},
            {8007, s.f8007},        {8008, s.f8008},
            {8014, s.f8014},        {8009, s.f8009},
            {8010, s.f8010},        {8011, s.f8011},
            {8012, s.f8012},        {8013, s.f8013},
            {8015, s.f8015},
        },
        b);
}

}  // namespace

void TakeoffState::fail(const char* text) {
    AddErrorText(text, block);
    status = -1;
}

void CheckCrossWind(double xw, double* flag, PluginBlock* block) {
    // A negative cross-wind, kUndefined included, leaves the flag as the caller set it. The limit
    // itself is still acceptable, and exceeding it adds a warning without affecting the status.
    if (xw < 0.0) return;
    if (xw <= kMaxCrossWind) {
        *flag = 0.0;
        return;
    }
    *flag = 1.0;
    AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "Max Recommended Crosswind Exceeded", 1628,
               ORVAN_RELATION_GREATER, kMaxCrossWind, block);
}

std::int16_t ComputeTakeoff(std::int16_t sub_mode, PluginBlock* block) {
    BeginComputation(block, TakeoffMessageBuffer);
    TakeoffState s;
    s.block = block;
    s.sub_mode = sub_mode;
    read_inputs(s);
    checks(s);
    power(s);
    minimum_control_speed_in_air(s);
    // The schedule must precede rotation_speed, which compares VR with VRO. Likewise,
    // ground_speed_and_factors must precede decision_speed, which needs its factors and VMC GRD.
    speed_schedule(s);
    rotation_speed(s);
    ground_speed_and_factors(s);
    decision_speed(s);
    TakeoffDistancePhase(s);
    write_outputs(s);
    return s.status;
}

std::int16_t HandleMode5075(PluginBlock* block) {
    // Sub-mode 1 takes SHP as the input and derives TIT.
    return ComputeTakeoff(1, block);
}

std::int16_t HandleMode5076(PluginBlock* block) {
    // Sub-mode 2 takes TIT as the input and derives SHP.
    return ComputeTakeoff(2, block);
}

}  // namespace tessily
