#include "segment_halving.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>

#include "akima_spline.h"
#include "chart_math.h"
#include "linear_spline.h"

namespace chartlib {
namespace {

// Curves of this many points or fewer are drawn with straight lines.
constexpr std::size_t kMaxStraightLinePoints = 3;
// Points are nodes of a linked list, numbered in the order they were added.
using Node = std::uint32_t;
constexpr Node kNone = static_cast<Node>(-1);
// Points added times points at the end up to which inserting in place beats the queue.
constexpr std::size_t kInPlaceWork = 512;

// Length of the segment from (x0, y0) to (x1, y1), as the one-point path measures it.
double SegmentLength(double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    return std::sqrt(dx * dx + dy * dy);
}

// The points as a linked list of nodes in insertion order, each with the
// length of the segment it starts.
class PointList {
  public:
    // Room is made for count points at once: the lists only grow.
    PointList(const HalvingCurve& c, std::size_t count)
        : x_(count),
          y_(count),
          lengths_(count),
          next_(count),
          previous_(count),
          slopes_(c.slopes),
          size_(c.x.size()) {
        std::copy(c.x.begin(), c.x.end(), x_.begin());
        std::copy(c.y.begin(), c.y.end(), y_.begin());
        for (std::size_t i = 0; i < size_; ++i) {
            const bool last = i + 1 == size_;
            next_[i] = last ? kNone : static_cast<Node>(i + 1);
            previous_[i] = i == 0 ? kNone : static_cast<Node>(i - 1);
            lengths_[i] = last ? 0.0 : SegmentLength(x_[i], y_[i], x_[i + 1], y_[i + 1]);
        }
    }
    double X(Node node) const { return x_[node]; }
    double Y(Node node) const { return y_[node]; }
    Node Next(Node node) const { return next_[node]; }
    std::size_t Size() const { return size_; }
    // Length of the segment from node to its successor.
    double Length(Node node) const { return lengths_[node]; }

    // Akima's slopes at both ends of the segment from left to its successor,
    // from the five segments around it (s[2] is this one); beyond the ends of
    // the curve, Akima's phantom segments, as the whole curve has them. A
    // curve of more than three points has real segments on one side at least.
    std::pair<double, double> EndSlopes(Node left) const {
        const Node right = next_[left];
        const Node before = previous_[left];
        const Node after = next_[right];
        std::array<double, 5> s{};
        s[2] = ChordSlope(left, right);
        if (before != kNone) s[1] = ChordSlope(before, left);
        if (after != kNone) s[3] = ChordSlope(right, after);
        if (before == kNone) {
            s[1] = 2.0 * s[2] - s[3];
            s[0] = 2.0 * s[1] - s[2];
        } else if (previous_[before] == kNone) {
            s[0] = 2.0 * s[1] - s[2];
        } else {
            s[0] = ChordSlope(previous_[before], before);
        }
        if (after == kNone) {
            s[3] = 2.0 * s[2] - s[1];
            s[4] = 2.0 * s[3] - s[2];
        } else if (next_[after] == kNone) {
            s[4] = 2.0 * s[3] - s[2];
        } else {
            s[4] = ChordSlope(after, next_[after]);
        }
        return {AkimaWeightedSlope(s[0], s[1], s[2], s[3]),
                AkimaWeightedSlope(s[1], s[2], s[3], s[4])};
    }

    // Inserts a point after node, splitting its segment in two; returns the new node.
    Node InsertAfter(Node node, double x, double y) {
        const auto added = static_cast<Node>(size_++);
        const Node after = next_[node];
        x_[added] = x;
        y_[added] = y;
        next_[added] = after;
        previous_[added] = node;
        lengths_[added] = SegmentLength(x, y, X(after), Y(after));
        lengths_[node] = SegmentLength(X(node), Y(node), x, y);
        next_[node] = added;
        previous_[after] = added;
        return added;
    }

    // Calls visit(node) for each node that starts a segment, in curve order.
    template <typename Visit>
    void ForEachSegment(Visit visit) const {
        for (Node node = 0; next_[node] != kNone; node = next_[node]) visit(node);
    }

    // Hands the points to the curve in curve order, the new ones with slope
    // 0; the list is spent. The curve's new arrays are ones this list has
    // done with: fresh memory costs a page fault per few thousand bytes,
    // which outweighs the copying.
    void Settle(HalvingCurve& c) {
        // Each array is filled once the values it held have been read.
        std::vector<double>& x = lengths_;
        std::vector<double>& y = x_;
        std::vector<double>& slopes = y_;
        std::vector<Node>& order = previous_;
        std::size_t i = 0;
        for (Node p = 0; p != kNone; p = next_[p], ++i) {
            order[i] = p;
            x[i] = x_[p];
        }
        for (i = 0; i < size_; ++i) y[i] = y_[order[i]];
        for (i = 0; i < size_; ++i) slopes[i] = order[i] < slopes_.size() ? slopes_[order[i]] : 0.0;
        for (auto* values : {&x, &y, &slopes}) values->resize(size_);
        c.x = std::move(x);
        c.y = std::move(y);
        c.slopes = std::move(slopes);
    }

  private:
    // Slope of the chord from a to b; the points run strictly ascending, so
    // no chord has zero width.
    double ChordSlope(Node a, Node b) const { return (Y(b) - Y(a)) / (X(b) - X(a)); }

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<double> lengths_;
    std::vector<Node> next_;
    std::vector<Node> previous_;
    std::vector<double> slopes_;  // of the points the curve came with
    std::size_t size_;
};

// A segment by its first node, as long as it was when last seen.
struct Segment {
    double length;
    Node first;
};

// The key that orders segments longest first: lengths are never negative,
// so their bit patterns order as they do.
std::uint64_t LongestFirstKey(double length) {
    return ~std::bit_cast<std::uint64_t>(length);
}

// Radix digits are at most this wide: their counts stay in the first-level cache.
constexpr int kMostDigitBits = 11;

// Sorts the segments by key, keeping the order of equal keys: digit by digit
// from the lowest, over the bits from lowest up where keys differ, each digit
// digitBits wide.
void RadixSort(std::vector<Node>& segments, std::vector<Node>& spare, const PointList& points,
               int lowest, int bits, int digitBits) {
    const std::uint64_t digitMask = (std::uint64_t{1} << digitBits) - 1;
    std::array<std::uint32_t, (1U << kMostDigitBits) + 1> storage;
    const std::span<std::uint32_t> start(storage.data(), digitMask + 2);
    spare.resize(segments.size());
    for (int shift = lowest; shift < lowest + bits; shift += digitBits) {
        const auto digit = [&](Node node) {
            return (LongestFirstKey(points.Length(node)) >> shift) & digitMask;
        };
        std::fill(start.begin(), start.end(), 0U);
        for (const Node node : segments) ++start[digit(node) + 1];
        std::partial_sum(start.begin(), start.end(), start.begin());
        for (const Node node : segments) spare[start[digit(node)]++] = node;
        std::swap(segments, spare);
    }
}

// Sorts the segments longest first, keeping their order among equally long
// ones. Mostly by radix, in as few digits as cover the bits where lengths
// differ, each with no more values than there are segments; a radix pass
// costs about what two and a half comparisons of a merge sort do per
// segment, so where that takes fewer, a merge sort.
void SortLongestFirst(std::vector<Node>& segments, std::vector<Node>& spare,
                      const PointList& points) {
    const std::uint64_t first = LongestFirstKey(points.Length(segments.front()));
    std::uint64_t differing = 0;
    for (const Node node : segments) differing |= LongestFirstKey(points.Length(node)) ^ first;
    if (differing == 0) return;  // all as long: curve order stands
    const int lowest = std::countr_zero(differing);
    const int bits = std::bit_width(differing) - lowest;
    const int sizeBits = std::bit_width(segments.size());
    const int widest = std::min(kMostDigitBits, sizeBits);
    const int digits = (bits + widest - 1) / widest;
    if (5 * digits > 2 * sizeBits) {
        std::stable_sort(segments.begin(), segments.end(),
                         [&points](Node a, Node b) { return points.Length(a) > points.Length(b); });
        return;
    }
    RadixSort(segments, spare, points, lowest, bits, (bits + digits - 1) / digits);
}

// The segments waiting to be halved, the longest (leftmost of equally long
// ones) first, each by its first node. Halving mostly gives segments shorter
// than every one still waiting: those are not kept here but found on the
// curve, in curve order, once the others are used up, and sorted together by
// length keeping that order among equally long ones, which costs far less
// than a heap of them all. The few that must be halved sooner wait in a heap.
class SegmentQueue {
  public:
    SegmentQueue(const PointList& points, std::size_t count) : points_(points) {
        sorted_.reserve(count);
        spare_.reserve(count);
        Refill();
    }

    // Takes out the next segment to halve; there always is one, as halving adds one.
    Node TakeLongest() {
        if (taken_ == sorted_.size() && heap_.empty()) Refill();
        const bool fromHeap =
            !heap_.empty() &&
            (taken_ == sorted_.size() || HalvedBefore(Seen(heap_.front()), Seen(sorted_[taken_])));
        if (!fromHeap) return sorted_[taken_++];
        const Node longest = heap_.front();
        std::pop_heap(heap_.begin(), heap_.end(), HalvedAfter{*this});
        heap_.pop_back();
        return longest;
    }

    // Takes in the segment node now starts.
    void Push(Node node) {
        if (HalvedBefore(lastSorted_, Seen(node))) return;  // found on the next refill
        heap_.push_back(node);
        std::push_heap(heap_.begin(), heap_.end(), HalvedAfter{*this});
    }

  private:
    Segment Seen(Node node) const { return {points_.Length(node), node}; }

    // True when a is halved before b: it is longer, or as long and further left.
    bool HalvedBefore(const Segment& a, const Segment& b) const {
        return a.length > b.length ||
               (a.length == b.length && points_.X(a.first) < points_.X(b.first));
    }
    struct HalvedAfter {
        const SegmentQueue& queue;
        bool operator()(Node a, Node b) const {
            return queue.HalvedBefore(queue.Seen(b), queue.Seen(a));
        }
    };

    // Every segment of the curve, in the order they are halved.
    void Refill() {
        sorted_.clear();
        taken_ = 0;
        points_.ForEachSegment([this](Node node) { sorted_.push_back(node); });
        SortLongestFirst(sorted_, spare_, points_);
        lastSorted_ = Seen(sorted_.back());
    }

    const PointList& points_;
    std::vector<Node> sorted_;  // halved from sorted_[taken_] on
    std::size_t taken_ = 0;
    std::vector<Node> spare_;  // room for sorting
    std::vector<Node> heap_;   // each halved no later than lastSorted_
    Segment lastSorted_{};     // the last to halve of those sorted together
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
    return AkimaSegmentValue({s.x0, s.y0, t0, s.x1, s.y1, t1}, mid);
}

// The same points as the queue below, for a few points added to a short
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
        const double y =
            HalfwayY({x0, c.y[k], 0.0, x1, c.y[k + 1], 0.0}, mid, c.x.size(), c.linear, [&c, k] {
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
    // cheaper than the queue's bookkeeping for a few points on a short curve.
    if ((count - curve.x.size()) * count <= kInPlaceWork) return HalveInPlace(curve, count);
    PointList points(curve, count);
    bool ordered = true;
    points.ForEachSegment(
        [&](Node node) { ordered = ordered && !std::isnan(points.Length(node)); });
    if (!ordered) return;  // lengths that do not order: the general path
    SegmentQueue segments(points, count);
    while (points.Size() < count) {
        const Node left = segments.TakeLongest();
        const Node right = points.Next(left);
        const double x0 = points.X(left);
        const double x1 = points.X(right);
        const double mid = x0 + (x1 - x0) / 2.0;
        if (!Halvable(x0, mid, x1, curve)) break;
        const double y =
            HalfwayY({x0, points.Y(left), 0.0, x1, points.Y(right), 0.0}, mid, points.Size(),
                     curve.linear, [&points, left] { return points.EndSlopes(left); });
        if (!std::isfinite(y)) break;
        const Node added = points.InsertAfter(left, mid, y);
        if (std::isnan(points.Length(left)) || std::isnan(points.Length(added))) break;
        segments.Push(left);
        segments.Push(added);
    }
    points.Settle(curve);
}

}  // namespace chartlib
