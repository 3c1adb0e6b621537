// Opening and closing aircraft, their ids and the current aircraft.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/engine_release.h"
#include "aircraft_list.h"
#include "common/temp_dir.h"
#include "exit_handler.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "orvan32.h"
#include "plugins/plugin_call_log.h"

namespace fs = std::filesystem;
using sample_models::kSampleModelId;

namespace {

// The plug-in tests below open the library by this number, so it has to equal the id that the
// copied plug-in reports.
constexpr std::int16_t kPluginModelId = 901;
// Must differ from the sample's id, since OpenRefusals keeps both models in one directory and
// expects a different answer from each.
constexpr std::int16_t kNewerDataModelId = 74;

// Fixture that gives each test a directory already holding the sample models, but leaves starting
// the engine to the test. A test can therefore add or replace files first and call init() when the
// directory is as it wants it.
class AircraftManager : public ::testing::Test {
  protected:
    // The files must be in place before init(), because that is when the engine looks for models.
    void SetUp() override { sample_models::write_all(directory_); }
    void TearDown() override {
        // The engine's state is shared by the whole process, so an aircraft left open here would
        // shift the ids the next test expects. TearDown runs before the members are destroyed, so
        // the engine is released while temp_ still exists.
        test_support::release_engine();
    }

    // An ASSERT in a helper returns from the helper, not from the test, so after a failed start
    // the test body still runs on and reports further failures.
    void init() { ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK); }
    // Gives the new aircraft's id, or a negative status when the open is refused. With which at 0
    // the model file is read; with 1 the user copy is preferred if there is one.
    std::int16_t open(std::int16_t which = 0) { return ORVAN_open_aircraft(kSampleModelId, which); }

    // Lists the ids in the engine's own order, which the tests compare as well as the content.
    // Before initialisation the count is a negative status, so the loop does not run and the list
    // is empty.
    std::vector<std::int16_t> open_ids() {
        std::vector<std::int16_t> ids;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_aircraft(); ++n) {
            ids.push_back(ORVAN_get_nth_aircraft(n));
        }
        return ids;
    }

    // Has to stay above directory_, which is initialised from it; members are built in the order
    // they are declared.
    test_support::TempDir temp_{"engine_interface_aircraft"};
    fs::path directory_ = temp_.path();
};

using Ids = std::vector<std::int16_t>;

// Closing 2 and then 1 leaves 1 as the id closed last, so the next open gets 1 and the one after
// it gets 2. The list goes from {1, 2, 3} to {3} and then to {3, 1, 2}: a reopened aircraft joins
// at the end, whatever its id.
TEST_F(AircraftManager, ReusesIdsOfClosedAircraftMostRecentFirst) {
    init();
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(open(), 2);
    EXPECT_EQ(open(), 3);
    EXPECT_EQ(ORVAN_close_aircraft(2), ORVAN_OK);
    EXPECT_EQ(ORVAN_close_aircraft(1), ORVAN_OK);
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(open(), 2);
    EXPECT_EQ(open_ids(), (Ids{3, 1, 2}));
    // With three aircraft open the valid indexes are 0 to 2, so -1 and 3 are the nearest values
    // outside on either side.
    EXPECT_EQ(ORVAN_get_nth_aircraft(-1), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_aircraft(3), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_aircraft_model_id(2), kSampleModelId);
    EXPECT_EQ(ORVAN_close_aircraft(9), ORVAN_NO_AIRCRAFT);
}

// Opens 120 aircraft and closes 110, so that 110 ids wait for reuse while 111 to 120 remain in
// use. The next 110 opens must then hand out each waiting id once.
TEST_F(AircraftManager, OpenIdsStayUniqueWithMoreThanNinetyNineWaiting) {
    init();
    constexpr std::int16_t kOpen = 120;
    for (std::int16_t n = 1; n <= kOpen; ++n) ASSERT_EQ(open(), n);
    for (std::int16_t id = 1; id <= 110; ++id) ASSERT_EQ(ORVAN_close_aircraft(id), ORVAN_OK);
    // One element more than kOpen, so that an id serves directly as index; element 0 stays unused.
    std::vector<bool> seen(kOpen + 1, false);
    // The ten aircraft still open are marked first, so handing out one of their ids again counts
    // as a duplicate too.
    for (std::int16_t id = 111; id <= kOpen; ++id) seen[id] = true;
    for (std::int16_t n = 0; n < 110; ++n) {
        const std::int16_t id = open();
        // These two checks are fatal because id is the index into seen: a negative status or an id
        // above 120 would reach outside the vector. The upper bound also shows that waiting ids
        // are used up before new numbers are made.
        ASSERT_GT(id, 0);
        ASSERT_LE(id, kOpen);
        EXPECT_FALSE(seen[id]) << "id " << id << " given twice";
        seen[id] = true;
    }
}

TEST_F(AircraftManager, FirstOpenedIsCurrentAndClosingCurrentMovesToTheNext) {
    init();
    ASSERT_EQ(open(), 1);
    EXPECT_EQ(ORVAN_get_current_aircraft(), 1);
    ASSERT_EQ(open(), 2);
    ASSERT_EQ(open(), 3);
    EXPECT_EQ(ORVAN_get_current_aircraft(), 1);

    // A refused change must leave the earlier choice in force, which the next line checks.
    EXPECT_EQ(ORVAN_set_current_aircraft(7), ORVAN_NO_AIRCRAFT);
    EXPECT_EQ(ORVAN_get_current_aircraft(), 1);
    // A look-up by id never changes the current aircraft.
    EXPECT_EQ(ORVAN_get_aircraft_model_id(3), kSampleModelId);
    EXPECT_EQ(ORVAN_get_current_aircraft(), 1);

    // The list is {1, 2, 3} with 1 current, so the aircraft that follows it, 2, takes over.
    EXPECT_EQ(ORVAN_close_aircraft(1), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_current_aircraft(), 2);
    EXPECT_EQ(ORVAN_close_aircraft(3), ORVAN_OK);  // not current: current stays
    EXPECT_EQ(ORVAN_get_current_aircraft(), 2);
    // Ids 1 and 3 are waiting and 3 was closed last, so 3 comes back and stands behind 2. That
    // puts the current aircraft at the end of the list for the close below.
    ASSERT_EQ(open(), 3);
    ASSERT_EQ(ORVAN_set_current_aircraft(3), ORVAN_OK);
    // Closing the last one in the list makes the first current.
    EXPECT_EQ(ORVAN_close_aircraft(3), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_current_aircraft(), 2);
    EXPECT_EQ(ORVAN_close_aircraft(2), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_current_aircraft(), ORVAN_NO_AIRCRAFT);
}

TEST_F(AircraftManager, CachedLookupNeverOutlivesTheAircraft) {
    init();
    ASSERT_EQ(open(), 1);
    ASSERT_EQ(open(), 2);
    EXPECT_EQ(ORVAN_get_aircraft_model_id(2), kSampleModelId);  // now cached
    ASSERT_EQ(ORVAN_close_aircraft(2), ORVAN_OK);
    // Asks the engine's internal look-up directly, so a stale entry shows even if the exports
    // refuse the id for another reason.
    EXPECT_EQ(orvan::ACFT_find(2), nullptr);
    EXPECT_EQ(ORVAN_get_aircraft_model_id(2), ORVAN_NO_AIRCRAFT);
    EXPECT_EQ(ORVAN_set_current_aircraft(2), ORVAN_NO_AIRCRAFT);
}

// Each refusal is provoked by a different cause and must give its own status, open nothing and use
// up no id.
TEST_F(AircraftManager, OpenRefusals) {
    modelkit::Model newer = sample_models::sample_model();
    newer.file_name = "newer";
    newer.model_id = kNewerDataModelId;
    // Table files under a prefix of their own keep this model from overwriting the sample's
    // tables.
    newer.info.prefixes = {"newert", "newert", "newert", "newert"};
    // Raises the version in the tables alone. The model file keeps the version that discovery
    // accepts, so the model is registered and the refusal comes at open.
    newer.tables.header.version = 5.3f;
    modelkit::write_model(newer, directory_);
    init();
    EXPECT_EQ(ORVAN_open_aircraft(999, 0), ORVAN_UNKNOWN_MODEL);
    EXPECT_EQ(ORVAN_open_aircraft(kSampleModelId, 2), ORVAN_FILE_FAILURE);
    EXPECT_EQ(ORVAN_open_aircraft(kNewerDataModelId, 0), ORVAN_DATA_NEWER);
    EXPECT_EQ(ORVAN_get_number_of_aircraft(), 0);
    // No id was used by the refusals.
    EXPECT_EQ(open(), 1);
    // Removed after init(), so the model is still registered and the answer is a file failure, not
    // an unknown model. Aircraft 1, opened before, is unaffected.
    fs::remove(directory_ / "sample.fpx");
    EXPECT_EQ(open(), ORVAN_FILE_FAILURE);
    EXPECT_EQ(open_ids(), (Ids{1}));
}

// Follows one id through four openings; each close frees id 1, so the next open gets it again and
// is the current aircraft that the mode calls act on.
TEST_F(AircraftManager, UserCopyIsWrittenAtCloseAndReadBack) {
    init();
    const fs::path copy = directory_ / "sample.fpu";
    // Opened from the model file: no user copy at close.
    ASSERT_EQ(open(0), 1);
    ASSERT_EQ(ORVAN_close_aircraft(1), ORVAN_OK);
    EXPECT_FALSE(fs::exists(copy));

    // Opened for the user copy without one: the model file, then the copy.
    ASSERT_EQ(open(1), 1);
    ASSERT_EQ(ORVAN_set_mode_info(sample_models::kTakeoffMode, "RENAMED TAKEOFF"), ORVAN_OK);
    ASSERT_EQ(ORVAN_close_aircraft(1), ORVAN_OK);
    ASSERT_TRUE(fs::exists(copy));

    // Opened for it again: the copy is read, and written again at close.
    ASSERT_EQ(open(1), 1);
    char name[ORVAN_NAME_SIZE];
    std::int16_t mask = 0;
    ASSERT_EQ(ORVAN_get_mode_info(sample_models::kTakeoffMode, name, &mask), ORVAN_OK);
    EXPECT_STREQ(name, "RENAMED TAKEOFF");
    // Deleting the copy while the aircraft is open proves that the close writes it afresh: the
    // file found afterwards cannot be the earlier one.
    fs::remove(copy);
    ASSERT_EQ(ORVAN_close_aircraft(1), ORVAN_OK);
    EXPECT_TRUE(fs::exists(copy));

    // The model file itself is untouched.
    ASSERT_EQ(open(0), 1);
    ASSERT_EQ(ORVAN_get_mode_info(sample_models::kTakeoffMode, name, &mask), ORVAN_OK);
    EXPECT_STREQ(name, "TAKEOFF GROUND ROLL AND DISTANCE");
}

TEST_F(AircraftManager, ModelFileChangedAfterDiscoveryIsRefusedAtOpen) {
    init();
    const std::vector<std::uint8_t> bytes = modelkit::model_file_bytes(
        sample_models::sample_model(), modelkit::ByteOrder::little_endian);
    // Replaces the model file by its first size bytes, dropping whatever stood there before.
    const auto rewrite = [&](std::size_t size) {
        std::ofstream out(directory_ / "sample.fpx", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
    };
    // Cut after the model information: the counts and modes are missing.
    constexpr std::size_t kHeaderIdAndInfo = 35 + 2 + 282;  // bytes
    // 35 + 2 + 282 is 319, so 320 bytes remain: header, id and information are whole, and a single
    // byte of the next part follows.
    rewrite(kHeaderIdAndInfo + 1);
    EXPECT_EQ(open(), ORVAN_DAMAGED_MODEL_FILE);

    // A version of 5.0 in place of the one discovery accepted.
    modelkit::Model newer = sample_models::sample_model();
    // 5.0 is the first version refused. Discovery would skip such a file, but here the model is
    // already registered, so the open itself has to answer.
    newer.header.version = 5.0f;
    modelkit::write_model(newer, directory_);
    EXPECT_EQ(open(), ORVAN_MODEL_TOO_NEW);
    // The starting values differ from what a successful call would give, so the checks show which
    // outputs were written: the model version is, the data version and data date are not.
    double model_version = 0.0, data_version = -1.0;
    char model_date[ORVAN_DATE_SIZE], data_date[ORVAN_DATE_SIZE] = "untouched";
    EXPECT_EQ(ORVAN_show_version_info(kSampleModelId, &model_version, &data_version, model_date,
                                      data_date),
              ORVAN_MODEL_TOO_NEW);
    EXPECT_EQ(model_version, 5.0);
    EXPECT_EQ(data_version, -1.0);
    EXPECT_STREQ(data_date, "untouched");
    EXPECT_EQ(ORVAN_get_number_of_aircraft(), 0);
}

// Adds the plug-in library to the sample directory, so both kinds of model can be opened in one
// test.
class PlugInAircraft : public AircraftManager {
  protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the samples would be missing without
        // this call.
        AircraftManager::SetUp();
        fs::copy_file(ORVAN_TEST_PLUGIN, directory_ / "testplugin.so");
    }
};

TEST_F(PlugInAircraft, EveryAircraftIsClosedWithItsOwnRecord) {
    // Created before init(), so it is in place before the engine can load the library.
    test_support::PluginCallLog log;
    init();
    const std::int16_t first = ORVAN_open_aircraft(kPluginModelId, 0);
    const std::int16_t second = ORVAN_open_aircraft(kPluginModelId, 0);
    ASSERT_EQ(first, 1);
    ASSERT_EQ(second, 2);
    EXPECT_EQ(log.count("open"), 2);
    ASSERT_EQ(ORVAN_close_aircraft(first), ORVAN_OK);
    EXPECT_EQ(log.count("close"), 1);
    ASSERT_EQ(ORVAN_close_aircraft(second), ORVAN_OK);
    EXPECT_EQ(log.count("close"), 2);
    // The two counts are compared with each other and not with a number, so the test does not
    // depend on how often the engine loads the library.
    EXPECT_EQ(log.count("load"), log.count("unload"));
}

TEST_F(PlugInAircraft, KillClosesEveryPlugInAircraft) {
    test_support::PluginCallLog log;
    init();
    ASSERT_EQ(ORVAN_open_aircraft(kPluginModelId, 0), 1);
    ASSERT_EQ(ORVAN_open_aircraft(kPluginModelId, 0), 2);
    // Both aircraft are still open here; the use count is 1, so this single kill ends the engine
    // and must close them itself.
    ASSERT_EQ(ORVAN_kill(), ORVAN_OK);
    EXPECT_EQ(log.count("close"), 2);
    EXPECT_EQ(log.count("load"), log.count("unload"));
}

TEST_F(PlugInAircraft, OneExitHandlerHoweverOftenAircraftOpenAndClose) {
    using orvan::exit_handler::registered;
    init();
    EXPECT_EQ(registered(), 0u);
    // The handler count must go 0, 1, 1, 0 in each cycle. The ids are checked just for being
    // positive because they swap: cycle 0 gets 1 and 2, and since 2 is closed last, cycle 1 gets 2
    // and 1.
    for (int cycle = 0; cycle < 300; ++cycle) {
        const std::int16_t first = ORVAN_open_aircraft(kPluginModelId, 0);
        const std::int16_t second = ORVAN_open_aircraft(kPluginModelId, 0);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        ASSERT_EQ(registered(), 1u) << "cycle " << cycle;
        ASSERT_EQ(ORVAN_close_aircraft(first), ORVAN_OK);
        ASSERT_EQ(registered(), 1u) << "cycle " << cycle;  // one plug-in aircraft still open
        ASSERT_EQ(ORVAN_close_aircraft(second), ORVAN_OK);
        ASSERT_EQ(registered(), 0u) << "cycle " << cycle;
    }
    ASSERT_GT(ORVAN_open_aircraft(kPluginModelId, 0), 0);
    // An aircraft from a model file adds no handler, so the count stays at 1 with both kinds open.
    ASSERT_GT(ORVAN_open_aircraft(kSampleModelId, 0), 0);
    EXPECT_EQ(registered(), 1u);
    ASSERT_EQ(ORVAN_kill(), ORVAN_OK);
    EXPECT_EQ(registered(), 0u);
}

TEST_F(PlugInAircraft, FailedPlugInOpenLeavesNoAircraft) {
    // copy_file throws when the target exists, so the working library must go before the failing
    // one takes its name.
    fs::remove(directory_ / "testplugin.so");
    fs::copy_file(ORVAN_TEST_PLUGIN_FAILOPEN, directory_ / "testplugin.so");
    init();
    EXPECT_EQ(ORVAN_open_aircraft(kPluginModelId, 0), ORVAN_FAILURE);
    EXPECT_EQ(ORVAN_get_number_of_aircraft(), 0);
    // Id 1 shows that the failed open used up no id and left the engine able to open other models.
    EXPECT_EQ(ORVAN_open_aircraft(kSampleModelId, 0), 1);
}

}  // namespace
