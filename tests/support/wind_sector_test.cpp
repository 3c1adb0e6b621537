/*
 * Runs the wind sector functions over shared tables of cases, comparing the worst headwind and
 * crosswind, and the angles at which they occur, with the tabulated results. A last test covers
 * the gust increment on its own.
 */
#include "support/wind_sector.h"

#include <gtest/gtest.h>

#include "common/wind_sector_cases.h"

namespace {

// The table stores the sector as five plain numbers, so their order must match the order of the
// Sector members.
wind_sector::Sector sector_of(const wind_cases::WindCase& c) {
    return {c.p[0], c.p[1], c.p[2], c.p[3], c.p[4]};
}

TEST(WindSector, WorstComponentsCreditTheGustAgainstTailAndCrosswind) {
    for (const wind_cases::WindCase& c : wind_cases::kWorstComponents) {
        const wind_sector::Worst worst = wind_sector::worst_components(sector_of(c));
        // The components pass through single-precision feet per second.
        EXPECT_NEAR(worst.head, c.head, 1e-5) << c.p[0] << " " << c.p[1];
        EXPECT_NEAR(worst.cross, c.cross, 1e-5) << c.p[0] << " " << c.p[1];
    }
}

TEST(WindSector, AnglesNameWhereTheWorstComponentsOccur) {
    for (const wind_cases::WindCase& c : wind_cases::kCriticalAngles) {
        const wind_sector::Worst worst = wind_sector::worst_angles(sector_of(c));
        // Angles are compared exactly, unlike the components above.
        EXPECT_EQ(worst.head, c.head) << c.p[0] << " " << c.p[1];
        EXPECT_EQ(worst.cross, c.cross) << c.p[0] << " " << c.p[1];
    }
}

TEST(WindSector, GustIncrementIsNeverNegative) {
    EXPECT_EQ(wind_sector::gust_increment({0.0, 0.0, 10.0, 15.0, 0.0}), 5.0);
    // The gust of 5 is below the wind of 10, so the difference of -5 is held at zero.
    EXPECT_EQ(wind_sector::gust_increment({0.0, 0.0, 10.0, 5.0, 0.0}), 0.0);
}

}  // namespace
