#include "chartkit/curve_slopes.h"

#include <cmath>
#include <cstddef>

namespace chartkit {
namespace {

constexpr std::size_t kMinSplinePoints = 4;  // fewer points are joined by straight lines
constexpr std::size_t kEndExtension = 2;  // extended segments before the first and after the last

// Segment slopes with two extended segments at each end: entry k + 2 is s(k).
std::vector<double> extended_segment_slopes(const std::vector<Point>& p) {
    const std::size_t segments = p.size() - 1;
    std::vector<double> s(segments + 2 * kEndExtension);
    for (std::size_t k = 0; k < segments; ++k) {
        s[k + kEndExtension] = (p[k + 1].y - p[k].y) / (p[k + 1].x - p[k].x);
    }
    s[1] = 2.0 * s[2] - s[3];
    s[0] = 2.0 * s[1] - s[2];
    const std::size_t last = segments + kEndExtension - 1;  // s(N-2)
    s[last + 1] = 2.0 * s[last] - s[last - 1];
    s[last + 2] = 2.0 * s[last + 1] - s[last];
    return s;
}

double weighted_slope(double m1, double m2, double m3, double m4) {
    if (m1 == m2 && m3 == m4) return m2 == m3 ? m2 : (m2 + m3) * 0.5;
    const double right = std::fabs(m4 - m3);
    const double left = std::fabs(m2 - m1);
    return (right / (right + left)) * m2 + (left / (right + left)) * m3;
}

}  // namespace

std::vector<double> akima_slopes(const std::vector<Point>& points) {
    std::vector<double> slopes(points.size(), 0.0);
    if (points.size() < kMinSplinePoints) return slopes;
    const std::vector<double> s = extended_segment_slopes(points);
    // Point i sits between s(i-1) and s(i), entries i + 1 and i + 2.
    for (std::size_t i = 0; i < points.size(); ++i) {
        slopes[i] = weighted_slope(s[i], s[i + 1], s[i + 2], s[i + 3]);
    }
    return slopes;
}

}  // namespace chartkit
