// Power sums in one, two and three variables, the scaled series of the model
// data built on them, and the partial evaluation that turns a three-variable
// series into the coefficients of one variable. Powers are built by repeated
// multiplication and terms added in index order, outer index first, so the
// numbers repeat exactly.
#pragma once

#include <cstdint>

#include "parametric/model_data.h"

namespace orvan {

// The sum of c[i] x^i, i = 0..n.
double APX_poly1(double x, std::int16_t n, const double* c);
// The sum of c(i, j) x^i y^j over a coefficient matrix; every (x^i c) y^j.
double APX_poly2(double x, double y, std::int16_t n, std::int16_t m, const IndexRange<double>& c);
// The sum of ((x^i c[i](j, k)) y^j) z^k over the planes.
double APX_poly3(double x, double y, double z, std::int16_t n, std::int16_t m, std::int16_t p,
                 const std::vector<IndexRange<double>>& c);

// True when a series' arrays hold every coefficient its degrees name; a
// series the data file never supplied holds none and must not be evaluated.
bool APX_series_present(const PolyFit1D& s);
bool APX_series_present(const PolyFit2D& s);
bool APX_series_present(const PolyFit3D& s);

// factor x P(x / scale ...); the undefined value for an absent series.
double APX_series_value(const PolyFit1D& s, double x);
double APX_series_value(const PolyFit2D& s, double u, double v);
double APX_series_value(const PolyFit3D& s, double u, double v, double w);

// Which variable of a three-variable series a partial evaluation keeps.
enum class ApxKept { second, third };
// The coefficients of the kept variable with the other two fixed, already
// divided by their scales: dest[k] sums the coefficients whose kept index is
// k times the powers of the fixed values. `first` is the value of variable 1;
// `other` the value of the remaining variable. dest needs kept degree + 1
// elements. False (dest untouched) for an absent series or too small a dest.
bool APX_partial(const PolyFit3D& s, ApxKept kept, double first, double other, double* dest,
                 std::size_t dest_size);
// The fuel-flow series keeps its third variable with variable 1 (pressure
// altitude) and variable 2 (temperature) fixed, the first running outermost.
bool APX_flow_partial(const PolyFit3D& s, double altitude, double temperature, double* dest,
                      std::size_t dest_size);

// The temperature factor: temperature clamped to the series' limits 2
// (upper) and 3 (lower), the value at most 1.0 and at least v / scale2.
double APX_temperature_factor(double temperature, double v, const ApxModelData& data);

}  // namespace orvan
