// Starting and ending the engine: initialisation, the use count, and the
// answers every export gives before initialisation and without an aircraft.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "model_registry.h"
#include "models/sample_models.h"
#include "orvan32.h"
#include "support/air_data.h"
#include "support/lists.h"

namespace fs = std::filesystem;

namespace {

// Fixture whose directory starts empty and whose engine starts uninitialised. Each test decides
// what to put in the directory before it calls ORVAN_init, because the outcome of init depends on
// what is found there.
class EngineInterface : public ::testing::Test {
  protected:
    void TearDown() override {
        test_support::release_engine();
        // Tests such as the one on answers before init rely on finding the engine down, so a
        // leftover user is reported in the test that caused it and not in a later one.
        ASSERT_EQ(ORVAN_is_initialized(), 0);
    }

    // The model directory as callers give it: with its trailing separator.
    std::string prefix() const { return directory_.string() + "/"; }
    // Call it before ORVAN_init; models written later are not found by an init that has already
    // run.
    void write_samples() { sample_models::write_all(directory_); }

    test_support::TempDir temp_{"engine_interface_init"};
    fs::path directory_ = temp_.path();
};

// The use count goes 1 after init, still 1 after the refused second init, 2 when a client joins, 1
// after the first kill and 0 after the second. The engine goes down at the step from 1 to 0.
TEST_F(EngineInterface, InitialisesOnceAndTearsDownWithTheLastUser) {
    write_samples();
    EXPECT_EQ(ORVAN_is_initialized(), 0);
    ASSERT_EQ(ORVAN_init(prefix().c_str()), ORVAN_OK);
    EXPECT_EQ(ORVAN_is_initialized(), 1);
    EXPECT_EQ(ORVAN_get_number_of_models(), 1);

    // A second init changes nothing, the use count included.
    EXPECT_EQ(ORVAN_init(prefix().c_str()), ORVAN_ALREADY_INITIALIZED);
    EXPECT_EQ(ORVAN_get_number_of_models(), 1);
    // An argument of 7 reads the count without changing it: 1 here, and the joining call below
    // still arrives at 2.
    EXPECT_EQ(ORVAN_Init_Count(7), 1);

    // A second client joins by the use count; the first kill keeps the engine.
    EXPECT_EQ(ORVAN_Init_Count(1), 2);
    // ORVAN_FAILURE here means that another user remains. The count has dropped to 1 all the same,
    // and the engine keeps its models.
    EXPECT_EQ(ORVAN_kill(), ORVAN_FAILURE);
    EXPECT_EQ(ORVAN_is_initialized(), 1);
    EXPECT_EQ(ORVAN_get_number_of_models(), 1);
    EXPECT_EQ(ORVAN_kill(), ORVAN_OK);
    EXPECT_EQ(ORVAN_is_initialized(), 0);
    // Once the engine is down this is a status and no longer a count, so callers must check for
    // negative values.
    EXPECT_EQ(ORVAN_get_number_of_models(), ORVAN_NOT_INITIALIZED);
    EXPECT_EQ(ORVAN_Init_Count(7), 0);
}

// If a refused kill still lowered the count, two of them would leave it at -2 and the next init
// would not bring it to 1. The second half of the test checks exactly that.
TEST_F(EngineInterface, KillOnAnEngineNeverInitialisedLeavesTheUseCountAtZero) {
    EXPECT_EQ(ORVAN_kill(), ORVAN_NOT_INITIALIZED);
    EXPECT_EQ(ORVAN_kill(), ORVAN_NOT_INITIALIZED);
    EXPECT_EQ(ORVAN_Init_Count(7), 0);
    // The next init is then the engine's only user: one kill ends it.
    write_samples();
    ASSERT_EQ(ORVAN_init(prefix().c_str()), ORVAN_OK);
    EXPECT_EQ(ORVAN_Init_Count(7), 1);
    EXPECT_EQ(ORVAN_kill(), ORVAN_OK);
    EXPECT_EQ(ORVAN_is_initialized(), 0);
}

// The cases run one after the other on the same engine, so each refusal must leave it down: if one
// had started it, the next would answer that it is already initialised.
TEST_F(EngineInterface, InitRefusalsLeaveTheEngineUninitialised) {
    fs::create_directories(directory_ / "empty");
    // The directory holds a file, but none with a model's extension, so "empty" means without
    // candidates.
    std::ofstream(directory_ / "empty" / "readme.txt") << "no model here";
    struct Case {
        const char* what;
        // A std::function can hold both the lambda without captures and those that refer to the
        // path strings.
        std::function<std::int16_t()> init;
        std::int16_t expected;
    };
    // The lambdas refer to these strings and do not copy them, so both must be declared before the
    // cases and live as long.
    const std::string empty = (directory_ / "empty").string() + "/";
    // Never created on disk; the engine answers as it does for a directory without candidates.
    const std::string missing = (directory_ / "missing").string() + "/";
    const std::vector<Case> cases{
        {"null directory", [] { return ORVAN_init(nullptr); }, ORVAN_BAD_ARGUMENT},
        {"empty directory", [&] { return ORVAN_init(empty.c_str()); }, ORVAN_NO_CANDIDATE},
        {"missing directory", [&] { return ORVAN_init(missing.c_str()); }, ORVAN_NO_CANDIDATE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.init(), c.expected) << c.what;
        EXPECT_EQ(ORVAN_is_initialized(), 0) << c.what;
        EXPECT_EQ(ORVAN_Init_Count(7), 0) << c.what;
    }
}

TEST_F(EngineInterface, FailedInitReleasesWhatItBuilt) {
    // Taken before the first init, so the checks below compare differences and hold whatever other
    // users the count includes.
    const std::int32_t users_before = CLC_user_count();
    // Nothing has been written yet, so the fixture's own directory has no candidate.
    const std::string empty = prefix();
    ASSERT_EQ(ORVAN_init(empty.c_str()), ORVAN_NO_CANDIDATE);
    EXPECT_EQ(CLC_user_count(), users_before);
    // Asks the registry itself, because the exports answer that the engine is not initialised
    // whatever the registry still holds.
    EXPECT_FALSE(orvan::ModelRegistry::instance().ready());
    // A later init starts afresh and works.
    write_samples();
    ASSERT_EQ(ORVAN_init(prefix().c_str()), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_number_of_models(), 1);
    // A successful init adds one user and the kill takes it back. The failed init above must
    // therefore have ended with no net change.
    EXPECT_EQ(CLC_user_count(), users_before + 1);
    ASSERT_EQ(ORVAN_kill(), ORVAN_OK);
    EXPECT_EQ(CLC_user_count(), users_before);
}

// Having candidates and having models are different things: these two files carry model
// extensions, so init succeeds although neither can be registered. A directory with just a text
// file gives ORVAN_NO_CANDIDATE instead.
TEST_F(EngineInterface, AllCandidatesRejectedStillInitialisesWithNoModels) {
    std::ofstream(directory_ / "broken.fpx") << "not a model";
    std::ofstream(directory_ / "broken.so") << "not a library";
    ASSERT_EQ(ORVAN_init(prefix().c_str()), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_number_of_models(), 0);
    // With no models even index 0 is out of range.
    EXPECT_EQ(ORVAN_get_nth_model_id(0), ORVAN_BAD_INDEX);
}

TEST_F(EngineInterface, LongDirectoryIsUsedWhole) {
    // Each pass adds 41 characters, a separator and forty letters, until the path has at least
    // 300. Many short components are used because a single file name of that length would exceed
    // the usual limit of 255.
    fs::path deep = directory_;
    while (deep.string().size() < 300) deep /= std::string(40, 'd');
    fs::create_directories(deep);
    sample_models::write_all(deep);
    const std::string path = deep.string() + "/";
    // Guards the test's own premise: the loop ends at 300 or more and the separator adds one, so
    // the path is longer than 300.
    ASSERT_GT(path.size(), 300u);
    ASSERT_EQ(ORVAN_init(path.c_str()), ORVAN_OK);
    ASSERT_EQ(ORVAN_get_number_of_models(), 1);
    // Opening reads the model's files again, so the long path must have been kept whole after
    // discovery as well.
    const std::int16_t aircraft = ORVAN_open_aircraft(ORVAN_get_nth_model_id(0), 0);
    EXPECT_GT(aircraft, 0);
}

TEST_F(EngineInterface, IcdVersionNeedsNoInitialisation) {
    // Exact comparison works because the answer is the same double as the literal; versions read
    // from model files are floats and need a cast.
    EXPECT_EQ(ORVAN_icd_version(), 4.07);
    EXPECT_EQ(ORVAN_is_initialized(), 0);
}

// Every export but the four lifecycle ones and the version: -104 before
// init; every aircraft-level one -27 without an aircraft.
struct ExportCall {
    // Shown when a check fails, since all the calls run through one loop.
    const char* name;
    // Binds the arguments, so exports with different parameters can be called in the same way.
    // Their results are status codes or counts that fit 16 bits.
    std::function<std::int16_t()> call;
    // False for exports that work without a current aircraft. ORVAN_get_number_of_aircraft, for
    // instance, answers 0 when none is open, so the no-aircraft test must skip it.
    bool aircraft_level;
};

// Builds the table that both tests below run through. A new export belongs here, with the flag set
// if it acts on the current aircraft; otherwise neither test covers it.
std::vector<ExportCall> export_calls() {
    // Static, because the lambdas are called after this function has returned. It also lets them
    // use the variables without capturing them.
    static char text[128];
    static double d1, d2, d3;
    static std::int16_t s1, s2, s3;
    static std::int32_t l1, l2;
    // Outputs go to real variables, so a null pointer cannot be the reason for a refusal. Several
    // outputs may share one buffer because the tests look at the status alone. The one export with
    // a cast has its answer narrowed to fit the common signature, and whole values such as -104
    // and -27 come through unchanged.
    return {
        {"get_number_of_models", [] { return ORVAN_get_number_of_models(); }, false},
        {"get_nth_model_id", [] { return ORVAN_get_nth_model_id(0); }, false},
        {"get_nth_model_file_prefix", [] { return ORVAN_get_nth_model_file_prefix(0, text); },
         false},
        {"get_nth_model_file_prefixes",
         [] { return ORVAN_get_nth_model_file_prefixes(0, text, text); }, false},
        {"get_model_info", [] { return ORVAN_get_model_info(71, text, text, text); }, false},
        {"show_version_info", [] { return ORVAN_show_version_info(71, &d1, &d2, text, text); },
         false},
        {"open_aircraft", [] { return ORVAN_open_aircraft(71, 0); }, false},
        {"close_aircraft", [] { return ORVAN_close_aircraft(1); }, false},
        {"get_number_of_aircraft", [] { return ORVAN_get_number_of_aircraft(); }, false},
        {"get_nth_aircraft", [] { return ORVAN_get_nth_aircraft(0); }, false},
        {"get_aircraft_model_id", [] { return ORVAN_get_aircraft_model_id(1); }, false},
        {"get_current_aircraft", [] { return ORVAN_get_current_aircraft(); }, false},
        {"set_current_aircraft", [] { return ORVAN_set_current_aircraft(1); }, false},
        {"get_number_of_modes", [] { return ORVAN_get_number_of_modes(3, 31); }, true},
        {"get_nth_mode_id", [] { return ORVAN_get_nth_mode_id(3, 31, 0); }, true},
        {"get_mode_info", [] { return ORVAN_get_mode_info(5001, text, &s1); }, true},
        {"get_new_mode_id", [] { return ORVAN_get_new_mode_id(5001); }, true},
        {"set_mode_info", [] { return ORVAN_set_mode_info(5001, "X"); }, true},
        {"turn_mode_off", [] { return ORVAN_turn_mode_off(5001); }, true},
        {"turn_mode_on", [] { return ORVAN_turn_mode_on(5001); }, true},
        {"get_current_flight_mode", [] { return ORVAN_get_current_flight_mode(); }, true},
        {"set_flight_mode", [] { return ORVAN_set_flight_mode(5001); }, true},
        {"get_number_of_inputs", [] { return ORVAN_get_number_of_inputs(); }, true},
        {"get_nth_input_id", [] { return ORVAN_get_nth_input_id(0); }, true},
        {"get_input_info", [] { return ORVAN_get_input_info(101, &s1, text, text); }, true},
        {"set_input_info", [] { return ORVAN_set_input_info(101, "X"); }, true},
        {"get_double_input_info", [] { return ORVAN_get_double_input_info(101, &d1, &d2, &d3); },
         true},
        {"set_double_input_info", [] { return ORVAN_set_double_input_info(101, 1, 3, 2); }, true},
        {"get_int_input_info", [] { return ORVAN_get_int_input_info(103, &s1, &s2, &s3); }, true},
        {"set_int_input_info", [] { return ORVAN_set_int_input_info(103, 1, 3, 2); }, true},
        {"get_input_enum_info", [] { return ORVAN_get_input_enum_info(102, &s1, &s2); }, true},
        {"set_input_enum_info", [] { return ORVAN_set_input_enum_info(102, 0); }, true},
        {"get_nth_input_enum_item_id", [] { return ORVAN_get_nth_input_enum_item_id(102, 0); },
         true},
        {"get_input_enum_item_info", [] { return ORVAN_get_input_enum_item_info(102, 1, text); },
         true},
        {"set_input_enum_item_info", [] { return ORVAN_set_input_enum_item_info(102, 1, "X"); },
         true},
        {"get_nth_input_enum_double_item_id",
         [] { return static_cast<std::int16_t>(ORVAN_get_nth_input_enum_double_item_id(104, 0)); },
         true},
        {"get_input_enum_double_item_info",
         [] { return ORVAN_get_input_enum_double_item_info(104, 0.0, text); }, true},
        {"set_input_enum_double_item_info",
         [] { return ORVAN_set_input_enum_double_item_info(104, 0.0, "X"); }, true},
        {"set_input", [] { return ORVAN_set_input(101, 1.0); }, true},
        {"get_input", [] { return ORVAN_get_input(101, &d1); }, true},
        {"mode_iterator_on", [] { return ORVAN_mode_iterator_on(101, 1, 1.0, 1); }, true},
        {"mode_iterator_off", [] { return ORVAN_mode_iterator_off(101); }, true},
        {"calc", [] { return ORVAN_calc(); }, true},
        {"get_number_of_outputs", [] { return ORVAN_get_number_of_outputs(); }, true},
        {"get_nth_output_id", [] { return ORVAN_get_nth_output_id(0); }, true},
        {"get_output_info", [] { return ORVAN_get_output_info(201, &s1, text, text); }, true},
        {"set_output_info", [] { return ORVAN_set_output_info(201, "X"); }, true},
        {"get_output", [] { return ORVAN_get_output(201, &d1); }, true},
        {"get_output_enum_item_info", [] { return ORVAN_get_output_enum_item_info(206, 1, text); },
         true},
        {"set_output_enum_item_info", [] { return ORVAN_set_output_enum_item_info(206, 1, "X"); },
         true},
        {"get_output_enum_double_item_info",
         [] { return ORVAN_get_output_enum_double_item_info(206, 1.0, text); }, true},
        {"set_output_enum_double_item_info",
         [] { return ORVAN_set_output_enum_double_item_info(206, 1.0, "X"); }, true},
        {"get_number_of_errors", [] { return ORVAN_get_number_of_errors(); }, true},
        {"get_nth_error_string", [] { return ORVAN_get_nth_error_string(0, text); }, true},
        {"get_number_of_warnings", [] { return ORVAN_get_number_of_warnings(); }, true},
        {"get_nth_warning", [] { return ORVAN_get_nth_warning(0, &l1, text, &d1, &l2, &d2); },
         true},
    };
}

TEST_F(EngineInterface, EveryExportAnswersNotInitialisedBeforeInit) {
    // No init has run, so the ids and texts in the calls need not exist: the state of the engine
    // is expected to decide the answer first.
    for (const ExportCall& c : export_calls()) {
        EXPECT_EQ(c.call(), ORVAN_NOT_INITIALIZED) << c.name;
    }
}

TEST_F(EngineInterface, EveryAircraftLevelExportAnswersNoAircraftWithNoneOpen) {
    // Models are present and registered, so the missing aircraft is the one reason left for a
    // refusal.
    write_samples();
    ASSERT_EQ(ORVAN_init(prefix().c_str()), ORVAN_OK);
    for (const ExportCall& c : export_calls()) {
        // The skipped exports have answers of their own; those that also report a missing aircraft
        // are checked one by one after the loop.
        if (!c.aircraft_level) continue;
        EXPECT_EQ(c.call(), ORVAN_NO_AIRCRAFT) << c.name;
    }
    EXPECT_EQ(ORVAN_get_current_aircraft(), ORVAN_NO_AIRCRAFT);
    // Id 1 is the first the engine would give, but nothing has been opened, so it is unknown to
    // all three calls that take an id.
    EXPECT_EQ(ORVAN_close_aircraft(1), ORVAN_NO_AIRCRAFT);
    EXPECT_EQ(ORVAN_get_aircraft_model_id(1), ORVAN_NO_AIRCRAFT);
    EXPECT_EQ(ORVAN_set_current_aircraft(1), ORVAN_NO_AIRCRAFT);
}

// Callers may compare or store the plain numbers. Renumbering a constant would still compile, and
// tests that use the names would still pass, so the values are pinned here.
TEST_F(EngineInterface, StatusCodesKeepTheirNumbers) {
    // The right-hand numbers are written out on purpose: taking them from the header would compare
    // each constant with itself. A new status needs a row here.
    const std::vector<std::pair<int, int>> codes{
        {ORVAN_SOLVED_BY_ITERATION, 1},
        {ORVAN_OK, 0},
        {ORVAN_FAILURE, -1},
        {ORVAN_CALC_OUT_OF_RANGE, -21},
        {ORVAN_CALC_UNKNOWN_SELECTOR, -22},
        {ORVAN_CALC_OUT_OF_ORDER, -23},
        {ORVAN_MODEL_TOO_NEW, -24},
        {ORVAN_DATA_NEWER, -25},
        {ORVAN_NO_ITERATED_SOLUTION, -26},
        {ORVAN_NO_AIRCRAFT, -27},
        {ORVAN_NO_MODE, -28},
        {ORVAN_BAD_INDEX, -29},
        {ORVAN_UNKNOWN_ID, -30},
        {ORVAN_UNKNOWN_MODEL, -31},
        {ORVAN_UNKNOWN_MODE, -32},
        {ORVAN_UNKNOWN_ITEM, -33},
        {ORVAN_WRONG_INPUT_TYPE, -34},
        {ORVAN_WRONG_OUTPUT_TYPE, -35},
        {ORVAN_MODEL_ANSWERED_106, -36},
        {ORVAN_DAMAGED_MODEL_FILE, -37},
        {ORVAN_STEPS_DID_NOT_END, -38},
        {ORVAN_INPUT_NOT_FINITE, -39},
        {ORVAN_OUTPUT_NOT_FINITE, -40},
        {ORVAN_NO_CANDIDATE, -100},
        {ORVAN_NO_AIR_DATA, -101},
        {ORVAN_BAD_ARGUMENT, -102},
        {ORVAN_ALREADY_INITIALIZED, -103},
        {ORVAN_NOT_INITIALIZED, -104},
        {ORVAN_FILE_FAILURE, -105},
        {ORVAN_MODEL_FAILURE, -108},
        {ORVAN_EXITING, -109},
        {ORVAN_FORKED_MID_CALL, -110},
    };
    for (const auto& [code, number] : codes) EXPECT_EQ(code, number);
    // Checked apart from the table because it is a floating-point value and the pairs hold
    // integers. Both sides are the same literal, so exact equality holds.
    EXPECT_EQ(ORVAN_UNDEFINED, -9999.99);
}

}  // namespace
