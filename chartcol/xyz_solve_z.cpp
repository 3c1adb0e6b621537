// Z for (x, y): the family has no formula for it, so z is found by bisection
// over [zMin, zMax], asking the forward solver for y at trial z values.
#include <array>
#include <cassert>
#include <cmath>
#include <memory>
#include <ostream>
#include <tuple>

#include "chart_math.h"
#include "chart_messages.h"
#include "curve.h"
#include "intermediate_curve.h"
#include "xyz.h"

namespace chartlib {

namespace {

// Tolerance between a trial z and a stored curve's z in the bisection's forward solves (z units).
constexpr double kTrialZTolerance = 1e-10;
// Steps of one bisection pass.
constexpr int kStepsPerPass = 100;
// Relative acceptance of the plain Z solver (fraction of the target y).
constexpr double kRelativeAcceptance = 0.00001;
// A tolerance factor that asks for the family's own factor instead.
constexpr double kFamilyFactor = -1.0;
// Only the low byte of the switches carries meaning.
constexpr std::int32_t kSwitchMask = 0xFF;

// Which bound a trial moves. One pass assumes y rises (or falls) with z and
// that a trial curve missing x on one side means z went too far one way.
struct BisectionRule {
    bool lowerHighWhenAbove;    // zHi = mid when the trial y lies above the target (else below)
    ChartStatus lowerHighCode;  // a miss that also means zHi = mid
    ChartStatus raiseLowCode;   // a miss that means zLo = mid
};

constexpr BisectionRule kRule1{true, ChartStatus::kXBelowMin, ChartStatus::kXAboveMax};
constexpr BisectionRule kRule2{false, ChartStatus::kXAboveMax, ChartStatus::kXBelowMin};
constexpr BisectionRule kRule3{true, ChartStatus::kXAboveMax, ChartStatus::kXBelowMin};
constexpr BisectionRule kRule4{false, ChartStatus::kXBelowMin, ChartStatus::kXAboveMax};

void MoveBound(const BisectionRule& rule, double mid, double trialY, double targetY,
               ChartStatus code, double* zLo, double* zHi) {
    const bool valid = trialY != kUndefinedValue;
    const bool above = valid && trialY > targetY;
    const bool below = valid && trialY < targetY;
    if ((rule.lowerHighWhenAbove ? above : below) || code == rule.lowerHighCode) {
        *zHi = mid;
    } else if ((rule.lowerHighWhenAbove ? below : above) || code == rule.raiseLowCode) {
        *zLo = mid;
    }
    // A trial with no curve and no side moves nothing; the step count bounds the pass.
}

}  // namespace

struct XYZ::BisectionPlan {
    std::array<BisectionRule, 4> rules;
    std::array<bool, 4> relativeCheckAfter;
    // Relative acceptance after a failed pass, as a non-negative distance in y.
    double relativeTolerance;
    // Whether trials use the forward solver's own z tolerance (else kTrialZTolerance).
    bool defaultZTolerance;
};

double XYZ::Bisect(double targetY, double x, const BisectionPlan& plan) {
    // The forward solver's explanations are of no use here: a stream without
    // a buffer takes them and formats nothing. Made once per family.
    if (discard_ == nullptr) discard_ = std::make_unique<std::ostream>(nullptr);
    std::ostream& discard = *discard_;
    // Trials by pass and step. The forward solver gives the same answer for
    // the same z, and a trial z often repeats: every pass starts at the same
    // mid, passes whose rules differ only for misses retrace each other while
    // nothing misses, and a pass whose bounds have met repeats its last mid.
    struct Trial {
        double z;
        double y;
        ChartStatus code;
    };
    // Filled as the passes run: every pass before the current one ran all its steps.
    std::array<std::array<Trial, kStepsPerPass>, 4> trials;
    const double zTolerance = plan.defaultZTolerance ? kDefaultZTolerance : kTrialZTolerance;
    // A trial z within the tolerance of a stored curve is answered by that
    // curve whatever z is, and a pass closing in on a curve asks it often.
    const Curve* storedAnswering = nullptr;
    Trial storedAnswer{};
    // Trials close in on the answer, mostly between the same two curves. Where
    // the curves' z values strictly ascend or descend, a trial z strictly
    // inside the last pair's z range, beyond the tolerance of both its curves,
    // meets no stored curve and no other pair: it goes straight to that
    // pair's pairing. The comparisons are those of WithinTolerance.
    const bool ordered = CurveZsStrictlyOrdered();
    struct RecentPair {
        double zLow = 0.0;
        double zHigh = 0.0;
        const IntermediateBasis* basis = nullptr;
    } recent;
    const auto inRecentPair = [&](double z) {
        return recent.basis != nullptr && recent.zLow + zTolerance < z &&
               z < recent.zHigh - zTolerance && z >= zMin_ && z <= zMax_;
    };
    const auto trialAt = [&](std::size_t pass, int step, double z) -> Trial {
        const auto s = static_cast<std::size_t>(step);
        if (step > 0 && trials[pass][s - 1].z == z) return trials[pass][s - 1];
        for (std::size_t earlier = 0; earlier < pass; ++earlier) {
            if (trials[earlier][s].z == z) return trials[earlier][s];
        }
        if (inRecentPair(z)) {
            Trial t{z, kUndefinedValue, ChartStatus::kSuccess};
            double yLimit = kUndefinedValue;
            t.code = SolveForYWith(x, z, zTolerance, &t.y, &yLimit, AxisTexts{}, discard,
                                   CurveAroundWith(*recent.basis, z, x));
            return t;
        }
        const Curve* stored = StoredCurveAt(z, zTolerance);
        if (stored != nullptr && stored == storedAnswering) {
            return {z, storedAnswer.y, storedAnswer.code};
        }
        Trial t{z, kUndefinedValue, ChartStatus::kSuccess};
        double yLimit = kUndefinedValue;
        // Only y at x matters, so a trial builds only the points of its
        // curve around x; the answers are those of the whole curve.
        t.code = SolveForYWith(x, z, zTolerance, &t.y, &yLimit, AxisTexts{}, discard, stored);
        if (stored != nullptr) {
            storedAnswering = stored;
            storedAnswer = t;
        } else if (const auto pair = ordered ? PairAround(z) : std::nullopt) {
            recent = {pair->lower->GetZValue(), pair->upper->GetZValue(), BasisOf(*pair)};
        }
        return t;
    };
    static_assert(std::tuple_size_v<decltype(plan.rules)> == 4);
    for (std::size_t pass = 0; pass < plan.rules.size(); ++pass) {
        double zHi = zMax_;
        double zLo = zMin_;
        double mid = kUndefinedValue;
        double trialY = kUndefinedValue;
        int step = 0;
        for (; step < kStepsPerPass; ++step) {
            mid = (zHi - zLo) / 2.0 + zLo;
            const Trial trial = trialAt(pass, step, mid);
            trials[pass][static_cast<std::size_t>(step)] = trial;
            trialY = trial.y;
            if (WithinTolerance(trialY, kChartTolerance, targetY)) return mid;
            MoveBound(plan.rules[pass], mid, trialY, targetY, trial.code, &zLo, &zHi);
        }
        if (plan.relativeCheckAfter[pass] &&
            WithinTolerance(trialY, plan.relativeTolerance, targetY)) {
            return mid;
        }
    }
    return kUndefinedValue;
}

double XYZ::BisectZ(double targetY, double x) {
    // The tolerance is a distance: taken from |y| so that negative targets can be accepted too.
    const BisectionPlan plan{{kRule1, kRule2, kRule3, kRule4},
                             {true, true, false, true},
                             std::fabs(targetY * kRelativeAcceptance),
                             false};
    return Bisect(targetY, x, plan);
}

double XYZ::BisectZY(double targetY, double x, double toleranceFactor) {
    const bool familyFactor = toleranceFactor == kFamilyFactor;
    const double factor = familyFactor ? LSGS_ : toleranceFactor;
    const BisectionPlan plan{{kRule1, kRule4, kRule2, kRule3},
                             {false, true, true, true},
                             std::fabs(targetY * factor),
                             familyFactor};
    return Bisect(targetY, x, plan);
}

ChartStatus XYZ::SolveForZ(double x, double y, double* z1, double* z2, double* zLimit,
                           std::string_view xName, std::string_view xUnits, std::string_view yName,
                           std::string_view yUnits, std::ostream& msg) {
    assert(z1 != nullptr && "NULL z1 parameter passed to XYZ::SolveForZ");
    assert(z2 != nullptr && "NULL z2 parameter passed to XYZ::SolveForZ");
    assert(zLimit != nullptr && "NULL zLimit parameter passed to XYZ::SolveForZ");
    const AxisTexts texts{xName, xUnits, yName, yUnits, {}, {}};
    return SolveForZWith(x, y, false, 0.0, 0, z1, z2, zLimit, texts, msg);
}

ChartStatus XYZ::SolveForZY(double x, double y, double toleranceFactor, double* z1, double* z2,
                            double* zLimit, std::string_view xName, std::string_view xUnits,
                            std::string_view yName, std::string_view yUnits, std::ostream& msg) {
    assert(z1 != nullptr && "NULL z1 parameter passed to XYZ::SolveForZY");
    assert(z2 != nullptr && "NULL z2 parameter passed to XYZ::SolveForZY");
    assert(zLimit != nullptr && "NULL zLimit parameter passed to XYZ::SolveForZY");
    const AxisTexts texts{xName, xUnits, yName, yUnits, {}, {}};
    return SolveForZWith(x, y, true, toleranceFactor, 0, z1, z2, zLimit, texts, msg);
}

ChartStatus XYZ::SolveForZY(double x, double y, double toleranceFactor, std::int32_t switches,
                            double* z1, double* z2, double* zLimit, std::string_view xName,
                            std::string_view xUnits, std::string_view yName,
                            std::string_view yUnits, std::ostream& msg) {
    assert(z1 != nullptr && "NULL z1 parameter passed to XYZ::SolveForZY");
    assert(z2 != nullptr && "NULL z2 parameter passed to XYZ::SolveForZY");
    assert(zLimit != nullptr && "NULL zLimit parameter passed to XYZ::SolveForZY");
    const AxisTexts texts{xName, xUnits, yName, yUnits, {}, {}};
    return SolveForZWith(x, y, true, toleranceFactor, switches & kSwitchMask, z1, z2, zLimit, texts,
                         msg);
}

ChartStatus XYZ::SolveForZWith(double x, double y, bool useZY, double toleranceFactor,
                               std::int32_t switches, double* z1, double* z2, double* zLimit,
                               const AxisTexts& t, std::ostream& msg) {
    *z1 = *z2 = *zLimit = kUndefinedValue;
    const auto checked = [switches](std::int32_t skipBit) { return (switches & skipBit) == 0; };
    if (checked(kSkipXBelowMinCheck) && x < xMin_ - kChartTolerance) {
        messages::ValueBelowMinimum(msg, t.xName, t.xUnits, x, xMin_, xMax_);
        return ChartStatus::kXBelowMin;
    }
    if (checked(kSkipXAboveMaxCheck) && x > xMax_ + kChartTolerance) {
        messages::ValueAboveMaximum(msg, t.xName, t.xUnits, x, xMin_, xMax_);
        return ChartStatus::kXAboveMax;
    }
    if (checked(kSkipYBelowMinCheck) && y < yMin_ - kChartTolerance) {
        messages::ValueBelowMinimum(msg, t.yName, t.yUnits, y, yMin_, yMax_);
        return ChartStatus::kYBelowMin;
    }
    if (checked(kSkipYAboveMaxCheck) && y > yMax_ + kChartTolerance) {
        messages::ValueAboveMaximum(msg, t.yName, t.yUnits, y, yMin_, yMax_);
        return ChartStatus::kYAboveMax;
    }
    if (useZY) {
        const bool familyFactor = !checked(kUseFamilyToleranceFactor);
        *z1 = BisectZY(y, x, familyFactor ? kFamilyFactor : toleranceFactor);
    } else {
        *z1 = BisectZ(y, x);
    }
    if (*z1 == kUndefinedValue) {
        messages::CouldNotCalculateZ(msg, t.xName, t.xUnits, t.yName, t.yUnits, x, y);
        return ChartStatus::kNoAnswer;
    }
    return ChartStatus::kSuccess;
}

}  // namespace chartlib
