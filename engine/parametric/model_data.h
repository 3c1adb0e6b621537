// The data of one parametric aircraft: fitted power series, digitised curve
// families, two named lists and the constants of one rotorcraft, as its ".xpt"
// data file gives them, plus the few working values the calculations keep.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "parametric/curve_rows.h"
#include "parametric/index_range.h"

namespace orvan {

// factor x sum of coef[i] (x / scale)^i; coef spans 0..degree. A degree of -1
// is the empty series, with no coefficients.
struct PolyFit1D {
    std::int16_t degree = 0;
    std::array<double, 2> limits{};
    double scale = 0.0;
    double factor = 0.0;
    IndexRange<double> coef;
};

// factor x sum of coef(i, j) (u / scale1)^i (v / scale2)^j; variable 1 runs
// over the rows 0..degree1, variable 2 over the columns 0..degree2. A degree
// of -1 makes the series empty.
struct PolyFit2D {
    std::int16_t degree1 = 0;
    std::int16_t degree2 = 0;
    std::array<double, 4> limits{};
    double scale1 = 0.0;
    double scale2 = 0.0;
    double factor = 0.0;
    IndexRange<double> coef;
};

// Three variables: planes 0..degree1 over variable 1, each a matrix over
// variables 2 and 3. Any degree of -1 makes the series empty: no planes.
struct PolyFit3D {
    std::int16_t degree1 = 0;
    std::int16_t degree2 = 0;
    std::int16_t degree3 = 0;
    std::array<double, 6> limits{};  // the fuel-flow series only
    double scale1 = 0.0;
    double scale2 = 0.0;
    double scale3 = 0.0;
    double factor = 0.0;
    std::vector<IndexRange<double>> planes;
};

// Curve c holds its points in row c of x and y, columns 0..pointCounts[c] - 1.
struct CurveFamilyRecord {
    std::int16_t curveCount = 0;
    std::int16_t maxPoint = 0;
    std::vector<std::int16_t> pointCounts;
    std::vector<double> parameters;
    CurveRows x;
    CurveRows y;
};

inline constexpr std::size_t kListNameChars = 13;

struct ApxListEntry {
    std::string name;  // at most kListNameChars characters
    double value = 0.0;
};

struct EntryTable {
    std::int16_t form = 0;  // 0: poly; else curves
    CurveFamilyRecord curves;
    PolyFit2D poly;
};

inline constexpr int kIncrementTables = 5;
inline constexpr int kIncrementSides = 2;  // 0 power required, 1 power available

struct IncrementBlock {
    std::int16_t form = 0;       // 0: power series; else curve families
    std::int16_t side = 0;       // the side the file stored the block under
    std::int16_t kind = 1;       // 0 table, 1 constant
    std::int16_t selection = 0;  // 0 one table in entry 0; 1 one table per list-1 entry
    std::vector<double> upperLimits;
    std::vector<double> lowerLimits;
    std::int16_t constantIndex = 0;  // -1 optionIncrement, 0 and 1 incrementConstants
    double constantFactor = 0.0;
    std::vector<EntryTable> tables;
    double fixedIncrement = 0.0;
};

struct LiftingSurface {
    double liftCoefficient = 0.0;
    double area = 0.0;
    double aspectRatio = 0.0;
    double referenceDragArea = 0.0;
};

// Working values of the lifting-surface calculation.
struct SurfaceWork {
    double totalDragArea = 0.0;
    LiftingSurface surface;
    double liftShare = 0.0;
    double surfaceDragArea = 0.0;
};

// A divisor and a reference: value + (x - reference) / divisor.
struct LinearCorrection {
    double divisor = 0.0;
    double reference = 0.0;
};

inline constexpr std::size_t kModelNameChars = 30;
inline constexpr std::size_t kTagChars = 5;
inline constexpr std::size_t kPoly1NameChars = 10;
inline constexpr double kDefaultClimbEfficiency = 0.8;

struct ApxModelData {
    std::string name;
    std::int16_t groundEffectLaw = 0;
    double rotorDiameter = 0.0;
    double tipSpeed = 0.0;
    double tipSpeed100 = 0.0;  // the tip speed as read (100 per cent rotor speed)
    double solidity = 0.0;
    double diskArea = 0.0;
    double downloadFraction = 0.0;
    double secondDiameter = 0.0;
    std::array<double, 20> spare{};
    double airframeDragArea = 0.0;
    double dragAreaAllowance = 0.0;
    std::array<LiftingSurface, 2> surfaces{};
    double climbEfficiency = 0.0;
    std::int16_t unitCount = 0;
    std::string tag;
    double transmissionEfficiency = 0.0;
    double accessoryPower = 0.0;
    double referredScale = 0.0;
    std::array<double, 5> referredExp{};
    double oogeHeight = 0.0;
    double groundEffectOffset = 0.0;
    double groundEffectWeight = 0.0;
    PolyFit3D hoverPoly;
    double muThreshold = 0.0;
    PolyFit3D forwardPoly;
    std::int16_t powerType = 0;
    std::vector<ApxListEntry> list1;
    PolyFit2D powerPolyA;
    PolyFit2D powerPolyB;
    std::vector<EntryTable> powerTables;
    PolyFit2D powerReferredPoly;
    double powerReferredUpper = 0.0;
    PolyFit2D temperatureFactorPoly;
    double baseIncrement = 0.0;
    std::array<std::array<IncrementBlock, kIncrementSides>, kIncrementTables> incrementBlocks{};
    // In the order the constant index counts from -1: optionIncrement, then
    // incrementConstants[0] and [1].
    double optionIncrement = 0.0;
    std::array<double, 2> incrementConstants{};
    std::vector<ApxListEntry> list2;
    std::array<PolyFit2D, 3> list2Polys{};
    std::int16_t fuelFlowType = 0;
    PolyFit3D fuelFlowPoly;
    PolyFit1D referredFlowPoly;
    CurveFamilyRecord altitudeCurvesA;
    CurveFamilyRecord altitudeCurvesB;
    CurveFamilyRecord altitudeCurvesC;
    CurveFamilyRecord altitudeCurvesD;
    CurveFamilyRecord altitudeCurvesE;
    LinearCorrection correctionD;
    LinearCorrection correctionE;
    CurveFamilyRecord spareCurves;
    std::array<double, 3> envelopeParams{};
    CurveFamilyRecord envelopeCurves;
    std::vector<PolyFit1D> list2Poly1;
    std::vector<std::array<std::string, 2>> list2Poly1Names;
    CurveFamilyRecord polarCurves;

    SurfaceWork surfaceWork;
    std::string list1Names;  // the entries' names joined by ","
    std::string list2Names;
    double heightAboveGroundCopy = 0.0;
    // Power evaluations the searches have made: a working count that shows
    // what a search costs.
    long searchEvaluations = 0;

    std::int16_t list1Count() const { return static_cast<std::int16_t>(list1.size()); }
    std::int16_t list2Count() const { return static_cast<std::int16_t>(list2.size()); }
    std::int16_t list2Poly1Count() const { return static_cast<std::int16_t>(list2Poly1.size()); }
    // The value a constant increment multiplies: -1 optionIncrement, 0 and 1
    // incrementConstants; 0.0 for any other index.
    double incrementConstant(std::int16_t index) const;
};

}  // namespace orvan
