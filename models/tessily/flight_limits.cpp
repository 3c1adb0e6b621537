#include "flight_limits.h"

#include <functional>
#include <string>

#include "chart_access.h"
#include "chart_backend.h"
#include "climb.h"
#include "family_buffers.h"
#include "orvan_warnings.h"
#include "plugin_values.h"
#include "record_access.h"
#include "support/narrowing.h"

namespace tessily {

namespace {

constexpr ChartId kMaximumPowerChart = 2;
constexpr ChartId kStallSpeedChart = 33;  // X gross weight, Z flap setting
constexpr double kFlapsUp = 0.0;
constexpr double kBleedAirOff = 0.0;  // the larger of the chart's two powers
constexpr std::uint16_t kShpOutput = 1052;
constexpr std::uint16_t kAltitudeInput = 417;

// A limit a cruise is held against: its name, the warning it gives where
// it is passed (its text, its kind, the variable held against it and the
// relation of that variable to the limit).
struct Limit {
    const char* name;
    const char* passed;
    std::int32_t kind;
    std::uint16_t variable;
    std::int32_t relation;
};

std::string whole(double value) {
    return std::to_string(narrowing::saturated32(value).value_or(0));
}

// Why a chart read at x found nothing: x beyond one of its ends, or no
// value there.
std::string ChartReach(ChartId chart, double x, const char* units) {
    const std::string name = "chart " + std::to_string(chart);
    double end = 0.0;
    if (Charts().chart_x_min(chart, &end) == 0 && x < end) {
        return name + " starts at " + whole(end) + " " + units;
    }
    if (Charts().chart_x_max(chart, &end) == 0 && x > end) {
        return name + " ends at " + whole(end) + " " + units;
    }
    return name + " gives no value at " + whole(x) + " " + units;
}

// Holds value against the limit look_up finds (0 found) and warns where it
// is passed. Where the limit cannot be found (its chart does not reach the
// condition) the cruise keeps the answer it computed: the look-up's error
// texts are taken back and a warning of the limit's kind, its threshold not
// computed, names the limit and why it was not checked.
void HoldAgainstLimit(const Limit& limit, double value,
                      const std::function<std::int16_t(double*)>& look_up,
                      const std::function<std::string()>& why, PluginBlock* block) {
    const std::int16_t errors = block->error_count;
    double threshold = kUndefined;
    if (look_up(&threshold) != 0) {
        TakeBackErrors(errors, block);
        const std::string text = std::string(limit.name) + kNotCheckedText + why();
        AddWarning(limit.kind, text.c_str(), limit.variable, ORVAN_RELATION_SECOND_NOT_COMPUTED,
                   kUndefined, block);
        return;
    }
    const bool passed =
        limit.relation == ORVAN_RELATION_LESS ? value < threshold : value > threshold;
    if (passed) {
        AddWarning(limit.kind, limit.passed, limit.variable, limit.relation, threshold, block);
    }
}

}  // namespace

std::int16_t MaximumPowerAvailable(double altitude, double* shp, PluginBlock* block) {
    return LookUpY(kMaximumPowerChart, altitude, kBleedAirOff, shp, CruiseMessageBuffer, block)
               ? 0
               : -1;
}

void CheckCruiseLimits(const CruiseCondition& c, PluginBlock* block) {
    if (is_undefined(c.altitude)) return;
    if (!is_undefined(c.shp)) {
        HoldAgainstLimit(
            {"Maximum Power Available", kPowerLimitText, ORVAN_WARNING_OUTPUT_THRESHOLD, kShpOutput,
             ORVAN_RELATION_GREATER},
            c.shp, [&](double* shp) { return MaximumPowerAvailable(c.altitude, shp, block); },
            [&] { return ChartReach(kMaximumPowerChart, c.altitude, "FT"); }, block);
    }
    if (!is_undefined(c.gross_weight) && !is_undefined(c.deviation) &&
        !is_undefined(c.band_value)) {
        HoldAgainstLimit(
            {"Ceiling", kCeilingLimitText, ORVAN_WARNING_INPUT_THRESHOLD, kAltitudeInput,
             ORVAN_RELATION_GREATER},
            c.altitude,
            [&](double* ceiling) {
                return CeilingAltitude(c.gross_weight, c.deviation, c.engines, c.band_value,
                                       ceiling, block);
            },
            [] { return std::string("none found for this weight and day"); }, block);
    }
    if (is_undefined(c.cas)) return;
    const std::int32_t speed_kind =
        c.cas_is_input ? ORVAN_WARNING_INPUT_THRESHOLD : ORVAN_WARNING_OUTPUT_THRESHOLD;
    HoldAgainstLimit(
        {"Max Operating Speed", kSpeedLimitText, speed_kind, c.cas_id, ORVAN_RELATION_GREATER},
        c.cas,
        [](double* vmo) {
            *vmo = kMaximumOperatingSpeed;
            return std::int16_t{0};
        },
        [] { return std::string(); }, block);
    if (is_undefined(c.gross_weight)) return;
    HoldAgainstLimit(
        {"Stall Speed", kStallLimitText, speed_kind, c.cas_id, ORVAN_RELATION_LESS}, c.cas,
        [&](double* stall) {
            return LookUpY(kStallSpeedChart, c.gross_weight, kFlapsUp, stall, CruiseMessageBuffer,
                           block)
                       ? std::int16_t{0}
                       : std::int16_t{-1};
        },
        [&] { return ChartReach(kStallSpeedChart, c.gross_weight, "LB"); }, block);
}

}  // namespace tessily
