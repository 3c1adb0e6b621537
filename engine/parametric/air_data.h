// The parametric model's standard-atmosphere formulas, its digitised curve
// families read by straight lines, the polar pick, the families read at
// density altitude and the envelope check.
#pragma once

#include <cstdint>

#include "parametric/argument_records.h"
#include "parametric/model_data.h"

namespace orvan {

double APX_density_ratio(double pressure_altitude, double temperature);
double APX_density(double pressure_altitude, double temperature);
double APX_density_altitude(double density);
// delta = (1 - 6.875e-06 h)^5.2561
double APX_pressure_ratio(double pressure_altitude);
// theta = ((t 9/5 + 32) + 459) / 518, as the power and fuel formulas take it.
double APX_temperature_ratio(double temperature);
// theta = ((t 9/5) + 459 + 32) / 518, as the rotor formulas take it.
double APX_rotor_temperature_ratio(double temperature);
// ft/s
double APX_speed_of_sound(double temperature);

// x along the curves, p between them, each by straight lines, extended past
// the ends; 0.0 for a family without curves; the undefined value where two
// bracketing abscissas (or parameters) are equal or a curve has no points.
double APX_interp_family(double x, double p, const CurveFamilyRecord& family);
// The parameter of the first polar curve whose radius at the angle reaches
// value (the last curve when none does); that of curve 0 when a curve does
// not cover the angle; undefined without curves.
double APX_polar_pick(double value, double angle, const ApxModelData& data);

// Families A to E at the density altitude of the point.
double APX_altitude_table_a(double v, const ApxArgsB& b, const ApxModelData& data);
double APX_altitude_table_b(double v, const ApxArgsB& b, const ApxModelData& data);
double APX_altitude_table_c(double v, const ApxArgsB& b, const ApxModelData& data);
double APX_altitude_table_d(double v, const ApxArgsB& b, const ApxModelData& data);
double APX_altitude_table_e(double v, const ApxArgsB& b, const ApxModelData& data);

double APX_sin_deg(double degrees);
double APX_cos_deg(double degrees);
double APX_tan_deg(double degrees);

// 1 when the point lies inside the envelope family, else 0.
std::int16_t APX_envelope_check(double value, double limit, double abscissa,
                                double pressure_altitude, double temperature,
                                const ApxModelData& data);

}  // namespace orvan
