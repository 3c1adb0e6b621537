// Modes, inputs, outputs, calculation, errors and warnings of the current
// aircraft, on a step-programmed aircraft and on a plug-in aircraft.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "orvan32.h"
#include "plugins/plugin_call_log.h"
#include "sample_references.h"

namespace fs = std::filesystem;
using namespace sample_models;

namespace {

// Exercises the engine's C interface from outside and checks the status codes, numbers and message
// texts it answers. The base fixture writes sample models, six specially programmed models and a
// plug-in into a temporary directory and starts the engine on it. A test then opens an aircraft,
// selects a mode, sets inputs, calculates, and reads outputs, errors and warnings, in that order,
// because each call works on the current aircraft and mode the engine holds. The same questions
// are put to step-programmed and plug-in aircraft, whose answers differ in places. The last
// fixtures load one plug-in variant alone and use its call log to see what it was handed.
constexpr std::int16_t kPluginModelId = 901;
constexpr std::int16_t kFailingMode = 7990;  // added below: its one step fails with a file code
// Ids of the added mode's one input X and one output Y. The tests expect 251 in the engine's
// message texts, so a change here has to be made there too.
constexpr std::int16_t kFailingInput = 151;
constexpr std::int16_t kFailingOutput = 251;
// These six models lie in one directory and a test opens one by its id alone, so the ids must stay
// distinct.
constexpr std::int16_t kCodeModel106 = 81;
constexpr std::int16_t kCodeModel108 = 82;
constexpr std::int16_t kEndlessModel = 83;
constexpr std::int16_t kNoModesModel = 84;
constexpr std::int16_t kSquareModel = 85;
constexpr std::int16_t kRealItemsModel = 86;

using sample_reference::ground_roll;

// The ids of the sample's modes of a category that pass the mask, in file
// order, as its description gives them.
std::vector<std::int16_t> described_modes(std::int16_t category, std::int32_t mask,
                                          std::int16_t turned_off = 0) {
    // Works out the expected answer from the model description, independently of the engine's own
    // counting and selection.
    std::vector<std::int16_t> ids;
    for (const modelkit::Mode& mode : sample_model().modes) {
        // A mode passes when it shares at least one low bit with the mask, so 0x10000 combined
        // with a type bit selects just what that type bit selects. The default turned_off of 0
        // leaves nothing out as long as no mode has id 0.
        if (mode.descriptor.category == category && mode.descriptor.enabled &&
            (mode.descriptor.type_mask & mask & 0xFFFF) != 0 && mode.id != turned_off) {
            ids.push_back(mode.id);
        }
    }
    return ids;
}

// The input X of the added mode: a real number from 0 to 10.
modelkit::Input real_x() {
    modelkit::Input input{
        .id = kFailingInput, .name = "X", .units = "", .type = modelkit::InputType::real};
    input.real_minimum = 0.0;
    // The limits describe the input but do not stop a calculation: the square model is run at
    // 1e200 and still computes.
    input.real_maximum = 10.0;
    input.real_default = 1.0;
    return input;
}

// The sample model with one more mode, whose program is steps.
modelkit::Model model_with_mode(const std::string& name, std::int16_t model_id,
                                std::vector<modelkit::Step> steps,
                                const modelkit::Input& input = real_x()) {
    // Works on a copy, so sample_model() keeps its own modes. The new mode goes behind the
    // existing ones, which stay selectable in each derived model.
    modelkit::Model model = sample_model();
    model.file_name = name;
    model.model_id = model_id;
    // The four prefixes take the model's own name, so models written to the same directory do not
    // share them.
    model.info.prefixes = {name, name, name, name};
    // A named descriptor: g++ 12 warns falsely (-Wmaybe-uninitialized) on its
    // string when it is built in place inside the mode.
    const modelkit::ModeDescriptor descriptor{.category = 5, .name = "FAILING", .type_mask = 2};
    model.modes.push_back(
        modelkit::Mode{.id = kFailingMode,
                       .descriptor = descriptor,
                       .inputs = {input},
                       .outputs = {modelkit::Output{.id = kFailingOutput, .name = "Y"}},
                       .steps = std::move(steps)});
    return model;
}

// One step that fails with the code the file gives it.
modelkit::Model failing_model(const std::string& name, std::int16_t model_id, std::int16_t code) {
    // The operation is a plain copy that cannot go wrong by itself; the error code on the step is
    // what turns reaching it into a failure. The end marker behind it closes the program.
    return model_with_mode(name, model_id,
                           {modelkit::Step{.result_id = kFailingOutput,
                                           .operation = -5,  // copy
                                           .operands = {kFailingInput},
                                           .error_code = code},
                            modelkit::kEndMarker});
}

// One step that jumps back to itself for ever.
modelkit::Model endless_model(const std::string& name, std::int16_t model_id) {
    // Step 0 of this mode jumps to step 0 of the same mode, and no end marker follows. The
    // calculation can end only because the engine gives up, which the test expects as
    // ORVAN_STEPS_DID_NOT_END.
    return model_with_mode(name, model_id,
                           {modelkit::Step{.result_id = kFailingOutput,
                                           .branch_kind = 7,  // jump into a mode
                                           .compare_id = kFailingMode,
                                           .target_step = 0,
                                           .operation = -5,
                                           .operands = {kFailingInput}}});
}

// Y is X squared, which a large X carries past the largest double; a square
// below 1 fails with a code of the program's own.
constexpr std::int16_t kSquareBelowOne = -3;
modelkit::Model square_model(const std::string& name, std::int16_t model_id) {
    // The square goes into a temporary and not straight into Y, so the first step can test it
    // before Y is written.
    constexpr std::int16_t kSquare = -500;  // temporary 0
    constexpr std::int16_t kOne = 0;        // the constant 1.0
    // Step numbers count from 0 in the list below. Inserting or moving a step means changing these
    // two targets as well.
    constexpr std::int16_t kFailStep = 2;
    constexpr std::int16_t kEndStep = 3;
    // X = 3 squares to 9, is not below 1, and step 1 copies 9 to Y. Step 1 then compares Y with
    // the value just copied, which is equal, so it works as a plain jump over the failing step. X
    // = 0.5 squares to 0.25 and goes to step 2, which fails with -3. X = 1e200 squares to
    // infinity, passes both tests the way 9 does and ends as a success with an infinite Y.
    return model_with_mode(name, model_id,
                           {modelkit::Step{.result_id = kSquare,
                                           .branch_kind = 1,  // below 1: to the failing step
                                           .compare_id = kOne,
                                           .target_step = kFailStep,
                                           .operation = -3,  // multiply
                                           .operands = {kFailingInput, kFailingInput}},
                            modelkit::Step{.result_id = kFailingOutput,
                                           .branch_kind = 3,  // equal to the square: to the end
                                           .compare_id = kSquare,
                                           .target_step = kEndStep,
                                           .operation = -5,  // copy
                                           .operands = {kSquare}},
                            modelkit::Step{.result_id = kFailingOutput,
                                           .operation = -5,
                                           .operands = {kSquare},
                                           .error_code = kSquareBelowOne},
                            modelkit::kEndMarker});
}

// The items 1/3, 0.1 held as a float and 2.5: the first two need 17
// significant digits.
const double kThird = 1.0 / 3.0;
// Widening 0.1f gives about 0.10000000149011612, a different double from 0.1. That difference lets
// the tests tell the item itself from a near miss.
const double kFloatTenth = static_cast<double>(0.1f);

// Y is X, an enumeration of those real items.
modelkit::Model real_items_model(const std::string& name, std::int16_t model_id) {
    // The program only copies X to Y, so reading Y shows exactly which double the model computed
    // with, whatever digits were sent.
    modelkit::Input items{
        .id = kFailingInput, .name = "X", .units = "", .type = modelkit::InputType::enum_value};
    items.items = {modelkit::EnumItem{.value = kThird, .label = "THIRD"},
                   modelkit::EnumItem{.value = kFloatTenth, .label = "TENTH"},
                   modelkit::EnumItem{.value = 2.5, .label = "TWO AND A HALF"}};
    return model_with_mode(name, model_id,
                           {modelkit::Step{.result_id = kFailingOutput,
                                           .operation = -5,  // copy
                                           .operands = {kFailingInput}},
                            modelkit::kEndMarker},
                           items);
}

// What a front end sends back for a real item it keeps as its text at 15
// significant digits, and values that are no item: between items, 1/3 at
// 14 digits, and 0.1 itself, which is not 0.1 held as a float.
struct SentItem {
    // The value handed to ORVAN_set_input.
    double sent;
    // Left at 0.0 in the refused rows, where the tests do not read it.
    double given;            // what the model computes with
    // The start of the expected error text. Each test appends its own input id and name, so the
    // same rows serve the step-programmed model and the plug-in.
    const char* refusal;     // null: taken
};
// A value is taken when it equals an item at 15 significant digits. 0.333333333333333 is 1/3
// printed that way and is taken, while 0.33333333333333 reads 0.333333333333330 at 15 digits and
// is refused. Likewise 0.1 reads 0.100000000000000, against 0.100000001490116 for the float item.
const SentItem kSentItems[] = {
    {0.333333333333333, kThird, nullptr},
    {0.100000001490116, kFloatTenth, nullptr},
    {kThird, kThird, nullptr},
    {2.5, 2.5, nullptr},
    {0.2, 0.0, "Input value of 0.2 is not an item for ID "},
    {0.33333333333333, 0.0, "Input value of 0.33333333333333 is not an item for ID "},
    {0.1, 0.0, "Input value of 0.1 is not an item for ID "},
};

// Gives each test its own model directory and a started engine, but opens no aircraft. Derived
// fixtures or the tests themselves do that, which lets some tests check the answers given before
// any aircraft is open.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The models and the plug-in are put in place before ORVAN_init is given the directory.
        sample_models::write_all(directory_);
        modelkit::write_model(failing_model("fails106", kCodeModel106, 106), directory_);
        modelkit::write_model(failing_model("fails108", kCodeModel108, -108), directory_);
        modelkit::write_model(endless_model("endless", kEndlessModel), directory_);
        // Built like the failing models and then emptied. The error code 0 has no effect, since
        // the mode that carries it is removed.
        modelkit::Model no_modes = failing_model("nomodes", kNoModesModel, 0);
        no_modes.modes.clear();
        modelkit::write_model(no_modes, directory_);
        modelkit::write_model(square_model("square", kSquareModel), directory_);
        modelkit::write_model(real_items_model("items", kRealItemsModel), directory_);
        fs::copy_file(ORVAN_TEST_PLUGIN, directory_ / "testplugin.so");
        // The directory is passed with a trailing slash, which fs::path does not add by itself.
        ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK);
    }
    // The engine's state outlives a fixture object, so it is released here, before the members and
    // with them the temporary directory are destroyed.
    void TearDown() override { test_support::release_engine(); }

    // Reading an output that has not been computed still succeeds and yields ORVAN_UNDEFINED, so
    // callers compare the value and not the status. An unknown id is recorded as a test failure.
    double output(std::int16_t id) {
        double value = 0.0;
        EXPECT_EQ(ORVAN_get_output(id, &value), ORVAN_OK) << id;
        return value;
    }
    double input(std::int16_t id) {
        double value = 0.0;
        EXPECT_EQ(ORVAN_get_input(id, &value), ORVAN_OK) << id;
        return value;
    }

    // Must stay declared ahead of directory_, which is initialised from it.
    test_support::TempDir temp_{"engine_interface_modes"};
    fs::path directory_ = temp_.path();
};

// Opens the step-programmed sample model and leaves the choice of a mode to the test. The helper
// takeoff() brings it to a state that can be calculated.
class DataDrivenAircraft : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The first aircraft opened gets handle 1 and becomes the current one, so these tests
        // never call ORVAN_set_current_aircraft.
        ASSERT_EQ(ORVAN_open_aircraft(kSampleModelId, 0), 1);
    }

    // Takeoff mode with every input set: the defaults, weight as given.
    // The ground roll the takeoff below gives at that weight.
    static double takeoff_roll(double weight) {
        // The arguments after the weight repeat the inputs that takeoff() sets: altitude 2000,
        // temperature 10, flaps 1, two engines, slope 0. Change both lists together or the
        // expected rolls no longer match.
        return sample_reference::trainer_takeoff(weight, 2000.0, 10.0, 1.0, 2.0, 0.0).ground_roll;
    }
    void takeoff(double weight) {
        // The mode comes first because selecting it sets its inputs back to undefined, even when
        // it is already the current mode. Loops rely on this call to start every round from the
        // same six values.
        ASSERT_EQ(ORVAN_set_flight_mode(kTakeoffMode), ORVAN_OK);
        const std::vector<std::pair<std::int16_t, double>> values{
            {kGrossWeight, weight}, {kPressureAltitude, 2000.0}, {kTakeoffTemperature, 10.0},
            {kFlapSetting, 1.0},    {kOperatingEngines, 2.0},    {kRunwaySlope, 0.0}};
        for (const auto& [id, value] : values) ASSERT_EQ(ORVAN_set_input(id, value), ORVAN_OK);
    }
};

// Without a mode the refusals differ by kind of call: counts and the calculation give
// ORVAN_NO_MODE, a lookup by index gives ORVAN_BAD_INDEX, and reading or setting a value by id
// gives ORVAN_UNKNOWN_ID. Switching iteration on takes an id too, yet answers ORVAN_NO_MODE.
// Counting modes needs just an aircraft.
TEST_F(DataDrivenAircraft, WithoutCurrentModeInputsAndOutputsAreRefusedButModesCount) {
    EXPECT_EQ(ORVAN_get_number_of_modes(ORVAN_UTILITY, ORVAN_ALL_MODES),
              static_cast<std::int16_t>(described_modes(ORVAN_UTILITY, ORVAN_ALL_MODES).size()));
    EXPECT_EQ(ORVAN_get_current_flight_mode(), ORVAN_NO_MODE);
    EXPECT_EQ(ORVAN_get_number_of_inputs(), ORVAN_NO_MODE);
    EXPECT_EQ(ORVAN_get_number_of_outputs(), ORVAN_NO_MODE);
    EXPECT_EQ(ORVAN_get_nth_input_id(0), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_output_id(0), ORVAN_BAD_INDEX);
    double value = 0.0;
    EXPECT_EQ(ORVAN_get_input(kGrossWeight, &value), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_set_input(kGrossWeight, 1.0), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_get_output(kGroundRoll, &value), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_mode_iterator_on(kGrossWeight, 1, 1.0, 1), ORVAN_NO_MODE);
    EXPECT_EQ(ORVAN_calc(), ORVAN_NO_MODE);
}

TEST_F(DataDrivenAircraft, ModesAreFoundByCategoryAndMask) {
    // Lists modes the way a caller would, by count and then by index. It also probes the index one
    // past the last on every use.
    const auto engine_modes = [](std::int16_t category, std::int32_t mask) {
        std::vector<std::int16_t> ids;
        const std::int16_t count = ORVAN_get_number_of_modes(category, mask);
        for (std::int16_t n = 0; n < count; ++n) {
            ids.push_back(ORVAN_get_nth_mode_id(category, mask, n));
        }
        // A count can be a negative status. The loop then does not run, and the maximum keeps the
        // probe at index 0 instead of passing the status on as an index.
        EXPECT_EQ(ORVAN_get_nth_mode_id(category, mask, std::max<std::int16_t>(count, 0)),
                  ORVAN_BAD_INDEX);
        return ids;
    };
    struct Case {
        std::int16_t category;
        std::int32_t mask;
    };
    const std::vector<Case> cases{
        {ORVAN_UTILITY, ORVAN_ALL_MODES},
        {ORVAN_UTILITY, ORVAN_STANDARD_MODE},
        {ORVAN_UTILITY, ORVAN_MANUAL_MODE},
        {ORVAN_TAKEOFF, ORVAN_ALL_MODES},
        {ORVAN_CRUISE, ORVAN_ALL_MODES},
        {ORVAN_LANDING, ORVAN_ALL_MODES},
        {ORVAN_UTILITY, 0x10000 | ORVAN_MANUAL_MODE},  // only the low 16 bits count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine_modes(c.category, c.mask), described_modes(c.category, c.mask))
            << c.category << " " << c.mask;
    }
    // A mode turned off is neither counted nor selected.
    ASSERT_EQ(ORVAN_turn_mode_off(kUtilityMode), ORVAN_OK);
    EXPECT_EQ(engine_modes(ORVAN_UTILITY, ORVAN_ALL_MODES),
              described_modes(ORVAN_UTILITY, ORVAN_ALL_MODES, kUtilityMode));
    // A known mode that is turned off answers ORVAN_FAILURE, while an id the model does not have
    // answers ORVAN_UNKNOWN_ID, as 4242 does below.
    EXPECT_EQ(ORVAN_set_flight_mode(kUtilityMode), ORVAN_FAILURE);
    ASSERT_EQ(ORVAN_turn_mode_on(kUtilityMode), ORVAN_OK);
    EXPECT_EQ(ORVAN_set_flight_mode(kUtilityMode), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_current_flight_mode(), kUtilityMode);

    char name[ORVAN_NAME_SIZE];
    std::int16_t mask = 0;
    // Mode information is looked up by id and does not need the mode to be selected: kUtilityMode
    // is current here.
    ASSERT_EQ(ORVAN_get_mode_info(kCruiseMode, name, &mask), ORVAN_OK);
    EXPECT_STREQ(name, "CRUISE ENDURANCE AND RANGE");
    EXPECT_EQ(mask, ORVAN_STANDARD_MODE);
    EXPECT_EQ(ORVAN_get_mode_info(4242, name, &mask), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_get_mode_info(kCruiseMode, nullptr, &mask), ORVAN_BAD_ARGUMENT);
    EXPECT_EQ(ORVAN_set_flight_mode(4242), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_turn_mode_off(4242), ORVAN_UNKNOWN_ID);
    // The sample's modes keep old id 0: the first mode answers it.
    EXPECT_EQ(ORVAN_get_new_mode_id(0), sample_model().modes.front().id);
    EXPECT_EQ(ORVAN_get_new_mode_id(1234), ORVAN_UNKNOWN_MODE);
}

TEST_F(DataDrivenAircraft, InputTypeInformationAnswersByType) {
    // The input questions below are answered for the current mode, so one has to be selected
    // before any of them.
    takeoff(15000.0);
    EXPECT_EQ(ORVAN_get_number_of_inputs(), 6);
    EXPECT_EQ(ORVAN_get_nth_input_id(0), kGrossWeight);
    EXPECT_EQ(ORVAN_get_nth_input_id(6), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_input_id(-1), ORVAN_BAD_INDEX);

    std::int16_t type = -1;
    char name[ORVAN_NAME_SIZE], units[ORVAN_UNITS_SIZE];
    ASSERT_EQ(ORVAN_get_input_info(kRunwaySlope, &type, name, units), ORVAN_OK);
    EXPECT_EQ(type, ORVAN_ENUM_REAL);
    EXPECT_STREQ(name, "RUNWAY SLOPE");
    EXPECT_STREQ(units, "PERCENT");
    EXPECT_EQ(ORVAN_get_input_info(999, &type, name, units), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_get_input_info(kRunwaySlope, &type, name, nullptr), ORVAN_BAD_ARGUMENT);

    double low = 0, high = 0, preset = 0;
    ASSERT_EQ(ORVAN_get_double_input_info(kGrossWeight, &low, &high, &preset), ORVAN_OK);
    EXPECT_EQ(low, 10000.0);
    EXPECT_EQ(high, 20000.0);
    EXPECT_EQ(preset, 15000.0);
    std::int16_t ilow = 0, ihigh = 0, ipreset = 0;
    ASSERT_EQ(ORVAN_get_int_input_info(kOperatingEngines, &ilow, &ihigh, &ipreset), ORVAN_OK);
    EXPECT_EQ(ilow, 1);
    EXPECT_EQ(ihigh, 2);
    EXPECT_EQ(ipreset, 2);
    std::int16_t count = 0;
    ASSERT_EQ(ORVAN_get_input_enum_info(kRunwaySlope, &count, &ipreset), ORVAN_OK);
    EXPECT_EQ(count, 3);
    // For an enumeration of real values the default comes back as an integer that is not an item's
    // value: 1.0 is refused as an item of this same input further down.
    EXPECT_EQ(ipreset, 1);
    // Indexes count from 0 but the flap ids start at 1, so index 1 is id 2 and index 2 is already
    // past the end.
    EXPECT_EQ(ORVAN_get_nth_input_enum_item_id(kFlapSetting, 1), 2);
    EXPECT_EQ(ORVAN_get_nth_input_enum_item_id(kFlapSetting, 2), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_input_enum_double_item_id(kRunwaySlope, 2), 2.0);
    // This export returns a double, so its status for a bad index arrives in the same place as an
    // item value. The slope also has an item of -2.0, so a negative answer alone does not mean
    // failure.
    EXPECT_EQ(ORVAN_get_nth_input_enum_double_item_id(kRunwaySlope, 3), -29.0);

    char label[ORVAN_NAME_SIZE];
    ASSERT_EQ(ORVAN_get_input_enum_item_info(kFlapSetting, 2, label), ORVAN_OK);
    EXPECT_STREQ(label, "FLAPS DOWN");
    EXPECT_EQ(ORVAN_get_input_enum_item_info(kFlapSetting, 9, label), ORVAN_UNKNOWN_ITEM);
    ASSERT_EQ(ORVAN_get_input_enum_double_item_info(kRunwaySlope, -2.0, label), ORVAN_OK);
    EXPECT_STREQ(label, "2% DOWNHILL");
    EXPECT_EQ(ORVAN_get_input_enum_double_item_info(kRunwaySlope, 1.0, label), ORVAN_UNKNOWN_ITEM);
    ASSERT_EQ(ORVAN_get_output_enum_item_info(kFlapSettingOut, 1, label), ORVAN_OK);
    EXPECT_STREQ(label, "FLAPS UP");

    // The wrong type for the export.
    struct Case {
        const char* what;
        std::int16_t result;
        std::int16_t expected;
    };
    // The calls run while this list is being built, in the order written; the loop afterwards only
    // compares. They share the local variables as targets, so nothing later should rely on what
    // those hold.
    const std::vector<Case> cases{
        {"double info of an integer input",
         ORVAN_get_double_input_info(kOperatingEngines, &low, &high, &preset),
         ORVAN_WRONG_INPUT_TYPE},
        {"int info of a real input",
         ORVAN_get_int_input_info(kGrossWeight, &ilow, &ihigh, &ipreset), ORVAN_WRONG_INPUT_TYPE},
        {"enum info of a real input", ORVAN_get_input_enum_info(kGrossWeight, &count, &ipreset),
         ORVAN_WRONG_INPUT_TYPE},
        {"item id of a real-valued enumeration", ORVAN_get_nth_input_enum_item_id(kRunwaySlope, 0),
         ORVAN_WRONG_INPUT_TYPE},
        {"item value of an id enumeration",
         static_cast<std::int16_t>(ORVAN_get_nth_input_enum_double_item_id(kFlapSetting, 0)),
         ORVAN_WRONG_INPUT_TYPE},
        {"output item of a real output", ORVAN_get_output_enum_item_info(kGroundRoll, 1, label),
         ORVAN_WRONG_OUTPUT_TYPE},
        {"output value item of an id enumeration",
         ORVAN_get_output_enum_double_item_info(kFlapSettingOut, 1.0, label),
         ORVAN_WRONG_OUTPUT_TYPE},
        {"set limits out of order", ORVAN_set_double_input_info(kGrossWeight, 10.0, 5.0, 7.0),
         ORVAN_BAD_ARGUMENT},
        {"set default outside", ORVAN_set_int_input_info(kOperatingEngines, 1, 2, 3),
         ORVAN_BAD_ARGUMENT},
    };
    // The text names the failing row, since the line number is the same for each of them.
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST_F(DataDrivenAircraft, ChangedNamesLimitsAndLabelsAreKeptAndCut) {
    takeoff(15000.0);
    // Ten characters longer than the 40 that are kept.
    const std::string long_name(50, 'N');
    ASSERT_EQ(ORVAN_set_input_info(kGrossWeight, long_name.c_str()), ORVAN_OK);
    std::int16_t type = 0;
    char name[ORVAN_NAME_SIZE + 8];
    // The buffer is 8 bytes larger than the interface asks for and filled with 'x', so the check
    // of name[40] shows that the engine wrote the terminator itself and did not find a zero
    // already there.
    std::memset(name, 'x', sizeof name);
    char units[ORVAN_UNITS_SIZE];
    ASSERT_EQ(ORVAN_get_input_info(kGrossWeight, &type, name, units), ORVAN_OK);
    EXPECT_EQ(std::string(name), long_name.substr(0, 40));
    EXPECT_EQ(name[40], '\0');

    // The new limits of 1 to 3 exclude the weight of 15000 already set. They are accepted all the
    // same, because the limits are checked against each other and the default, not against the
    // current value.
    ASSERT_EQ(ORVAN_set_double_input_info(kGrossWeight, 1.0, 3.0, 2.0), ORVAN_OK);
    double low = 0, high = 0, preset = 0;
    ASSERT_EQ(ORVAN_get_double_input_info(kGrossWeight, &low, &high, &preset), ORVAN_OK);
    EXPECT_EQ(low, 1.0);
    EXPECT_EQ(high, 3.0);
    EXPECT_EQ(preset, 2.0);
    ASSERT_EQ(ORVAN_set_input_enum_info(kFlapSetting, 1), ORVAN_OK);
    std::int16_t count = 0, ipreset = 0;
    ASSERT_EQ(ORVAN_get_input_enum_info(kFlapSetting, &count, &ipreset), ORVAN_OK);
    EXPECT_EQ(ipreset, 1);
    char label[ORVAN_NAME_SIZE];
    // The label is addressed by item id, here 2, and not by index.
    ASSERT_EQ(ORVAN_set_output_enum_item_info(kFlapSettingOut, 2, "DOWN"), ORVAN_OK);
    ASSERT_EQ(ORVAN_get_output_enum_item_info(kFlapSettingOut, 2, label), ORVAN_OK);
    EXPECT_STREQ(label, "DOWN");
    ASSERT_EQ(ORVAN_set_output_info(kGroundRoll, "ROLL"), ORVAN_OK);
    // Renaming an output replaces its name alone; the units read back unchanged.
    ASSERT_EQ(ORVAN_get_output_info(kGroundRoll, &type, name, units), ORVAN_OK);
    EXPECT_STREQ(name, "ROLL");
    EXPECT_STREQ(units, "FT");
}

// No aircraft is open here, so the status shows which check comes first. Bad arguments are
// reported as such, and only a call with sound arguments gets as far as ORVAN_NO_AIRCRAFT.
TEST_F(EngineFixture, LimitsOutOfOrderAreRefusedBeforeTheAircraft) {
    EXPECT_EQ(ORVAN_set_double_input_info(kGrossWeight, 10.0, 5.0, 7.0), ORVAN_BAD_ARGUMENT);
    // Equal limits count as out of order: the low one must lie below the high one.
    EXPECT_EQ(ORVAN_set_int_input_info(kOperatingEngines, 2, 2, 2), ORVAN_BAD_ARGUMENT);
    EXPECT_EQ(ORVAN_set_double_input_info(kGrossWeight, 1.0, 5.0, 2.0), ORVAN_NO_AIRCRAFT);
    std::int32_t kind = 0, relation = 0;
    double first = 0, second = 0;
    char text[ORVAN_WARNING_SIZE];
    // The null text pointer is the bad argument here; the same call with a buffer reaches the
    // missing aircraft.
    EXPECT_EQ(ORVAN_get_nth_warning(0, &kind, nullptr, &first, &relation, &second),
              ORVAN_BAD_ARGUMENT);
    EXPECT_EQ(ORVAN_get_nth_warning(0, &kind, text, &first, &relation, &second), ORVAN_NO_AIRCRAFT);
}

TEST_F(DataDrivenAircraft, SelectingAModeLeavesEveryOutputUndefinedUntilCalculated) {
    takeoff(15000.0);
    ASSERT_EQ(ORVAN_calc(), ORVAN_OK);
    // Compared exactly, without a tolerance: the engine has to give the very double that the
    // reference calculation gives.
    EXPECT_EQ(output(kGroundRoll), takeoff_roll(15000.0));
    EXPECT_EQ(output(kEngineFactor), 1.0);
    // Selecting the mode that is already current is not skipped. It clears the results just
    // computed, and the inputs as well, so a caller has to set them again.
    ASSERT_EQ(ORVAN_set_flight_mode(kTakeoffMode), ORVAN_OK);
    for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
        EXPECT_EQ(output(ORVAN_get_nth_output_id(n)), ORVAN_UNDEFINED);
    }
    EXPECT_EQ(input(kGrossWeight), ORVAN_UNDEFINED);
    double value = 0.0;
    EXPECT_EQ(ORVAN_get_output(999, &value), ORVAN_UNKNOWN_ID);
    EXPECT_EQ(ORVAN_get_output(kGroundRoll, nullptr), ORVAN_BAD_ARGUMENT);
}

TEST_F(DataDrivenAircraft, FailedCalculationReportsErrorsAndNoWarnings) {
    // The ground-roll tables end at 22000 lb, so this weight has no solution. The limit of 20000
    // in the input's description is not what stops it, since 22000 lb is calculated elsewhere.
    takeoff(25000.0);
    EXPECT_NE(ORVAN_calc(), ORVAN_OK);
    const std::int16_t errors = ORVAN_get_number_of_errors();
    ASSERT_GT(errors, 0);
    char text[ORVAN_ERROR_SIZE];
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
    // Finding the text at position 0 is a test of the beginning alone; whatever follows the
    // output's name is left open.
    EXPECT_EQ(std::string(text).rfind("Limit Error in : GROUND ROLL", 0), 0u) << text;
    EXPECT_EQ(ORVAN_get_nth_error_string(errors, text), ORVAN_BAD_INDEX);
    EXPECT_EQ(ORVAN_get_nth_error_string(0, nullptr), ORVAN_BAD_ARGUMENT);
    EXPECT_EQ(output(kGroundRoll), ORVAN_UNDEFINED);

    EXPECT_EQ(ORVAN_get_number_of_warnings(), 0);
    std::int32_t kind = 0, relation = 0;
    double first = 0, second = 0;
    // Filled beforehand to show that a refused call still clears the text. The other targets are
    // overwritten too, with -1 for the two codes and ORVAN_UNDEFINED for the two values.
    char warning[ORVAN_WARNING_SIZE] = "untouched";
    // After a failed calculation even index 0 gives ORVAN_FAILURE, not ORVAN_BAD_INDEX, which the
    // plug-in test sees when warnings exist and the index is past them.
    EXPECT_EQ(ORVAN_get_nth_warning(0, &kind, warning, &first, &relation, &second), ORVAN_FAILURE);
    EXPECT_EQ(kind, -1);
    EXPECT_STREQ(warning, "");
    EXPECT_EQ(first, ORVAN_UNDEFINED);
    EXPECT_EQ(relation, -1);
    EXPECT_EQ(second, ORVAN_UNDEFINED);
}

TEST_F(DataDrivenAircraft, IteratedInputThatSolvesGivesOneWithTheInputLeftThere) {
    // 23000 lb lies beyond the ground-roll tables; stepping down by 500 lb
    // reaches their edge, 22000 lb, at the second trial.
    takeoff(23000.0);
    // The arguments are the input, its order, the step and the greatest number of trials. The run
    // at 23000 and the trial at 22500 fail, and 22000 solves with one trial to spare.
    ASSERT_EQ(ORVAN_mode_iterator_on(kGrossWeight, 1, -500.0, 3), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_SOLVED_BY_ITERATION);
    EXPECT_EQ(input(kGrossWeight), 22000.0);
    EXPECT_EQ(output(kGroundRoll), takeoff_roll(22000.0));
}

TEST_F(DataDrivenAircraft, IteratedInputThatNeverSolvesIsPutBack) {
    takeoff(30000.0);
    // Three trials get down to 28500 lb, still far above the 22000 lb where the tables end.
    ASSERT_EQ(ORVAN_mode_iterator_on(kGrossWeight, 1, -500.0, 3), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_NO_ITERATED_SOLUTION);
    EXPECT_EQ(input(kGrossWeight), 30000.0);
    // Turned off, the same failure is the model's own code again.
    ASSERT_EQ(ORVAN_mode_iterator_off(kGrossWeight), ORVAN_OK);
    const std::int16_t code = ORVAN_calc();
    EXPECT_LT(code, 0);
    EXPECT_NE(code, ORVAN_NO_ITERATED_SOLUTION);
    EXPECT_EQ(ORVAN_mode_iterator_on(999, 1, 1.0, 1), ORVAN_UNKNOWN_ID);
}

TEST_F(DataDrivenAircraft, EveryIteratedInputIsSteppedWhateverItsOrder) {
    // 30000 lb lies beyond the ground-roll tables: stepping the weight down
    // by 1000 lb reaches their edge, 22000 lb, at the eighth trial. Stepping
    // the temperature never helps; it is tried before the weight only when
    // its order is lower, since inputs of one order go in input order
    // (weight before temperature).
    constexpr std::int16_t kNotIterated = 999;
    struct Case {
        std::int16_t weight_order;
        std::int16_t temperature_order;
    };
    // With {1, 1} the weight goes first by input order. With {2, 1} or {100, 7} the temperature
    // goes first and uses up its two trials, at 15 and 20, before the weight is stepped. Orders of
    // 0 and below are included because they must be stepped like the others.
    const Case cases[] = {
        {1, kNotIterated}, {1, 1}, {2, 1}, {0, kNotIterated},
        {-5, kNotIterated}, {0, 0}, {-5, 3}, {100, 7},
    };
    for (const Case& c : cases) {
        takeoff(30000.0);
        // An earlier row may have left the temperature iterated, as {2, 1} does just before {0,
        // kNotIterated}, so it is switched off by hand. The weight needs no such step because its
        // settings are replaced in each round.
        ASSERT_EQ(ORVAN_mode_iterator_off(kTakeoffTemperature), ORVAN_OK);
        ASSERT_EQ(ORVAN_mode_iterator_on(kGrossWeight, c.weight_order, -1000.0, 10), ORVAN_OK);
        if (c.temperature_order != kNotIterated) {
            ASSERT_EQ(ORVAN_mode_iterator_on(kTakeoffTemperature, c.temperature_order, 5.0, 2),
                      ORVAN_OK);
        }
        EXPECT_EQ(ORVAN_calc(), ORVAN_SOLVED_BY_ITERATION)
            << c.weight_order << "/" << c.temperature_order;
        EXPECT_EQ(input(kGrossWeight), 22000.0) << c.weight_order << "/" << c.temperature_order;
        // Whether it was tried in vain or never stepped, the temperature must end at the value it
        // was given.
        EXPECT_EQ(input(kTakeoffTemperature), 10.0);
        EXPECT_EQ(output(kGroundRoll), takeoff_roll(22000.0));
    }
}

TEST_F(DataDrivenAircraft, InputsThatAreNoNumberAreRefusedWithoutCalculatingOrStepping) {
    for (const double value : {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()}) {
        takeoff(15000.0);
        // A full calculation first, so that the undefined outputs below prove the refusal cleared
        // them and not that they were never filled.
        ASSERT_EQ(ORVAN_calc(), ORVAN_OK);  // every output computed
        ASSERT_EQ(ORVAN_set_input(kTakeoffTemperature, value), ORVAN_OK);
        ASSERT_EQ(ORVAN_set_input(kFlapSetting, value), ORVAN_OK);
        // Iteration is on so the test can tell that a bad input is refused before any trial: the
        // weight would otherwise have moved by 1000.
        ASSERT_EQ(ORVAN_mode_iterator_on(kGrossWeight, 1, -1000.0, 3), ORVAN_OK);
        EXPECT_EQ(ORVAN_calc(), ORVAN_INPUT_NOT_FINITE) << value;
        EXPECT_EQ(input(kGrossWeight), 15000.0);  // not stepped
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            EXPECT_EQ(output(ORVAN_get_nth_output_id(n)), ORVAN_UNDEFINED) << value;
        }
        // Both bad inputs are reported by one calculation. The count stays 2 in each round, so
        // texts from the round before are not carried over.
        ASSERT_EQ(ORVAN_get_number_of_errors(), 2);
        char text[ORVAN_ERROR_SIZE];
        ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
        const std::string shown = std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf";
        EXPECT_STREQ(text, ("Input value of " + shown +
                            " out of range for ID 106 - OUTSIDE AIR TEMPERATURE")
                               .c_str());
        ASSERT_EQ(ORVAN_get_nth_error_string(1, text), ORVAN_OK);
        EXPECT_EQ(std::string(text).rfind("Input value of " + shown + " out of range for ID 102 - ", 0),
                  0u)
            << text;
        ASSERT_EQ(ORVAN_mode_iterator_off(kGrossWeight), ORVAN_OK);
    }
}

// An integer input takes whole values only: 1.5 engines lie between the
// limits and a table would compute them, so they are refused by name as a
// value that is no number is, with nothing calculated; whole values pass.
TEST_F(DataDrivenAircraft, AnIntegerInputThatIsNotWholeIsRefusedByName) {
    // The shown texts carry just enough digits to read back as the same double. For 1.0 + 1e-15
    // that takes 16 digits, for 2 plus one ulp 17.
    const struct {
        double value;
        const char* shown;
    } cases[] = {{1.5, "1.5"},
                 {1.0000001, "1.0000001"},
                 {-0.5, "-0.5"},
                 {2.0000000000000004, "2.0000000000000004"},  // 2 plus one ulp, as given
                 {1.0 + 1e-15, "1.000000000000001"}};
    for (const auto& c : cases) {
        takeoff(15000.0);
        ASSERT_EQ(ORVAN_calc(), ORVAN_OK);
        ASSERT_EQ(ORVAN_set_input(kOperatingEngines, c.value), ORVAN_OK);
        EXPECT_EQ(ORVAN_calc(), ORVAN_INPUT_NOT_FINITE) << c.shown;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            EXPECT_EQ(output(ORVAN_get_nth_output_id(n)), ORVAN_UNDEFINED) << c.shown;
        }
        ASSERT_EQ(ORVAN_get_number_of_errors(), 1);
        char text[ORVAN_ERROR_SIZE];
        // The sentence without the value takes 68 characters. 1.5 brings it to 71, which fits,
        // while 2.0000000000000004 brings it to 86 and the last 7 letters of the name are cut off.
        ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
        // A long value leaves less of the name in the text's 79 characters.
        EXPECT_EQ(std::string(text), (std::string("Input value of ") + c.shown +
                                      " is not a whole number for ID 103 - OPERATING ENGINES")
                                         .substr(0, ORVAN_ERROR_CHARS));
    }
    for (const double whole : {1.0, 2.0}) {
        takeoff(15000.0);
        ASSERT_EQ(ORVAN_set_input(kOperatingEngines, whole), ORVAN_OK);
        // Checks just that a whole number is not refused as an input. Whether the model then
        // solves is not part of this test.
        EXPECT_NE(ORVAN_calc(), ORVAN_INPUT_NOT_FINITE) << whole;
    }
}

TEST_F(DataDrivenAircraft, StepsThatAreNoNumberAreRefusedAndSteppedValuesAreCheckedAsInputs) {
    constexpr double kTooHot = 500.0;  // beyond every takeoff table
    for (const double step :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        takeoff(15000.0);
        ASSERT_EQ(ORVAN_set_input(kTakeoffTemperature, kTooHot), ORVAN_OK);
        // Keeps the model's own failure code, so the second calculation can be shown to give the
        // same answer with the refused step left out.
        const std::int16_t unstepped = ORVAN_calc();
        ASSERT_LT(unstepped, 0);
        EXPECT_EQ(ORVAN_mode_iterator_on(kTakeoffTemperature, 1, step, 1), ORVAN_BAD_ARGUMENT)
            << step;
        EXPECT_EQ(ORVAN_calc(), unstepped) << step;  // nothing stepped
        EXPECT_EQ(input(kTakeoffTemperature), kTooHot);
    }
    // A finite step that carries the value past the largest double: that
    // trial is refused before it runs, as the first run's inputs are.
    takeoff(15000.0);
    ASSERT_EQ(ORVAN_set_input(kTakeoffTemperature, 1e308), ORVAN_OK);
    // The first run takes 1e308 as a finite number and fails in the model. The first trial would
    // be 2e308, above the largest double of about 1.8e308, so it becomes infinite and is refused.
    ASSERT_EQ(ORVAN_mode_iterator_on(kTakeoffTemperature, 1, 1e308, 2), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_NO_ITERATED_SOLUTION);
    EXPECT_EQ(input(kTakeoffTemperature), 1e308);
    // Just one text remains, although two trials were allowed and both are infinite.
    ASSERT_EQ(ORVAN_get_number_of_errors(), 1);
    char text[ORVAN_ERROR_SIZE];
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
    EXPECT_STREQ(text, "Input value of inf out of range for ID 106 - OUTSIDE AIR TEMPERATURE");
}

TEST_F(EngineFixture, ASuccessWithAnOutputThatIsNoNumberIsAFailureThatNamesIt) {
    const std::int16_t aircraft = ORVAN_open_aircraft(kSquareModel, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_flight_mode(kFailingMode), ORVAN_OK);
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr const char* kNamed = "Output value of inf out of range for ID 251 - Y";
    struct Case {
        // The input X as set before the calculation.
        double x;
        double step;  // 0: not iterated
        std::int16_t expected;
        // What X reads afterwards: the solving trial's value, or the starting value when no trial
        // solved.
        double x_after;
        // What Y reads afterwards. An infinite result stays readable, whereas a failure raised by
        // the model's own code leaves Y undefined.
        double y;
        const char* error;  // the last error text, or null for none
    };
    // 0.5 stepped by 1 fails at 0.25 and solves at 1.5 with 2.25. Stepped by 1e200, both trials
    // overflow, so X goes back to 0.5 while Y and the error text still come from the last trial.
    // The model's own code -3 comes back unchanged and without any text.
    const Case cases[] = {
        {3.0, 0.0, ORVAN_OK, 3.0, 9.0, nullptr},
        {1e200, 0.0, ORVAN_OUTPUT_NOT_FINITE, 1e200, kInfinity, kNamed},
        {0.5, 0.0, kSquareBelowOne, 0.5, ORVAN_UNDEFINED, nullptr},
        // Stepping: a trial whose output is no number solves nothing.
        {0.5, 1.0, ORVAN_SOLVED_BY_ITERATION, 1.5, 2.25, nullptr},
        {0.5, 1e200, ORVAN_NO_ITERATED_SOLUTION, 0.5, kInfinity, kNamed},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ORVAN_set_input(kFailingInput, c.x), ORVAN_OK);
        if (c.step != 0.0) {
            ASSERT_EQ(ORVAN_mode_iterator_on(kFailingInput, 1, c.step, 2), ORVAN_OK);
        } else {
            // The mode is selected once for all rows, so iteration left on by an earlier row would
            // still act here.
            ASSERT_EQ(ORVAN_mode_iterator_off(kFailingInput), ORVAN_OK);
        }
        EXPECT_EQ(ORVAN_calc(), c.expected) << c.x << " by " << c.step;
        EXPECT_EQ(input(kFailingInput), c.x_after) << c.x << " by " << c.step;
        EXPECT_EQ(output(kFailingOutput), c.y) << c.x << " by " << c.step;
        // The buffer starts empty, so a row without errors compares equal to the empty text.
        const std::int16_t errors = ORVAN_get_number_of_errors();
        char text[ORVAN_ERROR_SIZE] = "";
        if (errors > 0) {
            ASSERT_EQ(ORVAN_get_nth_error_string(errors - 1, text), ORVAN_OK);
        }
        EXPECT_STREQ(text, c.error == nullptr ? "" : c.error) << c.x << " by " << c.step;
    }
}

TEST_F(EngineFixture, ModelCodesAreTranslatedOrPassedThrough) {
    struct Case {
        std::int16_t model_id;
        bool iterated;
        std::int16_t expected;
    };
    // Code 106 has a status of its own and, with iteration on, becomes ORVAN_NO_ITERATED_SOLUTION
    // once the trials are used up. Code -108 answers ORVAN_MODEL_FAILURE either way, so iteration
    // does not hide it.
    const std::vector<Case> cases{
        {kCodeModel106, false, ORVAN_MODEL_ANSWERED_106},
        {kCodeModel106, true, ORVAN_NO_ITERATED_SOLUTION},
        {kCodeModel108, false, ORVAN_MODEL_FAILURE},
        {kCodeModel108, true, ORVAN_MODEL_FAILURE},
        {kEndlessModel, false, ORVAN_STEPS_DID_NOT_END},
    };
    for (const Case& c : cases) {
        const std::int16_t aircraft = ORVAN_open_aircraft(c.model_id, 0);
        ASSERT_GT(aircraft, 0);
        ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
        ASSERT_EQ(ORVAN_set_flight_mode(kFailingMode), ORVAN_OK);
        ASSERT_EQ(ORVAN_set_input(kFailingInput, 1.0), ORVAN_OK);
        if (c.iterated) {
            ASSERT_EQ(ORVAN_mode_iterator_on(kFailingInput, 1, 1.0, 2), ORVAN_OK);
        }
        EXPECT_EQ(ORVAN_calc(), c.expected) << c.model_id << " " << c.iterated;
        // In the iterated rows this also checks that the stepped input was put back.
        EXPECT_EQ(input(kFailingInput), 1.0);
        // Closed in every round, so a row starts from a newly opened aircraft without the
        // iteration set by the row before.
        ASSERT_EQ(ORVAN_close_aircraft(aircraft), ORVAN_OK);
    }
}

TEST_F(EngineFixture, AircraftWithoutModesHasNoModeToName) {
    const std::int16_t aircraft = ORVAN_open_aircraft(kNoModesModel, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_number_of_modes(ORVAN_UTILITY, ORVAN_ALL_MODES), 0);
    // With no modes at all the answer is ORVAN_UNKNOWN_MODE, not the ORVAN_BAD_INDEX given past
    // the last mode of a model that has some. The count is a plain 0 and no error.
    EXPECT_EQ(ORVAN_get_nth_mode_id(ORVAN_UTILITY, ORVAN_ALL_MODES, 0), ORVAN_UNKNOWN_MODE);
}

TEST_F(EngineFixture, ARealItemSentBackAtFifteenDigitsIsThatItemAndComputesWithItsOwnValue) {
    ASSERT_GT(ORVAN_open_aircraft(kRealItemsModel, 0), 0);
    ASSERT_EQ(ORVAN_set_flight_mode(kFailingMode), ORVAN_OK);
    for (const SentItem& item : kSentItems) {
        ASSERT_EQ(ORVAN_set_input(kFailingInput, item.sent), ORVAN_OK);
        const ORVAN_status answer = ORVAN_calc();
        if (item.refusal == nullptr) {
            EXPECT_EQ(answer, ORVAN_OK) << item.sent;
            // Compared exactly: for 0.333333333333333 sent, the result must be the full 1.0 / 3.0
            // and not the shortened number.
            EXPECT_EQ(output(kFailingOutput), item.given) << item.sent;
            continue;
        }
        // A value that is no item shares the status of inputs that are not finite, so a caller
        // needs the text to tell them apart.
        EXPECT_EQ(answer, ORVAN_INPUT_NOT_FINITE) << item.sent;
        char text[ORVAN_ERROR_SIZE];
        ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
        EXPECT_EQ(std::string(text), item.refusal + std::to_string(kFailingInput) + " - X");
    }
}

// Opens the plug-in aircraft, whose modes, inputs and results come from the library and not from a
// step program. The constants are ids of that plug-in's modes.
class PlugInBranch : public EngineFixture {
  protected:
    static constexpr std::int16_t kCruise = 3001;
    static constexpr std::int16_t kStepped = 3002;
    static constexpr std::int16_t kAnswer = 3003;
    static constexpr std::int16_t kDisabled = 7001;

    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_EQ(ORVAN_open_aircraft(kPluginModelId, 0), 1);
    }
};

TEST_F(PlugInBranch, ModesComeFromTheCalculationRecord) {
    EXPECT_EQ(ORVAN_get_current_flight_mode(), -1);
    EXPECT_EQ(ORVAN_get_number_of_inputs(), ORVAN_NO_MODE);
    EXPECT_EQ(ORVAN_get_number_of_modes(ORVAN_CRUISE, ORVAN_ALL_MODES), 3);
    EXPECT_EQ(ORVAN_get_number_of_modes(ORVAN_CRUISE, ORVAN_MANUAL_MODE), 0);
    EXPECT_EQ(ORVAN_get_number_of_modes(ORVAN_UTILITY, ORVAN_ALL_MODES), 0);
    EXPECT_EQ(ORVAN_get_nth_mode_id(ORVAN_CRUISE, ORVAN_ALL_MODES, 2), kAnswer);
    // Past the last mode a plug-in aircraft answers ORVAN_UNKNOWN_ID, where the step-programmed
    // one answers ORVAN_BAD_INDEX.
    EXPECT_EQ(ORVAN_get_nth_mode_id(ORVAN_CRUISE, ORVAN_ALL_MODES, 3), ORVAN_UNKNOWN_ID);
    // A plug-in aircraft hands the id back unchanged; the step-programmed one refuses the same
    // number as an unknown mode.
    EXPECT_EQ(ORVAN_get_new_mode_id(1234), 1234);
    EXPECT_EQ(ORVAN_set_flight_mode(kDisabled), ORVAN_FAILURE);
    EXPECT_EQ(ORVAN_set_flight_mode(4242), ORVAN_UNKNOWN_ID);
    ASSERT_EQ(ORVAN_set_flight_mode(kAnswer), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_current_flight_mode(), kAnswer);
    // The plug-in's own positive answer comes back as it is.
    EXPECT_EQ(ORVAN_calc(), 3);
    // A mode turned off is not calculated, and the engine says so.
    ASSERT_EQ(ORVAN_turn_mode_off(kAnswer), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_FAILURE);
    char text[ORVAN_ERROR_SIZE];
    ASSERT_EQ(ORVAN_get_number_of_errors(), 1);
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
    EXPECT_STREQ(text, "Mode 3003 is turned off and was not calculated");
}

TEST_F(PlugInBranch, InputsOutputsErrorsAndWarningsAreReadInPlace) {
    ASSERT_EQ(ORVAN_set_flight_mode(kCruise), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_number_of_inputs(), 4);
    EXPECT_EQ(ORVAN_get_nth_input_id(4), ORVAN_BAD_INDEX);
    double low = 0, high = 0, preset = 0;
    ASSERT_EQ(ORVAN_get_double_input_info(101, &low, &high, &preset), ORVAN_OK);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 40000.0);
    EXPECT_EQ(preset, 10000.0);
    std::int16_t count = 0, ipreset = 0, ilow = 0, ihigh = 0;
    ASSERT_EQ(ORVAN_get_int_input_info(103, &ilow, &ihigh, &ipreset), ORVAN_OK);
    EXPECT_EQ(ilow, 1);
    EXPECT_EQ(ihigh, 4);
    ASSERT_EQ(ORVAN_get_input_enum_info(102, &count, &ipreset), ORVAN_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ipreset, 2);
    EXPECT_EQ(ORVAN_get_nth_input_enum_item_id(102, 2), 3);
    char label[ORVAN_NAME_SIZE];
    ASSERT_EQ(ORVAN_get_input_enum_item_info(102, 2, label), ORVAN_OK);
    EXPECT_STREQ(label, "HALF");
    ASSERT_EQ(ORVAN_get_input_enum_double_item_info(104, 1.0, label), ORVAN_OK);
    EXPECT_STREQ(label, "HEAVY");
    EXPECT_EQ(ORVAN_get_output_enum_item_info(201, 1, label), ORVAN_WRONG_OUTPUT_TYPE);

    // Inputs 102 and 104 are not set by this test, and the calculation still runs.
    ASSERT_EQ(ORVAN_set_input(101, 10000.0), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(103, 4.0), ORVAN_OK);
    // The plug-in answers 0 with an error text: a failure, read back whole.
    ASSERT_EQ(ORVAN_calc(), ORVAN_MODEL_REPORTED_ERROR);
    // 1000 + 400 = 1400. The output can be read although the status is a failure, since the
    // plug-in did calculate and an error text alone caused that status.
    EXPECT_EQ(output(201), 10000.0 * 0.1 + 4.0 * 100.0);  // the plug-in's fuel flow

    char text[ORVAN_ERROR_SIZE];
    ASSERT_EQ(ORVAN_get_number_of_errors(), 1);
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
    EXPECT_STREQ(text, "CRUISE TEST CALCULATED");
    ASSERT_EQ(ORVAN_get_number_of_warnings(), 8);
    std::int32_t kind = 0, relation = 0;
    double first = 0, second = 0;
    char warning[ORVAN_WARNING_SIZE];
    // Kind 3, relation 4, 103 and 203 all differ, so a mix-up between the returned fields would
    // show. Unlike a failed step-programmed calculation, this failure keeps its warnings.
    ASSERT_EQ(ORVAN_get_nth_warning(3, &kind, warning, &first, &relation, &second), ORVAN_OK);
    EXPECT_EQ(kind, 3);
    EXPECT_STREQ(warning, "WARNING 3");
    EXPECT_EQ(first, 103.0);
    EXPECT_EQ(relation, 4);
    EXPECT_EQ(second, 203.0);
    EXPECT_EQ(ORVAN_get_nth_warning(8, &kind, warning, &first, &relation, &second),
              ORVAN_BAD_INDEX);
}

TEST_F(PlugInBranch, ASuccessWithAnOutputThatIsNoNumberIsAFailureThatNamesIt) {
    ASSERT_EQ(ORVAN_set_flight_mode(kCruise), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(101, 1e308), ORVAN_OK);  // the fuel flow overflows
    ASSERT_EQ(ORVAN_set_input(103, 4.0), ORVAN_OK);
    // The plug-in's error text is present here too, so an output that is no number takes
    // precedence over ORVAN_MODEL_REPORTED_ERROR.
    EXPECT_EQ(ORVAN_calc(), ORVAN_OUTPUT_NOT_FINITE);
    ASSERT_EQ(ORVAN_get_number_of_errors(), 2);
    char text[ORVAN_ERROR_SIZE];
    // The engine appends its own text behind the plug-in's, and the indexes run on through both.
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
    EXPECT_STREQ(text, "CRUISE TEST CALCULATED");  // the plug-in's own first
    ASSERT_EQ(ORVAN_get_nth_error_string(1, text), ORVAN_OK);
    EXPECT_STREQ(text, "Output value of inf out of range for ID 201 - FUEL FLOW");
    EXPECT_EQ(ORVAN_get_nth_error_string(2, text), ORVAN_BAD_INDEX);
    // The next calculation starts without the engine's texts; the plug-in's
    // own error text still makes it a failure.
    ASSERT_EQ(ORVAN_set_input(101, 10000.0), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_MODEL_REPORTED_ERROR);
    EXPECT_EQ(ORVAN_get_number_of_errors(), 1);
}

TEST_F(PlugInBranch, IteratedInputIsSteppedUntilThePlugInSolves) {
    test_support::PluginCallLog log;
    ASSERT_EQ(ORVAN_set_flight_mode(kStepped), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(111, 10.0), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(112, 0.0), ORVAN_OK);
    // Input 101 belongs to kCruise while kStepped is current. A plug-in aircraft answers
    // ORVAN_BAD_INDEX here, not the ORVAN_UNKNOWN_ID of the step-programmed one.
    EXPECT_EQ(ORVAN_mode_iterator_on(101, 1, 0.5, 4), ORVAN_BAD_INDEX);  // another mode's input
    // Three steps of 0.5 from 10 end at 11.5, just short. The fourth trial allowed below reaches
    // 12, where the plug-in solves.
    ASSERT_EQ(ORVAN_mode_iterator_on(111, 1, 0.5, 3), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_NO_ITERATED_SOLUTION);
    EXPECT_EQ(input(111), 10.0);
    ASSERT_EQ(ORVAN_mode_iterator_on(111, 1, 0.5, 4), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), ORVAN_SOLVED_BY_ITERATION);
    EXPECT_EQ(input(111), 12.0);
    // Without iteration the plug-in's own failure code comes back.
    ASSERT_EQ(ORVAN_mode_iterator_off(111), ORVAN_OK);
    // The solved search left the input at 12, so it is set back to a value that fails.
    ASSERT_EQ(ORVAN_set_input(111, 10.0), ORVAN_OK);
    EXPECT_EQ(ORVAN_calc(), -19);
}

// A model directory that holds one variant of the test plug-in alone, open
// as the current aircraft.
class PlugInVariant : public ::testing::Test {
  protected:
    void open(const char* library) {
        // Each variant is copied under the same file name. copy_file throws when the target
        // exists, so open() can be called once per test.
        fs::copy_file(library, directory_ / "testplugin.so");
        ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK);
        ASSERT_EQ(ORVAN_open_aircraft(kPluginModelId, 0), 1);
    }
    void TearDown() override { test_support::release_engine(); }
    double input(std::int16_t id) {
        double value = 0.0;
        EXPECT_EQ(ORVAN_get_input(id, &value), ORVAN_OK) << id;
        return value;
    }

    // As a member, the log exists before open() brings the plug-in in and until after TearDown has
    // released the engine.
    test_support::PluginCallLog log_;
    test_support::TempDir temp_{"engine_interface_variant"};
    fs::path directory_ = temp_.path();
};

TEST_F(PlugInVariant, ARealItemSentBackAtFifteenDigitsIsThatItemAndThePlugInGetsItsOwnValue) {
    constexpr std::int16_t kIcing = 104;  // items 1/3, 0.1 held as a float and 2.5
    open(ORVAN_TEST_PLUGIN_REAL_ITEMS);
    ASSERT_EQ(ORVAN_set_flight_mode(3001), ORVAN_OK);
    EXPECT_EQ(ORVAN_get_nth_input_enum_double_item_id(kIcing, 0), kThird);
    EXPECT_EQ(ORVAN_get_nth_input_enum_double_item_id(kIcing, 1), kFloatTenth);
    for (const SentItem& item : kSentItems) {
        // The log grows through the whole loop, so each row is judged by how many calculations it
        // adds: one when the value is taken, none when it is refused.
        const std::size_t calculated = log_.calc_inputs().size();
        ASSERT_EQ(ORVAN_set_input(kIcing, item.sent), ORVAN_OK);
        const ORVAN_status answer = ORVAN_calc();
        const std::vector<std::vector<double>> seen = log_.calc_inputs();
        if (item.refusal == nullptr) {
            EXPECT_EQ(answer, ORVAN_OK) << item.sent;
            ASSERT_EQ(seen.size(), calculated + 1) << item.sent;
            // Icing is the fourth of the mode's inputs, hence position 3 in the logged values.
            EXPECT_EQ(seen.back().at(3), item.given) << item.sent;
            // After the calculation the input itself reads back as the item's own value, not as
            // the digits that were sent.
            EXPECT_EQ(input(kIcing), item.given) << item.sent;
            continue;
        }
        EXPECT_EQ(answer, ORVAN_INPUT_NOT_FINITE) << item.sent;
        EXPECT_EQ(seen.size(), calculated) << item.sent;
        char text[ORVAN_ERROR_SIZE];
        ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
        EXPECT_EQ(std::string(text), item.refusal + std::string("104 - ICING"));
    }
}

// The test plug-in's SWITCHING TEST (3004, COUNT 0 to 200) fails and, from
// COUNT 98 on, makes NARROW TEST (3005, COUNT 1 to 3, solved at 3) the
// current mode. Each stepped trial sets COUNT in, and is checked against,
// the mode it computes: NARROW TEST never sees a COUNT it refuses, and a
// failed search leaves each mode's COUNT as it was.
class PlugInThatSwitchesMode : public PlugInVariant {
  protected:
    static constexpr std::int16_t kSwitching = 3004;
    static constexpr std::int16_t kNarrow = 3005;
    static constexpr std::int16_t kCount = 113;

    void SetUp() override { open(ORVAN_TEST_PLUGIN_SWITCHES_MODE); }
    // The mode and COUNT of every calculation, in call order.
    std::vector<std::pair<int, double>> calculations() const {
        std::vector<std::pair<int, double>> seen;
        for (const std::string& line : log_.lines()) {
            // A line counts when its first three fields are the word calc, a whole mode number and
            // a count. Other lines fail the extraction or the comparison and are passed over.
            std::istringstream in(line);
            // Keeps the decimal point a point whatever global locale is set.
            in.imbue(std::locale::classic());
            std::string call;
            int mode = 0;
            double count = 0.0;
            if (in >> call >> mode >> count && call == "calc") seen.emplace_back(mode, count);
        }
        return seen;
    }
    // Selects the mode in order to read it and leaves it selected, so checks of the current mode
    // have to come before this call. It works because these modes keep their COUNT when they are
    // selected again.
    double count_in(std::int16_t mode) {
        EXPECT_EQ(ORVAN_set_flight_mode(mode), ORVAN_OK);
        return input(kCount);
    }
};

TEST_F(PlugInThatSwitchesMode, TrialsAfterTheFirstRunSwitchedStepTheModeItLeftCurrent) {
    // NARROW TEST gets its COUNT and its iteration first, while it is current. Both settings
    // belong to the mode and must survive the change to SWITCHING TEST.
    ASSERT_EQ(ORVAN_set_flight_mode(kNarrow), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(kCount, 1.0), ORVAN_OK);
    ASSERT_EQ(ORVAN_mode_iterator_on(kCount, 1, 1.0, 3), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_flight_mode(kSwitching), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(kCount, 98.0), ORVAN_OK);

    EXPECT_EQ(ORVAN_calc(), ORVAN_SOLVED_BY_ITERATION);
    EXPECT_EQ(ORVAN_get_current_flight_mode(), kNarrow);
    // The run at 98 fails and leaves NARROW TEST current. The trials then follow that mode's own
    // iteration from its own COUNT of 1: 2 fails and 3 solves. SWITCHING TEST keeps 98.
    const std::vector<std::pair<int, double>> expected{
        {kSwitching, 98.0}, {kNarrow, 2.0}, {kNarrow, 3.0}};
    EXPECT_EQ(calculations(), expected);
    EXPECT_EQ(input(kCount), 3.0);
    EXPECT_EQ(count_in(kSwitching), 98.0);
}

TEST_F(PlugInThatSwitchesMode, ATrialValueTheNextModeRefusesIsNeverHandedToIt) {
    ASSERT_EQ(ORVAN_set_flight_mode(kSwitching), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_input(kCount, 97.0), ORVAN_OK);
    ASSERT_EQ(ORVAN_mode_iterator_on(kCount, 1, 1.0, 4), ORVAN_OK);

    // 98 switches to NARROW TEST, where 99, 100 and 101 are refused.
    EXPECT_EQ(ORVAN_calc(), ORVAN_NO_ITERATED_SOLUTION);
    // The first run at 97 fails without switching, and the trial at 98 switches. The remaining
    // three trials appear nowhere in the log, since their values are refused before the plug-in is
    // called.
    const std::vector<std::pair<int, double>> expected{{kSwitching, 97.0}, {kSwitching, 98.0}};
    EXPECT_EQ(calculations(), expected);
    char text[ORVAN_ERROR_SIZE];
    // Index 0 already holds the text for 101, the last trial, so the texts for 99 and 100 were not
    // kept ahead of it.
    ASSERT_EQ(ORVAN_get_nth_error_string(0, text), ORVAN_OK);
    EXPECT_STREQ(text, "Input value of 101 out of range for ID 113 - COUNT");
    EXPECT_EQ(input(kCount), 2.0);  // NARROW TEST's own, put back
    // Read last, because it makes SWITCHING TEST current again. Its COUNT is back at the 97 from
    // before the search.
    EXPECT_EQ(count_in(kSwitching), 97.0);
}

}  // namespace
