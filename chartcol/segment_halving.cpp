#include "segment_halving.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <queue>
#include <span>
#include <utility>

#include "akima_spline.h"
#include "chart_math.h"
#include "linear_spline.h"

namespace chartlib {
namespace {

// Curves of this many points or fewer are drawn with straight lines.
constexpr std::size_t kMaxStraightLinePoints = 3;
// Akima's slope at a point reads two points on either side.
constexpr std::size_t kSlopeReach = 2;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Points added times points at the end up to which inserting in place beats the heap.
constexpr std::size_t kInPlaceWork = 512;

struct Segment {
    double length;
    double x0;          // strictly ascending, so it orders segments as their index does
    std::size_t first;  // node of the left end
};

// The heap's top is the longest segment, the leftmost of equally long ones.
struct ShorterOrLater {
    bool operator()(const Segment& a, const Segment& b) const {
        return a.length < b.length || (a.length == b.length && a.x0 > b.x0);
    }
};

// Length of the segment from (x0, y0) to (x1, y1), as the one-point path measures it.
double SegmentLength(double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

// The points as a linked list of nodes in insertion order.
class PointList {
  public:
    // Room is made for count points at once: the lists only grow.
    PointList(const HalvingCurve& c, std::size_t count) : c_(c) {
        const std::size_t n = c.x.size();
        for (auto* v : {&c_.x, &c_.y, &c_.slopes}) v->reserve(count);
        next_.reserve(count);
        previous_.reserve(count);
        for (std::size_t i = 0; i < n; ++i) {
            next_.push_back(i + 1 < n ? i + 1 : kNone);
            previous_.push_back(i > 0 ? i - 1 : kNone);
        }
    }
    double X(std::size_t node) const { return c_.x[node]; }
    double Y(std::size_t node) const { return c_.y[node]; }
    std::size_t Next(std::size_t node) const { return next_[node]; }
    std::size_t Size() const { return c_.x.size(); }

    // Length of the segment from node to its successor, as the one-point path measures it.
    double Length(std::size_t node) const {
        return SegmentLength(X(node), Y(node), X(next_[node]), Y(next_[node]));
    }

    // Akima's slope at node, from the points within reach on either side;
    // the ends of the curve fall inside that reach exactly where they matter.
    double Slope(std::size_t node) const {
        std::array<double, 2 * kSlopeReach + 1> wx{};
        std::array<double, 2 * kSlopeReach + 1> wy{};
        std::size_t start = node;
        for (std::size_t k = 0; k < kSlopeReach && previous_[start] != kNone; ++k) {
            start = previous_[start];
        }
        std::size_t count = 0;
        std::size_t at = 0;
        bool reached = false;
        for (std::size_t p = start; p != kNone; p = next_[p]) {
            wx[count] = X(p);
            wy[count] = Y(p);
            if (p == node) {
                at = count;
                reached = true;
            }
            ++count;
            if (reached && count == at + kSlopeReach + 1) break;
        }
        return AkimaPointSlope(std::span<const double>(wx.data(), count),
                               std::span<const double>(wy.data(), count), at);
    }

    // Inserts a point after node; returns the new node.
    std::size_t InsertAfter(std::size_t node, double x, double y) {
        const std::size_t added = Size();
        c_.x.push_back(x);
        c_.y.push_back(y);
        c_.slopes.push_back(0.0);
        const std::size_t after = next_[node];
        next_.push_back(after);
        previous_.push_back(node);
        next_[node] = added;
        previous_[after] = added;
        return added;
    }

    // Puts the points back in curve order.
    void Settle() {
        std::vector<double> ordered(Size());
        for (auto* values : {&c_.x, &c_.y, &c_.slopes}) {
            std::size_t i = 0;
            for (std::size_t p = 0; p != kNone; p = next_[p]) ordered[i++] = (*values)[p];
            std::copy(ordered.begin(), ordered.end(), values->begin());
        }
    }

  private:
    HalvingCurve c_;
    std::vector<std::size_t> next_;
    std::vector<std::size_t> previous_;
};

// True when the middle of the segment from x0 to x1 is a point the quick
// paths may add: strictly inside the segment, and inside the bounds beyond
// the snapping tolerance.
bool Halvable(double x0, double mid, double x1, const HalvingCurve& c) {
    return x0 < mid && mid < x1 && std::abs(mid - c.xMin) > kChartTolerance &&
           std::abs(mid - c.xMax) > kChartTolerance && c.xMin <= mid && mid <= c.xMax;
}

// y at mid on the segment s (end slopes unused), as a curve of size points
// draws it; slopes() gives the Akima slopes of the segment's two ends.
template <typename Slopes>
double HalfwayY(const SplineSegment& s, double mid, std::size_t size, bool linear, Slopes slopes) {
    if (size <= kMaxStraightLinePoints || linear) return kLinearSpline.value(s, mid);
    const auto [t0, t1] = slopes();
    return kAkimaSpline.value({s.x0, s.y0, t0, s.x1, s.y1, t1}, mid);
}

// The same points as the heap below, for a few points added to a short
// curve: the longest segment found by a scan, points inserted in place.
void HalveInPlace(HalvingCurve c, std::size_t count) {
    std::vector<double> lengths;
    lengths.reserve(count);
    for (std::size_t k = 0; k + 1 < c.x.size(); ++k) {
        lengths.push_back(SegmentLength(c.x[k], c.y[k], c.x[k + 1], c.y[k + 1]));
        if (std::isnan(lengths.back())) return;  // lengths that do not order: the general path
    }
    for (auto* values : {&c.x, &c.y, &c.slopes}) values->reserve(count);
    while (c.x.size() < count) {
        // The first of equally long segments.
        const auto k = static_cast<std::size_t>(std::max_element(lengths.begin(), lengths.end()) -
                                                lengths.begin());
        const double x0 = c.x[k];
        const double x1 = c.x[k + 1];
        const double mid = x0 + (x1 - x0) / 2.0;
        if (!Halvable(x0, mid, x1, c)) return;
        const double y = HalfwayY({x0, c.y[k], 0.0, x1, c.y[k + 1], 0.0}, mid, c.x.size(), c.linear,
                                  [&c, k] {
                                      const auto ends = AkimaSegmentSlopes(c.x, c.y, k);
                                      return std::pair{ends.t0, ends.t1};
                                  });
        if (!std::isfinite(y)) return;
        const auto at = static_cast<std::ptrdiff_t>(k + 1);
        c.x.insert(c.x.begin() + at, mid);
        c.y.insert(c.y.begin() + at, y);
        c.slopes.insert(c.slopes.begin() + at, 0.0);
        const double left = SegmentLength(x0, c.y[k], mid, y);
        const double right = SegmentLength(mid, y, x1, c.y[k + 2]);
        if (std::isnan(left) || std::isnan(right)) return;
        lengths[k] = left;
        lengths.insert(lengths.begin() + at, right);
    }
}

bool StrictlyAscending(const std::vector<double>& x) {
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (!(x[i - 1] < x[i])) return false;
    }
    return true;
}

}  // namespace

void HalveLongestSegments(HalvingCurve curve, std::size_t count) {
    if (curve.x.size() < 2 || curve.x.size() >= count || !StrictlyAscending(curve.x)) return;
    // Inserting in place costs a pass over the points per point added:
    // cheaper than the heap's bookkeeping for a few points on a short curve.
    if ((count - curve.x.size()) * count <= kInPlaceWork) return HalveInPlace(curve, count);
    PointList points(curve, count);
    std::vector<Segment> room;
    room.reserve(count);
    std::priority_queue<Segment, std::vector<Segment>, ShorterOrLater> segments(ShorterOrLater{},
                                                                                std::move(room));
    for (std::size_t node = 0; points.Next(node) != kNone; node = points.Next(node)) {
        const double length = points.Length(node);
        if (std::isnan(length)) return;  // lengths that do not order: the general path
        segments.push({length, points.X(node), node});
    }
    while (points.Size() < count) {
        const Segment longest = segments.top();
        const std::size_t right = points.Next(longest.first);
        const double x0 = points.X(longest.first);
        const double x1 = points.X(right);
        const double mid = x0 + (x1 - x0) / 2.0;
        if (!Halvable(x0, mid, x1, curve)) break;
        const double y = HalfwayY({x0, points.Y(longest.first), 0.0, x1, points.Y(right), 0.0}, mid,
                                  points.Size(), curve.linear, [&points, &longest, right] {
                                      return std::pair{points.Slope(longest.first),
                                                       points.Slope(right)};
                                  });
        if (!std::isfinite(y)) break;
        const std::size_t added = points.InsertAfter(longest.first, mid, y);
        const double leftLength = points.Length(longest.first);
        const double rightLength = points.Length(added);
        if (std::isnan(leftLength) || std::isnan(rightLength)) break;
        segments.pop();
        segments.push({leftLength, x0, longest.first});
        segments.push({rightLength, mid, added});
    }
    points.Settle();
}

}  // namespace chartlib
