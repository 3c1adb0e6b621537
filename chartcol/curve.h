// One digitised line of a chart: y as a function of x for one value of the
// family parameter z. Evaluates by Akima splines (or straight lines while the
// current chart asks for them), finds x for y, and builds derived curves:
// copies, sections, swapped axes and intermediate curves between two curves
// of a family. Computed slopes are kept beside the points and recomputed only
// when the points change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "chart_status.h"

namespace chartlib {

// Bound on the rounds of the x-for-y bisection.
inline constexpr std::int32_t MAX_RECURSION_LEVEL = 500;

class IntermediateBasis;

class Curve {
  public:
    Curve() = default;
    Curve(const Curve& source);
    Curve& operator=(const Curve& source);
    Curve(Curve&& source) noexcept;
    Curve& operator=(Curve&& source) noexcept;
    virtual ~Curve() = default;

    // ---- Filling (the collection reader, families, tests) ----
    // Replaces the points. slopes holds the stored slope of each point (the
    // file's values, or empty for zeros); the curve is left dirty, so
    // UpdateSlopes must follow. The three sequences must be equally long.
    void SetPoints(std::vector<double> x, std::vector<double> y, std::vector<double> slopes = {});
    // Replaces the points by n points that fill writes through two spans of
    // n (x, then y), in the storage the curve already holds; stored slopes 0,
    // the curve dirty. For curves remade often, so nothing is copied twice.
    template <typename Fill>
    void FillPoints(std::size_t n, Fill&& fill) {
        Allocate(n);
        fill(Xs(), Ys());
        PointsFilled();
    }
    // Replaces the points and their stored slopes by n of each, which fill
    // writes through three spans of n (x, y, slopes) into the curve's own
    // storage; the curve is left dirty, as SetPoints leaves it.
    template <typename Fill>
    void FillPointsAndSlopes(std::size_t n, Fill&& fill) {
        Allocate(n);
        fill(Xs(), Ys(), Slopes());
        slopesDirty = true;
        RefreshOrder();
    }
    void SetZValue(double z) { zValue = z; }
    void SetLimits(double xMinimum, double xMaximum, double yMinimum, double yMaximum);

    // True when evaluation can rely on the points as a file gives them: at
    // least one point; every x, y and the z value finite; x never decreasing;
    // every point inside the stored bounds.
    bool IsEvaluable() const;

    // ---- Accessors ----
    std::int32_t GetNumberOfPoints() const;
    double GetZValue() const { return zValue; }
    double GetNthX(std::int32_t i) const;
    double GetNthY(std::int32_t i) const;
    // The slope as held beside the point (computed, or the stored value while dirty).
    double GetNthSlope(std::int32_t i) const;
    bool SlopesDirty() const { return slopesDirty; }
    double GetXMin() const { return xMin; }
    double GetXMax() const { return xMax; }
    double GetYMin() const { return yMin; }
    double GetYMax() const { return yMax; }

    // ---- Slopes ----
    // Akima slope at point n: the cached value when clean, else computed from
    // the current points (0 for curves of 3 or fewer points).
    double SlopeAt(std::int32_t n) const;
    // Caches every point's slope; does nothing for 3 or fewer points or while
    // currentChartLinear is set.
    void UpdateSlopes();

    // ---- Evaluation ----
    // y at x inside [xMin, xMax] (x within 0.0001 outside is moved onto the
    // bound), or the undefined value.
    double YAt(double x) const;
    // y at x by straight lines between the points; no test of the stored bounds.
    double LinearY(double x) const;
    // dy/dx of the curve as YAt evaluates it, or the undefined value.
    double TangentSlopeAt(double x) const;
    double SnapToEnds(double x) const;

    // ---- Searches ----
    // Last index whose x is not above x, -1 when none.
    std::int32_t FindLowerIndex(double x) const;
    // First index whose x is not below x, numberOfPoints when none.
    std::int32_t FindUpperIndex(double x) const;
    // The first (forward) or last (backward) segment or point that holds y;
    // (i, i) for a point within 0.0001, (-1, -1) when none.
    std::pair<std::int32_t, std::int32_t> FindYBracketForward(double y) const;
    std::pair<std::int32_t, std::int32_t> FindYBracketBackward(double y) const;
    bool HasTwoXForY(double y) const;
    // x for y on the first segment that holds it: 0, or -201 / -202 when y is
    // above / below what a one-point curve reaches, or -208 when the bisection
    // ran out of rounds. *x2 stays undefined. A longer curve must reach y.
    ChartStatus FindXForY(double y, double* x1, double* x2) const;
    // The same, and -200 with the second answer in *x2 when the last segment
    // that holds y differs from the first (-208 when either bisection ran out
    // of rounds). *x3 is set undefined.
    ChartStatus FindBothXForY(double y, double* x1, double* x2, double* x3) const;
    // Bisection on [xLow, xHigh] for the x where YAt meets target within
    // tolerance; increasing tells which way the curve runs there. Leaves *x
    // untouched when it runs out of rounds (a caller must start below
    // MAX_RECURSION_LEVEL).
    void DivideAndConquerX(double xLow, double xHigh, double target, double tolerance,
                           bool increasing, double* x, std::int32_t recursion_level) const;

    // ---- Building ----
    // Inserts before the first point whose x is not below x; the bounds are
    // not touched and the slopes become dirty.
    void AddPoint(double x, double y);
    // Sets the four bounds from the points.
    void ComputeLimits();
    std::unique_ptr<Curve> Clone() const;
    void Assign(const Curve& source);
    // The points from the one at or below x1 to the one at or above x2, or
    // null when x1 >= x2, the range leaves [xMin, xMax] or no point lies at
    // or below x1 (stored bounds wider than the points).
    std::unique_ptr<Curve> SubCurve(double x1, double x2) const;
    // x and y exchanged point by point, in the same order.
    std::unique_ptr<Curve> SwapAxes() const;
    // The curve at z between this curve (lower z) and B, points paired by
    // index after densifying both to at least minimumPoints; null when z is
    // outside [this z, B's z] or a curve has no points.
    std::unique_ptr<Curve> ConstructIntermediateCurve(const Curve& B, double z,
                                                      std::int32_t minimumPoints) const;
    // The curve at z from pointCount evenly spaced samples of both curves.
    std::unique_ptr<Curve> ConstructEvenIntermediateCurve(const Curve& B, double z,
                                                          std::int32_t pointCount) const;
    // What those two constructions pair, before z is chosen: null when a
    // curve has no points.
    std::unique_ptr<IntermediateBasis> IntermediateBasisWith(const Curve& B,
                                                             std::int32_t minimumPoints) const;
    std::unique_ptr<IntermediateBasis> EvenIntermediateBasisWith(const Curve& B,
                                                                 std::int32_t pointCount) const;
    // x in the middle of the longest segment (the first of equally long ones).
    double LongestSegmentMidX() const;
    // Adds a point at LongestSegmentMidX, evaluated on the curve as it
    // stands, until the curve has count points; the same points as adding
    // them one at a time, in n log n where the points allow.
    void HalveLongestSegmentsTo(std::int32_t count);

    // ---- Tangents and point queries ----
    // The curve point whose tangent passes through (xMin, c), or undefined values.
    std::pair<double, double> FindTangentPoint(double c) const;
    bool HasSlopeSignChange() const;
    double YAtPointX(double x) const;
    double XAtPointY(double y) const;
    std::int32_t IndexOfX(double x) const;
    std::int32_t IndexOfY(double y) const;
    double SlopeAtPointX(double x) const;
    double SlopeAtPointY(double y) const;
    double GetLength() const;
    std::pair<double, double> LinearYPair(double x, std::int32_t i1, std::int32_t i2,
                                          std::int32_t i3, std::int32_t i4) const;

  private:
    // Storage for n points, the former ones lost; sets the count.
    void Allocate(std::size_t n);
    // The points of the shortest of the three, slopes 0 when none are given.
    void StoreArrays(std::span<const double> x, std::span<const double> y,
                     std::span<const double> slopes);
    // Points the three arrays into the storage, numberOfPoints long each.
    void ViewStorage();
    std::span<double> Xs() { return xArray; }
    std::span<double> Ys() { return yArray; }
    std::span<double> Slopes() { return slopeArray; }
    std::span<const double> Xs() const { return xArray; }
    std::span<const double> Ys() const { return yArray; }
    std::span<const double> Slopes() const { return slopeArray; }
    void CheckSizes() const;
    void RefreshOrder();
    void PointsFilled();
    std::pair<std::int32_t, std::int32_t> Bracket(double x) const;
    std::size_t InteriorSegmentEnd(double x) const;
    double InteriorYOnDemand(std::size_t l, double x) const;
    // YAt in every case: snapping, bounds, straight lines, x on a point or
    // on a run of points sharing it, slopes not cached.
    double AnyYAt(double x) const;
    bool UsesStraightLines() const;
    double SegmentSlope(std::int32_t k) const;
    ChartStatus OnePointXForY(double y, double* x) const;
    double BisectForY(std::int32_t first, std::int32_t second, double y, double tolerance) const;
    double YAtPoint(std::span<const double> keys, std::span<const double> values, double key) const;
    double SlopeAtPointIndex(std::int32_t i) const;

    std::int32_t numberOfPoints = 0;
    double zValue = 0.0;
    // x, then y, then the slopes: numberOfPoints of each in one allocation,
    // as curves are read by the thousand. The arrays view it (SetPoints
    // points them at its arguments while it checks them).
    std::vector<double> storage;
    std::span<double> xArray;
    std::span<double> yArray;
    std::span<double> slopeArray;
    // While the slopes are clean, a curve of up to kCachedRisePoints points
    // keeps the segment slopes they were computed from (element k + 2 for
    // segment k, Akima's phantom segments around): evaluation reads a
    // segment's rise over run here instead of dividing. Held in the curve,
    // so that a curve built for one answer pays no allocation for it.
    static constexpr std::size_t kCachedRisePoints = 32;
    std::array<double, kCachedRisePoints + 3> segmentSlopeArray{};
    bool slopesDirty = true;
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    // Derived from the x values whenever the points change: x never decreases from
    // one point to the next, so the bracket searches may bisect.
    bool xAscending = true;
};

}  // namespace chartlib
