// The part of an intermediate curve between two curves of a family that does
// not depend on z: both curves brought to one number of points (by halving
// their longest segments, or by even sampling) and paired by index. From it
// the curve at any z between the two is built whole, or only around one x:
// the few points an Akima slope there reads, so that a search that asks for
// y at many z pays for the pairing once and per z only for a handful of
// points, with the answers of the whole curve bit for bit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace chartlib {

class Curve;

// Where z lies between zA and zB (0 at zA, 1 at zB); 0 when they are equal.
double FractionBetween(double zA, double zB, double z);

// One side of a pairing as it is read: a side with one point pairs it with
// every point of the other side; otherwise both sides hold the pairing's
// count of points.
struct PairedSide {
    double z = 0.0;
    std::span<const double> x;
    std::span<const double> y;
};

// The whole intermediate curve at z of two paired sides of count points.
std::unique_ptr<Curve> BuildIntermediateCurve(PairedSide a, PairedSide b, std::int32_t count,
                                              double z);

class IntermediateBasis {
  public:
    struct Side {
        double z = 0.0;
        std::vector<double> x;
        std::vector<double> y;
    };
    IntermediateBasis(Side a, Side b, std::int32_t count);
    IntermediateBasis(const IntermediateBasis&) = delete;
    IntermediateBasis& operator=(const IntermediateBasis&) = delete;

    std::int32_t Count() const { return count_; }

    // The whole curve at z: every point, limits and slopes.
    std::unique_ptr<Curve> Build(double z) const;
    // Makes into a curve that answers as the whole curve at z does for what
    // a family's forward solve asks of it at x: its x limits, its z, and
    // YAt(x) when x lies within the tolerance of those limits, else the y,
    // point y and point slope at the end x lies beyond. z must lie between
    // the sides. Its y limits are those of its own points only. It is the
    // whole curve where the pairing cannot keep the points in x order.
    void Around(double z, double x, Curve& into) const;

    // Points placed, whole or around an x, since this basis was made.
    std::int64_t PointsPlaced() const { return pointsPlaced_; }

  private:
    PairedSide View(const Side& side) const { return {side.z, side.x, side.y}; }

    Side a_;
    Side b_;
    std::int32_t count_;
    // Where the paired x values might fall out of ascending order for some
    // fraction in [0, 1] (none: searches may always bisect, and a few points
    // stand for the curve), or nothing when some x is not a finite number;
    // found when first asked.
    mutable bool orderChecked_ = false;
    mutable std::optional<std::vector<std::int32_t>> suspects_;
    mutable std::int32_t lastBracket_ = -1;  // the lower point of the last bracket searched
    mutable std::int64_t pointsPlaced_ = 0;
};

}  // namespace chartlib
