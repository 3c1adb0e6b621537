// Power of a parametric rotorcraft: the option increments, the rotor
// coefficients and power required, the power available and fuel flow of its
// units. Powers are in horsepower; the model data is read, and only its
// working tip speed and lifting-surface values are written.
#pragma once

#include <cstdint>

#include "parametric/argument_records.h"
#include "parametric/model_data.h"

namespace orvan {

// Option increments (side 0 power required, side 1 power available).
double APX_increment(int table, std::int16_t side, std::int16_t list1_index, double altitude,
                     double temperature, double percentage_base, const ApxModelData& data);
double APX_sum_increments(std::int16_t side, ApxArgs args, ApxModelData& data);

// Rotor coefficients.
double APX_thrust_coefficient(double thrust, const ApxArgsB& b, const ApxModelData& data);
double APX_power_coefficient(double power, const ApxArgsB& b, const ApxModelData& data);
double APX_power_from_coefficient(double cp, const ApxArgsB& b, const ApxModelData& data);
// The same at air density rho (slug/ft^3).
double APX_power_from_coefficient_at(double cp, double rho, const ApxModelData& data);
double APX_stall_limit_speed(double thrust, const ApxArgsB& b, const ApxModelData& data);
// The ground factor at height h (ft), weighted by the model's weighting.
double APX_ground_factor(double h, const ApxModelData& data);
// The weight divisor of hover in ground effect at height h.
double APX_ground_effect_divisor(double h, const ApxModelData& data);
void APX_surface_drag(double mu, double area_divisor, ApxModelData& data);
void APX_surfaces_setup(ApxModelData& data);
double APX_parasite_power(double drag_area, double airspeed, double pressure_altitude,
                          double temperature, const ApxModelData& data);
double APX_parasite_power_at(double drag_area, double airspeed, double rho,
                             const ApxModelData& data);
// The rotor's power coefficient at referred rotor speed n for the given
// advance ratio and thrust coefficient, hover, forward or the low-speed blend.
double APX_rotor_power(const ApxArgsA& a, const ApxArgsB& b, ApxModelData& data);
// The forward series at referred rotor speed n and advance ratio m, the lift
// share of the lifting surfaces taken off the thrust coefficient ct.
double APX_forward_coefficient(double n, double m, double ct, ApxModelData& data);
// The low-speed blend c0 + c2 mu^2 + c3 mu^3: zero slope at 0, meeting p1
// with slope s at the threshold mu_t. c receives c0, 0, c2, c3.
void APX_low_speed_cubic(double c0, double p1, double s, double mu_t, double c[4]);
double APX_power_required(ApxArgs args, ApxModelData& data);
// The reduced forms over reduced coefficients r of the forward series.
double APX_forward_power_at(double h, double t, double m, double f, const double* r, double u,
                            double i, const ApxModelData& data);
double APX_forward_power_at_b(double h, double t, double m, double c, double f, const double* r,
                              double u, double i, const ApxModelData& data);
// The same at air density rho: a search works it out once for all its steps.
double APX_forward_power_in(double rho, double m, double f, const double* r, double u, double i,
                            const ApxModelData& data);
double APX_forward_power_in_b(double rho, double m, double c, double f, const double* r, double u,
                              double i, const ApxModelData& data);

// Power available and fuel flow.
double APX_unit_power(const ApxArgs& args, const ApxModelData& data);
double APX_power_available(std::int16_t side, ApxArgs args, ApxModelData& data);
double APX_power_chain_invert(std::int16_t n, double target, double h, double t,
                              const ApxModelData& data);
double APX_list2_value(const ApxArgsC& c, const ApxModelData& data);
double APX_fuel_flow(ApxArgs args, double power, const ApxModelData& data);
double APX_fuel_flow_referred(std::int16_t n, double h, double t, double p, double multiplier,
                              const ApxModelData& data);
double APX_list2_poly2(int index, std::int16_t count, double x, double y, double multiplier,
                       const ApxModelData& data);
double APX_list2_poly1(int index, double x, const ApxModelData& data);

}  // namespace orvan
