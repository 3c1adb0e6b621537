#include "curve.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "akima_spline.h"
#include "chart_math.h"
#include "double_pair.h"
#include "intermediate_curve.h"
#include "linear_spline.h"
#include "segment_halving.h"

// The assertion texts compare signed counts with container sizes; the signed
// side is checked non-negative first, so the comparison is sound.
#pragma GCC diagnostic ignored "-Wsign-compare"

namespace chartlib {
namespace {

// Curves of this many points or fewer are drawn with straight lines: Akima's
// slope needs four points.
constexpr std::int32_t kMaxStraightLinePoints = 3;
// Rounds of the tangent-point bisection before it gives up.
constexpr std::int32_t kTangentBisectionRounds = 501;
// Steps of the coarse scan for a tangent point.
constexpr std::int32_t kTangentScanSteps = 10;
// The x-for-y bisection stops within this fraction of the bracketing segment's rise.
constexpr double kBisectionRiseFraction = 1000.0;

bool Near(double a, double b) {
    return std::abs(a - b) <= kChartTolerance;
}

std::size_t Index(std::int32_t i) {
    return static_cast<std::size_t>(i);
}

std::int32_t Count(std::size_t n) {
    return static_cast<std::int32_t>(n);
}

constexpr double kLargestDouble = std::numeric_limits<double>::max();

// x never decreases from one point to the next (false where a NaN lies
// between). Scanned whole, without branches and two points at a time:
// curves are read by the thousand.
bool InXOrder(std::span<const double> xs) {
    using namespace pairs;
    LaneTally pairsAscending;
    std::size_t i = 1;
    for (; i + 1 < xs.size(); i += 2) pairsAscending.Add(LoadPair(&xs[i - 1]) <= LoadPair(&xs[i]));
    bool ascending = pairsAscending.AllHeld();
    for (; i < xs.size(); ++i) ascending &= xs[i - 1] <= xs[i];
    return ascending;
}

// Every value inside [low, high] (no NaN is), scanned as InXOrder scans.
bool AllWithin(std::span<const double> values, double low, double high) {
    using namespace pairs;
    LaneTally pairsInside;
    std::size_t i = 0;
    for (; i + 1 < values.size(); i += 2) {
        const DoublePair pair = LoadPair(&values[i]);
        pairsInside.Add((Splat(low) <= pair) & (pair <= Splat(high)));
    }
    bool inside = pairsInside.AllHeld();
    for (; i < values.size(); ++i) {
        const double value = values[i];
        inside &= (low <= value) & (value <= high);
    }
    return inside;
}

}  // namespace

// ---- Filling ----

void Curve::SetPoints(std::vector<double> x, std::vector<double> y, std::vector<double> slopes) {
    if (slopes.empty()) slopes.assign(x.size(), 0.0);
    // The sequences are checked as the curve's arrays before they are stored.
    numberOfPoints = Count(x.size());
    xArray = x;
    yArray = y;
    slopeArray = slopes;
    CheckSizes();
    StoreArrays(x, y, slopes);
    slopesDirty = true;
    RefreshOrder();
}

void Curve::Allocate(std::size_t n) {
    storage.resize(3 * n);
    numberOfPoints = Count(n);
    ViewStorage();
}

void Curve::ViewStorage() {
    const std::size_t n = Index(numberOfPoints);
    xArray = std::span<double>(storage).first(n);
    yArray = std::span<double>(storage).subspan(n, n);
    slopeArray = std::span<double>(storage).subspan(2 * n, n);
}

Curve::Curve(const Curve& source) {
    Assign(source);
}

Curve& Curve::operator=(const Curve& source) {
    Assign(source);
    return *this;
}

Curve::Curve(Curve&& source) noexcept {
    *this = std::move(source);
}

Curve& Curve::operator=(Curve&& source) noexcept {
    if (&source == this) return *this;
    numberOfPoints = source.numberOfPoints;
    zValue = source.zValue;
    storage = std::move(source.storage);
    segmentSlopeArray = source.segmentSlopeArray;
    SetLimits(source.xMin, source.xMax, source.yMin, source.yMax);
    slopesDirty = source.slopesDirty;
    xAscending = source.xAscending;
    ViewStorage();
    source.numberOfPoints = 0;  // left empty, its arrays with it
    source.storage.clear();
    source.ViewStorage();
    return *this;
}

void Curve::StoreArrays(std::span<const double> x, std::span<const double> y,
                        std::span<const double> slopes) {
    // Keep the points that all three sequences hold, should they differ.
    const std::size_t n = slopes.empty() ? std::min(x.size(), y.size())
                                         : std::min({x.size(), y.size(), slopes.size()});
    Allocate(n);
    std::copy_n(x.begin(), n, Xs().begin());
    std::copy_n(y.begin(), n, Ys().begin());
    if (slopes.empty()) {
        std::fill(Slopes().begin(), Slopes().end(), 0.0);
    } else {
        std::copy_n(slopes.begin(), n, Slopes().begin());
    }
}

void Curve::PointsFilled() {
    std::fill(Slopes().begin(), Slopes().end(), 0.0);
    slopesDirty = true;
    RefreshOrder();
}

void Curve::SetLimits(double xMinimum, double xMaximum, double yMinimum, double yMaximum) {
    xMin = xMinimum;
    xMax = xMaximum;
    yMin = yMinimum;
    yMax = yMaximum;
}

bool Curve::IsEvaluable() const {
    if (numberOfPoints < 1 || !std::isfinite(zValue) || !xAscending) return false;
    // In x order (which no NaN passes), the first and last x bound every x.
    const double xFirst = Xs().front();
    const double xLast = Xs().back();
    if (!(std::isfinite(xFirst) && std::isfinite(xLast) && xMin <= xFirst && xLast <= xMax)) {
        return false;
    }
    // Every y is tested, without an early way out: the curves of a sound
    // file all pass, and a scan without branches passes them quickest. The
    // bounds narrowed to finite values hold only finite y; NaN bounds (kept
    // by max and min) hold no y, and no bound holds a NaN y.
    return AllWithin(Ys(), std::max(yMin, -kLargestDouble), std::min(yMax, kLargestDouble));
}

void Curve::CheckSizes() const {
    assert(this->GetNumberOfPoints() == this->xArray.size());
    assert(this->xArray.size() == this->yArray.size());
    assert(this->xArray.size() == this->slopeArray.size());
}

// ---- Accessors ----

std::int32_t Curve::GetNumberOfPoints() const {
    return numberOfPoints;
}

double Curve::GetNthX(std::int32_t i) const {
    assert(i >= 0 && this->numberOfPoints == this->xArray.size() && i < this->xArray.size());
    if (i < 0 || i >= numberOfPoints) return kUndefinedValue;
    return Xs()[Index(i)];
}

double Curve::GetNthY(std::int32_t i) const {
    assert(i >= 0 && this->numberOfPoints == this->yArray.size() && i < this->yArray.size());
    if (i < 0 || i >= numberOfPoints) return kUndefinedValue;
    return Ys()[Index(i)];
}

double Curve::GetNthSlope(std::int32_t i) const {
    assert(i >= 0 && i < this->slopeArray.size() && "Index out of range in Curve::GetNthSlope");
    if (i < 0 || i >= numberOfPoints) return kUndefinedValue;
    return Slopes()[Index(i)];
}

// ---- Slopes ----

bool Curve::UsesStraightLines() const {
    return numberOfPoints <= kMaxStraightLinePoints || currentChartLinear != 0;
}

double Curve::SlopeAt(std::int32_t n) const {
    assert(n >= 0 && n < this->slopeArray.size() && "Index out of range in Curve::SlopeAt");
    if (n < 0 || n >= numberOfPoints) return kUndefinedValue;
    if (!slopesDirty) return Slopes()[Index(n)];
    if (numberOfPoints <= kMaxStraightLinePoints) return 0.0;
    return AkimaPointSlope(Xs(), Ys(), Index(n));
}

void Curve::UpdateSlopes() {
    CheckSizes();
    if (!slopesDirty || numberOfPoints <= kMaxStraightLinePoints || currentChartLinear != 0) return;
    // Each point's slope as SlopeAt computes it while dirty, in one pass,
    // and the segment slopes found on the way where the curve has room.
    static_assert(std::tuple_size_v<decltype(segmentSlopeArray)> ==
                  ExtendedSlopeCount(kCachedRisePoints));
    if (xArray.size() <= kCachedRisePoints) {
        const std::size_t extended = ExtendedSlopeCount(xArray.size());
        AkimaPointSlopes(xArray, yArray, slopeArray,
                         std::span<double>(segmentSlopeArray).first(extended));
    } else {
        AkimaPointSlopes(xArray, yArray, slopeArray);
    }
    slopesDirty = false;
}

// Slope of the segment from point k to point k + 1; undefined on a vertical one.
double Curve::SegmentSlope(std::int32_t k) const {
    const double dx = Xs()[Index(k + 1)] - Xs()[Index(k)];
    if (dx == 0.0) return kUndefinedValue;
    return (Ys()[Index(k + 1)] - Ys()[Index(k)]) / dx;
}

// ---- Evaluation ----

double Curve::SnapToEnds(double x) const {
    if (Near(x, xMin)) x = xMin;
    if (Near(x, xMax)) x = xMax;
    return x;
}

// The usual case, a curve evaluated well inside: spline evaluation on
// points in x order, and x strictly inside a segment, farther than the
// snapping tolerance from both ends (so SnapToEnds would leave it, inside
// the bounds). Gives the index of the point that ends the segment, or 0 in
// any other case (a NaN x included).
std::size_t Curve::InteriorSegmentEnd(double x) const {
    if (UsesStraightLines() || !xAscending) return 0;
    if (!(x - xMin > kChartTolerance && xMax - x > kChartTolerance)) return 0;
    const auto upper = std::upper_bound(xArray.begin(), xArray.end(), x);
    if (upper == xArray.begin() || upper == xArray.end() || upper[-1] == x) return 0;
    return static_cast<std::size_t>(upper - xArray.begin());
}

double Curve::YAt(double x) const {
    const std::size_t h = InteriorSegmentEnd(x);
    if (h == 0) return AnyYAt(x);
    const std::size_t l = h - 1;
    if (slopesDirty) return InteriorYOnDemand(l, x);
    const SplineSegment s{xArray[l], yArray[l], slopeArray[l], xArray[h], yArray[h], slopeArray[h]};
    if (xArray.size() > kCachedRisePoints) return AkimaSegmentValue(s, x);
    return AkimaSegmentValue(s, segmentSlopeArray[l + 2], x);
}

// y at x strictly inside segment l of a curve whose slopes are not cached:
// the end slopes as SlopeAt would compute them one by one, from the segment
// slopes around read once. Out of line, as AnyYAt.
[[gnu::noinline]] double Curve::InteriorYOnDemand(std::size_t l, double x) const {
    const std::size_t h = l + 1;
    const auto [t0, t1, m] = AkimaSegmentSlopes(xArray, yArray, l);
    return AkimaSegmentValue({xArray[l], yArray[l], t0, xArray[h], yArray[h], t1}, m, x);
}

// Kept out of line, so that the usual case in YAt needs no stack frame.
[[gnu::noinline]] double Curve::AnyYAt(double x) const {
    x = SnapToEnds(x);
    if (x < xMin || x > xMax) return kUndefinedValue;
    if (UsesStraightLines()) return LinearY(x);
    const auto [lo, hi] = Bracket(x);
    if (lo < 0 || hi >= numberOfPoints) return kUndefinedValue;
    if (lo == hi) return Ys()[Index(lo)];
    const double x0 = Xs()[Index(lo)];
    const double x1 = Xs()[Index(hi)];
    const double y0 = Ys()[Index(lo)];
    const double y1 = Ys()[Index(hi)];
    // x sits on a run of points sharing it: a single y only if they agree.
    if (x0 == x1) return LinearInterpolate(x, x0, y0, x1, y1);
    return AkimaSegmentValue({x0, y0, SlopeAt(lo), x1, y1, SlopeAt(hi)}, x);
}

double Curve::LinearY(double x) const {
    if (numberOfPoints == 0) return kUndefinedValue;
    if (numberOfPoints < 2) return Ys()[0];
    x = SnapToEnds(x);
    const auto [lo, hi] = Bracket(x);
    if (lo < 0 || hi >= numberOfPoints) return kUndefinedValue;
    if (lo == hi) return Ys()[Index(lo)];
    return kLinearSpline.value(
        {Xs()[Index(lo)], Ys()[Index(lo)], 0.0, Xs()[Index(hi)], Ys()[Index(hi)], 0.0}, x);
}

double Curve::TangentSlopeAt(double x) const {
    x = SnapToEnds(x);
    if (x < xMin || x > xMax || numberOfPoints < 2) return kUndefinedValue;
    const bool straight = UsesStraightLines();
    const auto [lo, hi] = Bracket(x);
    if (lo < 0 || hi >= numberOfPoints) return kUndefinedValue;
    if (lo == hi) {
        if (!straight) return SlopeAt(lo);
        // At a point of a polyline: the segment arriving there (the first one at point 0).
        return SegmentSlope(lo == 0 ? 0 : lo - 1);
    }
    const double x0 = Xs()[Index(lo)];
    const double x1 = Xs()[Index(hi)];
    if (x0 == x1) return kUndefinedValue;  // a vertical run has no finite slope
    const double y0 = Ys()[Index(lo)];
    const double y1 = Ys()[Index(hi)];
    if (straight) return kLinearSpline.slope({x0, y0, 0.0, x1, y1, 0.0}, x);
    return kAkimaSpline.slope({x0, y0, SlopeAt(lo), x1, y1, SlopeAt(hi)}, x);
}

// ---- Searches ----

void Curve::RefreshOrder() {
    xAscending = InXOrder(Xs());
}

std::int32_t Curve::FindLowerIndex(double x) const {
    if (xAscending && !std::isnan(x)) {
        // In order, the last point not above x is the one before the first point above x.
        return Count(static_cast<std::size_t>(std::upper_bound(Xs().begin(), Xs().end(), x) -
                                              Xs().begin())) -
               1;
    }
    // The last index satisfying the test, found from the end.
    for (std::int32_t i = numberOfPoints - 1; i >= 0; --i) {
        if (x >= Xs()[Index(i)]) return i;
    }
    return -1;
}

// FindLowerIndex and FindUpperIndex together; on points in order one
// bisection finds both.
std::pair<std::int32_t, std::int32_t> Curve::Bracket(double x) const {
    if (!xAscending || std::isnan(x)) return {FindLowerIndex(x), FindUpperIndex(x)};
    const std::int32_t lo = FindLowerIndex(x);
    if (lo < 0 || Xs()[Index(lo)] != x) return {lo, lo + 1};
    std::int32_t hi = lo;  // on a point: the first of the points sharing its x
    while (hi > 0 && Xs()[Index(hi - 1)] == x) --hi;
    return {lo, hi};
}

std::int32_t Curve::FindUpperIndex(double x) const {
    if (xAscending && !std::isnan(x)) {
        return Count(
            static_cast<std::size_t>(std::lower_bound(Xs().begin(), Xs().end(), x) - Xs().begin()));
    }
    for (std::int32_t i = 0; i < numberOfPoints; ++i) {
        if (x <= Xs()[Index(i)]) return i;
    }
    return numberOfPoints;
}

namespace {
bool Encloses(double a, double b, double y) {
    return std::min(a, b) <= y && y <= std::max(a, b);
}
}  // namespace

std::pair<std::int32_t, std::int32_t> Curve::FindYBracketForward(double y) const {
    for (std::int32_t i = 1; i < numberOfPoints; ++i) {
        const double before = Ys()[Index(i - 1)];
        const double here = Ys()[Index(i)];
        if (Near(y, before)) return {i - 1, i - 1};
        if (Near(y, here)) return {i, i};
        if (Encloses(before, here, y)) return {i - 1, i};
    }
    return {-1, -1};
}

std::pair<std::int32_t, std::int32_t> Curve::FindYBracketBackward(double y) const {
    for (std::int32_t i = numberOfPoints - 2; i >= 0; --i) {
        const double here = Ys()[Index(i)];
        const double after = Ys()[Index(i + 1)];
        if (Near(y, after)) return {i + 1, i + 1};
        if (Near(y, here)) return {i, i};
        if (Encloses(here, after, y)) return {i, i + 1};
    }
    return {-1, -1};
}

bool Curve::HasTwoXForY(double y) const {
    const auto forward = FindYBracketForward(y);
    const auto backward = FindYBracketBackward(y);
    return forward.first != -1 && backward.first != -1 && forward != backward;
}

// x for y inside the bracket (first, second): the point itself, or the
// bisection's answer within a share of the segment's rise.
double Curve::BisectForY(std::int32_t first, std::int32_t second, double y,
                         double tolerance) const {
    if (first == second) return Xs()[Index(first)];
    double x = kUndefinedValue;
    const double yFirst = Ys()[Index(first)];
    const double ySecond = Ys()[Index(second)];
    DivideAndConquerX(Xs()[Index(first)], Xs()[Index(second)], y, tolerance, yFirst < ySecond, &x,
                      0);
    return x;
}

namespace {
// The status for a y that no segment holds: above or below every point.
ChartStatus UnmetY(std::span<const double> ys, double y) {
    if (ys.empty()) return ChartStatus::kYBelowMin;
    return y >= *std::max_element(ys.begin(), ys.end()) ? ChartStatus::kYAboveMax
                                                        : ChartStatus::kYBelowMin;
}

// The bisection's tolerance: a thousandth of the bracketing segment's rise.
double RiseTolerance(double yFirst, double ySecond) {
    return std::abs(yFirst - ySecond) / kBisectionRiseFraction;
}
}  // namespace

// A one-point curve meets y only at its point.
ChartStatus Curve::OnePointXForY(double y, double* x) const {
    if (Near(y, Ys()[0])) {
        *x = Xs()[0];
        return ChartStatus::kSuccess;
    }
    return y >= Ys()[0] ? ChartStatus::kYAboveMax : ChartStatus::kYBelowMin;
}

ChartStatus Curve::FindXForY(double y, double* x1, double* x2) const {
    *x1 = kUndefinedValue;
    *x2 = kUndefinedValue;
    if (numberOfPoints == 1) return OnePointXForY(y, x1);
    const auto bounds = FindYBracketForward(y);
    assert(bounds.first != -1 && bounds.second != -1);
    if (bounds.first == -1) return UnmetY(Ys(), y);
    *x1 = BisectForY(bounds.first, bounds.second, y,
                     2 * RiseTolerance(Ys()[Index(bounds.first)], Ys()[Index(bounds.second)]));
    return *x1 == kUndefinedValue ? ChartStatus::kNoAnswer : ChartStatus::kSuccess;
}

ChartStatus Curve::FindBothXForY(double y, double* x1, double* x2, double* x3) const {
    *x1 = kUndefinedValue;
    *x2 = kUndefinedValue;
    *x3 = kUndefinedValue;
    if (numberOfPoints == 1) return OnePointXForY(y, x1);
    const auto first = FindYBracketForward(y);
    assert(first.first != -1 && first.second != -1);
    if (first.first == -1) return UnmetY(Ys(), y);
    *x1 = BisectForY(first.first, first.second, y,
                     2 * RiseTolerance(Ys()[Index(first.first)], Ys()[Index(first.second)]));
    const auto second = FindYBracketBackward(y);
    if (second.first == -1 || second == first) {
        return *x1 == kUndefinedValue ? ChartStatus::kNoAnswer : ChartStatus::kSuccess;
    }
    *x2 = BisectForY(second.first, second.second, y,
                     RiseTolerance(Ys()[Index(second.first)], Ys()[Index(second.second)]));
    if (*x1 == kUndefinedValue || *x2 == kUndefinedValue) return ChartStatus::kNoAnswer;
    return ChartStatus::kTwoAnswers;
}

void Curve::DivideAndConquerX(double xLow, double xHigh, double target, double tolerance,
                              bool increasing, double* x, std::int32_t recursion_level) const {
    assert(recursion_level < MAX_RECURSION_LEVEL &&
           "Tried to infinite recurse in Curve::DivideAndConquerX");
    // Running out of rounds is no programming error: a curve from a file may
    // bend too sharply for the tolerance. The search gives up; *x keeps its value.
    for (; recursion_level < MAX_RECURSION_LEVEL; ++recursion_level) {
        const double mid = (xHigh - xLow) / 2.0 + xLow;
        const double ym = YAt(mid);
        // Signed values: a target of -5 is not met where the curve is +5.
        const bool met = std::abs(ym - target) <= tolerance;
        // The interval can no longer be split: the crossing is as close as doubles allow.
        const bool exhausted = mid == xLow || mid == xHigh;
        if (met || exhausted) {
            *x = mid;
            return;
        }
        if ((ym < target) == increasing) {
            xLow = mid;
        } else {
            xHigh = mid;
        }
    }
}

// ---- Building ----

void Curve::AddPoint(double x, double y) {
    const auto at = std::find_if(Xs().begin(), Xs().end(), [x](double xi) { return xi >= x; });
    const auto offset = static_cast<std::size_t>(at - Xs().begin());
    const std::size_t n = Index(numberOfPoints);
    // Each array moves up to its place for n + 1 points and gains the point
    // at offset; the last array first, so none overwrites one not yet moved.
    storage.resize(3 * (n + 1));
    const std::array<double, 3> added{x, y, 0.0};
    for (std::size_t array = added.size(); array-- > 0;) {
        double* from = storage.data() + array * n;
        double* to = storage.data() + array * (n + 1);
        std::memmove(to + offset + 1, from + offset, (n - offset) * sizeof(double));
        to[offset] = added[array];
        std::memmove(to, from, offset * sizeof(double));
    }
    ++numberOfPoints;
    ViewStorage();
    slopesDirty = true;
    RefreshOrder();
    CheckSizes();
}

void Curve::ComputeLimits() {
    if (numberOfPoints == 0) return;  // no points, nothing to bound
    const auto [xLow, xHigh] = std::minmax_element(Xs().begin(), Xs().end());
    const auto [yLow, yHigh] = std::minmax_element(Ys().begin(), Ys().end());
    SetLimits(*xLow, *xHigh, *yLow, *yHigh);
}

std::unique_ptr<Curve> Curve::Clone() const {
    auto copy = std::make_unique<Curve>();
    copy->Assign(*this);
    return copy;
}

void Curve::Assign(const Curve& source) {
    if (&source == this) return;
    numberOfPoints = source.numberOfPoints;
    zValue = source.zValue;
    storage = source.storage;
    ViewStorage();
    segmentSlopeArray = source.segmentSlopeArray;
    SetLimits(source.xMin, source.xMax, source.yMin, source.yMax);
    slopesDirty = source.slopesDirty;
    xAscending = source.xAscending;
}

std::unique_ptr<Curve> Curve::SubCurve(double x1, double x2) const {
    if (x1 >= x2 || x1 < xMin || x2 > xMax) return nullptr;
    const std::int32_t i1 = FindLowerIndex(x1);
    std::int32_t i2 = FindUpperIndex(x2);
    // Stored bounds wider than the points (a file may hold them): nothing at
    // or below x1, so no section. Reversed indices come only from curves not
    // in x order, which no file gives.
    if (i1 < 0) return nullptr;
    assert(i2 >= i1);
    if (i2 < i1) return nullptr;
    // Bounds wider than the points: the section ends at the last point.
    i2 = std::min(i2, numberOfPoints - 1);
    auto part = std::make_unique<Curve>();
    part->zValue = zValue;
    const std::size_t length = Index(i2 - i1 + 1);
    part->StoreArrays(Xs().subspan(Index(i1), length), Ys().subspan(Index(i1), length),
                      Slopes().subspan(Index(i1), length));
    part->RefreshOrder();
    part->ComputeLimits();
    return part;
}

std::unique_ptr<Curve> Curve::SwapAxes() const {
    auto swapped = std::make_unique<Curve>();
    swapped->zValue = zValue;
    swapped->StoreArrays(Ys(), Xs(), {});
    swapped->SetLimits(yMin, yMax, xMin, xMax);
    swapped->RefreshOrder();
    swapped->UpdateSlopes();
    return swapped;
}

double Curve::LongestSegmentMidX() const {
    if (numberOfPoints == 0) return kUndefinedValue;
    std::int32_t longest = 0;
    double longestLength = -1.0;
    for (std::int32_t k = 0; k + 1 < numberOfPoints; ++k) {
        const double dx = Xs()[Index(k + 1)] - Xs()[Index(k)];
        const double dy = Ys()[Index(k + 1)] - Ys()[Index(k)];
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length > longestLength) {
            longestLength = length;
            longest = k;
        }
    }
    if (numberOfPoints == 1) return Xs()[0];
    const double x0 = Xs()[Index(longest)];
    return x0 + (Xs()[Index(longest + 1)] - x0) / 2.0;
}

void Curve::HalveLongestSegmentsTo(std::int32_t count) {
    // The quick path needs slopes computed from the points: a dirty curve
    // computes them so, and a clean one holds them as computed from its
    // points. It stops short where a point needs the general path, which
    // then takes a single step.
    bool quick = true;
    while (numberOfPoints < count) {
        if (quick) {
            const std::int32_t before = numberOfPoints;
            // The halving grows arrays of its own, stored back when it stops.
            std::vector<double> xs(Xs().begin(), Xs().end());
            std::vector<double> ys(Ys().begin(), Ys().end());
            std::vector<double> slopes(Slopes().begin(), Slopes().end());
            HalveLongestSegments({xs, ys, slopes, xMin, xMax, currentChartLinear != 0},
                                 Index(count));
            StoreArrays(xs, ys, slopes);
            RefreshOrder();
            quick = numberOfPoints > before;
            if (quick) slopesDirty = true;  // as after AddPoint: new points hold slope 0
            if (numberOfPoints >= count) break;
        }
        const double x = LongestSegmentMidX();
        AddPoint(x, YAt(x));
    }
}

namespace {
// The curve itself when it already has count points (or only one), else a
// copy densified by adding points in the middle of the longest segment,
// each evaluated on the copy as it stands.
const Curve& Densified(const Curve& curve, std::int32_t count, std::unique_ptr<Curve>& copy) {
    if (curve.GetNumberOfPoints() >= count || curve.GetNumberOfPoints() == 1) return curve;
    copy = curve.Clone();
    copy->HalveLongestSegmentsTo(count);
    return *copy;
}

// Both curves brought to one count of points, each by Densified.
struct DensifiedPair {
    DensifiedPair(const Curve& A, const Curve& B, std::int32_t count)
        : a(&Densified(A, count, copyA)), b(&Densified(B, count, copyB)) {}
    std::unique_ptr<Curve> copyA;
    std::unique_ptr<Curve> copyB;
    const Curve* a;
    const Curve* b;
};
}  // namespace

std::unique_ptr<IntermediateBasis> Curve::IntermediateBasisWith(const Curve& B,
                                                                std::int32_t minimumPoints) const {
    if (numberOfPoints == 0 || B.numberOfPoints == 0) return nullptr;  // nothing to pair
    const std::int32_t m = std::max({numberOfPoints, B.numberOfPoints, minimumPoints});
    const DensifiedPair pair(*this, B, m);
    const auto side = [](const Curve& c, double z) {
        return IntermediateBasis::Side{
            z, {c.Xs().begin(), c.Xs().end()}, {c.Ys().begin(), c.Ys().end()}};
    };
    return std::make_unique<IntermediateBasis>(side(*pair.a, zValue), side(*pair.b, B.zValue), m);
}

std::unique_ptr<IntermediateBasis> Curve::EvenIntermediateBasisWith(
    const Curve& B, std::int32_t pointCount) const {
    if (numberOfPoints == 1) return IntermediateBasisWith(B, B.numberOfPoints);
    if (B.numberOfPoints == 1) return IntermediateBasisWith(B, numberOfPoints);
    if (pointCount < 2) return IntermediateBasisWith(B, pointCount);
    if (numberOfPoints == 0 || B.numberOfPoints == 0) return nullptr;  // nothing to sample
    // Both ends as they are, evenly spaced samples between them.
    const auto sample = [pointCount](const Curve& c) {
        IntermediateBasis::Side side{c.zValue, std::vector<double>(Index(pointCount)),
                                     std::vector<double>(Index(pointCount))};
        const double step = (c.xMax - c.xMin) / (pointCount - 1);
        side.x.front() = c.Xs().front();
        side.y.front() = c.Ys().front();
        side.x.back() = c.Xs().back();
        side.y.back() = c.Ys().back();
        for (std::int32_t i = 1; i < pointCount - 1; ++i) {
            const double x = c.xMin + i * step;
            side.x[Index(i)] = x;
            side.y[Index(i)] = c.YAt(x);
        }
        return side;
    };
    return std::make_unique<IntermediateBasis>(sample(*this), sample(B), pointCount);
}

std::unique_ptr<Curve> Curve::ConstructIntermediateCurve(const Curve& B, double z,
                                                         std::int32_t minimumPoints) const {
    if (z < zValue || z > B.zValue) return nullptr;
    if (numberOfPoints == 0 || B.numberOfPoints == 0) return nullptr;  // nothing to pair
    const double zPercentage = FractionBetween(zValue, B.zValue, z);
    assert(zPercentage >= 0.0 && zPercentage <= 1.0 &&
           "Weird zPercentage in Curve::ConstructIntermediateCurve");
    if (!(zPercentage >= 0.0 && zPercentage <= 1.0)) return nullptr;  // z was not a number
    const std::int32_t m = std::max({numberOfPoints, B.numberOfPoints, minimumPoints});
    const DensifiedPair pair(*this, B, m);
    return BuildIntermediateCurve({zValue, pair.a->Xs(), pair.a->Ys()},
                                  {B.zValue, pair.b->Xs(), pair.b->Ys()}, m, z);
}

std::unique_ptr<Curve> Curve::ConstructEvenIntermediateCurve(const Curve& B, double z,
                                                             std::int32_t pointCount) const {
    if (numberOfPoints == 1) return ConstructIntermediateCurve(B, z, B.numberOfPoints);
    if (B.numberOfPoints == 1) return ConstructIntermediateCurve(B, z, numberOfPoints);
    if (pointCount < 2) return ConstructIntermediateCurve(B, z, pointCount);
    const auto basis = EvenIntermediateBasisWith(B, pointCount);
    return basis == nullptr ? nullptr : basis->Build(z);
}

// ---- Tangents and point queries ----

std::pair<double, double> Curve::FindTangentPoint(double c) const {
    constexpr std::pair<double, double> kNone{kUndefinedValue, kUndefinedValue};
    // Ordinate at xMin of the tangent at x.
    auto intercept = [this](double x) { return YAt(x) - (x - xMin) * TangentSlopeAt(x); };
    const double step = (xMax - xMin) / kTangentScanSteps;
    const bool above = YAt(xMin) >= c;
    double xPrev = xMin;
    double xCur = 0.0;
    bool crossed = false;
    for (std::int32_t i = 1; i <= kTangentScanSteps && !crossed; ++i) {
        const double x = xMin + i * step;
        if (TangentSlopeAt(x) == kUndefinedValue) continue;
        const double b = intercept(x);
        crossed = above ? b < c : b > c;
        if (crossed) {
            xCur = x;
        } else {
            xPrev = x;
        }
    }
    if (!crossed) return kNone;
    const bool rising = TangentSlopeAt(xPrev) <= TangentSlopeAt(xCur);
    for (std::int32_t round = 0; round < kTangentBisectionRounds; ++round) {
        const double mid = (xCur - xPrev) / 2.0 + xPrev;
        const double b = intercept(mid);
        if (Near(b, c) || Near(xPrev, xCur)) return {mid, YAt(mid)};
        const bool moveLow = rising ? b >= c : b <= c;
        if (moveLow) {
            xPrev = mid;
        } else {
            xCur = mid;
        }
    }
    return kNone;
}

bool Curve::HasSlopeSignChange() const {
    if (numberOfPoints == 0) return false;
    const bool nonNegative = SlopeAt(0) >= 0;
    for (std::int32_t i = 1; i < numberOfPoints; ++i) {
        const double s = SlopeAt(i);
        if (nonNegative ? s < 0 : s > 0) return true;
    }
    return false;
}

double Curve::YAtPoint(std::span<const double> keys, std::span<const double> values,
                       double key) const {
    if (numberOfPoints == 0) return kUndefinedValue;
    if (Near(keys.front(), key)) return values.front();
    if (Near(keys.back(), key)) return values.back();
    for (std::int32_t i = 1; i + 1 < numberOfPoints; ++i) {
        if (Near(keys[Index(i)], key)) return values[Index(i)];
    }
    return kUndefinedValue;
}

double Curve::YAtPointX(double x) const {
    return YAtPoint(Xs(), Ys(), x);
}

double Curve::XAtPointY(double y) const {
    return YAtPoint(Ys(), Xs(), y);
}

namespace {
// The first index whose value is within the chart tolerance of value, -1 when none.
std::int32_t FirstNear(std::span<const double> values, double value) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (Near(values[i], value)) return Count(i);
    }
    return -1;
}
}  // namespace

std::int32_t Curve::IndexOfX(double x) const {
    return FirstNear(Xs(), x);
}

std::int32_t Curve::IndexOfY(double y) const {
    return FirstNear(Ys(), y);
}

// The slope a family uses at point i: a polyline's segment slope for 3 points,
// else the Akima slope (computed afresh while the cached ones are stale).
double Curve::SlopeAtPointIndex(std::int32_t i) const {
    if (i < 0) return kUndefinedValue;
    if (numberOfPoints == 3) return SegmentSlope(i == 0 ? 0 : i - 1);
    return SlopeAt(i);
}

double Curve::SlopeAtPointX(double x) const {
    if (numberOfPoints == 2) return SegmentSlope(0);
    return SlopeAtPointIndex(IndexOfX(x));
}

double Curve::SlopeAtPointY(double y) const {
    if (numberOfPoints == 2) return SegmentSlope(0);
    return SlopeAtPointIndex(IndexOfY(y));
}

double Curve::GetLength() const {
    double length = 0.0;
    for (std::int32_t k = 0; k + 1 < numberOfPoints; ++k) {
        const double dx = Xs()[Index(k + 1)] - Xs()[Index(k)];
        const double dy = Ys()[Index(k + 1)] - Ys()[Index(k)];
        length += std::sqrt(dx * dx + dy * dy);
    }
    return length;
}

std::pair<double, double> Curve::LinearYPair(double x, std::int32_t i1, std::int32_t i2,
                                             std::int32_t i3, std::int32_t i4) const {
    x = SnapToEnds(x);
    auto between = [this, x](std::int32_t a, std::int32_t b) {
        if (a < 0 || b < 0 || a >= numberOfPoints || b >= numberOfPoints) return kUndefinedValue;
        return LinearInterpolate(x, Xs()[Index(a)], Ys()[Index(a)], Xs()[Index(b)], Ys()[Index(b)]);
    };
    return {between(i1, i2), between(i3, i4)};
}

}  // namespace chartlib
