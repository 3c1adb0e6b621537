/*
 * Converts shaft horsepower to turbine inlet temperature and back by chaining two charts through
 * the power parameter they share. One direction solves chart 14 for the parameter and reads chart
 * 13 with it; the other solves chart 13 and reads chart 14. Both keep the intermediate value in
 * the caller's work variable and use the takeoff message buffer. The limit check is separate and
 * takes finished values, either of which may be undefined.
 */
#include "engine_power.h"

#include "chart_access.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

namespace {

constexpr ChartId kTitChart = 13;  // X power parameter, Z temperature, Y TIT
constexpr ChartId kShpChart = 14;  // X pressure altitude, Z power parameter, Y SHP
constexpr std::int16_t kShpInput = 1052;
constexpr std::int16_t kTitInput = 1228;
constexpr double kSwitchedTemperatureRise = 13.0;  // deg C

// Any nonzero switch counts as on: 15 deg C then becomes 28, while a zero switch leaves 15.
double chart_temperature(double switch_value, double temperature) {
    return switch_value != 0.0 ? temperature + kSwitchedTemperatureRise : temperature;
}

std::int16_t failed(PluginBlock* block) {
    AddErrorText(TakeoffMessageBuffer.text, block);
    return -1;
}

}  // namespace

std::int16_t TitFromShp(double shp, double switch_value, double temperature,
                        double pressure_altitude, double* shp_copy, double* tit, double* work,
                        PluginBlock* block) {
    if (CheckInputRange(kShpInput, block) != 0) return -1;
    *shp_copy = shp;
    const double t = chart_temperature(switch_value, temperature);
    double second = kUndefined;
    double limit = kUndefined;
    std::int16_t status = 0;
    // Chart 14 is solved backwards for its Z, so work holds the power parameter until chart 13
    // replaces it with the TIT. Any nonzero status here, two answers included, is a failure.
    if (EvaluateChartZ(kShpChart, pressure_altitude, shp, work, &second, &limit,
                       TakeoffMessageBuffer) != 0) {
        status = failed(block);
    } else if (!LookUpY(kTitChart, *work, t, work, TakeoffMessageBuffer, block)) {
        status = -1;
    }
    *tit = *work;
    return status;
}

std::int16_t ShpFromTit(double tit, double switch_value, double temperature,
                        double pressure_altitude, double* shp, double* work, PluginBlock* block) {
    if (CheckInputRange(kTitInput, block) != 0) return -1;
    const double t = chart_temperature(switch_value, temperature);
    double second = kUndefined;
    double limit = kUndefined;
    std::int16_t status = 0;
    // Chart 13 is solved backwards for its X, the power parameter, which chart 14 then takes as
    // its Z.
    if (EvaluateChartX(kTitChart, tit, t, work, &second, &limit, TakeoffMessageBuffer) != 0) {
        status = failed(block);
    } else if (!LookUpY(kShpChart, pressure_altitude, *work, work, TakeoffMessageBuffer, block)) {
        status = -1;
    }
    *shp = *work;
    return status;
}

void CheckShpTitLimits(double shp, double tit, double* tit_flag, double* shp_flag,
                       PluginBlock* block) {
    // An undefined SHP or TIT leaves its own flag as the caller set it.
    if (!is_undefined(shp)) {
        *shp_flag = shp > kShpLimit ? 1.0 : 0.0;
        if (shp > kShpLimit) {
            AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "SHP limit exceeded", kShpInput,
                       ORVAN_RELATION_GREATER, kShpLimit, block);
        }
    }
    if (is_undefined(tit)) return;
    // Each bound belongs to the band below it: 1010 gives flag 0, 1030 and 1049 give 1, and 1060
    // gives 2.
    if (tit <= kTitThirtyMinuteLimit) {
        *tit_flag = 0.0;
    } else if (tit <= kTitFiveMinuteLimit) {
        *tit_flag = 1.0;
        AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "TIT Limited to 30 Minutes", kTitInput,
                   ORVAN_RELATION_GREATER, kTitThirtyMinuteLimit, block);
    } else {
        *tit_flag = 2.0;
        AddWarning(ORVAN_WARNING_OUTPUT_THRESHOLD, "TIT Limited to 5 Minutes", kTitInput,
                   ORVAN_RELATION_GREATER, kTitFiveMinuteLimit, block);
    }
}

}  // namespace tessily
