#include "akima_spline.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <vector>

#include "double_pair.h"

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

}  // namespace

const SplineMethod kAkimaSpline{&AkimaSegmentValue, &AkimaSegmentSlope};

double AkimaPointSlope(std::span<const double> x, std::span<const double> y, std::size_t n) {
    const auto i = static_cast<std::ptrdiff_t>(n);
    return AkimaWeightedSlope(ExtendedSlope(x, y, i - 2), ExtendedSlope(x, y, i - 1),
                              ExtendedSlope(x, y, i), ExtendedSlope(x, y, i + 1));
}

SegmentSlopes AkimaSegmentSlopes(std::span<const double> x, std::span<const double> y,
                                 std::size_t k) {
    std::array<double, 5> m;  // the slopes of segments k - 2 .. k + 2
    if (k >= 2 && k + 4 <= x.size()) {
        // All five are real segments, read straight: the usual case.
        for (std::size_t j = 0; j < m.size(); ++j) m[j] = SegmentSlope(x, y, k - 2 + j);
    } else {
        for (std::size_t j = 0; j < m.size(); ++j) {
            m[j] = ExtendedSlope(x, y, static_cast<std::ptrdiff_t>(k + j) - 2);
        }
    }
    return {AkimaWeightedSlope(m[0], m[1], m[2], m[3]), AkimaWeightedSlope(m[1], m[2], m[3], m[4]),
            m[2]};
}

namespace {

// Two points at a time; each lane rounds exactly as the scalar operation
// does, so the slopes are those of AkimaWeightedSlope, point by point.
using namespace pairs;

// Segment slopes k and k + 1 as SegmentSlope gives them: 0 for a segment of
// zero width, computed without a branch (dividing 0 by 1 there).
DoublePair SegmentSlopePair(const double* x, const double* y) {
    const DoublePair dx = LoadPair(x + 1) - LoadPair(x);
    const MaskPair flat = dx == Splat(0.0);
    return Choose(flat, Splat(0.0), LoadPair(y + 1) - LoadPair(y)) / Choose(flat, Splat(1.0), dx);
}

// AkimaWeightedSlope of two neighbouring points; m points at the first one's m1.
DoublePair WeightedSlopePair(const double* m) {
    const DoublePair m1 = LoadPair(m);
    const DoublePair m2 = LoadPair(m + 1);
    const DoublePair m3 = LoadPair(m + 2);
    const DoublePair m4 = LoadPair(m + 3);
    const MaskPair straight = (m1 == m2) & (m3 == m4);
    const DoublePair shared = Choose(m2 == m3, m2, (m2 + m3) * Splat(0.5));
    const DoublePair right = Magnitude(m4 - m3);
    const DoublePair left = Magnitude(m2 - m1);
    // The sum is 0 only on straight sides, whose answer is the shared one.
    const DoublePair sum = Choose(straight, Splat(1.0), right + left);
    const DoublePair weighted = (right / sum) * m2 + (left / sum) * m3;
    return Choose(straight, shared, weighted);
}

}  // namespace

void AkimaPointSlopes(std::span<const double> x, std::span<const double> y,
                      std::span<double> slopes, std::span<double> segmentSlopes) {
    // m[k + 2] = s(k) for k = -2 .. count, so the four slopes around point i
    // are m[i] to m[i + 3]. Curves are read by the thousand, so two points
    // at a time: the segment slopes, then the weighted slopes.
    const std::size_t count = x.size();
    assert(segmentSlopes.size() == ExtendedSlopeCount(count));
    double* m = segmentSlopes.data();
    std::size_t k = 0;
    for (; k + 2 < count; k += 2) StorePair(m + k + 2, SegmentSlopePair(&x[k], &y[k]));
    for (; k + 1 < count; ++k) m[k + 2] = SegmentSlope(x, y, k);
    m[1] = 2.0 * m[2] - m[3];
    m[0] = 2.0 * m[1] - m[2];
    m[count + 1] = 2.0 * m[count] - m[count - 1];
    m[count + 2] = 2.0 * m[count + 1] - m[count];
    std::size_t i = 0;
    for (; i + 1 < count; i += 2) StorePair(&slopes[i], WeightedSlopePair(m + i));
    for (; i < count; ++i) slopes[i] = AkimaWeightedSlope(m[i], m[i + 1], m[i + 2], m[i + 3]);
}

void AkimaPointSlopes(std::span<const double> x, std::span<const double> y,
                      std::span<double> slopes) {
    const std::size_t count = ExtendedSlopeCount(x.size());
    // On the stack for up to 64 points; most digitised lines have fewer.
    std::array<double, ExtendedSlopeCount(64)> onStack;
    std::vector<double> onHeap(count > onStack.size() ? count : 0);
    AkimaPointSlopes(x, y, slopes,
                     onHeap.empty() ? std::span<double>(onStack).first(count)
                                    : std::span<double>(onHeap));
}

}  // namespace chartlib
