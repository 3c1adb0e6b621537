#include "flight_limits.h"

#include "chart_access.h"
#include "climb.h"
#include "family_buffers.h"
#include "orvan_warnings.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

namespace {

constexpr ChartId kMaximumPowerChart = 2;
constexpr ChartId kStallSpeedChart = 33;  // X gross weight, Z flap setting
constexpr double kFlapsUp = 0.0;
constexpr double kBleedAirOff = 0.0;  // the larger of the chart's two powers
constexpr std::uint16_t kShpOutput = 1052;
constexpr std::uint16_t kAltitudeInput = 417;

}  // namespace

std::int16_t MaximumPowerAvailable(double altitude, double* shp, PluginBlock* block) {
    return LookUpY(kMaximumPowerChart, altitude, kBleedAirOff, shp, CruiseMessageBuffer, block)
               ? 0
               : -1;
}

std::int16_t CheckCruiseLimits(const CruiseCondition& c, PluginBlock* block) {
    std::int16_t status = 0;
    if (is_undefined(c.altitude)) return status;
    if (!is_undefined(c.shp)) {
        double available = kUndefined;
        if (MaximumPowerAvailable(c.altitude, &available, block) != 0) {
            status = -1;
        } else if (c.shp > available) {
            AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, kPowerLimitText, kShpOutput,
                       ORVAN_RELATION_GREATER, available, block);
        }
    }
    if (!is_undefined(c.gross_weight) && !is_undefined(c.deviation) &&
        !is_undefined(c.band_value)) {
        double ceiling = kUndefined;
        if (CeilingAltitude(c.gross_weight, c.deviation, c.engines, c.band_value, &ceiling,
                            block) != 0) {
            status = -1;
        } else if (c.altitude > ceiling) {
            AddWarning(ORVAN_WARNING_INPUT_THRESHOLD, kCeilingLimitText, kAltitudeInput,
                       ORVAN_RELATION_GREATER, ceiling, block);
        }
    }
    if (is_undefined(c.cas)) return status;
    const std::int32_t speed_kind =
        c.cas_is_input ? ORVAN_WARNING_INPUT_THRESHOLD : ORVAN_WARNING_OUTPUT_THRESHOLD;
    if (c.cas > kMaximumOperatingSpeed) {
        AddWarning(speed_kind, kSpeedLimitText, c.cas_id, ORVAN_RELATION_GREATER,
                   kMaximumOperatingSpeed, block);
    }
    if (is_undefined(c.gross_weight)) return status;
    double stall = kUndefined;
    if (!LookUpY(kStallSpeedChart, c.gross_weight, kFlapsUp, &stall, CruiseMessageBuffer, block)) {
        status = -1;
    } else if (c.cas < stall) {
        AddWarning(speed_kind, kStallLimitText, c.cas_id, ORVAN_RELATION_LESS, stall, block);
    }
    return status;
}

}  // namespace tessily
