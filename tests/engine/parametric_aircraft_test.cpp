// Parametric aircraft through the engine's exported interface, on the sample
// parametric models.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "aircraft_list.h"
#include "capi/default_inputs.h"
#include "models/rotorcraft.h"
#include "orvan32.h"
#include "common/engine_release.h"
#include "common/temp_dir.h"

namespace fs = std::filesystem;
using sample_models::kHeavyDefaultsId;
using sample_models::kLightDefaultsId;
using sample_models::kSingleRotorcraftId;
using sample_models::kTwinRotorcraftId;

namespace {

// Opens the sample parametric models through the exported engine calls and checks what the engine
// lists, holds and calculates. The fixture writes the sample files before each test but leaves
// init() to the test, so that a test can first remove or resize a file. Opening gives a positive
// handle, which model_of() turns into the engine's own ParametricModel, so internal state is
// compared directly. Calculation takes no handle: a test picks the flight mode, mostly sets
// default inputs, then calls ORVAN_calc(). TearDown() releases the engine, whose state would
// otherwise outlive the test.
class ParametricAircraft : public ::testing::Test {
  protected:
    void SetUp() override {
        sample_models::write_parametric_samples(directory_);
        sample_models::write_defaults_models(directory_);
    }
    void TearDown() override {
        test_support::release_engine();
    }

    // Returns void because ASSERT_EQ leaves its function with a plain return. A failure ends
    // init() only, not the test that called it.
    void init() { ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK); }

    // Needs the handle of an open parametric aircraft. The checks are EXPECT because ASSERT does
    // not compile in a function that returns a value. The result refers to the model held by the
    // record, so later changes to it show through.
    static const orvan::ParametricModel& model_of(std::int16_t aircraft) {
        const orvan::AircraftRecord* record = orvan::ACFT_find(aircraft);
        EXPECT_NE(record, nullptr);
        EXPECT_NE(record->parametric, nullptr);
        return *record->parametric;
    }

    test_support::TempDir temp_{"parametric_aircraft"};
    // Must stay declared after temp_, since members are initialised in the order of their
    // declaration.
    fs::path directory_ = temp_.path();
};

TEST_F(ParametricAircraft, SampleModelsAreListed) {
    init();
    std::set<std::int16_t> ids;
    for (std::int16_t n = 0; n < ORVAN_get_number_of_models(); ++n) {
        ids.insert(ORVAN_get_nth_model_id(n));
    }
    // Comparing sets leaves the order in which the engine numbers its models open.
    EXPECT_EQ(ids, (std::set<std::int16_t>{kTwinRotorcraftId, kSingleRotorcraftId,
                                           kLightDefaultsId, kHeavyDefaultsId}));
}

TEST_F(ParametricAircraft, DataAndConditionsReadBackAsAuthored) {
    init();
    const sample_models::ParametricSample twin = sample_models::twin_rotorcraft();
    const std::int16_t aircraft = ORVAN_open_aircraft(kTwinRotorcraftId, 0);
    ASSERT_GT(aircraft, 0);
    const orvan::ParametricModel& m = model_of(aircraft);
    EXPECT_TRUE(m.data_read);
    const orvan::ApxModelData& d = m.data;
    EXPECT_EQ(d.name, twin.xpt.name);
    EXPECT_EQ(d.rotorDiameter, twin.xpt.rotor_diameter);
    EXPECT_EQ(d.diskArea, twin.xpt.disk_area);
    EXPECT_EQ(d.tipSpeed100, twin.xpt.tip_speed);
    EXPECT_EQ(d.unitCount, 2);
    EXPECT_EQ(d.powerType, 0);
    EXPECT_EQ(d.list1Names, "MCP,IRP,OEI 2.5 MIN");
    EXPECT_EQ(d.list2Names, "XMSN TWIN,XMSN OEI,ENG LIMIT");
    // An ASSERT, because the lines below index into planes.
    ASSERT_EQ(d.hoverPoly.planes.size(), twin.xpt.hover.c.size());
    EXPECT_EQ(d.hoverPoly.scale3, twin.xpt.hover.scale3);
    // The plane comes first, then row and column, so planes[1](0, 3) is c[1][0][3] of the sample.
    EXPECT_EQ(d.hoverPoly.planes[1](0, 3), twin.xpt.hover.c[1][0][3]);
    // A polynomial with n coefficients has degree n - 1, hence the row count less one.
    EXPECT_EQ(d.forwardPoly.degree2, static_cast<int>(twin.xpt.forward.c[0].size()) - 1);
    EXPECT_EQ(d.forwardPoly.planes[0](4, 2), twin.xpt.forward.c[0][4][2]);
    EXPECT_EQ(d.fuelFlowPoly.planes[0](0, 1), 3.7);
    EXPECT_EQ(d.incrementBlocks[3][1].tables[2].curves.curveCount, 3);
    EXPECT_EQ(d.polarCurves.curveCount, 4);  // three categories and the one beyond
    // One more than the three names of list 2.
    EXPECT_EQ(d.list2Poly1.size(), 4u);

    const orvan::ConditionBlock& c = m.conditions;
    EXPECT_EQ(c.maxWeight, twin.cfg.max_weight);
    EXPECT_EQ(c.heightAboveGround, twin.cfg.height_above_ground);
    // The height is held twice, in the conditions and in the model data, and both must agree.
    EXPECT_EQ(d.heightAboveGroundCopy, twin.cfg.height_above_ground);
    EXPECT_EQ(c.takeoffPoint.weight, twin.cfg.start_weight);
    EXPECT_EQ(c.landingPoint.weight, twin.cfg.landing_weight);
    // The defaults of any other model id.
    EXPECT_EQ(c.cruisePoint.weight, 20000.0);
    // An ordinary model id gets 20000 as both weight and cruise weight; the special ids below keep
    // a weight of 0.
    EXPECT_EQ(c.weight, 20000.0);
    // For an ordinary id the opening defaults leave the selections of the configuration file
    // alone.
    EXPECT_EQ(c.configIndex[1][0][0], 2);
    EXPECT_EQ(c.configIndex[0][0][1], 1);
    EXPECT_EQ(c.rotorSpeed, 100.0);
    EXPECT_EQ(c.fuelFlow, twin.cfg.fuel_flow);
    EXPECT_EQ(m.flags5048[38], 1);
    // One flag for each of the three entries of list 2.
    EXPECT_EQ(m.entryFlags7023.list2Flags[2], (std::vector<std::int16_t>{1, 1, 1}));
    EXPECT_EQ(ORVAN_close_aircraft(aircraft), ORVAN_OK);
}

TEST_F(ParametricAircraft, TwoOpenAircraftKeepTheirOwnModels) {
    init();
    const std::int16_t twin = ORVAN_open_aircraft(kTwinRotorcraftId, 0);
    const std::int16_t single = ORVAN_open_aircraft(kSingleRotorcraftId, 0);
    const std::int16_t twin_again = ORVAN_open_aircraft(kTwinRotorcraftId, 0);
    ASSERT_GT(twin, 0);
    ASSERT_GT(single, 0);
    ASSERT_GT(twin_again, 0);
    // Opening the same model id twice must give two separate model objects.
    EXPECT_NE(&model_of(twin), &model_of(twin_again));
    EXPECT_EQ(model_of(single).data.unitCount, 1);
    EXPECT_EQ(model_of(single).data.powerType, 1);
    EXPECT_EQ(model_of(single).data.fuelFlowType, 1);
    EXPECT_EQ(model_of(single).conditions.maxWeight, 5800.0);
    EXPECT_EQ(model_of(single).flagsCruise[21], 1);  // its counted, extended layout

    // State persists per aircraft: a change to one is seen by no other.
    orvan::AircraftRecord* record = orvan::ACFT_find(twin);
    record->parametric->conditions.climbRate = 500.0;
    EXPECT_EQ(model_of(twin_again).conditions.climbRate, 0.0);

    // Closing one of the twins must leave the data of the other intact, down to its strings.
    ASSERT_EQ(ORVAN_close_aircraft(twin), ORVAN_OK);
    EXPECT_EQ(model_of(twin_again).data.unitCount, 2);
    EXPECT_EQ(model_of(twin_again).data.list1Names, "MCP,IRP,OEI 2.5 MIN");
    EXPECT_EQ(model_of(single).data.list1Names, "MCP,TAKEOFF");
    // The mode, the inputs and the calculation apply to the current aircraft, so single is
    // selected first.
    ASSERT_EQ(ORVAN_set_current_aircraft(single), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_flight_mode(sample_models::kCruiseMode3158), ORVAN_OK);
    set_default_inputs();
    EXPECT_EQ(ORVAN_calc(), ORVAN_OK);
    // Closing at kill frees the rest (the leak check sees it).
}

TEST_F(ParametricAircraft, SpecialModelIdsOpenWithTheirDefaultsWhateverOpenedBefore) {
    init();
    // The twin is opened first to show that the defaults depend on the model id alone, not on an
    // earlier opening.
    ASSERT_GT(ORVAN_open_aircraft(kTwinRotorcraftId, 0), 0);
    const std::int16_t light = ORVAN_open_aircraft(kLightDefaultsId, 0);
    const std::int16_t heavy = ORVAN_open_aircraft(kHeavyDefaultsId, 0);
    ASSERT_GT(light, 0);
    ASSERT_GT(heavy, 0);
    const orvan::ConditionBlock& l = model_of(light).conditions;
    EXPECT_EQ(l.cruisePoint.weight, 3000.0);
    // The general default of 20000 does not reach a special id.
    EXPECT_EQ(l.weight, 0.0);
    EXPECT_EQ(l.configIndex[1][0][0], 2);
    EXPECT_EQ(l.configIndex[1][1][0], 2);
    EXPECT_EQ(l.configIndex[0][0][0], 0);  // the file's 1 replaced
    EXPECT_EQ(l.configIndex[1][0][1], 0);
    EXPECT_EQ(l.rotorSpeed, 100.0);        // the file's 0 replaced
    const orvan::ConditionBlock& h = model_of(heavy).conditions;
    EXPECT_EQ(h.cruisePoint.weight, 42000.0);
    EXPECT_EQ(h.configIndex[0][0][0], 2);
    EXPECT_EQ(h.configIndex[0][1][0], 1);
    EXPECT_EQ(h.configIndex[0][1][1], 1);
    EXPECT_EQ(h.configIndex[1][0][0], 2);
    EXPECT_EQ(h.configIndex[1][1][0], 0);
}

TEST_F(ParametricAircraft, ADamagedDataFileRefusesTheAircraftAndTheEngineGoesOn) {
    const fs::path xpt = directory_ / "rotor1.xpt";
    const auto size = fs::file_size(xpt);
    // The 3 is given its type because a braced list in a range-for needs a single element type,
    // and file sizes are std::uintmax_t.
    for (const std::uintmax_t cut : {std::uintmax_t{3}, size / 2, size - 1}) {
        fs::resize_file(xpt, cut);
        init();
        EXPECT_EQ(ORVAN_open_aircraft(kSingleRotorcraftId, 0), ORVAN_DAMAGED_MODEL_FILE);
        // A refused opening must not leave a record behind.
        EXPECT_EQ(ORVAN_get_number_of_aircraft(), 0);
        const std::int16_t twin = ORVAN_open_aircraft(kTwinRotorcraftId, 0);
        ASSERT_GT(twin, 0);
        ASSERT_EQ(ORVAN_set_flight_mode(sample_models::kHoverTakeoffMode), ORVAN_OK);
        // The inputs are set after the mode here and in the other tests that set both.
        set_default_inputs();
        EXPECT_EQ(ORVAN_calc(), ORVAN_OK);
        // Ends the session, so that the next round's init() starts anew with the resized file.
        ASSERT_EQ(ORVAN_kill(), ORVAN_OK);
    }
}

// Unlike a damaged file, an absent one does not refuse the aircraft: the handle is valid and
// data_read is false.
TEST_F(ParametricAircraft, MissingDataFileOpensWithAnEmptyModel) {
    fs::remove(directory_ / "rotor1.xpt");
    init();
    const std::int16_t single = ORVAN_open_aircraft(kSingleRotorcraftId, 0);
    ASSERT_GT(single, 0);
    EXPECT_FALSE(model_of(single).data_read);
    EXPECT_EQ(model_of(single).data.list1Names, "");
    EXPECT_EQ(model_of(single).conditions.maxWeight, 5800.0);  // the configuration still read
    // Calculating says why nothing was calculated.
    ASSERT_EQ(ORVAN_set_current_aircraft(single), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_flight_mode(sample_models::kHoverLandingMode), ORVAN_OK);
    // The call itself succeeds; the failure shows in the error count and in the undefined output.
    EXPECT_EQ(ORVAN_calc(), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_number_of_errors(), 1);
    // Starts as 0.0, so the check below shows that the call stored ORVAN_UNDEFINED.
    double value = 0.0;
    ASSERT_EQ(ORVAN_get_output(1785, &value), ORVAN_OK);
    EXPECT_EQ(value, ORVAN_UNDEFINED);
}

TEST_F(ParametricAircraft, EverySixModesIsOffered) {
    init();
    ASSERT_GT(ORVAN_open_aircraft(kTwinRotorcraftId, 0), 0);
    // All modes run in turn on one open aircraft, so each must also work after the one before it.
    for (std::int16_t mode : {sample_models::kHoverTakeoffMode, sample_models::kHoverLandingMode,
                              sample_models::kCruiseMode3158, sample_models::kCruiseMode7176,
                              sample_models::kCruiseTableMode, sample_models::kHoverTableMode}) {
        EXPECT_EQ(ORVAN_set_flight_mode(mode), ORVAN_OK) << mode;
        set_default_inputs();
        EXPECT_EQ(ORVAN_calc(), ORVAN_OK) << mode;
    }
}

}  // namespace
