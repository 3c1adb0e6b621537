#include "intermediate_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "chart_math.h"
#include "curve.h"

namespace chartlib {
namespace {

// Akima's slope at a point reads two points on either side of it.
constexpr std::int32_t kSlopeReach = 2;
// A curve of more points than this is drawn by Akima's splines, so a window
// that stands for it must hold at least this many plus one.
constexpr std::int32_t kMaxStraightLinePoints = 3;
// Curves this short are cheaper built whole than searched.
constexpr std::int32_t kWholeUpTo = 2 * kSlopeReach + 4;
// Bound on the rounding of one paired x (x + d * f), in units of
// (|x| + |d|) * epsilon, with room to spare.
constexpr double kRoundingUlps = 4.0;

std::size_t Index(std::int32_t i) {
    return static_cast<std::size_t>(i);
}

// Where point i of a pairing lies on one side: its only point, or point i.
std::size_t SideIndex(const PairedSide& side, std::int32_t i) {
    return side.x.size() == 1 ? 0 : Index(i);
}

// Two paired sides at the fraction f of the way from a to b.
class Pairing {
  public:
    Pairing(PairedSide a, PairedSide b, std::int32_t count, double f)
        : a_(a), b_(b), count_(count), f_(f) {}

    std::pair<double, double> PointAt(std::int32_t i) const {
        const std::size_t ia = SideIndex(a_, i);
        const std::size_t ib = SideIndex(b_, i);
        return PointAtFraction(a_.x[ia], a_.y[ia], b_.x[ib], b_.y[ib], f_);
    }
    double X(std::int32_t i) const {
        return XAtFraction(a_.x[SideIndex(a_, i)], b_.x[SideIndex(b_, i)], f_);
    }

    // The first point for which test(its x) holds, count when none; test
    // must be false, then true, along the points.
    template <typename Test>
    std::int32_t FirstWhere(Test test) const {
        std::int32_t low = 0;
        std::int32_t high = count_;
        while (low < high) {
            const std::int32_t mid = low + (high - low) / 2;
            if (test(X(mid))) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        return low;
    }

    // Points from to to into xs and ys, which hold to - from + 1 each.
    void Fill(std::int32_t from, std::int32_t to, std::span<double> xs,
              std::span<double> ys) const {
        if (a_.x.size() == 1 || b_.x.size() == 1) {
            for (std::int32_t i = from; i <= to; ++i) {
                std::tie(xs[Index(i - from)], ys[Index(i - from)]) = PointAt(i);
            }
            return;
        }
        for (std::size_t i = Index(from), k = 0; k < xs.size(); ++i, ++k) {
            std::tie(xs[k], ys[k]) = PointAtFraction(a_.x[i], a_.y[i], b_.x[i], b_.y[i], f_);
        }
    }

    // The whole curve at z.
    std::unique_ptr<Curve> Whole(double z) const {
        auto curve = std::make_unique<Curve>();
        curve->SetZValue(z);
        curve->FillPoints(Index(count_), [this](std::span<double> xs, std::span<double> ys) {
            Fill(0, count_ - 1, xs, ys);
        });
        curve->ComputeLimits();
        curve->UpdateSlopes();
        return curve;
    }

    // Every point into into, at z, with limits from its points. Placed
    // points leave their slopes to be computed where asked, from the same
    // neighbours and by the same arithmetic as the whole curve's.
    void PlaceAll(double z, Curve& into) const {
        into.SetZValue(z);
        into.FillPoints(Index(count_), [this](std::span<double> xs, std::span<double> ys) {
            Fill(0, count_ - 1, xs, ys);
        });
        into.ComputeLimits();
    }

    // Points from to to (clamped, and widened to be drawn as the whole
    // curve is) into into, at z, as PlaceAll does, from points in x order:
    // with the whole curve's x limits, xMin and xMax (its end points), and
    // the y limits of the points placed, found as ComputeLimits finds them.
    void PlaceWindow(double z, std::int32_t from, std::int32_t to, double xMin, double xMax,
                     Curve& into) const {
        from = std::max(from, 0);
        to = std::min(to, count_ - 1);
        const std::int32_t least = std::min(count_, kMaxStraightLinePoints + 1);
        if (to - from + 1 < least) {
            to = std::min(count_ - 1, from + least - 1);
            from = to - least + 1;
        }
        into.SetZValue(z);
        std::pair<double, double> yLimits;
        into.FillPoints(Index(to - from + 1), [&](std::span<double> xs, std::span<double> ys) {
            Fill(from, to, xs, ys);
            const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
            yLimits = {*low, *high};
        });
        into.SetLimits(xMin, xMax, yLimits.first, yLimits.second);
    }

  private:
    PairedSide a_;
    PairedSide b_;
    std::int32_t count_;
    double f_;
};

// How the paired x of one index moves with the fraction f: x + d * f, or
// fixed at x where the pair is narrower than a vertical segment.
struct PairedX {
    double x;
    double d;
    bool fixed;

    double Moving() const { return fixed ? 0.0 : d; }
    double Rounding() const {
        return fixed ? 0.0
                     : kRoundingUlps * std::numeric_limits<double>::epsilon() *
                           (std::abs(x) + std::abs(d));
    }
};

// True when the computed x of q is never below that of p, for any f in [0, 1].
bool NeverBelow(const PairedX& p, const PairedX& q) {
    if (p.fixed && q.fixed) return p.x <= q.x;
    if (!p.fixed && !q.fixed) {
        // Rounding is monotonic, so equal parts keep the order exactly.
        if (p.d == q.d && p.x <= q.x) return true;
        if (p.x == q.x && p.d <= q.d) return true;
    }
    // The exact difference is linear in f: its least value is at an end.
    const double atStart = q.x - p.x;
    const double atEnd = (q.x + q.Moving()) - (p.x + p.Moving());
    return std::min(atStart, atEnd) > 2.0 * (p.Rounding() + q.Rounding());
}

// The points after which the paired x may fall below its predecessor's for
// some fraction in [0, 1]; none when every paired x is finite and none can.
// Empty optional when some x is not a finite number.
std::optional<std::vector<std::int32_t>> OrderSuspects(PairedSide a, PairedSide b,
                                                       std::int32_t count) {
    std::vector<std::int32_t> suspects;
    PairedX previous{};
    for (std::int32_t i = 0; i < count; ++i) {
        const double xa = a.x[SideIndex(a, i)];
        const double d = b.x[SideIndex(b, i)] - xa;
        if (!std::isfinite(xa) || !std::isfinite(d)) return std::nullopt;
        const PairedX here{xa, d, std::abs(d) <= kVerticalSegmentWidth};
        if (i > 0 && !NeverBelow(previous, here)) suspects.push_back(i - 1);
        previous = here;
    }
    return suspects;
}

}  // namespace

double FractionBetween(double zA, double zB, double z) {
    const double span = zB - zA;
    return span == 0.0 ? 0.0 : (z - zA) / span;
}

std::unique_ptr<Curve> BuildIntermediateCurve(PairedSide a, PairedSide b, std::int32_t count,
                                              double z) {
    return Pairing(a, b, count, FractionBetween(a.z, b.z, z)).Whole(z);
}

IntermediateBasis::IntermediateBasis(Side a, Side b, std::int32_t count)
    : a_(std::move(a)), b_(std::move(b)), count_(count) {}

std::unique_ptr<Curve> IntermediateBasis::Build(double z) const {
    pointsPlaced_ += count_;
    return BuildIntermediateCurve(View(a_), View(b_), count_, z);
}

void IntermediateBasis::Around(double z, double x, Curve& into) const {
    if (!orderChecked_) {
        suspects_ = OrderSuspects(View(a_), View(b_), count_);
        orderChecked_ = true;
    }
    const Pairing pairing(View(a_), View(b_), count_, FractionBetween(a_.z, b_.z, z));
    // Points out of x order at this z are searched as the whole curve searches them.
    const bool ordered =
        suspects_.has_value() &&
        std::all_of(suspects_->begin(), suspects_->end(),
                    [&pairing](std::int32_t i) { return pairing.X(i) <= pairing.X(i + 1); });
    if (!ordered || count_ <= kWholeUpTo) {
        pairing.PlaceAll(z, into);
        pointsPlaced_ += count_;
        return;
    }
    const double xMin = pairing.X(0);
    const double xMax = pairing.X(count_ - 1);
    const auto place = [&](std::int32_t from, std::int32_t to) {
        pairing.PlaceWindow(z, from, to, xMin, xMax, into);
        pointsPlaced_ += into.GetNumberOfPoints();
    };
    // The whole curve's snapping onto its ends, from its limits alone (into
    // gets its own limits when its points are placed).
    Curve& limits = into;
    limits.SetLimits(xMin, xMax, 0.0, 0.0);
    // The points needed, as one run from `from` to `to`.
    std::int32_t from = count_;
    std::int32_t to = -1;
    const auto cover = [&from, &to](std::int32_t first, std::int32_t last) {
        from = std::min(from, first - kSlopeReach);
        to = std::max(to, last + kSlopeReach);
    };
    // YAt at a snapped x inside the limits: its bracket, with the run of
    // points sharing its x, and the points the slopes at both ends read.
    const auto coverYAt = [&](double at) {
        // A search asks at one x for z after z, so the points move little:
        // the last bracket is tried first.
        const std::int32_t last = lastBracket_;
        const bool same = last >= 0 && last + 1 < count_ && pairing.X(last) < at &&
                          at < pairing.X(last + 1);
        const std::int32_t lo =
            same ? last : pairing.FirstWhere([at](double xi) { return xi > at; }) - 1;
        const std::int32_t hi = pairing.X(lo) == at
                                    ? pairing.FirstWhere([at](double xi) { return xi >= at; })
                                    : lo + 1;
        lastBracket_ = lo;
        cover(std::min(lo, hi), std::max(lo, hi));
    };
    if (x >= xMin - kChartTolerance && x <= xMax + kChartTolerance) {
        const double at = limits.SnapToEnds(x);
        if (at < xMin || at > xMax) return place(0, 0);  // undefined on any window
        coverYAt(at);
    } else if (x < xMin - kChartTolerance) {
        // The left end: YAt there, and the first point's y and slope.
        coverYAt(limits.SnapToEnds(xMin));
        cover(0, 0);
    } else {
        // The right end: YAt there, and the y and slope of the first point
        // within the tolerance of it (the x values before it are all
        // farther); its y is the last point's unless that is the first.
        coverYAt(limits.SnapToEnds(xMax));
        const std::int32_t nearEnd = pairing.FirstWhere(
            [xMax](double xi) { return std::abs(xi - xMax) <= kChartTolerance; });
        cover(nearEnd, nearEnd);
        cover(count_ - 1, count_ - 1);
    }
    place(from, to);
}

}  // namespace chartlib
