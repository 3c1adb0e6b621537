/*
 * Evaluates the model's fitted series as plain power sums. APX_series_value checks that the
 * coefficients are there, divides the inputs by their scales, sums, and multiplies by the factor.
 * APX_partial does part of that work once, so that a caller varying a single variable needs only
 * APX_poly1 afterwards. An absent series yields kApxUndefined, or false from APX_partial, while a
 * negative degree counts as present and sums to 0.
 */
#include "parametric/polynomials.h"

#include "parametric/parametric_constants.h"

namespace orvan {

namespace {

// A degree of -1 anywhere empties a three-variable series: no planes, every
// coefficient 0.
bool empty(const PolyFit3D& s) {
    return s.degree1 < 0 || s.degree2 < 0 || s.degree3 < 0;
}

}  // namespace

// A negative n gives 0, and c needs n + 1 elements. For c = {1, 2, 3} and x = 2 the terms are 1, 4
// and 12, giving 17.
double APX_poly1(double x, std::int16_t n, const double* c) {
    double sum = 0.0;
    double xi = 1.0;
    for (int i = 0; i <= n; ++i) {
        sum += xi * c[i];
        xi *= x;
    }
    return sum;
}

double APX_poly2(double x, double y, std::int16_t n, std::int16_t m, const IndexRange<double>& c) {
    double sum = 0.0;
    double xi = 1.0;
    for (int i = 0; i <= n; ++i) {
        double yj = 1.0;
        for (int j = 0; j <= m; ++j) {
            // The grouping is part of the result: floating-point products taken in another order
            // can differ in the last bits.
            sum += (xi * c(i, j)) * yj;
            yj *= y;
        }
        xi *= x;
    }
    return sum;
}

// Reads n + 1 planes without a check, so the series must have passed APX_series_present first.
double APX_poly3(double x, double y, double z, std::int16_t n, std::int16_t m, std::int16_t p,
                 const std::vector<IndexRange<double>>& c) {
    double sum = 0.0;
    double xi = 1.0;
    for (int i = 0; i <= n; ++i) {
        const IndexRange<double>& plane = c[static_cast<std::size_t>(i)];
        double yj = 1.0;
        for (int j = 0; j <= m; ++j) {
            double zk = 1.0;
            for (int k = 0; k <= p; ++k) {
                sum += ((xi * plane(j, k)) * yj) * zk;
                zk *= z;
            }
            yj *= y;
        }
        xi *= x;
    }
    return sum;
}

bool APX_series_present(const PolyFit1D& s) {
    return s.degree < 0 || s.coef.holds(s.degree);
}

bool APX_series_present(const PolyFit2D& s) {
    return s.degree1 < 0 || s.degree2 < 0 || s.coef.holds(s.degree1, s.degree2);
}

bool APX_series_present(const PolyFit3D& s) {
    if (empty(s)) return true;
    if (s.planes.size() != static_cast<std::size_t>(s.degree1 + 1)) return false;
    for (const IndexRange<double>& plane : s.planes) {
        if (!plane.holds(s.degree2, s.degree3)) return false;
    }
    return true;
}

double APX_series_value(const PolyFit1D& s, double x) {
    if (!APX_series_present(s)) return kApxUndefined;
    double sum = 0.0;
    double xi = 1.0;
    // With scale 10, factor 0.5 and coefficients 2 and 3, x = 20 becomes 2, the sum is 2 + 6 = 8
    // and the value 4.
    const double scaled = x / s.scale;
    for (int i = 0; i <= s.degree; ++i) {
        sum += xi * s.coef[i];
        xi *= scaled;
    }
    return s.factor * sum;
}

double APX_series_value(const PolyFit2D& s, double u, double v) {
    if (!APX_series_present(s)) return kApxUndefined;
    return s.factor * APX_poly2(u / s.scale1, v / s.scale2, s.degree1, s.degree2, s.coef);
}

double APX_series_value(const PolyFit3D& s, double u, double v, double w) {
    if (!APX_series_present(s)) return kApxUndefined;
    // Such a series passes the check even with no planes, and with degree1 at 0 or more APX_poly3
    // would index them. A negative degree1 needs no test, as the outer loop then does not run.
    if (s.degree2 < 0 || s.degree3 < 0) return 0.0;
    return s.factor * APX_poly3(u / s.scale1, v / s.scale2, w / s.scale3, s.degree1, s.degree2,
                                s.degree3, s.planes);
}

// Neither the series' factor nor the scale of the kept variable is applied here; both are left to
// the user of dest. With one plane of rows (1, 2) and (3, 4) and `other` = 10, keeping the third
// variable gives {1 + 30, 2 + 40} = {31, 42}, keeping the second {1 + 20, 3 + 40} = {21, 43}.
bool APX_partial(const PolyFit3D& s, ApxKept kept, double first, double other, double* dest,
                 std::size_t dest_size) {
    if (!APX_series_present(s)) return false;
    const std::int16_t kept_degree = kept == ApxKept::second ? s.degree2 : s.degree3;
    if (kept_degree < 0 || static_cast<std::size_t>(kept_degree) + 1 > dest_size) return false;
    // Zeroed before the empty test, so a series emptied by one of its other degrees still yields a
    // full set of zeros.
    for (int k = 0; k <= kept_degree; ++k) dest[k] = 0.0;
    if (empty(s)) return true;
    double wi = 1.0;
    for (int i = 0; i <= s.degree1; ++i) {
        const IndexRange<double>& plane = s.planes[static_cast<std::size_t>(i)];
        double uj = 1.0;
        if (kept == ApxKept::third) {
            // Variable 2 fixed at `other`.
            for (int j = 0; j <= s.degree2; ++j) {
                for (int k = 0; k <= s.degree3; ++k) dest[k] += (wi * plane(j, k)) * uj;
                uj *= other;
            }
        } else {
            // Variable 3 fixed at `other`.
            for (int j = 0; j <= s.degree2; ++j) {
                double uk = 1.0;
                for (int k = 0; k <= s.degree3; ++k) {
                    dest[j] += (wi * plane(j, k)) * uk;
                    uk *= other;
                }
            }
        }
        wi *= first;
    }
    return true;
}

bool APX_flow_partial(const PolyFit3D& s, double altitude, double temperature, double* dest,
                      std::size_t dest_size) {
    return APX_partial(s, ApxKept::third, altitude, temperature, dest, dest_size);
}

double APX_temperature_factor(double temperature, double v, const ApxModelData& data) {
    const PolyFit2D& s = data.temperatureFactorPoly;
    double t = temperature;
    if (t > s.limits[2]) t = s.limits[2];
    if (t < s.limits[3]) t = s.limits[3];
    double r = APX_series_value(s, t, v);
    // Tested before the bounds below, which could lift -9999.99 to v / scale2 and make it look
    // like a real factor.
    if (apx_undefined(r)) return kApxUndefined;
    if (r > 1.0) r = 1.0;
    // The floor comes after the cap and so wins when v / scale2 exceeds 1.0.
    if (r < v / s.scale2) r = v / s.scale2;
    return r;
}

}  // namespace orvan
