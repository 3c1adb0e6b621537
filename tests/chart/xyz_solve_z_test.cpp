// Z for (x, y) by bisection: families whose z is known in closed form, the
// relative acceptance, the switches that skip single range checks, and the
// refusal texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "chart_math.h"
#include "common/chart_families.h"
#include "curve.h"
#include "xyz.h"

namespace chartlib {
namespace {

constexpr double kUndefined = -9999.99;

// y = 0.01 x^2 + x + sign * z: rising with z for sign 1, falling for -1.
double Quad(double x, double z, double sign) {
    return x * (0.01 * x + 1.0) + sign * z;
}
// z of that family for (x, y).
double QuadZ(double x, double y, double sign) {
    return (y - x * (0.01 * x + 1.0)) / sign;
}

// f sampled on x = 0, 2, ..., 20.
std::unique_ptr<Curve> MakeCurve(double z, const std::function<double(double)>& f) {
    return chart_test_support::SampledCurve(f, chart_test_support::Grid(0.0, 20.0, 2.0), z);
}

// Curves at z = 0, 10, 20 over x = 0 .. 20.
std::unique_ptr<XYZ> Family(const std::function<double(double, double)>& f) {
    auto family = std::make_unique<XYZ>();
    for (double z : {0.0, 10.0, 20.0}) {
        family->AddCurve(MakeCurve(z, [&f, z](double x) { return f(x, z); }));
    }
    family->SetLimits(0, 20, -1100, 1100, 0, 20);
    return family;
}

std::unique_ptr<XYZ> QuadFamily(double sign) {
    return Family([sign](double x, double z) { return Quad(x, z, sign); });
}

// Level lines y = sign * (1000 + z): a target just past the z = 20 line is
// reached only by the relative acceptance, which allows 1e-5 of |y| (0.0102).
std::unique_ptr<XYZ> LevelFamily(double sign) {
    return Family([sign](double, double z) { return sign * (1000 + z); });
}

class XYZSolveZTest : public ::testing::Test {
  public:
    void SetUp() override {
        currentChartLinear = 0;
        z1 = z2 = zLimit = 0;
    }
    ChartStatus Z(XYZ& f, double x, double y) {
        msg = Stream();
        return f.SolveForZ(x, y, &z1, &z2, &zLimit, "Weight", "lb", "Distance", "ft", msg);
    }
    ChartStatus ZY(XYZ& f, double x, double y, double factor) {
        msg = Stream();
        return f.SolveForZY(x, y, factor, &z1, &z2, &zLimit, "Weight", "lb", "Distance", "ft", msg);
    }
    ChartStatus ZYSwitched(XYZ& f, double x, double y, double factor, std::int32_t switches) {
        msg = Stream();
        return f.SolveForZY(x, y, factor, switches, &z1, &z2, &zLimit, "Weight", "lb", "Distance",
                            "ft", msg);
    }
    static std::ostringstream Stream() {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        return out;
    }
    void ExpectOnlyZ1Set() {
        EXPECT_EQ(z2, kUndefined);
        EXPECT_EQ(zLimit, kUndefined);
    }

    std::ostringstream msg;
    double z1 = 0, z2 = 0, zLimit = 0;
};

TEST_F(XYZSolveZTest, FindsZOfFamiliesRisingAndFallingWithZ) {
    struct Case {
        double sign, x, y;
    };
    // Falling families are solved on a later pass, after the first has run its steps.
    const Case cases[] = {{1, 5, 20}, {1, 0, 0.5},  {1, 12.3, 25}, {1, 20, 44},
                          {-1, 5, 0}, {-1, 10, -5}, {-1, 19.5, 7}, {-1, 0, -19.9}};
    for (const Case& k : cases) {
        auto family = QuadFamily(k.sign);
        const double exact = QuadZ(k.x, k.y, k.sign);
        // dy/dz is +-1, so the 0.0001 acceptance in y is 0.0001 in z.
        EXPECT_EQ(Z(*family, k.x, k.y), ChartStatus::kSuccess) << k.sign << " " << k.x;
        EXPECT_NEAR(z1, exact, 1.0001e-4) << k.sign << " " << k.x;
        ExpectOnlyZ1Set();
        EXPECT_EQ(msg.str(), "");
        EXPECT_EQ(ZY(*family, k.x, k.y, 1e-5), ChartStatus::kSuccess);
        EXPECT_NEAR(z1, exact, 1.0001e-4) << k.sign << " " << k.x;
        ExpectOnlyZ1Set();
    }
}

TEST_F(XYZSolveZTest, RelativeAcceptanceWorksForNegativeTargetsToo) {
    for (double sign : {1.0, -1.0}) {
        auto family = LevelFamily(sign);
        EXPECT_EQ(Z(*family, 3, sign * 1020.005), ChartStatus::kSuccess) << sign;
        EXPECT_NEAR(z1, 20, 1e-9) << sign;
        ExpectOnlyZ1Set();
        // Beyond the relative tolerance nothing is accepted.
        EXPECT_EQ(Z(*family, 3, sign * 1020.5), ChartStatus::kNoAnswer) << sign;
        EXPECT_EQ(z1, kUndefined);
        ExpectOnlyZ1Set();
    }
}

TEST_F(XYZSolveZTest, ToleranceFactorSetsTheRelativeAcceptance) {
    struct Case {
        double factor;
        std::int32_t switches;
        double lsgs;
        bool accepted;
    };
    const Case cases[] = {
        {1e-5, 0, 0, true},     // the caller's factor
        {0, 0, 1e-5, false},    // a zero factor accepts only the absolute test
        {-1, 0, 0, false},      // the family's factor, which is zero
        {-1, 0, 1e-5, true},    // the family's factor
        {0, 0x08, 1e-5, true},  // switched to the family's factor
        {1e-5, 0x08, 0, false},
        {-1e-5, 0, 0, true},  // a negative factor is a distance all the same
    };
    for (double sign : {1.0, -1.0}) {
        for (const Case& k : cases) {
            auto family = LevelFamily(sign);
            family->SetLSGS(k.lsgs);
            const ChartStatus code = ZYSwitched(*family, 3, sign * 1020.005, k.factor, k.switches);
            EXPECT_EQ(code, k.accepted ? ChartStatus::kSuccess : ChartStatus::kNoAnswer)
                << sign << " " << k.factor << " " << k.switches << " " << k.lsgs;
            if (k.accepted) {
                EXPECT_NEAR(z1, 20, 1e-9);
            }
            ExpectOnlyZ1Set();
        }
    }
}

TEST_F(XYZSolveZTest, SwitchesSkipSingleRangeChecks) {
    struct Case {
        double x, y;
        std::int32_t skip;
        ChartStatus refusal;
        const char* text;
    };
    // Family limits narrower than its curves: x 2 .. 18, y 12 .. 30.
    const Case cases[] = {
        {1, 15, 0x80, ChartStatus::kXBelowMin,
         "Weight value of 1 lb does not meet the minimum value of 2 lb.\n"
         "Valid values are within 2 lb and 18 lb.\n"},
        {19, 30, 0x40, ChartStatus::kXAboveMax,
         "Weight value of 19 lb exceeds the maximum value of 18 lb.\n"
         "Valid values are within 2 lb and 18 lb.\n"},
        {10, 11.5, 0x20, ChartStatus::kYBelowMin,
         "Distance value of 11.5 ft does not meet the minimum value of 12 ft.\n"
         "Valid values are within 12 ft and 30 ft.\n"},
        {10, 30.5, 0x10, ChartStatus::kYAboveMax,
         "Distance value of 30.5 ft exceeds the maximum value of 30 ft.\n"
         "Valid values are within 12 ft and 30 ft.\n"},
    };
    for (const Case& k : cases) {
        auto family = QuadFamily(1);
        family->SetLimits(2, 18, 12, 30, 0, 20);
        z1 = 0;
        EXPECT_EQ(Z(*family, k.x, k.y), k.refusal) << k.x << " " << k.y;
        EXPECT_EQ(msg.str(), k.text);
        EXPECT_EQ(z1, kUndefined);
        ExpectOnlyZ1Set();
        z1 = 0;
        EXPECT_EQ(ZY(*family, k.x, k.y, 1e-5), k.refusal);
        EXPECT_EQ(msg.str(), k.text);
        EXPECT_EQ(ZYSwitched(*family, k.x, k.y, 1e-5, k.skip), ChartStatus::kSuccess);
        EXPECT_NEAR(z1, QuadZ(k.x, k.y, 1), 1.0001e-4);
        ExpectOnlyZ1Set();
        // Every other switch leaves this check on.
        EXPECT_EQ(ZYSwitched(*family, k.x, k.y, 1e-5, 0xF8 & ~k.skip), k.refusal);
    }
}

TEST_F(XYZSolveZTest, UnreachableTargetWritesCouldNotCalculate) {
    auto family = LevelFamily(1);
    EXPECT_EQ(Z(*family, 3, 1050.25), ChartStatus::kNoAnswer);
    EXPECT_EQ(msg.str(),
              "Could not calculate Z for an input Weight 3 lb and a Distance 1050.25 ft\n");
    EXPECT_EQ(z1, kUndefined);
    ExpectOnlyZ1Set();
}

TEST_F(XYZSolveZTest, TrialsWithoutACurveEndTheSearchWithoutAnswer) {
    // The z range reaches below the curves: trials there find no curve and move
    // no bound, so every pass uses up its steps and the solve ends unanswered.
    auto family = QuadFamily(1);
    family->SetLimits(0, 20, -1100, 1100, -5, 20);
    EXPECT_EQ(Z(*family, 5, Quad(5, 0.3, 1)), ChartStatus::kNoAnswer);
    // Above the trials that miss, the same family still answers.
    EXPECT_EQ(Z(*family, 5, Quad(5, 15, 1)), ChartStatus::kSuccess);
    EXPECT_NEAR(z1, 15, 1.0001e-4);
}

// One pass of the plain bisection, each trial a forward solve through the
// public call: the z it accepts, if any. A rising pass lowers its upper
// bound where the trial y lies above the target, a falling one where it lies
// below (x stays inside every curve here, so no trial misses).
std::optional<double> PlainPassZ(XYZ& f, double x, double target, bool rising) {
    double lo = 0.0;
    double hi = 20.0;
    std::ostringstream scratch;
    for (int step = 0; step < 100; ++step) {
        const double mid = (hi - lo) / 2.0 + lo;
        double y = 0;
        double limit = 0;
        f.SolveForY(x, mid, 1e-10, &y, &limit, "", "", "", "", "", "", scratch);
        if (WithinTolerance(y, kChartTolerance, target)) return mid;
        if ((y > target) == rising) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return std::nullopt;
}

// Trials between the same two curves take a shorter road where the curves'
// z values strictly ascend or descend. y = x +/- z^2 / 20 is not linear in z,
// so the pair a trial blends shows in its answer: in every order of the
// curves (where the z values do not ascend, a z may lie between several
// pairs, and the last of them serves) the search accepts the z the plain
// bisection over the forward solve accepts, bit for bit, on the first pass
// (rising) or the second (falling, after a first pass run to its end).
TEST_F(XYZSolveZTest, SearchesAcceptTheZOfThePlainBisectionInEveryOrderOfCurves) {
    const std::vector<std::vector<double>> orders = {
        {0, 5, 15, 20}, {20, 15, 5, 0}, {0, 20, 5, 15}, {0, 5, 15, 20, 20}, {15, 0, 20, 5}};
    int answered = 0;
    for (const double sign : {1.0, -1.0}) {
        const auto line = [sign](double x, double z) { return x + sign * z * z / 20.0; };
        for (const auto& zs : orders) {
            XYZ family;
            for (const double z : zs) {
                family.AddCurve(MakeCurve(z, [&line, z](double x) { return line(x, z); }));
            }
            family.SetLimits(0, 20, -1100, 1100, 0, 20);
            for (const double x : {0.0, 3.3, 7.0, 19.9}) {
                for (const double z : {2.5, 6.1, 9.99, 12.0, 13.37, 17.0, 19.99}) {
                    const double y = line(x, z);
                    std::optional<double> expected = PlainPassZ(family, x, y, true);
                    if (!expected.has_value()) expected = PlainPassZ(family, x, y, false);
                    if (!expected.has_value()) continue;
                    ++answered;
                    const std::string where = std::to_string(sign) + " " + std::to_string(zs[0]) +
                                              " " + std::to_string(x) + " " + std::to_string(z);
                    EXPECT_EQ(Z(family, x, y), ChartStatus::kSuccess) << where;
                    EXPECT_EQ(z1, *expected) << where;
                    EXPECT_EQ(ZY(family, x, y, 1e-6), ChartStatus::kSuccess) << where;
                    EXPECT_EQ(z1, *expected) << where;
                }
            }
        }
    }
    EXPECT_GT(answered, 200);
}

TEST_F(XYZSolveZTest, BisectionsReturnTheAcceptedTrialZ) {
    auto family = QuadFamily(1);
    EXPECT_NEAR(family->BisectZ(Quad(7, 3.3, 1), 7), 3.3, 1.0001e-4);
    EXPECT_NEAR(family->BisectZY(Quad(7, 3.3, 1), 7, 0.0), 3.3, 1.0001e-4);
    EXPECT_EQ(family->BisectZ(5000, 7), kUndefined);
    EXPECT_EQ(family->BisectZY(5000, 7, 1e-5), kUndefined);
}

}  // namespace
}  // namespace chartlib
