// The takeoff and landing modes on the plausible charts, through the
// engine library's exported interface.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_session.h"
#include "plugin_values.h"

namespace {

using tessily_data::ChartVariant;
using tessily_test::EngineSession;

// The modes come from the description, so one added there is covered without a change here. They
// share one session, so state left by one mode could show up in the next.
TEST(AllModes, EveryModeComputesAtItsDefaults) {
    EngineSession session(ChartVariant::plausible);
    for (const tessilykit::Mode& m : tessily_data::tessily_description().modes) {
        const std::int16_t mode = m.id;
        session.mode(mode);
        EXPECT_EQ(session.calc(), 0) << mode;
        EXPECT_EQ(session.errors(), std::vector<std::string>{}) << mode;
    }
}

// Mode 5075 turns power into temperature and 5076 turns it back, so the second calculation must be
// fed the first one's result.
TEST(TakeoffAndLanding, PowerGivenThenItsTurbineTemperatureGivesThePowerBack) {
    EngineSession session(ChartVariant::plausible);
    for (double shp : {3500.0, 4000.0, 4600.0}) {
        session.mode(5075);
        session.set(1052, shp);
        ASSERT_EQ(session.calc(), 0);
        const double tit = session.out(1228);
        session.mode(5076);
        session.set(1228, tit);
        ASSERT_EQ(session.calc(), 0) << tit;
        // To the accuracy of the chart library's inverse solutions.
        EXPECT_NEAR(session.out(1052), shp, 1.0) << tit;
    }
}

// The description is made to offer 1e10 so that the refusal comes from the missing distance
// factor. The search needs the whole text to match, including the trailing blank, but allows other
// errors beside it.
TEST(TakeoffSurface, FarCodeOfferedByTheDescriptionIsRefusedThroughTheEngine) {
    EngineSession session(ChartVariant::plausible, tessily_test::surface_codes_offered({1e10}));
    session.mode(5075);
    session.set(1016, 1e10);
    EXPECT_EQ(session.calc(), -1);
    EXPECT_EQ(session.out(1014), tessily::kUndefined);
    const std::vector<std::string> errors = session.errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(),
                        "Error : Runway surface condition 1e+10 has no distance factor "),
              errors.end());
}

}  // namespace
