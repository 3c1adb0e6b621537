/*
 * Reduces the system to a triangular one by reflections, then solves it from the last unknown back
 * to the first. Both arguments are copies that the work overwrites, so the caller's data stay
 * unchanged. Reflections preserve length, so the first n entries of b determine the coefficients
 * and the rest hold only the residual.
 */
#include "paramkit/least_squares.h"

#include <cmath>
#include <stdexcept>

namespace paramkit {

std::vector<double> least_squares(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t m = a.size();
    if (m == 0 || b.size() != m) throw std::invalid_argument("least_squares: no rows");
    const std::size_t n = a.front().size();
    if (n == 0 || m < n) throw std::invalid_argument("least_squares: too few rows");
    for (const auto& row : a) {
        if (row.size() != n) throw std::invalid_argument("least_squares: ragged rows");
    }
    // Householder reflections turn A into R in place and apply the same to b.
    for (std::size_t k = 0; k < n; ++k) {
        double norm = 0.0;
        for (std::size_t i = k; i < m; ++i) norm += a[i][k] * a[i][k];
        norm = std::sqrt(norm);
        if (norm == 0.0) throw std::invalid_argument("least_squares: rank deficient");
        // The sign opposite to the diagonal avoids cancellation in v[0]. For a column (3, 4), norm
        // is 5, alpha -5 and v (8, 4); then s is 2 x 40 / 80 = 1 and the column becomes (-5, 0).
        const double alpha = a[k][k] > 0.0 ? -norm : norm;
        std::vector<double> v(m - k);
        for (std::size_t i = k; i < m; ++i) v[i - k] = a[i][k];
        v[0] -= alpha;
        double vv = 0.0;
        for (double x : v) vv += x * x;
        if (vv == 0.0) continue;
        for (std::size_t j = k; j < n; ++j) {
            double dot = 0.0;
            for (std::size_t i = k; i < m; ++i) dot += v[i - k] * a[i][j];
            const double s = 2.0 * dot / vv;
            for (std::size_t i = k; i < m; ++i) a[i][j] -= s * v[i - k];
        }
        double dot = 0.0;
        for (std::size_t i = k; i < m; ++i) dot += v[i - k] * b[i];
        const double s = 2.0 * dot / vv;
        for (std::size_t i = k; i < m; ++i) b[i] -= s * v[i - k];
    }
    std::vector<double> x(n);
    // The test decrements the unsigned k, so the loop runs from n - 1 down to 0 without wrapping.
    for (std::size_t k = n; k-- > 0;) {
        double sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j) sum -= a[k][j] * x[j];
        x[k] = sum / a[k][k];
    }
    return x;
}

}  // namespace paramkit
