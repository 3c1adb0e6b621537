#include "segment_halving.h"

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
        const double dx = X(next_[node]) - X(node);
        const double dy = Y(next_[node]) - Y(node);
        return std::sqrt(dx * dx + dy * dy);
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
        std::vector<double> x, y, slopes;
        x.reserve(Size());
        y.reserve(Size());
        slopes.reserve(Size());
        for (std::size_t p = 0; p != kNone; p = next_[p]) {
            x.push_back(c_.x[p]);
            y.push_back(c_.y[p]);
            slopes.push_back(c_.slopes[p]);
        }
        c_.x = std::move(x);
        c_.y = std::move(y);
        c_.slopes = std::move(slopes);
    }

  private:
    HalvingCurve c_;
    std::vector<std::size_t> next_;
    std::vector<std::size_t> previous_;
};

bool StrictlyAscending(const std::vector<double>& x) {
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (!(x[i - 1] < x[i])) return false;
    }
    return true;
}

}  // namespace

void HalveLongestSegments(HalvingCurve curve, std::size_t count) {
    if (curve.x.size() < 2 || curve.x.size() >= count || !StrictlyAscending(curve.x)) return;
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
        const bool plain = x0 < mid && mid < x1 && std::abs(mid - curve.xMin) > kChartTolerance &&
                           std::abs(mid - curve.xMax) > kChartTolerance && curve.xMin <= mid &&
                           mid <= curve.xMax;
        if (!plain) break;
        const SplineSegment s{x0, points.Y(longest.first), 0.0, x1, points.Y(right), 0.0};
        double y = 0.0;
        if (points.Size() <= kMaxStraightLinePoints || curve.linear) {
            y = kLinearSpline.value(s, mid);
        } else {
            y = kAkimaSpline.value(
                {s.x0, s.y0, points.Slope(longest.first), s.x1, s.y1, points.Slope(right)}, mid);
        }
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
