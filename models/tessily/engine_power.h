// Turbine inlet temperature from shaft horsepower and back, through charts
// 14 and 13, and the engine limits that raise warnings.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

inline constexpr double kShpLimit = 4600.0;
inline constexpr double kTitThirtyMinuteLimit = 1010.0;
inline constexpr double kTitFiveMinuteLimit = 1049.0;

std::int16_t TitFromShp(double shp, double switch_value, double temperature,
                        double pressure_altitude, double* shp_copy, double* tit, double* work,
                        PluginBlock* block);
std::int16_t ShpFromTit(double tit, double switch_value, double temperature,
                        double pressure_altitude, double* shp, double* work, PluginBlock* block);
void CheckShpTitLimits(double shp, double tit, double* tit_flag, double* shp_flag,
                       PluginBlock* block);

}  // namespace tessily
