// One panel of a digitised chart: a family of curves y(x), each labelled with
// the value of a third parameter z. The family answers y for (x, z), x for
// (y, z) and z for (x, y), extends a curve a little past its ends towards a
// chart corner where the family allows it, and explains every refusal in
// words on a message stream the caller hands down.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart_status.h"
#include "curve.h"

namespace chartlib {

class IntermediateBasis;

using XYZId = std::int32_t;

// The four chart corners, in the order the collection file stores their switches.
enum class Corner : std::int8_t {
    kLowerLeft = 0,
    kUpperLeft = 1,
    kUpperRight = 2,
    kLowerRight = 3,
};

// Switch bits of the Z-for-(x, y) solver with switches.
inline constexpr std::int32_t kSkipXBelowMinCheck = 0x80;
inline constexpr std::int32_t kSkipXAboveMaxCheck = 0x40;
inline constexpr std::int32_t kSkipYBelowMinCheck = 0x20;
inline constexpr std::int32_t kSkipYAboveMaxCheck = 0x10;
inline constexpr std::int32_t kUseFamilyToleranceFactor = 0x08;

// Tolerance between an asked z and a stored curve's z in the first forms of
// the solvers and of GetCurveAt (z units).
inline constexpr double kDefaultZTolerance = 0.0001;

// The most even intermediate samples a family may ask for: each is one
// evaluation of both stored curves and one point of every intermediate
// curve built whole, so this bounds the cost of one evaluation.
inline constexpr std::int16_t kMaxEvenIntermediatePoints = 200;

class XYZ {
  public:
    XYZ();
    virtual ~XYZ();
    XYZ(const XYZ&) = delete;
    XYZ& operator=(const XYZ&) = delete;

    // Deletes every curve and the cached last curve; empties the pair flags.
    void Clear();

    // ---- Building (the collection reader, tests and tools) ----
    void SetId(XYZId id) { id_ = id; }
    XYZId GetId() const { return id_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const std::string& GetFileName() const { return fileName_; }
    // Appends a curve; pairLimited concerns the pair (this curve, the next one).
    void AddCurve(std::unique_ptr<Curve> curve, bool pairLimited = false);
    // Replaces every curve: pairLimited holds one flag per curve, as AddCurve takes it.
    void SetCurves(std::vector<Curve> curves, std::vector<bool> pairLimited);
    void SetLimits(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);
    void SetCornerExtension(Corner corner, bool enabled);
    bool GetCornerExtension(Corner corner) const;
    // The range of curve z values for which a corner may be extended; a range
    // whose two ends are both within 1e-7 of zero admits every curve.
    void SetCornerZRange(Corner corner, double minZ, double maxZ);
    double GetCornerMinZ(Corner corner) const;
    double GetCornerMaxZ(Corner corner) const;
    void SetEvenIntermediate(bool enabled, std::int16_t points);
    bool GetEvenIntermediate() const { return evenIntermediate_; }
    std::int16_t GetEvenIntermediatePoints() const { return evenIntermediatePoints_; }
    void SetDisableMinYOutputChecks(bool disabled) { disableMinYOutputChecks_ = disabled; }
    void SetDisableMaxYOutputChecks(bool disabled) { disableMaxYOutputChecks_ = disabled; }
    bool GetDisableMinYOutputChecks() const { return disableMinYOutputChecks_; }
    bool GetDisableMaxYOutputChecks() const { return disableMaxYOutputChecks_; }
    void SetLSGS(double factor) { LSGS_ = factor; }
    double GetLSGS() const { return LSGS_; }

    // True when evaluation can rely on what a file gave: every curve
    // evaluable (see Curve::IsEvaluable) and no more even intermediate
    // samples than kMaxEvenIntermediatePoints when they are used.
    bool IsEvaluable() const;

    // ---- Curves and limits ----
    std::int32_t GetNumberOfCurves() const { return numberOfCurves_; }
    const Curve& GetNthCurve(std::int32_t i) const;
    bool IsPairLimited(std::int32_t i) const;
    double GetXMin() const { return xMin_; }
    double GetXMax() const { return xMax_; }
    double GetYMin() const { return yMin_; }
    double GetYMax() const { return yMax_; }
    double GetZMin() const { return zMin_; }
    double GetZMax() const { return zMax_; }
    // Inclusive, no margin.
    bool InXRange(double x) const { return xMin_ <= x && x <= xMax_; }
    bool InYRange(double y) const { return yMin_ <= y && y <= yMax_; }
    // The largest point count over the curves, -1 without curves.
    std::int32_t GetMaxNumberOfPoints() const;
    // Moves a value within 0.0001 of zMin onto zMin, then one within 0.0001 of zMax onto zMax.
    double SnapToZRange(double value) const;

    // ---- The curve at z ----
    // A new curve for z (a copy of a curve at z within the tolerance, else one
    // interpolated between the bracketing pair), or null when there is none.
    std::unique_ptr<Curve> GetCurveAt(double z) const;
    std::unique_ptr<Curve> GetCurveAt(double z, double zTolerance) const;
    // Points of intermediate curves placed so far (the whole curves built
    // and the few points around an x that a Z search asks for).
    std::int64_t IntermediatePointsPlaced() const;
    // Limits of the curve at z; no message. -206, -205, -208 (no curve) or 0.
    ChartStatus GetCurveMinMaxes(double z, double* xMin, double* xMax, double* yMin,
                                 double* yMax) const;

    // ---- Solvers; each writes its explanation to msg ----
    ChartStatus SolveForY(double x, double z, double* yAnswer, double* yLimit,
                          std::string_view xName, std::string_view xUnits, std::string_view yName,
                          std::string_view yUnits, std::string_view zName, std::string_view zUnits,
                          std::ostream& msg);
    // The same with the caller's tolerance between z and a stored curve's z.
    ChartStatus SolveForY(double x, double z, double zTolerance, double* yAnswer, double* yLimit,
                          std::string_view xName, std::string_view xUnits, std::string_view yName,
                          std::string_view yUnits, std::string_view zName, std::string_view zUnits,
                          std::ostream& msg);
    ChartStatus SolveForX(double y, double z, double* x1, double* x2, double* xLimit,
                          std::string_view xName, std::string_view xUnits, std::string_view yName,
                          std::string_view yUnits, std::string_view zName, std::string_view zUnits,
                          std::ostream& msg) const;
    ChartStatus SolveForXTwoAnswers(double y, double z, double* x1, double* x2, double* xLimit,
                                    std::string_view xName, std::string_view xUnits,
                                    std::string_view yName, std::string_view yUnits,
                                    std::string_view zName, std::string_view zUnits,
                                    std::ostream& msg) const;
    // For families of one-point curves: x and y for a z.
    ChartStatus SinglePointEvaluate(double input, double* xAnswer, double* yAnswer,
                                    std::string_view name, std::string_view units,
                                    std::ostream& msg) const;

    // ---- Z for (x, y), by bisection over [zMin, zMax] ----
    ChartStatus SolveForZ(double x, double y, double* z1, double* z2, double* zLimit,
                          std::string_view xName, std::string_view xUnits, std::string_view yName,
                          std::string_view yUnits, std::ostream& msg);
    ChartStatus SolveForZY(double x, double y, double toleranceFactor, double* z1, double* z2,
                           double* zLimit, std::string_view xName, std::string_view xUnits,
                           std::string_view yName, std::string_view yUnits, std::ostream& msg);
    // switches: the kSkip... and kUseFamilyToleranceFactor bits (low byte only).
    ChartStatus SolveForZY(double x, double y, double toleranceFactor, std::int32_t switches,
                           double* z1, double* z2, double* zLimit, std::string_view xName,
                           std::string_view xUnits, std::string_view yName, std::string_view yUnits,
                           std::ostream& msg);
    // z whose curve meets targetY at x, or -9999.99.
    double BisectZ(double targetY, double x);
    double BisectZY(double targetY, double x, double toleranceFactor);

    // ---- Tangent points and derived families ----
    // Writes the text file at path: the curve count, then per curve the point
    // whose tangent passes through (the curve's xMin, c) and the curve's z as
    // "x,y,z" (-9999.99 twice where none). 0, or -1 when the file cannot be
    // opened or written.
    ChartStatus WriteTangentFile(double c, const std::string& path) const;
    // A new family with x and y exchanged in every curve and in the limits.
    std::unique_ptr<XYZ> CreateSwappedXYZ() const;
    // True when some curve's slope changes its sign.
    bool HasNonMonotonicCurve() const;

  private:
    // The caller's axis names and units, quoted only in messages.
    struct AxisTexts {
        std::string_view xName;
        std::string_view xUnits;
        std::string_view yName;
        std::string_view yUnits;
        std::string_view zName;
        std::string_view zUnits;
    };
    struct BisectionPlan;
    // around, for the bisection's trials: the stored curve at z as
    // StoredCurveAt found it (null for none); the answer comes from it, or
    // else from the few points of the curve at z that y at x needs, instead
    // of the whole cached curve.
    ChartStatus SolveForYWith(double x, double z, double zTolerance, double* yAnswer,
                              double* yLimit, const AxisTexts& texts, std::ostream& msg,
                              std::optional<const Curve*> around = std::nullopt);
    const Curve* CurveForY(double z, double zTolerance);
    // Where no stored curve lies at z: a curve that answers as the curve at z
    // does for a forward solve at x (see IntermediateBasis::Around), valid
    // until the next call; null where GetCurveAt has no curve.
    const Curve* CurveAround(double z, double x);
    // CurveAround's answer from the pairing that brackets z.
    const Curve* CurveAroundWith(const IntermediateBasis& basis, double z, double x);
    // The two neighbouring curves that bracket z (the last such pair), the
    // lower z first.
    struct BracketingPair {
        std::int32_t index;  // of the pair's first curve
        const Curve* lower;
        const Curve* upper;
    };
    std::optional<BracketingPair> PairAround(double z) const;
    // True when the curves' z values strictly ascend or strictly descend, so
    // that a z strictly between two neighbours lies between no other curves.
    bool CurveZsStrictlyOrdered() const;
    // The pairing of the two curves that bracket z, made once per pair;
    // null where no pair brackets z or the pair gives no curve.
    const IntermediateBasis* BasisAt(double z) const;
    const IntermediateBasis* BasisOf(const BracketingPair& bracket) const;
    // The stored curve that GetCurveAt copies for z, or null where it builds
    // an intermediate curve or has none.
    const Curve* StoredCurveAt(double z, double zTolerance) const;
    ChartStatus SolveForXWith(const Curve& c, double y, double z, double* x1, double* xLimit,
                              const AxisTexts& texts, std::ostream& msg) const;
    bool ExtendYCorner(const Curve& c, double x, bool leftEnd, double* yAnswer, double* yLimit,
                       ChartStatus* status, std::ostream& msg) const;
    bool ExtendXCorner(const Curve& c, double y, bool top, double* x1, double* xLimit,
                       ChartStatus* status, std::ostream& msg) const;
    bool CornerAdmits(Corner corner, double curveZ) const;
    ChartStatus SolveForZWith(double x, double y, bool useZY, double toleranceFactor,
                              std::int32_t switches, double* z1, double* z2, double* zLimit,
                              const AxisTexts& texts, std::ostream& msg);
    double Bisect(double targetY, double x, const BisectionPlan& plan);
    // Forgets what was derived from the curves as they were.
    void CurvesChanged();

    XYZId id_ = -1;
    // Held by value, one allocation for them all; GetNthCurve's references
    // and the caches' pointers last until the curves change.
    std::vector<Curve> curves_;
    std::int32_t numberOfCurves_ = 0;
    std::string fileName_;
    std::vector<bool> curvePairLimited_;
    std::array<bool, 4> corners_{};  // indexed by Corner
    std::unique_ptr<Curve> lastCurve_;
    double lastCurveTolerance_ = 0.0;         // the z tolerance lastCurve_ was made with
    std::int16_t lastCurveLinear_ = 0;        // currentChartLinear when lastCurve_ was made
    const Curve* lastCurveSource_ = nullptr;  // the stored curve lastCurve_ copies, if any
    // Per pair of neighbouring curves, its pairing once made; it depends on
    // whether curves were drawn with straight lines when it was made.
    struct PairBasis {
        std::unique_ptr<IntermediateBasis> basis;
        std::int16_t linear = 0;
        bool made = false;
    };
    mutable std::vector<PairBasis> pairBases_;
    std::unique_ptr<Curve> aroundCurve_;  // CurveAround's answer, its storage reused
    std::unique_ptr<std::ostream> discard_;  // takes the bisection's trial messages unread
    double xMin_ = 0.0;
    double xMax_ = 0.0;
    double yMin_ = 0.0;
    double yMax_ = 0.0;
    double zMin_ = 0.0;
    double zMax_ = 0.0;
    std::array<double, 4> cornerMinZ_{};  // indexed by Corner
    std::array<double, 4> cornerMaxZ_{};  // indexed by Corner
    bool evenIntermediate_ = false;
    std::int16_t evenIntermediatePoints_ = 0;
    bool disableMinYOutputChecks_ = false;
    bool disableMaxYOutputChecks_ = false;
    double LSGS_ = 0.0;
};

}  // namespace chartlib
