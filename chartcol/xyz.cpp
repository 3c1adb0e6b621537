/*
 * Answers y for a given x and z, and x for a given y and z, from a family of curves that each
 * stand at one z. A z within tolerance of a stored curve uses that curve; otherwise the two
 * neighbours that bracket z give a basis from which a curve between them is built. The chosen
 * curve is then evaluated, and beyond its ends it may be continued along its end tangent towards
 * an enabled corner of the chart. Two caches save work, the last curve used for y and one basis
 * per neighbouring pair, and both are dropped whenever the curves change. The family's limits are
 * set separately and are not derived from the curves. Outcomes come back as a ChartStatus, with
 * the matching text written to the message stream.
 */
#include "xyz.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <ostream>

#include "chart_math.h"
#include "chart_messages.h"
#include "curve.h"
#include "intermediate_curve.h"

namespace chartlib {

namespace {

// A corner z range whose two ends both lie this close to zero admits every curve (z units).
constexpr double kCornerZRangeUnset = 1e-7;

// The enumerator's value is used directly as the position in corners_, cornerMinZ_ and
// cornerMaxZ_, so a new corner needs room in all three.
std::size_t Index(Corner corner) {
    return static_cast<std::size_t>(corner);
}

// One corner an end of a curve may be extended towards.
struct CornerRule {
    Corner corner;
    bool slopeNegative;  // the curve must leave its end falling (else rising or level)
    bool upper;          // the corner lies on yMax (else on yMin)
    bool left;           // the corner lies on xMin (else on xMax)
    // Returned to the caller and also used to pick the text for the message stream.
    ChartStatus status;
};

// Going left from the curve's start, y rises only if the slope is negative: from (10, 50) with
// slope -2, x = 8 gives 50 + (-2)(8 - 10) = 54.
constexpr CornerRule kUpperLeft{Corner::kUpperLeft, true, true, true,
                                ChartStatus::kCornerUpperLeft};
// With a positive slope the same step to the left lowers y: from (10, 50) with slope 2, x = 8
// gives 46. A level start belongs here too and keeps its y.
constexpr CornerRule kLowerLeft{Corner::kLowerLeft, false, false, true,
                                ChartStatus::kCornerLowerLeft};
// To the right the signs turn round: a rising end climbs towards yMax, and a level end counts as
// this corner.
constexpr CornerRule kUpperRight{Corner::kUpperRight, false, true, false,
                                 ChartStatus::kCornerUpperRight};
constexpr CornerRule kLowerRight{Corner::kLowerRight, true, false, false,
                                 ChartStatus::kCornerLowerRight};

// Single-point evaluation of a family whose curves are not all one point.
constexpr std::string_view kNotSinglePointFamilyText =
    "Found a curve with more than one point in XYZ::SinglePointEvaluate";

// An x-for-y search whose bisection ran out of rounds.
constexpr std::string_view kBisectionGaveUpText =
    "Tried to infinite recurse in Curve::DivideAndConquerX";

// A slope of exactly zero satisfies only the rules that do not ask for a negative one.
// ExtendYCorner accepts that as a flat continuation, while ExtendXCorner rules it out itself
// because it divides by the slope.
bool SlopeLeavesTowards(double slope, const CornerRule& rule) {
    if (slope == kUndefinedValue) return false;  // no stored end point: nothing to continue
    return rule.slopeNegative ? slope < 0.0 : slope >= 0.0;
}

}  // namespace

XYZ::XYZ() = default;

XYZ::~XYZ() {
    Clear();
}

// Drops the curves and whatever was derived from them. The limits, corner settings and
// even-sampling settings stay, so a refilled family keeps them until they are set again.
void XYZ::Clear() {
    curves_.clear();
    curvePairLimited_.clear();
    numberOfCurves_ = 0;
    lastCurve_.reset();
    lastCurveSource_ = nullptr;
    pairBases_.clear();
}

// Takes the curve over by moving its contents into curves_. The flag at a curve's position speaks
// for the pair it forms with the next curve added, since BasisOf looks it up by the pair's first
// index. Growing the vector may move the curves, so references obtained from GetNthCurve earlier
// must not be used afterwards.
void XYZ::AddCurve(std::unique_ptr<Curve> curve, bool pairLimited) {
    assert(curve != nullptr && "NULL curve passed to XYZ::AddCurve");
    curves_.push_back(std::move(*curve));
    curvePairLimited_.push_back(pairLimited);
    ++numberOfCurves_;
    CurvesChanged();
}

// Replaces the whole family at once; both vectors must run in parallel, one flag per curve. The
// count is taken from the new vector so that the checks in GetNthCurve and IsPairLimited hold.
void XYZ::SetCurves(std::vector<Curve> curves, std::vector<bool> pairLimited) {
    assert(curves.size() == pairLimited.size() && "a pair flag per curve in XYZ::SetCurves");
    curves_ = std::move(curves);
    curvePairLimited_ = std::move(pairLimited);
    numberOfCurves_ = static_cast<std::int32_t>(curves_.size());
    CurvesChanged();
}

// Must follow every change to curves_.
void XYZ::CurvesChanged() {
    lastCurve_.reset();  // the cached curve may no longer be the family's curve at its z
    // This is an address inside curves_. After a change the same address may hold another curve,
    // and CurveForY would take the old copy for the new one.
    lastCurveSource_ = nullptr;
    pairBases_.clear();
}

// The values are stored as given, without a check of their order. The z limits decide which z is
// looked up at all; the x and y limits bound the corner extensions, and the y limits also the
// calculated y. The pair bases stay valid because BasisOf reads none of these.
void XYZ::SetLimits(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax) {
    xMin_ = xMin;
    xMax_ = xMax;
    yMin_ = yMin;
    yMax_ = yMax;
    zMin_ = zMin;
    zMax_ = zMax;
}

void XYZ::SetCornerExtension(Corner corner, bool enabled) {
    corners_[Index(corner)] = enabled;
}

bool XYZ::GetCornerExtension(Corner corner) const {
    return corners_[Index(corner)];
}

void XYZ::SetCornerZRange(Corner corner, double minZ, double maxZ) {
    cornerMinZ_[Index(corner)] = minZ;
    cornerMaxZ_[Index(corner)] = maxZ;
}

double XYZ::GetCornerMinZ(Corner corner) const {
    return cornerMinZ_[Index(corner)];
}

double XYZ::GetCornerMaxZ(Corner corner) const {
    return cornerMaxZ_[Index(corner)];
}

// The number of points matters only while the setting is enabled: IsEvaluable and BasisOf both
// look at the flag first.
void XYZ::SetEvenIntermediate(bool enabled, std::int16_t points) {
    evenIntermediate_ = enabled;
    evenIntermediatePoints_ = points;
    pairBases_.clear();  // pairings made with the former samples
}

// The reference points into curves_ and holds only until the family changes. The index is checked
// by assertion alone, so callers must keep it within 0 to numberOfCurves_ - 1.
const Curve& XYZ::GetNthCurve(std::int32_t i) const {
    assert(i >= 0 && curves_.size() > static_cast<std::size_t>(i) &&
           curves_.size() == static_cast<std::size_t>(numberOfCurves_) &&
           "this->curves.size() > i && i >= 0 && this->curves.size() == this->numberOfCurves");
    return curves_[static_cast<std::size_t>(i)];
}

// Flag i concerns curves i and i + 1: when it is set, the curves between them are built only over
// the x range both share.
bool XYZ::IsPairLimited(std::int32_t i) const {
    assert(i >= 0 && i < numberOfCurves_ &&
           curvePairLimited_.size() == static_cast<std::size_t>(numberOfCurves_) &&
           "i >= 0 && i < this->numberOfCurves && this->numberOfCurves == "
           "this->curvePairLimited.size()");
    return curvePairLimited_[static_cast<std::size_t>(i)];
}

// A family without curves passes, since there is no curve to fail the test. A sample count equal
// to the maximum is still accepted.
bool XYZ::IsEvaluable() const {
    if (evenIntermediate_ && evenIntermediatePoints_ > kMaxEvenIntermediatePoints) return false;
    return std::all_of(curves_.begin(), curves_.end(),
                       [](const Curve& curve) { return curve.IsEvaluable(); });
}

// Returns -1 for a family without curves.
std::int32_t XYZ::GetMaxNumberOfPoints() const {
    std::int32_t most = -1;
    for (const auto& curve : curves_) most = std::max(most, curve.GetNumberOfPoints());
    return most;
}

// The curve lookups compare z with the range without any tolerance, so a z a hair outside finds
// nothing unless it is moved onto the bound first. The second test sees the result of the first:
// if both bounds lie within the tolerance of each other, a value near them ends on zMax_.
double XYZ::SnapToZRange(double value) const {
    if (std::fabs(value - zMin_) <= kDefaultZTolerance) value = zMin_;
    if (std::fabs(value - zMax_) <= kDefaultZTolerance) value = zMax_;
    return value;
}

// Both ends of the range are included. One end at zero does not make the range unset: 0 to 5
// admits only z from 0 to 5, whereas 0 to 0 admits every z.
bool XYZ::CornerAdmits(Corner corner, double curveZ) const {
    const double minZ = cornerMinZ_[Index(corner)];
    const double maxZ = cornerMaxZ_[Index(corner)];
    const bool unset = WithinTolerance(0.0, kCornerZRangeUnset, minZ) &&
                       WithinTolerance(0.0, kCornerZRangeUnset, maxZ);
    return unset || (minZ <= curveZ && curveZ <= maxZ);
}

// ---- The curve at z ----

std::unique_ptr<Curve> XYZ::GetCurveAt(double z) const {
    return GetCurveAt(z, kDefaultZTolerance);
}

// Returns a pointer into curves_, to be used only until the family changes, or null if no curve
// lies within the tolerance. The first match in scan order wins, not the nearest one, which
// matters when the tolerance is wider than the gap between two curves.
const Curve* XYZ::StoredCurveAt(double z, double zTolerance) const {
    if (z < zMin_ || z > zMax_) return nullptr;
    // The loop below looks at pairs and would never reach a lone curve.
    if (numberOfCurves_ == 1) {
        const Curve& only = GetNthCurve(0);
        return WithinTolerance(only.GetZValue(), zTolerance, z) ? &only : nullptr;
    }
    // Matches are found in the order curve 1, curve 0, curve 2, curve 3, ...
    for (std::int32_t i = 1; i < numberOfCurves_; ++i) {
        const Curve& here = GetNthCurve(i);
        const Curve& before = GetNthCurve(i - 1);
        if (WithinTolerance(here.GetZValue(), zTolerance, z)) return &here;
        if (WithinTolerance(before.GetZValue(), zTolerance, z)) return &before;
    }
    return nullptr;
}

// Finds the neighbours whose z values enclose z, whichever way the family is stored. With z values
// 10, 20, 30 and z = 15 the pair has index 0, lower curve 0 and upper curve 1. Stored as 30, 20,
// 10 it has index 1, lower curve 2 and upper curve 1. The index is always that of the pair's first
// curve in storage order, because the flags and bases are kept by it.
std::optional<XYZ::BracketingPair> XYZ::PairAround(double z) const {
    std::optional<BracketingPair> found;
    // No curve matches z: the scan goes on past a bracketing pair, so the
    // last one brackets.
    for (std::int32_t i = 1; i < numberOfCurves_; ++i) {
        const Curve& here = GetNthCurve(i);
        const Curve& before = GetNthCurve(i - 1);
        if (here.GetZValue() <= z && before.GetZValue() >= z) {
            found = BracketingPair{i - 1, &here, &before};
        } else if (before.GetZValue() <= z && here.GetZValue() >= z) {
            found = BracketingPair{i - 1, &before, &here};
        }
    }
    return found;
}

// Each pair of neighbours can rule out one direction, and equal z values rule out both. For 10,
// 20, 15 the first step clears descending and the second clears ascending, so the answer is false.
// Fewer than two curves never count as ordered. In a strictly ordered family a z that is not a
// curve's own has at most one bracketing pair.
bool XYZ::CurveZsStrictlyOrdered() const {
    bool ascending = true;
    bool descending = true;
    for (std::int32_t i = 1; i < numberOfCurves_; ++i) {
        const double before = GetNthCurve(i - 1).GetZValue();
        const double here = GetNthCurve(i).GetZValue();
        ascending = ascending && before < here;
        descending = descending && before > here;
    }
    return numberOfCurves_ > 1 && (ascending || descending);
}

// The basis belongs to pairBases_, so the pointer must not be kept past a change of the curves,
// the sampling settings or the straight-line mode. Null also results when the pair exists but
// shares no x range.
const IntermediateBasis* XYZ::BasisAt(double z) const {
    // A z inside [zMin, zMax] that no pair brackets (or a family without
    // curves) has no curve, rather than reaching through a missing one.
    const std::optional<BracketingPair> found = PairAround(z);
    return found.has_value() ? BasisOf(*found) : nullptr;
}

// Makes the pair's basis on first use and keeps it until the straight-line mode differs from the
// one it was made with. The cache is filled from const methods such as GetCurveAt, so calls on one
// family must not run at the same time.
const IntermediateBasis* XYZ::BasisOf(const BracketingPair& bracket) const {
    const Curve* lwr = bracket.lower;
    const Curve* upr = bracket.upper;
    const std::int32_t pair = bracket.index;
    // Needed because CurvesChanged and SetEvenIntermediate leave the vector empty. One slot per
    // curve is one more than there are pairs, so every pair index fits.
    pairBases_.resize(curves_.size());
    PairBasis& cached = pairBases_[static_cast<std::size_t>(pair)];
    // Which curve of the pair is the lower one is fixed by their z values,
    // so the pairing serves every z between them.
    if (cached.made && cached.linear == currentChartLinear) return cached.basis.get();
    // Marked as made before anything is built, so a pair that turns out to have no basis is
    // remembered as such and not cut again on every call.
    cached = {nullptr, currentChartLinear, true};
    // Two straight two-point curves take this short way before the pair limit and the even
    // sampling are looked at, so neither affects them.
    if (lwr->GetNumberOfPoints() == 2 && upr->GetNumberOfPoints() == 2) {
        cached.basis = lwr->IntermediateBasisWith(*upr, 2);
        return cached.basis.get();
    }
    std::unique_ptr<Curve> lower;
    std::unique_ptr<Curve> upper;
    // The shared range runs from the larger start to the smaller end: curves over 0 to 10 and 4 to
    // 12 are both cut to 4 to 10.
    if (IsPairLimited(pair)) {
        const double from = std::max(lwr->GetXMin(), upr->GetXMin());
        const double to = std::min(lwr->GetXMax(), upr->GetXMax());
        lower = lwr->SubCurve(from, to);
        upper = upr->SubCurve(from, to);
        // Curves that share no x range give no section and so no curve between them.
        if (lower == nullptr || upper == nullptr) return nullptr;
    }
    // The cut sections are destroyed on return while the basis stays in the cache, so a basis must
    // hold its own data and not refer to these curves.
    const Curve& a = lower != nullptr ? *lower : *lwr;
    const Curve& b = upper != nullptr ? *upper : *upr;
    if (evenIntermediate_) {
        cached.basis = a.EvenIntermediateBasisWith(b, evenIntermediatePoints_);
    } else {
        // The denser curve sets the count: 5 and 8 points are paired with 8.
        cached.basis =
            a.IntermediateBasisWith(b, std::max(a.GetNumberOfPoints(), b.GetNumberOfPoints()));
    }
    return cached.basis.get();
}

// Gives the caller a curve of its own, or null if z is outside the limits or has no curve. Stored
// curves are tried before any pairing, so a z within the tolerance of one gets that curve with its
// own z value, not an interpolated neighbour.
std::unique_ptr<Curve> XYZ::GetCurveAt(double z, double zTolerance) const {
    if (z < zMin_ || z > zMax_) return nullptr;
    if (const Curve* stored = StoredCurveAt(z, zTolerance)) return stored->Clone();
    if (numberOfCurves_ == 1) return nullptr;
    const IntermediateBasis* basis = BasisAt(z);
    return basis == nullptr ? nullptr : basis->Build(z);
}

// Does not look for a stored curve at z, so the caller must have ruled out a match first.
const Curve* XYZ::CurveAround(double z, double x) {
    if (z < zMin_ || z > zMax_ || numberOfCurves_ == 1) return nullptr;
    const IntermediateBasis* basis = BasisAt(z);
    return basis == nullptr ? nullptr : CurveAroundWith(*basis, z, x);
}

// Refills one curve object on each call instead of allocating a new one. The returned pointer
// therefore shows the result of the latest call, and an earlier result must be used before asking
// again.
const Curve* XYZ::CurveAroundWith(const IntermediateBasis& basis, double z, double x) {
    if (aroundCurve_ == nullptr) aroundCurve_ = std::make_unique<Curve>();
    basis.Around(z, x, *aroundCurve_);
    return aroundCurve_.get();
}

// Counts only the bases held at the moment, so the total falls back when the cache is cleared or a
// basis is remade.
std::int64_t XYZ::IntermediatePointsPlaced() const {
    std::int64_t placed = 0;
    for (const PairBasis& cached : pairBases_) {
        if (cached.basis != nullptr) placed += cached.basis->PointsPlaced();
    }
    return placed;
}

ChartStatus XYZ::GetCurveMinMaxes(double z, double* xMin, double* xMax, double* yMin,
                                  double* yMax) const {
    *xMin = *xMax = *yMin = *yMax = kUndefinedValue;
    if (z < zMin_ - kChartTolerance) return ChartStatus::kZBelowMin;
    if (z > zMax_ + kChartTolerance) return ChartStatus::kZAboveMax;
    const std::unique_ptr<Curve> c = GetCurveAt(z);
    if (c == nullptr) return ChartStatus::kNoAnswer;
    *xMin = c->GetXMin();
    *xMax = c->GetXMax();
    *yMin = c->GetYMin();
    *yMax = c->GetYMax();
    return ChartStatus::kSuccess;
}

// ---- Y for (x, z) ----

ChartStatus XYZ::SolveForY(double x, double z, double* yAnswer, double* yLimit,
                           std::string_view xName, std::string_view xUnits, std::string_view yName,
                           std::string_view yUnits, std::string_view zName, std::string_view zUnits,
                           std::ostream& msg) {
    return SolveForY(x, z, kDefaultZTolerance, yAnswer, yLimit, xName, xUnits, yName, yUnits, zName,
                     zUnits, msg);
}

ChartStatus XYZ::SolveForY(double x, double z, double zTolerance, double* yAnswer, double* yLimit,
                           std::string_view xName, std::string_view xUnits, std::string_view yName,
                           std::string_view yUnits, std::string_view zName, std::string_view zUnits,
                           std::ostream& msg) {
    assert(yLimit != nullptr && "yLimit Parameter is NULL in XYZ::SolveForY");
    assert(yAnswer != nullptr && "yAnswer Parameter is NULL in XYZ::SolveForY");
    const AxisTexts texts{xName, xUnits, yName, yUnits, zName, zUnits};
    return SolveForYWith(x, z, zTolerance, yAnswer, yLimit, texts, msg);
}

// The returned curve is owned by lastCurve_ and is replaced as soon as a call needs a different
// one. It may be null.
const Curve* XYZ::CurveForY(double z, double zTolerance) {
    // The cached curve serves only when everything that shaped it is the same:
    // its z, the z tolerance and whether charts are evaluated with straight lines.
    const bool same_shape = lastCurve_ != nullptr && lastCurve_->GetZValue() == z &&
                            lastCurveTolerance_ == zTolerance &&
                            lastCurveLinear_ == currentChartLinear;
    if (same_shape) return lastCurve_.get();
    // A z within the tolerance of a stored curve gets a copy of that curve
    // whatever z is, so a copy already held serves (the bisection of solving
    // for Z closes in on a stored curve with many such trials).
    const Curve* stored = StoredCurveAt(z, zTolerance);
    // With a stored curve at 20 and a tolerance of 0.01, asking for 20.004 and then 19.998 fails
    // the test above, since the copy's z is 20, but both find the same source here and share one
    // copy.
    const bool same_copy = stored != nullptr && lastCurve_ != nullptr &&
                           lastCurveSource_ == stored && lastCurveTolerance_ == zTolerance &&
                           lastCurveLinear_ == currentChartLinear;
    if (same_copy) return lastCurve_.get();
    lastCurve_ = stored != nullptr ? stored->Clone() : GetCurveAt(z, zTolerance);
    // Null for an interpolated curve, which keeps the copy test above from matching it; such a
    // curve is reused only for exactly its own z.
    lastCurveSource_ = stored;
    lastCurveTolerance_ = zTolerance;
    lastCurveLinear_ = currentChartLinear;
    return lastCurve_.get();
}

// The last parameter picks the source of the curve. Left out, the curve comes from the cache in
// CurveForY; holding a curve, that one is used as it is; holding null, CurveAround makes a curve
// for this z and x. Both answers are set to undefined before any test, so a failure leaves no old
// value in them.
ChartStatus XYZ::SolveForYWith(double x, double z, double zTolerance, double* yAnswer,
                               double* yLimit, const AxisTexts& t, std::ostream& msg,
                               std::optional<const Curve*> around) {
    *yAnswer = kUndefinedValue;
    *yLimit = kUndefinedValue;
    if (z < zMin_ - zTolerance) {
        messages::ZBelowFamilyMinimum(msg, t.zName, t.zUnits, z, zMin_, zMax_);
        return ChartStatus::kZBelowMin;
    }
    if (z > zMax_ + zTolerance) {
        messages::ZAboveFamilyMaximum(msg, t.zName, t.zUnits, z, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    // A stored curve answers as its copy would.
    const Curve* c = !around.has_value()  ? CurveForY(z, zTolerance)
                     : *around != nullptr ? *around
                                          : CurveAround(z, x);
    // Happens for a z inside the limits when no pair brackets it or the pair shares no x range.
    // The status is the one for a z above the family, and only the text tells the cases apart.
    if (c == nullptr) {
        messages::NoCurveAtZ(msg, t.zName, t.zUnits, z, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    if (x >= c->GetXMin() - kChartTolerance && x <= c->GetXMax() + kChartTolerance) {
        *yAnswer = c->YAt(x);
        // A y beyond the limit is still handed back: with yMax_ at 100 and a calculated 104, the
        // answer is 104, the limit 100 and the status kYAboveMax. Callers must go by the status,
        // not by whether an answer is present.
        if (!disableMaxYOutputChecks_ && *yAnswer > yMax_ + kChartTolerance) {
            messages::CalculatedYBeyondLimit(msg, t.yName, t.yUnits, *yAnswer, yMax_);
            *yLimit = yMax_;
            return ChartStatus::kYAboveMax;
        }
        if (!disableMinYOutputChecks_ && *yAnswer < yMin_ - kChartTolerance) {
            messages::CalculatedYBeyondLimit(msg, t.yName, t.yUnits, *yAnswer, yMin_);
            *yLimit = yMin_;
            return ChartStatus::kYBelowMin;
        }
        return ChartStatus::kSuccess;
    }
    ChartStatus status = ChartStatus::kSuccess;
    if (x < c->GetXMin() - kChartTolerance) {
        // A corner covers only x between the family's xMin and the curve's own start.
        const bool mayExtend =
            x > xMin_ - kChartTolerance &&
            (GetCornerExtension(Corner::kUpperLeft) || GetCornerExtension(Corner::kLowerLeft));
        if (mayExtend && ExtendYCorner(*c, x, true, yAnswer, yLimit, &status, msg)) return status;
        messages::XBelowCurveStart(msg, t.xName, t.xUnits, t.zName, t.zUnits, x, c->GetZValue(),
                                   c->GetXMin(), c->GetXMax());
        return ChartStatus::kXBelowMin;
    }
    // Here x lies past the curve's end, and the right-hand corners cover it only as far as the
    // family's xMax.
    const bool mayExtend =
        x < xMax_ + kChartTolerance &&
        (GetCornerExtension(Corner::kUpperRight) || GetCornerExtension(Corner::kLowerRight));
    if (mayExtend && ExtendYCorner(*c, x, false, yAnswer, yLimit, &status, msg)) return status;
    messages::XAboveCurveEnd(msg, t.xName, t.xUnits, t.zName, t.zUnits, x, c->GetZValue(),
                             c->GetXMin(), c->GetXMax());
    return ChartStatus::kXAboveMax;
}

// Continues the curve along its end tangent towards a corner of the chart.
// True with the answer, the limit and the corner's status when a corner applies.
bool XYZ::ExtendYCorner(const Curve& c, double x, bool leftEnd, double* yAnswer, double* yLimit,
                        ChartStatus* status, std::ostream& msg) const {
    // The two corners of one end ask for opposite slope signs, so at most one of them can fit a
    // given tangent.
    const double e = leftEnd ? c.GetXMin() : c.GetXMax();
    const double y0 = c.YAt(e);
    const double s = c.SlopeAtPointX(e);
    // Used only to see whether the end already lies on the border, where there is nothing left to
    // extend towards; the tangent itself starts at y0.
    const double v = c.YAtPointX(e);
    const CornerRule rules[2] = {leftEnd ? kUpperLeft : kUpperRight,
                                 leftEnd ? kLowerLeft : kLowerRight};
    for (const CornerRule& rule : rules) {
        const double border = rule.upper ? yMax_ : yMin_;
        if (!GetCornerExtension(rule.corner) || !SlopeLeavesTowards(s, rule) ||
            WithinTolerance(v, kChartTolerance, border)) {
            continue;  // the next corner of this end may still apply
        }
        // Gives up rather than trying the other corner, whose slope test this tangent could not
        // pass.
        if (!CornerAdmits(rule.corner, c.GetZValue())) return false;
        *yAnswer = s * (x - e) + y0;  // not clipped: the limit tells the caller
        // From (10, 50) with slope 2 and yMax_ at 60, x = 14 gives 58 and leaves the limit
        // undefined. At x = 18 the answer is 66 and the limit 60, yet the status is still that of
        // the corner.
        if (rule.upper ? *yAnswer > yMax_ : *yAnswer < yMin_) *yLimit = border;
        msg << CornerExtendedText(rule.status);
        *status = rule.status;
        return true;
    }
    return false;
}

// ---- X for (y, z) ----

ChartStatus XYZ::SolveForX(double y, double z, double* x1, double* x2, double* xLimit,
                           std::string_view xName, std::string_view xUnits, std::string_view yName,
                           std::string_view yUnits, std::string_view zName, std::string_view zUnits,
                           std::ostream& msg) const {
    assert(x1 != nullptr && "NULL x1 parameter passed to XYZ::SolveForX");
    assert(x2 != nullptr && "NULL x2 parameter passed to XYZ::SolveForX");
    assert(xLimit != nullptr && "NULL xLimit parameter passed to XYZ::SolveForX");
    *x1 = *x2 = *xLimit = kUndefinedValue;
    const AxisTexts t{xName, xUnits, yName, yUnits, zName, zUnits};
    if (z < zMin_ - kChartTolerance) {
        messages::ValueBelowMinimum(msg, zName, zUnits, z, zMin_, zMax_);
        return ChartStatus::kZBelowMin;
    }
    if (z > zMax_ + kChartTolerance) {
        messages::ValueAboveMaximum(msg, zName, zUnits, z, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    // A new curve is made for each call, since this const method does not use the curve cached for
    // y.
    const std::unique_ptr<Curve> c = GetCurveAt(z);
    if (c == nullptr) {
        messages::NoCurveAtZ(msg, zName, zUnits, z, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    if (c->HasTwoXForY(y)) {
        // Only this branch can fill x2. The called method takes y and z afresh, resets the answers
        // and fetches the curve again.
        return SolveForXTwoAnswers(y, z, x1, x2, xLimit, xName, xUnits, yName, yUnits, zName,
                                   zUnits, msg);
    }
    return SolveForXWith(*c, y, z, x1, xLimit, t, msg);
}

// The curve must be the one belonging to z, as z itself only goes into the messages; the corner
// test uses the curve's own z.
ChartStatus XYZ::SolveForXWith(const Curve& c, double y, double z, double* x1, double* xLimit,
                               const AxisTexts& t, std::ostream& msg) const {
    if (y >= c.GetYMin() - kChartTolerance && y <= c.GetYMax() + kChartTolerance) {
        // A one-point curve answers for itself; a longer one must reach y,
        // which it may not where a file stores bounds wider than its points.
        const bool reaches = c.GetNumberOfPoints() == 1 || c.FindYBracketForward(y).first != -1;
        // If no segment reaches y, the first point tells the side: with a first y of 10, asking
        // for 40 reports above the maximum and asking for 5 below the minimum.
        const ChartStatus found =
            reaches ? c.FindXForY(y, x1, xLimit)
                    : (y >= c.GetNthY(0) ? ChartStatus::kYAboveMax : ChartStatus::kYBelowMin);
        if (found == ChartStatus::kNoAnswer) msg << kBisectionGaveUpText;
        if (found == ChartStatus::kYAboveMax) {
            messages::YAboveCurveMaximum(msg, t.yName, t.yUnits, t.zName, t.zUnits, y, z,
                                         c.GetYMin(), c.GetYMax());
        }
        if (found == ChartStatus::kYBelowMin) {
            messages::YBelowCurveMinimum(msg, t.yName, t.yUnits, t.zName, t.zUnits, y, z,
                                         c.GetYMin(), c.GetYMax());
        }
        return found;
    }
    ChartStatus status = ChartStatus::kSuccess;
    if (y > c.GetYMax() + kChartTolerance) {
        // The chart's y limit applies without a tolerance here: a y even slightly above yMax_ is
        // not extended.
        const bool mayExtend = y <= yMax_ && (GetCornerExtension(Corner::kUpperLeft) ||
                                              GetCornerExtension(Corner::kUpperRight));
        if (mayExtend && ExtendXCorner(c, y, true, x1, xLimit, &status, msg)) return status;
        messages::YAboveCurveMaximum(msg, t.yName, t.yUnits, t.zName, t.zUnits, y, z, c.GetYMin(),
                                     c.GetYMax());
        return ChartStatus::kYAboveMax;
    }
    const bool mayExtend = y >= yMin_ && (GetCornerExtension(Corner::kLowerLeft) ||
                                          GetCornerExtension(Corner::kLowerRight));
    if (mayExtend && ExtendXCorner(c, y, false, x1, xLimit, &status, msg)) return status;
    messages::YBelowCurveMinimum(msg, t.yName, t.yUnits, t.zName, t.zUnits, y, z, c.GetYMin(),
                                 c.GetYMax());
    return ChartStatus::kYBelowMin;
}

// Follows the end tangent of the curve from its highest (top) or lowest y to y.
bool XYZ::ExtendXCorner(const Curve& c, double y, bool top, double* x1, double* xLimit,
                        ChartStatus* status, std::ostream& msg) const {
    // Solves the tangent for x instead of y. At the top, with yEnd 50, slope -2 and a curve start
    // of 10, y = 54 gives (54 - 50) / -2 + 10 = 8. At the bottom, with yEnd 20, slope 2 and the
    // same start, y = 16 gives 10 - (20 - 16) / 2 = 8.
    const double yEnd = top ? c.GetYMax() : c.GetYMin();
    const double s = c.SlopeAtPointY(yEnd);
    // The slope's sign decides the side: at the top a falling tangent climbs to the left and a
    // rising one to the right, and at the bottom it is the other way round.
    const CornerRule rules[2] = {top ? kUpperLeft : kLowerLeft, top ? kUpperRight : kLowerRight};
    for (const CornerRule& rule : rules) {
        const double curveEnd = rule.left ? c.GetXMin() : c.GetXMax();
        const double border = rule.left ? xMin_ : xMax_;
        // A level tangent never reaches another y: that corner cannot apply.
        if (!GetCornerExtension(rule.corner) || !SlopeLeavesTowards(s, rule) || s == 0.0 ||
            WithinTolerance(curveEnd, kChartTolerance, border)) {
            continue;
        }
        if (!CornerAdmits(rule.corner, c.GetZValue())) return false;
        *x1 = top ? (y - yEnd) / s + curveEnd : curveEnd - (yEnd - y) / s;
        // The answer is not clipped: if x comes out as 8 and xMin_ is 9, x1 stays 8 and the limit
        // becomes 9.
        if (rule.left ? *x1 < xMin_ : *x1 > xMax_) *xLimit = border;
        msg << CornerExtendedText(rule.status);
        *status = rule.status;
        return true;
    }
    return false;
}

// Checks z and y itself, so it can be called without going through SolveForX. It never extends
// towards a corner: a y outside the curve's own range is refused.
ChartStatus XYZ::SolveForXTwoAnswers(double y, double z, double* x1, double* x2, double* xLimit,
                                     std::string_view xName, std::string_view xUnits,
                                     std::string_view yName, std::string_view yUnits,
                                     std::string_view zName, std::string_view zUnits,
                                     std::ostream& msg) const {
    *x1 = *x2 = *xLimit = kUndefinedValue;
    if (z < zMin_ - kChartTolerance) {
        messages::ZBelowFamilyMinimum(msg, zName, zUnits, z, zMin_, zMax_);
        return ChartStatus::kZBelowMin;
    }
    if (z > zMax_ + kChartTolerance) {
        messages::ZAboveFamilyMaximum(msg, zName, zUnits, z, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    const std::unique_ptr<Curve> c = GetCurveAt(z);
    if (c == nullptr) {
        messages::NoCurveAtZ(msg, zName, zUnits, z, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    if (y < c->GetYMin() - kChartTolerance) {
        messages::YBelowCurveMinimum(msg, yName, yUnits, zName, zUnits, y, z, c->GetYMin(),
                                     c->GetYMax());
        return ChartStatus::kYBelowMin;
    }
    if (y > c->GetYMax() + kChartTolerance) {
        messages::YAboveCurveMaximum(msg, yName, yUnits, zName, zUnits, y, z, c->GetYMin(),
                                     c->GetYMax());
        return ChartStatus::kYAboveMax;
    }
    ChartStatus code = c->FindBothXForY(y, x1, x2, xLimit);
    if (code == ChartStatus::kNoAnswer) msg << kBisectionGaveUpText;
    // Both outcomes with answers go on to the range test. x2 may still be undefined there, so it
    // is compared with the curve's end only when it holds a value. An answer outside the curve
    // stays in place and only the status and limit change.
    if (code != ChartStatus::kSuccess && code != ChartStatus::kTwoAnswers) return code;
    // The texts quote the family's limits; xLimit receives the curve's own.
    if (*x1 < c->GetXMin() - kChartTolerance) {
        messages::CalculatedXBelowChart(msg, xName, xUnits, *x1, xMin_);
        *xLimit = c->GetXMin();
        code = ChartStatus::kXBelowMin;
    } else if (*x2 != kUndefinedValue && *x2 > c->GetXMax() + kChartTolerance) {
        messages::CalculatedXAboveChart(msg, xName, xUnits, *x2, xMax_);
        *xLimit = c->GetXMax();
        code = ChartStatus::kXAboveMax;
    }
    return code;
}

// ---- One-point curves ----

ChartStatus XYZ::SinglePointEvaluate(double input, double* xAnswer, double* yAnswer,
                                     std::string_view name, std::string_view units,
                                     std::ostream& msg) const {
    assert(xAnswer != nullptr && "NULL xAnswer paramter in XYZ::SinglePointEvaluate");
    assert(yAnswer != nullptr && "NULL yAnswer paramter in XYZ::SinglePointEvaluate");
    // Whether a family is made of one-point curves is the file's to say, so
    // an ordinary family is refused, not a broken precondition.
    const bool singlePoints = std::all_of(curves_.begin(), curves_.end(), [](const Curve& curve) {
        return curve.GetNumberOfPoints() == 1;
    });
    // A family without curves is not refused here, as no curve contradicts the condition; it ends
    // further down with undefined answers.
    if (!singlePoints) {
        *xAnswer = *yAnswer = kUndefinedValue;
        msg << kNotSinglePointFamilyText;
        return ChartStatus::kNoAnswer;
    }
    if (input < zMin_ - kChartTolerance) {
        messages::ValueBelowMinimum(msg, name, units, input, zMin_, zMax_);
        return ChartStatus::kZBelowMin;
    }
    if (input > zMax_ + kChartTolerance) {
        messages::ValueAboveMaximum(msg, name, units, input, zMin_, zMax_);
        return ChartStatus::kZAboveMax;
    }
    // Two helper curves take z as their x axis, one giving the point's x and the other its y.
    // Points (3, 7) at z = 10 and (5, 9) at z = 20 become (10, 3), (20, 5) in the first and (10,
    // 7), (20, 9) in the second, and both are then read at the input.
    Curve xOfZ;
    Curve yOfZ;
    for (const auto& curve : curves_) {
        if (curve.GetNumberOfPoints() < 1) continue;  // nothing to contribute
        xOfZ.AddPoint(curve.GetZValue(), curve.GetNthX(0));
        yOfZ.AddPoint(curve.GetZValue(), curve.GetNthY(0));
    }
    // Without points there is nothing to interpolate: both answers are undefined.
    *xAnswer = *yAnswer = kUndefinedValue;
    if (xOfZ.GetNumberOfPoints() == 0) return ChartStatus::kSuccess;
    // Limits and slopes are derived from the points, so this must come after the last AddPoint and
    // before the curves are evaluated.
    for (Curve* built : {&xOfZ, &yOfZ}) {
        built->ComputeLimits();
        built->UpdateSlopes();
    }
    *xAnswer = xOfZ.YAt(input);
    *yAnswer = yOfZ.YAt(input);
    return ChartStatus::kSuccess;
}

}  // namespace chartlib
