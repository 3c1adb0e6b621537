#include "akima_spline.h"

#include <cmath>

namespace chartlib {
namespace {

// Slope of segment k (from point k to point k + 1). A segment of zero width
// (duplicate x) carries no slope a function of x could have; it counts as flat
// so that its neighbours keep finite slopes.
double SegmentSlope(std::span<const double> x, std::span<const double> y, std::size_t k) {
    const double dx = x[k + 1] - x[k];
    if (dx == 0.0) return 0.0;
    return (y[k + 1] - y[k]) / dx;
}

// Segment slope s(k) for k in [-2, N]: real segments for 0..N-2, and Akima's
// end rule s(-1) = 2 s(0) - s(1), s(-2) = 2 s(-1) - s(0), mirrored at the end.
double ExtendedSlope(std::span<const double> x, std::span<const double> y, std::ptrdiff_t k) {
    const auto last = static_cast<std::ptrdiff_t>(x.size()) - 2;  // last real segment
    if (k >= 0 && k <= last) return SegmentSlope(x, y, static_cast<std::size_t>(k));
    if (k < 0) {
        const double s0 = SegmentSlope(x, y, 0);
        const double sBefore = 2.0 * s0 - SegmentSlope(x, y, 1);
        return k == -1 ? sBefore : 2.0 * sBefore - s0;
    }
    const auto n2 = static_cast<std::size_t>(last);
    const double sLast = SegmentSlope(x, y, n2);
    const double sAfter = 2.0 * sLast - SegmentSlope(x, y, n2 - 1);
    return k == last + 1 ? sAfter : 2.0 * sAfter - sLast;
}

double AkimaValue(const SplineSegment& s, double x) {
    const double h = s.x1 - s.x0;
    const double m = (s.y1 - s.y0) / h;
    const double p2 = (3.0 * m - 2.0 * s.t0 - s.t1) / h;
    const double p3 = (s.t0 + s.t1 - 2.0 * m) / (h * h);
    const double d = x - s.x0;
    // Squares and cube by multiplication: within an ulp or two of the power
    // function, at a fraction of its cost on every evaluation.
    const double d2 = d * d;
    return p3 * (d2 * d) + (p2 * d2 + (d * s.t0 + s.y0));
}

double AkimaSlope(const SplineSegment& s, double x) {
    const double h = s.x1 - s.x0;
    const double m = (s.y1 - s.y0) / h;
    const double p2 = (3.0 * m - 2.0 * s.t0 - s.t1) / h;
    const double p3 = (s.t0 + s.t1 - 2.0 * m) / (h * h);
    const double d = x - s.x0;
    return s.t0 + 2.0 * p2 * d + 3.0 * p3 * (d * d);
}

}  // namespace

const SplineMethod kAkimaSpline{&AkimaValue, &AkimaSlope};

double AkimaWeightedSlope(double m1, double m2, double m3, double m4) {
    // Both sides straight: no bend to weigh by, so the two sides share equally.
    if (m1 == m2 && m3 == m4) return m2 == m3 ? m2 : (m2 + m3) * 0.5;
    const double right = std::abs(m4 - m3);
    const double left = std::abs(m2 - m1);
    const double sum = right + left;
    return (right / sum) * m2 + (left / sum) * m3;
}

double AkimaPointSlope(std::span<const double> x, std::span<const double> y, std::size_t n) {
    const auto i = static_cast<std::ptrdiff_t>(n);
    return AkimaWeightedSlope(ExtendedSlope(x, y, i - 2), ExtendedSlope(x, y, i - 1),
                              ExtendedSlope(x, y, i), ExtendedSlope(x, y, i + 1));
}

void AkimaPointSlopes(std::span<const double> x, std::span<const double> y,
                      std::span<double> slopes) {
    // The four segment slopes around point n slide one segment per point.
    double m1 = ExtendedSlope(x, y, -2);
    double m2 = ExtendedSlope(x, y, -1);
    double m3 = ExtendedSlope(x, y, 0);
    double m4 = ExtendedSlope(x, y, 1);
    const auto count = static_cast<std::ptrdiff_t>(x.size());
    for (std::ptrdiff_t n = 0; n < count; ++n) {
        slopes[static_cast<std::size_t>(n)] = AkimaWeightedSlope(m1, m2, m3, m4);
        if (n + 1 == count) break;
        m1 = m2;
        m2 = m3;
        m3 = m4;
        m4 = ExtendedSlope(x, y, n + 2);
    }
}

}  // namespace chartlib
