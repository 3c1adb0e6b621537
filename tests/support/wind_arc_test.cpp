/*
 * Checks arithmetic on compass arcs that run clockwise from a start to an end, including arcs
 * through north. The parameterised cases ask both containment questions about the same arc, and
 * the plain tests cover spans, wrapping and the rounding of wind components.
 */
#include "support/wind_arc.h"

#include <gtest/gtest.h>

namespace {

struct ArcCase {
    double from;
    double to;
    double direction;
    bool contains;
    // As `contains`, but with the two ends of the arc excluded.
    bool strictly;
};

class WindArc : public testing::TestWithParam<ArcCase> {};

TEST_P(WindArc, ContainsDirectionsClockwiseFromItsStart) {
    const ArcCase& c = GetParam();
    EXPECT_EQ(orvan::arc_contains(c.from, c.to, c.direction), c.contains);
    EXPECT_EQ(orvan::arc_strictly_contains(c.from, c.to, c.direction), c.strictly);
}

// In the last case 360 is the same direction as 0, so the arc has no width and does not contain
// 90; it is not a full circle.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindArc,
    testing::Values(ArcCase{10, 50, 30, true, true}, ArcCase{10, 50, 10, true, false},
                    ArcCase{10, 50, 50, true, false}, ArcCase{10, 50, 60, false, false},
                    ArcCase{350, 10, 0, true, true}, ArcCase{350, 10, 180, false, false},
                    // An arc that wraps north and ends well past east.
                    ArcCase{350, 120, 100, true, true}, ArcCase{350, 120, 130, false, false},
                    ArcCase{300, 30, 315, true, true}, ArcCase{0, 360, 90, false, false}));

TEST(WindArc, SpansAndWrapping) {
    EXPECT_EQ(orvan::arc_span(350, 10), 20.0);
    EXPECT_EQ(orvan::arc_span(0, 180), 180.0);
    EXPECT_EQ(orvan::wrap_degrees(-90), 270.0);
    EXPECT_EQ(orvan::wrap_degrees(360), 0.0);
    EXPECT_EQ(orvan::wrap_degrees(725), 5.0);
    // Adding 360 to so small a negative number rounds to exactly 360, which must still come out as
    // 0.
    EXPECT_EQ(orvan::wrap_degrees(-1e-15), 0.0);
}

TEST(WindArc, ComponentsRoundToFiveDecimalsAwayFromZero) {
    EXPECT_EQ(orvan::round_wind_component(0.0000009), 0.0);
    EXPECT_EQ(orvan::round_wind_component(-0.0000009), 0.0);
    EXPECT_DOUBLE_EQ(orvan::round_wind_component(1.2345678), 1.23457);
    EXPECT_DOUBLE_EQ(orvan::round_wind_component(-1.2345678), -1.23457);
    // 0.75 / 100000 scales to exactly 0.75 and rounds away from zero.
    EXPECT_DOUBLE_EQ(orvan::round_wind_component(0.0000075), 0.00001);
    // Scaled by 100000 this is 1234567.49, just below the half, so it rounds down.
    EXPECT_DOUBLE_EQ(orvan::round_wind_component(12.3456749), 12.34567);
}

}  // namespace
