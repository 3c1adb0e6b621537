/*
 * Exercises the plug-in host against small shared libraries built for the purpose, from loading
 * and probing through opening, calculating, stepping inputs and closing. A test opens an aircraft,
 * takes its record from block(), selects a mode by writing current_mode_id, sets inputs there and
 * calls calculate(); outputs, texts and warnings are then read back from the same record, and the
 * engine's own texts from engine_errors(). PluginCallLog shows which calls really reached a
 * library, so the tests can also check that something did not happen. Where calls are counted, the
 * log is created before the aircraft is opened, so that the load and open are seen.
 */
#include "plugin_host.h"

#include "exports/status_codes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "orvan32.h"
#include "plugins/plugin_call_log.h"

namespace {

using orvan::PluginAircraft;
using orvan::PluginProbeStatus;
using orvan::shell::code_of;
using test_support::PluginCallLog;

const std::string kModelDirectory = "/models/test/";

// Mode and input ids of the test plug-in.
constexpr std::int16_t kCruiseMode = 3001;
constexpr std::int16_t kSteppedMode = 3002;
constexpr std::int16_t kAnswerMode = 3003;
constexpr std::int16_t kDisabledMode = 7001;
constexpr std::int16_t kUnknownMode = 5555;
constexpr std::int16_t kAltitude = 101;
constexpr std::int16_t kFlaps = 102;    // items 1, 2 and 3
constexpr std::int16_t kEngines = 103;  // an integer from 1 to 4
constexpr std::int16_t kIcing = 104;    // items 0, 0.5 and 1
constexpr std::int16_t kFuelFlow = 201;
constexpr std::int16_t kRating = 202;
constexpr std::int16_t kFactor = 203;
constexpr std::int16_t kWeight = 111;  // the stepped mode solves once it reaches 12
constexpr std::int16_t kTemp = 112;    // ... or once this one reaches 20
constexpr std::int16_t kAnswerInput = 121;

// Gives null when the library does not load or its open entry fails, so callers check the result
// before using it. The value of which arrives in the record as user_copy.
std::unique_ptr<PluginAircraft> open_aircraft(const char* path, std::int16_t which = 0) {
    return PluginAircraft::open(path, kModelDirectory, which);
}

// ---------------------------------------------------------------------------
// The contract's fixed numbers

TEST(PluginContract, EntryPointNamesAndFieldWidthsAreTheAgreedOnes) {
    EXPECT_STREQ(ORVAN_PLUGIN_INFO_NAME, "ORVAN_info");
    EXPECT_STREQ(ORVAN_PLUGIN_OPEN_NAME, "ORVAN_open");
    EXPECT_STREQ(ORVAN_PLUGIN_CALCULATE_NAME, "ORVAN_calculate");
    EXPECT_STREQ(ORVAN_PLUGIN_CLOSE_NAME, "ORVAN_close");
    // The widths count the terminator: a 41-byte name written by set_field_text holds at most 40
    // characters. A plug-in may still fill the whole field, so readers must not rely on a
    // terminator.
    EXPECT_EQ(sizeof(PluginModeEntry::name), 41u);
    EXPECT_EQ(sizeof(PluginInputEntry::units), 21u);
    EXPECT_EQ(sizeof(PluginOutputEntry::units), 21u);
    EXPECT_EQ(sizeof(PluginValueEntry::label), 41u);
    EXPECT_EQ(sizeof(PluginWarning::text), 81u);
    // Room for 64 texts of 81 bytes and, below, 64 warnings of 112 bytes. The same 64 is the limit
    // to which the record accessors cut the counts a plug-in reports.
    EXPECT_EQ(sizeof(PluginBlock::errors), 64u * 81u);
    EXPECT_EQ(sizeof(PluginBlock::warnings), 64u * 112u);
    EXPECT_EQ(sizeof(PluginBlock::model_directory), 256u);
    EXPECT_EQ(orvan::kPluginSuffix, ".so");
}

// The 64-bit layout: each pointer on its 8-byte boundary, the fields after it
// shifted by the same amount.
static_assert(offsetof(PluginBlock, warnings) == 5208);
// Host and plug-in exchange this memory directly, so a moved field would be misread without any
// error at run time. These checks stop the build instead.
static_assert(offsetof(PluginModeEntry, outputs) == 72);
static_assert(sizeof(PluginOutputEntry) == 88);
// The second value starts at 104 and takes the last 8 bytes, ending exactly at 112, so consecutive
// warnings follow each other without extra space.
static_assert(sizeof(PluginWarning) == 112 && offsetof(PluginWarning, second_value) == 104);

// ---------------------------------------------------------------------------
// Discovery

TEST(PluginHost, ProbeReadsTheModelDescription) {
    const orvan::PluginProbe probe = orvan::probe_plugin(ORVAN_TEST_PLUGIN, kModelDirectory);
    // The description is worth comparing only after an accepted probe, so a refusal ends the test
    // here and prints the host's reason.
    ASSERT_EQ(probe.status, PluginProbeStatus::accepted) << probe.message;
    EXPECT_EQ(probe.info.model_id, 901);
    EXPECT_EQ(probe.info.title.view(), "TEST PLUG-IN MODEL");
    EXPECT_EQ(probe.info.line1.view(), "A tiny model for the plug-in host");
    EXPECT_EQ(probe.info.line2.view(), "Second description line");
    // 1.25 and 2.5 have exact binary forms, so comparing the doubles with plain equality is sound.
    EXPECT_EQ(probe.info.model_version, 1.25);
    EXPECT_EQ(probe.info.model_date.view(), "Mon Jan 05 10:00:00 2026");
    EXPECT_EQ(probe.info.data_version, 2.5);
    EXPECT_EQ(probe.info.data_date.view(), "Tue Feb 10 11:30:00 2026");
}

// A probe loads the library, asks for its information and unloads it again without ever opening an
// aircraft. That is why the variant whose open fails is still accepted, and why the variant
// lacking an entry point is turned down with no info call at all.
TEST(PluginHost, ProbeJudgesEachVariantAndLeavesNothingLoaded) {
    struct Case {
        const char* path;
        PluginProbeStatus status;
        int info_calls;
    };
    const Case cases[] = {
        {ORVAN_TEST_PLUGIN, PluginProbeStatus::accepted, 1},
        {ORVAN_TEST_PLUGIN_NOINFO, PluginProbeStatus::refused, 1},
        {ORVAN_TEST_PLUGIN_MISSING_ENTRY, PluginProbeStatus::entry_point_missing, 0},
        {ORVAN_TEST_PLUGIN_FAILOPEN, PluginProbeStatus::accepted, 1},
    };
    for (const Case& c : cases) {
        // Each variant gets its own log, so the expected single load and unload belong to this
        // probe alone and not to the ones before it.
        PluginCallLog log;
        const orvan::PluginProbe probe = orvan::probe_plugin(c.path, kModelDirectory);
        EXPECT_EQ(probe.status, c.status) << c.path;
        EXPECT_EQ(log.count("info"), c.info_calls) << c.path;
        EXPECT_EQ(log.count("load"), 1) << c.path;
        EXPECT_EQ(log.count("unload"), 1) << c.path;
        EXPECT_EQ(log.count("open"), 0) << c.path;
    }
}

// The message must name the absent function. Opening is more lenient than probing: the same
// library can be opened, and only calculate() then answers -1.
TEST(PluginHost, ProbeNamesTheMissingEntryPoint) {
    const orvan::PluginProbe probe =
        orvan::probe_plugin(ORVAN_TEST_PLUGIN_MISSING_ENTRY, kModelDirectory);
    EXPECT_NE(probe.message.find("ORVAN_calculate"), std::string::npos) << probe.message;
}

// A path that cannot be loaded has its own status, distinct from a library that loads but lacks an
// entry point, and still comes with a message.
TEST(PluginHost, ProbeRefusesAFileThatDoesNotLoad) {
    const orvan::PluginProbe probe = orvan::probe_plugin("/nonexistent/model.so", kModelDirectory);
    EXPECT_EQ(probe.status, PluginProbeStatus::not_loadable);
    EXPECT_FALSE(probe.message.empty());
}

// The info answer is compared with exactly -1 and not tested for its sign: -5 and 3 are both
// accepted, only -1 is a refusal.
TEST(PluginHost, OnlyMinusOneFromInfoRefuses) {
    for (const char* answer : {"-5", "3", "-1"}) {
        // The test plug-in takes its info answer from this variable, so it has to be set before
        // the probe. The final 1 overwrites the value of the previous round.
        setenv("ORVAN_TEST_PLUGIN_INFO_ANSWER", answer, 1);
        const orvan::PluginProbe probe = orvan::probe_plugin(ORVAN_TEST_PLUGIN, kModelDirectory);
        const PluginProbeStatus expected =
            std::string(answer) == "-1" ? PluginProbeStatus::refused : PluginProbeStatus::accepted;
        EXPECT_EQ(probe.status, expected) << answer;
    }
    // The environment belongs to the whole process, so the variable would otherwise change the
    // answers in later tests. The loop uses EXPECT, which does not leave the function, so a failed
    // check still gets here.
    unsetenv("ORVAN_TEST_PLUGIN_INFO_ANSWER");
}

// ---------------------------------------------------------------------------
// Opening and closing

TEST(PluginHost, EachAircraftGetsItsOwnRecordFromItsOwnOpen) {
    PluginCallLog log;
    // The two aircraft differ in their last argument, 1 and 0, so the user_copy checks below show
    // that each record came from its own open call.
    auto first = open_aircraft(ORVAN_TEST_PLUGIN, 1);
    auto second = open_aircraft(ORVAN_TEST_PLUGIN, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first->block(), nullptr);
    // Separate records let two aircraft of one model hold different modes and inputs at the same
    // time, although they share one loaded library.
    EXPECT_NE(first->block(), second->block());
    EXPECT_EQ(first->block()->user_copy, 1);
    EXPECT_EQ(second->block()->user_copy, 0);
    EXPECT_STREQ(first->block()->model_directory, kModelDirectory.c_str());
    EXPECT_EQ(log.count("open"), 2);
    EXPECT_EQ(log.count("load"), 1);  // the second load finds the library in place
}

// The counts come from the first attempt alone: the library loads, its open is called and fails,
// and the host unloads it again. The second path never loads, so it adds nothing to the log.
TEST(PluginHost, FailedOpenLeavesNoAircraftAndNothingLoaded) {
    PluginCallLog log;
    EXPECT_EQ(open_aircraft(ORVAN_TEST_PLUGIN_FAILOPEN), nullptr);
    EXPECT_EQ(open_aircraft("/nonexistent/model.so"), nullptr);
    EXPECT_EQ(log.count("open"), 1);
    EXPECT_EQ(log.count("load"), 1);
    EXPECT_EQ(log.count("unload"), 1);
}

TEST(PluginHost, ClosingTheLastAircraftClosesAndUnloadsOnce) {
    PluginCallLog log;
    auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN);
    ASSERT_NE(aircraft, nullptr);
    aircraft->close_and_unload();
    // A null record marks the aircraft as closed. Pointers taken from block() earlier must not be
    // used after this.
    EXPECT_EQ(aircraft->block(), nullptr);
    aircraft.reset();  // already closed: nothing more happens
    EXPECT_EQ(log.count("close"), 1);
    EXPECT_EQ(log.count("unload"), 1);
}

// Forgetting drops an aircraft without calling the plug-in's close, while the other one keeps the
// library loaded. The final counts show both effects: one close, for the second aircraft only, and
// one unload, so the forgotten aircraft keeps no hold on the library.
TEST(PluginHost, ForgettingOneOfTwoAircraftNeitherClosesNorUnloads) {
    PluginCallLog log;
    auto first = open_aircraft(ORVAN_TEST_PLUGIN);
    auto second = open_aircraft(ORVAN_TEST_PLUGIN);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->forget();
    EXPECT_EQ(log.count("close"), 0);
    EXPECT_EQ(log.count("unload"), 0);
    second->close_and_unload();
    EXPECT_EQ(log.count("close"), 1);
    EXPECT_EQ(log.count("unload"), 1);
}

// Close is counted per aircraft and unload per library: two aircraft give two closes, but the
// library goes only once.
TEST(PluginHost, KillClosesEveryAircraftAndUnloadsTheLibraryOnce) {
    PluginCallLog log;
    auto first = open_aircraft(ORVAN_TEST_PLUGIN);
    auto second = open_aircraft(ORVAN_TEST_PLUGIN);
    first->close_and_unload();
    second->close_and_unload();
    EXPECT_EQ(log.count("close"), 2);
    EXPECT_EQ(log.count("unload"), 1);
}

TEST(PluginHost, DestroyingAnOpenAircraftClosesIt) {
    PluginCallLog log;
    // The aircraft is destroyed without an explicit close, so both counts below come from its
    // destructor.
    open_aircraft(ORVAN_TEST_PLUGIN).reset();
    EXPECT_EQ(log.count("close"), 1);
    EXPECT_EQ(log.count("unload"), 1);
}

TEST(PluginHost, AClosedAircraftAnswersMinusOne) {
    auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN);
    // A valid mode is selected first so that the -1 answers can only come from the closed state.
    // With no mode selected the iterator calls would answer -28, and here altitude is an input of
    // the selected mode.
    aircraft->block()->current_mode_id = kCruiseMode;
    aircraft->forget();
    EXPECT_EQ(code_of(aircraft->calculate()), -1);
    EXPECT_EQ(code_of(aircraft->iterator_on(kAltitude, 1, 1.0, 1)), -1);
    EXPECT_EQ(code_of(aircraft->iterator_off(kAltitude)), -1);
}

// ---------------------------------------------------------------------------
// Record access

class PluginRecord : public testing::Test {
  protected:
    // Runs before each test of the fixture. A failed ASSERT here makes the framework skip the test
    // body, so the tests can use block_ without checking it for null.
    void SetUp() override {
        aircraft_ = open_aircraft(ORVAN_TEST_PLUGIN);
        ASSERT_NE(aircraft_, nullptr);
        block_ = aircraft_->block();
    }
    std::unique_ptr<PluginAircraft> aircraft_;
    // Points into the record held through aircraft_ and owns nothing; it is valid only while that
    // aircraft stays open.
    PluginBlock* block_ = nullptr;
};

// Turned-off modes are listed and found like the others; being disabled matters only when
// calculating. Positions count from 0, so the answer mode, third in the record, is at 2. An id of
// -1, used for no selection, finds nothing.
TEST_F(PluginRecord, FindsModesByIdInRecordOrder) {
    std::vector<int> ids;
    for (const PluginModeEntry& mode : orvan::plugin_modes(*block_)) ids.push_back(mode.mode_id);
    EXPECT_EQ(ids, (std::vector<int>{kCruiseMode, kSteppedMode, kAnswerMode, kDisabledMode}));
    EXPECT_EQ(orvan::plugin_mode_position(*block_, kAnswerMode), 2u);
    EXPECT_EQ(orvan::plugin_find_mode(*block_, kDisabledMode), &block_->modes[3]);
    EXPECT_EQ(orvan::plugin_find_mode(*block_, kUnknownMode), nullptr);
    EXPECT_EQ(orvan::plugin_find_mode(*block_, -1), nullptr);
}

TEST_F(PluginRecord, InputsAndOutputsAreLookedUpInTheCurrentModeOnly) {
    // A newly opened aircraft has no mode selected, so there is no table to search and every
    // lookup here gives null.
    EXPECT_EQ(orvan::plugin_current_mode(*block_), nullptr);
    EXPECT_EQ(orvan::plugin_find_input(*block_, kAltitude), nullptr);
    EXPECT_EQ(orvan::plugin_find_output(*block_, kFuelFlow), nullptr);

    block_->current_mode_id = kCruiseMode;
    ASSERT_NE(orvan::plugin_find_input(*block_, kIcing), nullptr);
    EXPECT_STREQ(orvan::plugin_find_input(*block_, kIcing)->name, "ICING");
    ASSERT_NE(orvan::plugin_find_output(*block_, kFactor), nullptr);
    EXPECT_STREQ(orvan::plugin_find_output(*block_, kFactor)->name, "FACTOR");
    EXPECT_EQ(orvan::plugin_find_input(*block_, kWeight), nullptr);  // another mode's

    PluginModeEntry& mode = *orvan::plugin_current_mode(*block_);
    // The position counts from 0 within the mode's inputs. An id from another mode gives an empty
    // optional, which cannot be mistaken for position 0.
    EXPECT_EQ(orvan::plugin_input_position(mode, kIcing), 3u);
    EXPECT_EQ(orvan::plugin_input_position(mode, kWeight), std::nullopt);
}

// An input's first item holds its default and is not something to choose, so its choices start at
// the second item. An output has no such item, and its choices start at the first.
TEST_F(PluginRecord, InputChoicesSkipTheDefaultItemOutputChoicesDoNot) {
    block_->current_mode_id = kCruiseMode;
    PluginInputEntry& flaps = *orvan::plugin_find_input(*block_, kFlaps);
    PluginInputEntry& icing = *orvan::plugin_find_input(*block_, kIcing);
    PluginOutputEntry& rating = *orvan::plugin_find_output(*block_, kRating);
    PluginOutputEntry& factor = *orvan::plugin_find_output(*block_, kFactor);

    // FLAPS has four items, the default and three settings, which leaves three choices.
    EXPECT_EQ(orvan::plugin_items(flaps).size(), 4u);
    EXPECT_EQ(orvan::plugin_choices(flaps).size(), 3u);
    EXPECT_EQ(orvan::plugin_choices(rating).size(), 2u);

    struct Case {
        PluginValueEntry* found;
        const char* label;  // null: no match
    };
    // Whole-number settings are looked up with a 16-bit id and fractional ones with a double. The
    // double must match the item: 0.5 finds LIGHT, while 0.4999 finds nothing, so there is no
    // rounding to the nearest item.
    const Case cases[] = {
        // The default item holds 2 (and 0.5) too; only the choices match.
        {orvan::plugin_find_choice(orvan::plugin_choices(flaps), std::int16_t{2}), "HALF"},
        {orvan::plugin_find_choice(orvan::plugin_choices(flaps), std::int16_t{3}), "FULL"},
        {orvan::plugin_find_choice(orvan::plugin_choices(flaps), std::int16_t{0}), nullptr},
        {orvan::plugin_find_choice(orvan::plugin_choices(icing), 0.5), "LIGHT"},
        {orvan::plugin_find_choice(orvan::plugin_choices(icing), 0.4999), nullptr},
        {orvan::plugin_find_choice(orvan::plugin_choices(rating), std::int16_t{1}), "LOW"},
        {orvan::plugin_find_choice(orvan::plugin_choices(factor), 0.75), "B"},
        {orvan::plugin_find_choice(orvan::plugin_choices(factor), 0.5), nullptr},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].label == nullptr) {
            EXPECT_EQ(cases[i].found, nullptr) << "case " << i;
        } else {
            // Must be fatal, since the next line reads the label through this pointer.
            ASSERT_NE(cases[i].found, nullptr) << "case " << i;
            EXPECT_STREQ(cases[i].found->label, cases[i].label) << "case " << i;
        }
    }
}

// Checks that a calculation reported as failed still leaves its outputs, error text and warnings
// readable in the record.
TEST_F(PluginRecord, ErrorsAndWarningsOfEveryKindReadBack) {
    block_->current_mode_id = kCruiseMode;
    // The plug-in answers 0 with an error text: the engine makes it a failure.
    ASSERT_EQ(code_of(aircraft_->calculate()), ORVAN_MODEL_REPORTED_ERROR);
    // With the default inputs this is 1000 + 400 = 1400. The output stays in place although the
    // calculation counts as failed.
    EXPECT_EQ(orvan::plugin_find_output(*block_, kFuelFlow)->value, 10000.0 * 0.1 + 4 * 100.0);
    ASSERT_EQ(orvan::plugin_error_count(*block_), 1u);
    EXPECT_EQ(orvan::plugin_error_text(*block_, 0), "CRUISE TEST CALCULATED");
    // An index at or past the error count gives an empty text, whatever bytes the slot holds.
    EXPECT_EQ(orvan::plugin_error_text(*block_, 1), "");

    struct Expected {
        std::int32_t kind;
        const char* text;
        double first;
        std::int32_t relation;
        double second;
    };
    // Row i carries the values 100 + i and 200 + i, so a swapped pair, a shifted row or a
    // misplaced field shows up as a wrong number.
    const Expected expected[] = {
        {ORVAN_WARNING_NOTE, "WARNING 0", 100, ORVAN_RELATION_LESS, 200},
        {ORVAN_WARNING_OUTPUT_OUTPUT, "WARNING 1", 101, ORVAN_RELATION_LESS_EQUAL, 201},
        {ORVAN_WARNING_OUTPUT_THRESHOLD, "WARNING 2", 102, ORVAN_RELATION_EQUAL, 202},
        {ORVAN_WARNING_INPUT_OUTPUT, "WARNING 3", 103, ORVAN_RELATION_GREATER, 203},
        {ORVAN_WARNING_INPUT_THRESHOLD, "WARNING 4", 104, ORVAN_RELATION_GREATER_EQUAL, 204},
        {ORVAN_WARNING_INPUT_INPUT, "WARNING 5", 105, ORVAN_RELATION_NOT_EQUAL, 205},
        {ORVAN_WARNING_OUTPUT_OUTPUT, "WARNING 6", 106, ORVAN_RELATION_FIRST_NOT_COMPUTED, 206},
        {ORVAN_WARNING_OUTPUT_THRESHOLD, "WARNING 7", 107, ORVAN_RELATION_SECOND_NOT_COMPUTED, 207},
    };
    const auto warnings = orvan::plugin_warnings(*block_);
    // Has to be fatal: the loop runs over the warnings and indexes the expected rows with the same
    // i.
    ASSERT_EQ(warnings.size(), std::size(expected));
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_EQ(warnings[i].kind, expected[i].kind) << i;
        EXPECT_EQ(orvan::field_text(warnings[i].text), expected[i].text) << i;
        EXPECT_EQ(warnings[i].first_value, expected[i].first) << i;
        EXPECT_EQ(warnings[i].relation, expected[i].relation) << i;
        EXPECT_EQ(warnings[i].second_value, expected[i].second) << i;
    }
}

// A plug-in can write counts that do not fit its tables. The record keeps the raw numbers, as the
// two ASSERT_GT lines show, and the accessors limit them on reading, so code must go through the
// accessors and not loop up to the raw counts.
TEST(PluginRecordClamp, CountsBeyondTheRecordAreCutToIt) {
    auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN_OVERSIZED);
    ASSERT_NE(aircraft, nullptr);
    PluginBlock& block = *aircraft->block();
    block.current_mode_id = kAnswerMode;
    // The answer is ignored on purpose: the call is made only so that the plug-in fills the record
    // with its oversized counts.
    aircraft->calculate();
    ASSERT_GT(block.error_count, 64);
    ASSERT_GT(block.warning_count, 64);
    EXPECT_EQ(orvan::plugin_error_count(block), 64u);
    EXPECT_EQ(orvan::plugin_warnings(block).size(), 64u);
    // This plug-in numbers the kinds by position, so 63 shows that the cut list ends with the last
    // slot inside the record.
    EXPECT_EQ(orvan::plugin_warnings(block).back().kind, 63);
    EXPECT_EQ(orvan::plugin_error_text(block, 0), "ERROR 0");
    EXPECT_EQ(orvan::plugin_error_text(block, 63), std::string(81, 'E'));  // no terminator
    EXPECT_EQ(orvan::plugin_error_text(block, 64), "");

    // Negative counts read as empty tables.
    PluginModeEntry& mode = *orvan::plugin_current_mode(block);
    EXPECT_LT(mode.output_count, 0);
    EXPECT_TRUE(orvan::plugin_outputs(mode).empty());
    // With no outputs to search, even an id of 0 finds nothing.
    EXPECT_EQ(orvan::plugin_find_output(block, 0), nullptr);
    PluginInputEntry& input = *orvan::plugin_find_input(block, kAnswerInput);
    EXPECT_LT(input.item_count, 0);
    EXPECT_TRUE(orvan::plugin_items(input).empty());
    EXPECT_TRUE(orvan::plugin_choices(input).empty());

    // The same counts are now made negative by hand; they have to read as 0 and must not turn into
    // a huge unsigned size.
    block.error_count = -3;
    block.warning_count = -1;
    EXPECT_EQ(orvan::plugin_error_count(block), 0u);
    EXPECT_TRUE(orvan::plugin_warnings(block).empty());
}

// Covers both directions: reading stops at the field's end if there is no terminator, and writing
// cuts the text so that a terminator fits.
TEST(PluginRecordText, FieldsAreReadAndWrittenWithinTheirWidth) {
    char name[ORVAN_PLUGIN_NAME_SIZE];
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(orvan::field_text(name).size(), 41u);  // unterminated: the whole field

    // 50 characters are offered to a 41-byte field: 40 are kept and the byte at index 40 becomes
    // the terminator.
    orvan::set_field_text(name, std::string(50, 'N'));
    EXPECT_EQ(orvan::field_text(name), std::string(40, 'N'));
    EXPECT_EQ(name[40], '\0');

    orvan::set_field_text(name, "FLAPS");
    EXPECT_EQ(orvan::field_text(name), "FLAPS");
    // The bytes behind a shorter text are cleared as well, so nothing of the 40 characters written
    // before remains after FLAPS.
    for (std::size_t i = 5; i < sizeof name; ++i) EXPECT_EQ(name[i], '\0') << i;
}

TEST(PluginRecordText, ItemIdsAreTheLowSixteenBitsOfTheValue) {
    // The rule itself is tested on its edges with the support library; here
    // only that an item's id follows it.
    const auto id_of = [](double value) {
        PluginValueEntry item{};
        item.value = value;
        return orvan::plugin_item_id(item);
    };
    // The fraction is dropped toward zero, giving 2 and -2, and then the low sixteen bits are
    // kept: 65537 is 65536 + 1 and gives 1, while 32768 sets only the sign bit of a 16-bit integer
    // and gives -32768.
    EXPECT_EQ(id_of(2.9), 2);
    EXPECT_EQ(id_of(-2.9), -2);
    EXPECT_EQ(id_of(65537.0), 1);
    EXPECT_EQ(id_of(32768.0), -32768);
    // 3e9 is above 2147483647, the largest 32-bit integer, and a NaN has no integer part; both
    // give the id 0.
    EXPECT_EQ(id_of(3e9), 0);  // no 32-bit integer part
    EXPECT_EQ(id_of(std::numeric_limits<double>::quiet_NaN()), 0);
}

// ---------------------------------------------------------------------------
// Calculation

class PluginCalculation : public testing::Test {
  protected:
    void SetUp() override {
        aircraft_ = open_aircraft(ORVAN_TEST_PLUGIN);
        ASSERT_NE(aircraft_, nullptr);
        block_ = aircraft_->block();
        // Tests start in the stepped mode; those that need another one overwrite this before
        // calculating.
        block_->current_mode_id = kSteppedMode;
    }
    // The result of the lookup is used unchecked, so the id must be an input of the mode selected
    // at that moment.
    double input(std::int16_t id) { return orvan::plugin_find_input(*block_, id)->value; }

    // Declared before the aircraft, so it exists when SetUp opens the library and is destroyed
    // after the aircraft has been closed.
    PluginCallLog log_;
    std::unique_ptr<PluginAircraft> aircraft_;
    PluginBlock* block_ = nullptr;
};

// The host decides these cases itself: a disabled mode, an id not in the record and no selection
// all answer -1, and the calc count of 0 proves that the plug-in was never entered.
TEST_F(PluginCalculation, ModesThatCannotRunAnswerMinusOneWithoutCalling) {
    for (std::int16_t mode : {kDisabledMode, kUnknownMode, std::int16_t{-1}}) {
        block_->current_mode_id = mode;
        EXPECT_EQ(code_of(aircraft_->calculate()), -1) << mode;
    }
    EXPECT_EQ(log_.count("calc"), 0);
}

// A value that is none of an enumeration's items, an integer outside its
// limits or not whole never reaches the plug-in: -39 with a text of the
// engine's naming the input and the value as given, the record's texts of
// the last calculation emptied and the mode's outputs undefined. 65538 is
// refused although its low sixteen bits name an item; -0.0 is the item 0.
TEST_F(PluginCalculation, ValuesThatAreNotItemsOrOutsideIntegerLimitsAreRefusedByName) {
    block_->current_mode_id = kCruiseMode;
    struct Case {
        std::int16_t input;
        double value;
        const char* refusal;  // null: calculated
    };
    // The engine limits are checked on the full value and not on its 16-bit form: 65538 and -65534
    // would both shorten to 2, which lies between 1 and 4, yet they are refused. 2.5 is inside the
    // limits and gets the separate whole-number text.
    const Case cases[] = {
        {kFlaps, 0.0, "Input value of 0 is not an item for ID 102 - FLAPS"},
        {kFlaps, 1.5, "Input value of 1.5 is not an item for ID 102 - FLAPS"},
        {kFlaps, 65538.0, "Input value of 65538 is not an item for ID 102 - FLAPS"},
        {kFlaps, -0.0, "Input value of -0 is not an item for ID 102 - FLAPS"},
        {kIcing, 0.25, "Input value of 0.25 is not an item for ID 104 - ICING"},
        {kIcing, 2.0, "Input value of 2 is not an item for ID 104 - ICING"},
        {kEngines, 0.0, "Input value of 0 out of range for ID 103 - ENGINES"},
        {kEngines, 5.0, "Input value of 5 out of range for ID 103 - ENGINES"},
        {kEngines, 65538.0, "Input value of 65538 out of range for ID 103 - ENGINES"},
        {kEngines, -65534.0, "Input value of -65534 out of range for ID 103 - ENGINES"},
        {kEngines, 1e300, "Input value of 1e+300 out of range for ID 103 - ENGINES"},
        {kEngines, 2.5, "Input value of 2.5 is not a whole number for ID 103 - ENGINES"},
        {kFlaps, 3.0, nullptr},
        {kIcing, -0.0, nullptr},
        {kIcing, 0.5, nullptr},
        {kEngines, 1.0, nullptr},
        {kEngines, 4.0, nullptr},
    };
    for (const Case& c : cases) {
        PluginCallLog log;
        auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN);
        PluginBlock& block = *aircraft->block();
        block.current_mode_id = kCruiseMode;
        aircraft->calculate();  // the defaults, with a text and warnings of the plug-in's
        // Makes sure there is an old text to clear; otherwise the zero counts checked after a
        // refusal would prove nothing.
        ASSERT_EQ(block.error_count, 1);
        orvan::plugin_find_input(block, c.input)->value = c.value;
        const std::int16_t answer = code_of(aircraft->calculate());
        const std::string where = std::to_string(c.input) + " = " + std::to_string(c.value);
        if (c.refusal == nullptr) {
            // Success cannot be expected here, because the cruise mode reports a text each time
            // and so counts as failed. Acceptance shows in the answer not being the refusal code
            // and in a second call reaching the plug-in.
            EXPECT_NE(answer, ORVAN_INPUT_NOT_FINITE) << where;
            EXPECT_EQ(log.count("calc"), 2) << where;
            continue;
        }
        EXPECT_EQ(answer, ORVAN_INPUT_NOT_FINITE) << where;
        EXPECT_EQ(log.count("calc"), 1) << where;  // the defaults' only
        EXPECT_EQ(block.error_count, 0) << where;
        EXPECT_EQ(block.warning_count, 0) << where;
        // The first calculation had filled these outputs. They are reset so that old results
        // cannot be taken for those of the refused input.
        for (std::int16_t output : {kFuelFlow, kRating, kFactor}) {
            EXPECT_EQ(orvan::plugin_find_output(block, output)->value, ORVAN_UNDEFINED) << where;
        }
        ASSERT_EQ(aircraft->engine_errors().count(), 1) << where;
        EXPECT_EQ(aircraft->engine_errors().text(0)->view(), c.refusal);
    }
}

// This library opens normally although it has no calculate function. The second call checks that
// the answer stays the same when repeated.
TEST_F(PluginCalculation, MissingCalculateEntryAnswersMinusOneEachTime) {
    auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN_MISSING_ENTRY);
    ASSERT_NE(aircraft, nullptr);
    aircraft->block()->current_mode_id = kCruiseMode;
    EXPECT_EQ(code_of(aircraft->calculate()), -1);
    EXPECT_EQ(code_of(aircraft->calculate()), -1);
}

// An input is set up for four trials, but the first answer of 3 already counts as solved: it is
// returned unchanged and no trial follows.
TEST_F(PluginCalculation, PositiveAnswerIsReturnedWithoutStepping) {
    block_->current_mode_id = kAnswerMode;
    ASSERT_EQ(code_of(aircraft_->iterator_on(kAnswerInput, 1, 0.5, 4)), 0);
    EXPECT_EQ(code_of(aircraft_->calculate()), 3);
    EXPECT_EQ(log_.count("calc"), 1);
}

// At their starting values WEIGHT is 10 and TEMP is 0, both below the points where the model
// solves. With nothing to step, the plug-in's own -19 comes back after a single call.
TEST_F(PluginCalculation, FailureWithoutIteratedInputsPassesThrough) {
    EXPECT_EQ(code_of(aircraft_->calculate()), -19);
    EXPECT_EQ(log_.count("calc"), 1);
}

// Each search begins with one call at the unstepped value and then adds the step until the model
// solves or the trials run out. A solving value stays in the record, while a failed search
// restores the starting one and answers -26.
TEST_F(PluginCalculation, SteppedInputSolvesOrIsPutBack) {
    struct Case {
        double step;
        // Trials after the first, unstepped call. From 10 by 0.5, four trials just reach 12 and
        // solve, three stop at 11.5 and fail, and 0 leaves only the first call.
        std::int16_t count;
        std::int16_t result;
        std::vector<double> weights_seen;
        double weight_after;
    };
    // WEIGHT starts at 10; the model solves from 12 on.
    const Case cases[] = {
        {0.5, 4, 1, {10, 10.5, 11, 11.5, 12}, 12},
        {0.5, 3, -26, {10, 10.5, 11, 11.5}, 10},
        {0.5, 0, -26, {10}, 10},
        {-1.0, 2, -26, {10, 9, 8}, 10},
    };
    for (const Case& c : cases) {
        PluginCallLog log;
        auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN);
        PluginBlock& block = *aircraft->block();
        block.current_mode_id = kSteppedMode;
        ASSERT_EQ(code_of(aircraft->iterator_on(kWeight, 1, c.step, c.count)), 0);

        EXPECT_EQ(code_of(aircraft->calculate()), c.result) << c.step << " x " << c.count;
        std::vector<double> seen;
        // Each logged row holds the inputs of one call in record order, so index 0 is WEIGHT.
        for (const std::vector<double>& inputs : log.calc_inputs()) seen.push_back(inputs.at(0));
        EXPECT_EQ(seen, c.weights_seen) << c.step << " x " << c.count;
        EXPECT_EQ(orvan::plugin_find_input(block, kWeight)->value, c.weight_after);
    }
}

// After the unstepped call the inputs are searched in turn, lowest order first, and never in
// combination. An input that runs out of trials returns to its start before the next one moves:
// with orders 7 and 2, TEMP tries 5 and 10, goes back to 0, and WEIGHT then solves at 12.
TEST_F(PluginCalculation, InputsAreSteppedOneAtATimeInAscendingOrder) {
    struct Case {
        std::int16_t weight_order;
        double weight_step;
        std::int16_t temp_order;
        double temp_step;
        std::int16_t result;
        std::vector<std::vector<double>> seen;  // (weight, temp) of every call
        // Weight and temp after the search: the input that solved keeps its value and the other is
        // at its start; after a failure both are at 10 and 0.
        std::vector<double> after;
    };
    // WEIGHT starts at 10 (solves from 12), TEMP at 0 (solves from 20); two
    // trials each.
    const Case cases[] = {
        {7, 1.0, 2, 10.0, 1, {{10, 0}, {10, 10}, {10, 20}}, {10, 20}},
        {2, 0.5, 7, 5.0, -26, {{10, 0}, {10.5, 0}, {11, 0}, {10, 5}, {10, 10}}, {10, 0}},
        {-3, 0.5, 2, 5.0, -26, {{10, 0}, {10.5, 0}, {11, 0}, {10, 5}, {10, 10}}, {10, 0}},
        {7, 2.0, 2, 5.0, 1, {{10, 0}, {10, 5}, {10, 10}, {12, 0}}, {12, 0}},
        // Equal orders: input order, so WEIGHT (which solves) before TEMP
        // (which would too); an order of 0 or below is stepped all the same.
        {3, 1.0, 3, 10.0, 1, {{10, 0}, {11, 0}, {12, 0}}, {12, 0}},
        {0, 1.0, 0, 10.0, 1, {{10, 0}, {11, 0}, {12, 0}}, {12, 0}},
        {-5, 1.0, -5, 10.0, 1, {{10, 0}, {11, 0}, {12, 0}}, {12, 0}},
        {0, 1.0, -1, 10.0, 1, {{10, 0}, {10, 10}, {10, 20}}, {10, 20}},
    };
    for (const Case& c : cases) {
        PluginCallLog log;
        auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN);
        PluginBlock& block = *aircraft->block();
        block.current_mode_id = kSteppedMode;
        ASSERT_EQ(code_of(aircraft->iterator_on(kWeight, c.weight_order, c.weight_step, 2)), 0);
        ASSERT_EQ(code_of(aircraft->iterator_on(kTemp, c.temp_order, c.temp_step, 2)), 0);
        EXPECT_EQ(aircraft->iterated_input_count(), 2u);

        EXPECT_EQ(code_of(aircraft->calculate()), c.result)
            << c.weight_order << "/" << c.temp_order;
        // Comparing the whole list of calls checks the order, the number of trials and the
        // restoring of values together, which the final answer alone would not show.
        EXPECT_EQ(log.calc_inputs(), c.seen) << c.weight_order << "/" << c.temp_order;
        EXPECT_EQ(orvan::plugin_find_input(block, kWeight)->value, c.after[0]);
        EXPECT_EQ(orvan::plugin_find_input(block, kTemp)->value, c.after[1]);
    }
}

// A plug-in that never empties its record: each stepped trial is judged by
// what it reported itself, and a success shows no text or warning of the
// trials before it.
TEST_F(PluginCalculation, EachTrialIsJudgedByWhatItReportedItself) {
    auto aircraft = open_aircraft(ORVAN_TEST_PLUGIN_KEEPS_TEXTS);
    ASSERT_NE(aircraft, nullptr);
    PluginBlock& block = *aircraft->block();
    block.current_mode_id = kSteppedMode;
    ASSERT_EQ(code_of(aircraft->iterator_on(kWeight, 1, 0.5, 4)), 0);
    EXPECT_EQ(code_of(aircraft->calculate()), 1);  // WEIGHT 10 fails, 12 solves
    EXPECT_EQ(orvan::plugin_find_input(block, kWeight)->value, 12.0);
    // The calls at 10, 10.5, 11 and 11.5 failed before 12 solved. This plug-in does not clear its
    // record, so their texts would still be counted here if the engine left them in place.
    EXPECT_EQ(orvan::plugin_error_count(block), 0u);
    EXPECT_TRUE(orvan::plugin_warnings(block).empty());
    EXPECT_EQ(aircraft->engine_errors().count(), 0);

    // A search that fails shows its last trial's one text and warning.
    orvan::plugin_find_input(block, kWeight)->value = 10.0;
    // The earlier success left WEIGHT at 12, hence the reset to 10 above. Setting the iteration
    // again replaces the four trials by three, which end at 11.5, short of a solution.
    ASSERT_EQ(code_of(aircraft->iterator_on(kWeight, 1, 0.5, 3)), 0);
    EXPECT_EQ(code_of(aircraft->calculate()), ORVAN_NO_ITERATED_SOLUTION);
    ASSERT_EQ(orvan::plugin_error_count(block), 1u);
    EXPECT_EQ(orvan::plugin_error_text(block, 0), "NO SOLUTION");
    EXPECT_EQ(orvan::plugin_warnings(block).size(), 1u);
    // The plug-in's own text already explains the failure, so the engine adds none.
    EXPECT_EQ(aircraft->engine_errors().count(), 0);
}

// Every failed calculation says why: where the plug-in gave no text, or was
// not called, the engine's one text does.
TEST_F(PluginCalculation, AFailureWithoutATextGetsOneOfTheEngines) {
    struct Case {
        const char* plugin;
        std::int16_t mode;
        std::int16_t weight_count;  // trials of WEIGHT from 10 by 0.5 (0: not iterated)
        std::int16_t result;
        const char* text;  // the engine's one text; null: none
    };
    const Case cases[] = {
        {ORVAN_TEST_PLUGIN_SILENT, kSteppedMode, 0, -19,
         "Mode 3002 failed with status -19 and gave no reason"},
        {ORVAN_TEST_PLUGIN_SILENT, kSteppedMode, 3, ORVAN_NO_ITERATED_SOLUTION,
         "No stepped input value solved mode 3002, and the model gave no reason"},
        {ORVAN_TEST_PLUGIN_SILENT, kSteppedMode, 4, 1, nullptr},
        {ORVAN_TEST_PLUGIN, kSteppedMode, 0, -19, nullptr},  // the plug-in's own text
        {ORVAN_TEST_PLUGIN, kDisabledMode, 0, -1, "Mode 7001 is turned off and was not calculated"},
        {ORVAN_TEST_PLUGIN, kUnknownMode, 0, -1,
         "Mode 5555 is not a mode of this aircraft: nothing was calculated"},
        {ORVAN_TEST_PLUGIN, -1, 0, -1, "No flight mode is selected: nothing was calculated"},
        {ORVAN_TEST_PLUGIN_MISSING_ENTRY, kSteppedMode, 0, -1,
         "The model's library has no ORVAN_calculate entry point: nothing was calculated"},
    };
    for (const Case& c : cases) {
        auto aircraft = open_aircraft(c.plugin);
        ASSERT_NE(aircraft, nullptr);
        PluginBlock& block = *aircraft->block();
        // Iteration settings go to the mode selected at the time, so the stepped mode is chosen
        // first and the mode under test only afterwards.
        block.current_mode_id = kSteppedMode;
        if (c.weight_count > 0) {
            ASSERT_EQ(code_of(aircraft->iterator_on(kWeight, 1, 0.5, c.weight_count)), 0);
        }
        block.current_mode_id = c.mode;
        // Texts an earlier calculation left are not this one's.
        block.error_count = 1;
        // If this leftover were not dropped before the calculation, it would pass for the
        // plug-in's reason and the engine would give no text of its own.
        std::strcpy(block.errors[0], "AN EARLIER TEXT");

        EXPECT_EQ(code_of(aircraft->calculate()), c.result) << c.plugin << " " << c.mode;
        const orvan::ErrorList& engine = aircraft->engine_errors();
        // Null covers two situations: the calculation solved, or the plug-in gave a reason itself.
        // In both the engine's list must stay empty.
        if (c.text == nullptr) {
            EXPECT_EQ(engine.count(), 0) << c.plugin << " " << c.mode;
            continue;
        }
        EXPECT_EQ(orvan::plugin_error_count(block), 0u) << c.plugin << " " << c.mode;
        ASSERT_EQ(engine.count(), 1) << c.plugin << " " << c.mode;
        EXPECT_EQ(engine.text(0)->view(), c.text);
    }
}

// ---------------------------------------------------------------------------
// Iteration settings

TEST_F(PluginCalculation, IteratorSettingsAnswerForTheCurrentModeOnly) {
    // The three refusals are told apart: -28 when no mode is selected, -30 when the selected id is
    // not in the record, and -29 when the mode exists but does not have that input.
    struct Case {
        std::int16_t current_mode;
        std::int16_t input;
        std::int16_t status;
    };
    const Case cases[] = {
        {-1, kWeight, -28},
        {kUnknownMode, kWeight, -30},
        {kSteppedMode, kAltitude, -29},  // an input of another mode
        {kSteppedMode, 999, -29},
        {kDisabledMode, kWeight, -29},  // a mode without inputs
        {kSteppedMode, kTemp, 0},
    };
    for (const Case& c : cases) {
        block_->current_mode_id = c.current_mode;
        EXPECT_EQ(code_of(aircraft_->iterator_on(c.input, 1, 1.0, 1)), c.status)
            << c.current_mode << ":" << c.input;
        // Turning an iteration off goes through the same checks and gives the same codes as
        // turning it on, including for inputs on which nothing was ever set.
        EXPECT_EQ(code_of(aircraft_->iterator_off(c.input)), c.status)
            << c.current_mode << ":" << c.input;
    }
}

TEST_F(PluginCalculation, IteratorOffRestoresTheIdleSlot) {
    ASSERT_EQ(code_of(aircraft_->iterator_on(kTemp, 4, 2.5, 6)), 0);
    const orvan::IteratorSlot* slot = aircraft_->iterator_slot(kTemp);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->input_id, kTemp);
    EXPECT_EQ(slot->order, 4);
    EXPECT_EQ(slot->step, 2.5);
    EXPECT_EQ(slot->count, 6);

    ASSERT_EQ(code_of(aircraft_->iterator_off(kTemp)), 0);
    // The slot is still there after switching off; it is emptied and not removed.
    slot = aircraft_->iterator_slot(kTemp);
    EXPECT_EQ(slot->input_id, 0);
    // The order alone does not show that a slot is idle, because -1 is also accepted as the order
    // of an input that is being stepped.
    EXPECT_EQ(slot->order, -1);
    EXPECT_EQ(slot->step, 0.0);
    EXPECT_EQ(slot->count, 0);
    EXPECT_EQ(aircraft_->iterated_input_count(), 0u);
}

// Settings are kept per mode, and the count covers the current mode only: 0 in cruise, 1 again
// after returning. The kept setting still works, since two steps of 1 take WEIGHT from 10 to 12,
// where the model solves.
TEST_F(PluginCalculation, ModeSettingsSurviveAChangeOfMode) {
    ASSERT_EQ(code_of(aircraft_->iterator_on(kWeight, 1, 1.0, 2)), 0);
    block_->current_mode_id = kCruiseMode;
    EXPECT_EQ(aircraft_->iterated_input_count(), 0u);
    block_->current_mode_id = kSteppedMode;
    EXPECT_EQ(aircraft_->iterated_input_count(), 1u);
    EXPECT_EQ(code_of(aircraft_->calculate()), 1);
    EXPECT_EQ(input(kWeight), 12.0);
}

}  // namespace
