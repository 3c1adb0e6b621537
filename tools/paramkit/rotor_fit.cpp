/*
 * Fits polynomial series in three variables to a rotor power formula by sampling it over a grid
 * and passing the samples to least_squares. Each sample becomes a row of scaled power products,
 * and shape folds the flat solution back into the nested coefficients that series_value evaluates.
 * The fits and the evaluation must therefore agree on term order, scales and factor.
 */
#include "paramkit/rotor_fit.h"

#include <cmath>
#include <utility>
#include <vector>

#include "paramkit/least_squares.h"

namespace paramkit {

namespace {

constexpr double kRotorSpeedScale = 100.0;  // per cent
constexpr double kMuScale = 0.1;
constexpr double kThrustScale = 0.01;
constexpr double kPowerUnit = 0.001;  // the series' factor

// Highest powers, inclusive: {1, 0, 4} gives 2 x 1 x 5 = 10 coefficients and {1, 8, 4} gives 2 x 9
// x 5 = 90.
struct Degrees {
    int n, v, w;
};

// Power 0 yields 1 even for x = 0, which the constant terms rely on.
double power(double x, int k) {
    double p = 1.0;
    for (int i = 0; i < k; ++i) p *= x;
    return p;
}

// The last power varies fastest, and shape reads the solution in the same order. With degrees {1,
// 8, 4}, powers (1, 2, 3) stand at (1 x 9 + 2) x 5 + 3 = 58.
std::vector<double> basis(const Degrees& d, double u, double v, double w) {
    std::vector<double> row;
    for (int i = 0; i <= d.n; ++i) {
        for (int j = 0; j <= d.v; ++j) {
            for (int k = 0; k <= d.w; ++k) row.push_back(power(u, i) * power(v, j) * power(w, k));
        }
    }
    return row;
}

Series3 shape(const Degrees& d, const std::vector<double>& x, double scale2) {
    Series3 s;
    s.scale1 = kRotorSpeedScale;
    s.scale2 = scale2;
    s.scale3 = kThrustScale;
    s.factor = kPowerUnit;
    std::size_t at = 0;
    s.c.assign(static_cast<std::size_t>(d.n + 1),
               std::vector<std::vector<double>>(static_cast<std::size_t>(d.v + 1),
                                                std::vector<double>(static_cast<std::size_t>(d.w + 1))));
    for (auto& plane : s.c) {
        for (auto& row : plane) {
            for (double& c : row) c = x[at++];
        }
    }
    return s;
}

}  // namespace

double induced_inflow(double ct, double mu) {
    // Newton's method on l - ct / (2 sqrt(mu^2 + l^2)) from the hover inflow.
    double l = std::sqrt(ct / 2.0);
    // A fixed number of passes, with no convergence test. At mu = 0 the start is already the root:
    // ct = 0.005 gives l = 0.05 and ct / (2r) = 0.05. ct must be positive there, since r would
    // otherwise be zero.
    for (int k = 0; k < 60; ++k) {
        const double r = std::sqrt(mu * mu + l * l);
        const double g = l - ct / (2.0 * r);
        const double slope = 1.0 + ct * l / (2.0 * r * r * r);
        l -= g / slope;
    }
    return l;
}

// n is in per cent, so the mach_growth term vanishes at 100 and adds a tenth of mach_growth at
// 110.
double rotor_power_coefficient(const RotorCoefficients& rotor, double n, double mu, double ct) {
    const double induced = rotor.induced_factor * ct * induced_inflow(ct, mu);
    const double profile = rotor.solidity * rotor.profile_drag / 8.0 * (1.0 + 4.65 * mu * mu) *
                           (1.0 + rotor.mach_growth * (n / kRotorSpeedScale - 1.0));
    return induced + profile;
}

namespace {

// Fitted in relative terms, so that light loadings (where the power's
// slope against thrust decides whether it rises in thinner air) are held as
// closely as heavy ones.
void add_row(std::vector<std::vector<double>>& rows, std::vector<double>& values,
             std::vector<double> row, double value) {
    // With the target scaled to 1, the residual is the relative error: a fit of 0.51 to a value of
    // 0.50 counts as 0.02. The value must not be zero.
    for (double& x : row) x /= value;
    rows.push_back(std::move(row));
    values.push_back(1.0);
}

}  // namespace

Series3 fit_hover_series(const RotorCoefficients& rotor) {
    const Degrees d{1, 0, 4};
    std::vector<std::vector<double>> rows;
    std::vector<double> values;
    for (double n = 90.0; n <= 110.0; n += 5.0) {
        // The small margin keeps the last thrust in the grid when the repeated additions round
        // slightly above the limit.
        for (double ct = kLeastThrust; ct <= kGreatestThrust + 1e-9; ct += 0.0005) {
            add_row(rows, values, basis(d, n / kRotorSpeedScale, 0.0, ct / kThrustScale),
                    rotor_power_coefficient(rotor, n, 0.0, ct) / kPowerUnit);
        }
    }
    Series3 s = shape(d, least_squares(rows, values), 1.0);
    s.scale2 = 1.0;  // height: the series does not vary with it
    return s;
}

Series3 fit_forward_series(const RotorCoefficients& rotor) {
    const Degrees d{1, 8, 4};
    std::vector<std::vector<double>> rows;
    std::vector<double> values;
    // Three speeds suffice for degree 1, but the mu range must supply at least nine distinct
    // values for degree 8, and the thrust range five for degree 4.
    for (double n = 90.0; n <= 110.0; n += 10.0) {
        for (double mu = kLeastForwardMu; mu <= kGreatestForwardMu + 1e-9; mu += 0.02) {
            for (double ct = kLeastThrust; ct <= kGreatestThrust + 1e-9; ct += 0.001) {
                add_row(rows, values,
                        basis(d, n / kRotorSpeedScale, mu / kMuScale, ct / kThrustScale),
                        rotor_power_coefficient(rotor, n, mu, ct) / kPowerUnit);
            }
        }
    }
    return shape(d, least_squares(rows, values), kMuScale);
}

// Takes unscaled arguments and divides them by the scales used in fitting, so 90 per cent enters
// as 0.9. The scales must be nonzero even for a variable of degree 0.
double series_value(const Series3& s, double u, double v, double w) {
    double sum = 0.0;
    for (std::size_t i = 0; i < s.c.size(); ++i) {
        for (std::size_t j = 0; j < s.c[i].size(); ++j) {
            for (std::size_t k = 0; k < s.c[i][j].size(); ++k) {
                sum += s.c[i][j][k] * power(u / s.scale1, static_cast<int>(i)) *
                       power(v / s.scale2, static_cast<int>(j)) *
                       power(w / s.scale3, static_cast<int>(k));
            }
        }
    }
    return s.factor * sum;
}

}  // namespace paramkit
