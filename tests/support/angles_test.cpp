/*
 * Checks angle and fixed-point functions against values worked out by hand. Angles are in radians.
 * Normalising yields the range above zero up to and including a full turn, so north comes out as
 * 2*pi, while the polar conversion reports 0 along the positive x axis. Fixed-point numbers carry
 * 14 fraction bits, so 16384 stands for 1.0. The tests share the constants below but no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "support/navigation.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct AngleCase {
    double in;
    double expected;
};

TEST(Angles, ClampedArcFunctionsAcceptArgumentsBeyondOne) {
    EXPECT_DOUBLE_EQ(CLC_clamp_unit(0.3), 0.3);
    EXPECT_DOUBLE_EQ(CLC_clamp_unit(1.7), 1.0);
    EXPECT_DOUBLE_EQ(CLC_clamp_unit(-3.0), -1.0);
    // Without the clamp an argument just past 1 would make the standard arc functions return NaN;
    // here it counts as exactly 1.
    EXPECT_DOUBLE_EQ(CLC_asin(1.0000001), kPi / 2.0);
    EXPECT_DOUBLE_EQ(CLC_asin(-2.0), -kPi / 2.0);
    EXPECT_DOUBLE_EQ(CLC_acos(1.5), 0.0);
    EXPECT_DOUBLE_EQ(CLC_acos(-1.0000001), kPi);
    EXPECT_DOUBLE_EQ(CLC_asin(0.5), kPi / 6.0);
    // NaN must pass through the clamp and not turn into one of the limits.
    EXPECT_TRUE(std::isnan(CLC_acos(kNaN)));
}

TEST(Angles, NormalizeBringsAnglesIntoHalfOpenTurnWithNorthAsTwoPi) {
    // Zero and whole turns map to 2*pi, the closed end of the range. A case with many turns: -7.25
    // turns plus 8 turns leaves 0.75 of a turn.
    const AngleCase cases[] = {
        {0.0, kTwoPi},
        {-4.0 * kPi, kTwoPi},
        {5.0 * kPi, kPi},
        {kTwoPi, kTwoPi},
        {-kPi / 2.0, 1.5 * kPi},
        {kPi / 3.0, kPi / 3.0},
        {-7.25 * kTwoPi, 0.75 * kTwoPi},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CLC_normalize_angle(c.in), c.expected, 1e-12) << c.in;
    }
}

TEST(Angles, NormalizeEndsForHugeAndNonFiniteAngles) {
    // Many turns away: the same direction as the small angle, to the accuracy
    // with which the turns themselves are represented.
    EXPECT_NEAR(CLC_normalize_angle(1000.0 * kTwoPi + 1.0), 1.0, 1e-9);
    EXPECT_NEAR(CLC_normalize_angle(-1000.0 * kTwoPi + 1.0), 1.0, 1e-9);
    // At 1e18 neighbouring doubles lie 128 apart, so subtracting 2*pi changes nothing and a loop
    // of subtractions would never end. The direction has no meaning at this size, so the range
    // alone is checked.
    for (const double huge : {1e300, -1e300, 1e18}) {
        const double r = CLC_normalize_angle(huge);
        EXPECT_GT(r, 0.0) << huge;
        EXPECT_LE(r, kTwoPi) << huge;
    }
    for (const double bad : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(CLC_normalize_angle(bad))) << bad;
    }
}

TEST(Angles, OppositeAngleIsTheReciprocalCourse) {
    EXPECT_NEAR(CLC_opposite_angle(kPi / 2.0), 1.5 * kPi, 1e-15);
    EXPECT_NEAR(CLC_opposite_angle(kPi), kTwoPi, 1e-15);
    EXPECT_NEAR(CLC_opposite_angle(0.25), 0.25 + kPi, 1e-15);
}

TEST(Angles, AddVariationRemovesOneTurnOnly) {
    const double tenth = kPi / 1800.0;
    // The variation counts tenths of a degree. 7000 of them are 12.217 rad, and 6.2 + 12.217 -
    // 6.283 = 12.134, which is still more than a full turn because a single turn is taken off.
    EXPECT_NEAR(CLC_add_variation(6.2, 7000), 6.2 + 7000 * tenth - kTwoPi, 1e-10);
    EXPECT_NEAR(CLC_add_variation(6.2, 7000), 12.134, 1e-3);
    EXPECT_NEAR(CLC_add_variation(0.1, -100), 0.1 - 100 * tenth + kTwoPi, 1e-12);
    EXPECT_NEAR(CLC_add_variation(1.0, 10), 1.0 + 10 * tenth, 1e-12);
    EXPECT_NEAR(CLC_add_variation(0.0, 0), kTwoPi, 1e-15);
}

TEST(Angles, ToPolarMeasuresCounterClockwiseFromTheXAxis) {
    const double points[][2] = {{3, 4},  {-3, 4}, {-3, -4}, {3, -4}, {0, 2},
                                {0, -2}, {2, 0},  {-2, 0},  {0, 0},  {1e-3, -7}};
    for (const auto& p : points) {
        // Neither output can legitimately be -1, so a result left unwritten fails the comparison.
        double magnitude = -1.0;
        double angle = -1.0;
        CLC_to_polar(p[0], p[1], &magnitude, &angle);
        double reference = std::atan2(p[1], p[0]);
        // atan2 answers in -pi to pi; adding a turn to negative results gives the expected range
        // from 0 up to 2*pi.
        if (reference < 0.0) reference += kTwoPi;
        EXPECT_NEAR(magnitude, std::hypot(p[0], p[1]), 1e-12) << p[0] << "," << p[1];
        EXPECT_NEAR(angle, reference, 1e-12) << p[0] << "," << p[1];
    }
}

TEST(Angles, FromPolarUsesTheNavigationConvention) {
    double first = 0.0;
    double second = 0.0;
    // The angle runs from the second axis towards the first: 2*sin(30 deg) = 1 comes first and
    // 2*cos(30 deg) = sqrt(3) second, the reverse of the usual x, y order.
    CLC_from_polar(2.0, kPi / 6.0, &first, &second);
    EXPECT_NEAR(first, 1.0, 1e-15);
    EXPECT_NEAR(second, std::sqrt(3.0), 1e-15);
}

TEST(Angles, ToFixed14RoundsHalvesUpward) {
    struct Case {
        double in;
        std::int32_t expected;
    };
    // 1/32768 is half a fixed-point step. Scaled by 16384, -0.5 goes up to 0, 0.5 to 1 and -1.5 to
    // -1, so ties move towards plus infinity and not away from zero.
    const Case cases[] = {
        {0.0, 0},          {0.5, 8192},      {1.0, 16384},       {-1.0, -16384},
        {-1.0 / 32768, 0}, {1.0 / 32768, 1}, {-3.0 / 32768, -1}, {0.3, 4915},
    };
    for (const auto& c : cases) EXPECT_EQ(CLC_to_fixed14(c.in), c.expected) << c.in;
}

TEST(Angles, ToFixed14SaturatesOutsideThe32BitRange) {
    EXPECT_EQ(CLC_to_fixed14(1e10), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(CLC_to_fixed14(-1e10), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(CLC_to_fixed14(kInf), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(CLC_to_fixed14(kNaN), 0);
}

TEST(Angles, Fixed14MultiplyShiftsTheLargerOperandFirstWhenBeyond65536) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        std::int32_t expected;
    };
    // Shifting first drops low bits: 100000 >> 14 is 6, and 6 * 16384 = 98304, where the full
    // product would give 100000. Likewise 200000 >> 14 is 12, giving -36 with -3. For small
    // operands the product is shifted instead, rounding down, so -3 * 1 becomes -1.
    const Case cases[] = {
        {16384, 16384, 16384},
        {100000, 16384, 98304},
        {16384, 100000, 98304},
        {-16384, 8192, -8192},
        {-3, 1, -1},
        {65536, 65536, 262144},
        {-65536, 65536, -262144},
        {200000, -3, -36},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CLC_fixed14_multiply(c.a, c.b), c.expected) << c.a << " x " << c.b;
    }
}

TEST(Angles, Fixed14MultiplySaturatesInsteadOfOverflowing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Even after the early shift, 65536 * 2^20 = 2^36 does not fit in 32 bits, so the sign of the
    // product picks the limit.
    EXPECT_EQ(CLC_fixed14_multiply(1 << 30, 1 << 20), kMax);
    EXPECT_EQ(CLC_fixed14_multiply(kMin, kMin), kMax);
    EXPECT_EQ(CLC_fixed14_multiply(kMin, 1 << 20), kMin);
}

}  // namespace
