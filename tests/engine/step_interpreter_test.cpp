// The step interpreter runs the programs of the twin trainer and of its test
// twin, the step-language exercises, and programs built here, checked against
// closed forms, the ISA and the pitot relations worked out independently of
// the engine.
#include "step_interpreter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "common/isa_reference.h"
#include "common/model_aircraft.h"
#include "common/temp_dir.h"
#include "common/wind_sector_cases.h"
#include "model_file.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/step_exercises.h"
#include "orvan32.h"
#include "record_stream.h"
#include "sample_references.h"
#include "step_variables.h"

namespace {

namespace fs = std::filesystem;
using modelkit::kEndMarker;
using modelkit::Step;
using orvan::AircraftRecord;
using namespace sample_reference;

// The fixture opens its models under this one id and removes it in TearDown, so a second program
// can only be opened in the same test after the first is torn down.
constexpr std::int16_t kAircraftId = 901;
// Outputs are compared with this by EXPECT_EQ, which works because the marker is an ordinary
// number equal to itself; a NaN would fail those checks.
constexpr double kUndefined = ORVAN_UNDEFINED;

// ---------------------------------------------------------------------------
// Independent references: the shared ones, and CAS from Mach beside them.

double mach_to_cas_kt(double mach, double feet) {
    // The impact pressure is first a ratio to the static pressure at altitude. Multiplying by
    // delta refers it to sea-level pressure, which is what calibrated airspeed is defined against.
    // At 0 ft delta is 1 and the result is simply Mach times the sea-level speed of sound.
    const double qc_over_p0 = impact_over_static(mach) * isa_reference::delta(feet);
    return mach_from_impact(qc_over_p0) * speed_of_sound_kt(0.0, 0.0);
}

// ---------------------------------------------------------------------------
// Programs built for the tests.

constexpr std::int16_t kScratchMode = 7500;
// Must differ from kScratchMode, since both modes are added to the same model and jumps find a
// mode by its id.
constexpr std::int16_t kTargetMode = 7501;
constexpr std::int16_t kIn1 = 301;   // inputs 301 to 308
constexpr std::int16_t kOut1 = 401;  // outputs 401 to 406
// Outputs 1627, 1628 and 692 are fixed: wind built-in -41 writes them in addition to the three
// outputs its operands name. Built-in -46 leaves them alone.
constexpr std::int16_t kHeadOut = 1627;
constexpr std::int16_t kCrossOut = 1628;
constexpr std::int16_t kGustOut = 692;
constexpr std::int16_t kConstOne = 0;          // 1.0 in the sample
constexpr std::int16_t kConstOneAndHalf = -1;  // 1.5
constexpr std::int16_t kT0 = -500;
// Temporary n has the id -500 - n. Operation -155 takes its polyindex number from this one,
// because operations from -150 down name temporary -150 - operation.
constexpr std::int16_t kT5 = -505;

// Used as the operand list where one step has to serve several built-ins. Operand n reads input
// 300 + n, so a case's values arrive in the order they are written.
constexpr std::array<std::int16_t, 8> kAllInputs{301, 302, 303, 304, 305, 306, 307, 308};

// Operation -5 returns its first operand, so a copy of a constant serves as a visible mark that a
// step ran: its output leaves the undefined state.
Step copy(std::int16_t result, std::int16_t from) {
    return Step{.result_id = result, .operation = -5, .operands = {from}};
}

// Declares whatever the test programs read or write. An output missing from this list would make
// output() report a failure, so a new program that uses another id needs it added here.
modelkit::Mode scratch_mode(std::vector<Step> steps) {
    modelkit::Mode mode{.id = kScratchMode, .descriptor = {.category = 5, .name = "SCRATCH"}};
    for (std::int16_t id = kIn1; id < kIn1 + 8; ++id) {
        mode.inputs.push_back(modelkit::Input{.id = id, .name = "IN"});
    }
    // Outputs 405 and 406 are also written by the target mode, and 1627, 1628 and 692 by the wind
    // built-in.
    for (std::int16_t id : {401, 402, 403, 404, 405, 406, 1627, 1628, 692}) {
        mode.outputs.push_back(modelkit::Output{.id = id, .name = "OUT"});
    }
    mode.steps = std::move(steps);
    return mode;
}

// Steps 0 and 1 mark an entry at step 0 (output 406); steps 2 and 3 an entry
// at step 2 (output 405 = 1.5).
modelkit::Mode target_mode() {
    // The mode declares no inputs or outputs of its own. After a jump its steps write into the
    // outputs the scratch mode set up, which is where the tests look for them.
    modelkit::Mode mode{.id = kTargetMode, .descriptor = {.category = 5, .name = "TARGET"}};
    mode.steps = {copy(406, kConstOne), kEndMarker, copy(405, kConstOneAndHalf), kEndMarker};
    return mode;
}

// A test opens a model under kAircraftId, sets inputs by id, runs the selected mode's steps and
// reads outputs and messages back from the aircraft's record. The record keeps its state between
// runs, including temporaries and edited step fields. Tests that need several programs therefore
// call TearDown and SetUp between rounds and open afresh.
class StepInterpreter : public ::testing::Test {
  protected:
    // Runs also after a test that opened nothing, and by hand between the rounds of looping tests.
    void TearDown() override { orvan::AircraftList::instance().remove(kAircraftId); }

    // Writes the model into the temporary directory, opens it as aircraft
    // kAircraftId and selects the mode.
    void open(const modelkit::Model& model, std::int16_t mode_id) {
        // A fatal assertion inside the helper only leaves the helper. The wrapper makes open
        // return as well, so no mode is selected on an aircraft that failed to open.
        ASSERT_NO_FATAL_FAILURE(
            test_support::open_model_aircraft(model, directory_, kAircraftId, info_));
        ASSERT_EQ(orvan::ACFT_setup_mode(kAircraftId, mode_id), 0);
    }

    void open_sample(std::int16_t mode_id) { open(sample_models::sample_model(), mode_id); }
    void open_exercise(std::int16_t mode_id) {
        open(sample_models::step_exercises_model(), mode_id);
    }

    // The sample with the scratch and target modes added, the scratch mode selected.
    void open_program(std::vector<Step> steps) {
        modelkit::Model model = sample_models::sample_model();
        model.modes.push_back(scratch_mode(std::move(steps)));
        model.modes.push_back(target_mode());
        open(model, kScratchMode);
    }

    // Looks the aircraft up on each call, so no reference outlives a reopening. It dereferences
    // the result and therefore needs an open aircraft.
    AircraftRecord& record() { return *orvan::ACFT_find(kAircraftId); }

    void set_input(std::int16_t id, double value) {
        // Ids are compared as signed 16-bit numbers, the form the step programs use. An id the
        // mode does not declare changes nothing and is not reported.
        for (orvan::InputValue& input : record().inputs) {
            if (static_cast<std::int16_t>(input.id) == id) input.value = value;
        }
    }
    // Fills the inputs from 301 upwards: {2.25, 4.5} sets 301 and 302. Inputs beyond the end of
    // the list keep the values they had, which matters where one program is run for several cases.
    void set_inputs(const std::vector<double>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            set_input(static_cast<std::int16_t>(kIn1 + i), values[i]);
        }
    }
    double output(std::int16_t id) {
        for (const orvan::OutputValue& out : record().outputs) {
            if (static_cast<std::int16_t>(out.id) == id) return out.value;
        }
        // A missing output is a mistake in the test, not an undefined result. The failure is not
        // fatal, so a number has to be returned and the test carries on with it.
        ADD_FAILURE() << "no output " << id;
        return 0.0;
    }
    // Goes by the aircraft id and not through record(), so it can also be called when no aircraft
    // is open.
    std::int16_t run() { return orvan::ACFT_calc_steps(kAircraftId); }

    // Returns copies of the texts, because the next run empties the record's error list.
    std::vector<std::string> messages() {
        std::vector<std::string> texts;
        const orvan::ErrorList& errors = record().errors;
        for (std::int16_t i = 0; i < errors.count(); ++i) {
            texts.emplace_back(errors.text(i)->view());
        }
        return texts;
    }
    // Needs a selected mode, as it dereferences the record's mode. It reports where the last jump
    // led, not which mode the test opened.
    std::int16_t current_mode_id() { return static_cast<std::int16_t>(record().mode()->id); }

    // Has to stand before directory_, which is initialised from its path; members are initialised
    // in the order they are declared.
    test_support::TempDir temp_{"step_interpreter_test"};
    fs::path directory_ = temp_.path();
    orvan::ModelInfo info_;
};

using Messages = std::vector<std::string>;

// ---------------------------------------------------------------------------
// The sample model's own programs.

TEST_F(StepInterpreter, TakeoffModeGivesItsClosedFormsAtDefaults) {
    open_sample(sample_models::kTakeoffMode);
    const double w = 15000.0, h = 2000.0, t = 10.0, s = 0.0;
    set_input(sample_models::kGrossWeight, w);
    set_input(sample_models::kPressureAltitude, h);
    set_input(sample_models::kTakeoffTemperature, t);
    set_input(sample_models::kRunwaySlope, s);
    set_input(sample_models::kFlapSetting, 2.0);
    // Both rounds use the same open record, so the second also shows that a rerun takes up a
    // changed input and carries nothing over from the first.
    for (const double engines : {2.0, 1.0}) {
        set_input(sample_models::kOperatingEngines, engines);
        ASSERT_EQ(run(), 0);
        const TrainerTakeoff expected = trainer_takeoff(w, h, t, 2.0, engines, s);
        EXPECT_NEAR(output(sample_models::kGroundRoll), expected.ground_roll, 1e-3);
        EXPECT_NEAR(output(sample_models::kTakeoffDistance), expected.takeoff_distance, 1e-3);
        EXPECT_NEAR(output(sample_models::kDensityFactor), expected.density_factor, 1e-6);
        EXPECT_NEAR(output(sample_models::kAirDistance), expected.air_distance, 1e-3);
        EXPECT_EQ(output(sample_models::kEngineFactor), expected.engine_factor);
        EXPECT_EQ(output(sample_models::kFlapSettingOut), 2.0);
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(StepInterpreter, TakeoffLimitViolationEndsWithTheTablesCodeAndUndefinedResult) {
    open_sample(sample_models::kTakeoffMode);
    set_input(sample_models::kGrossWeight, 21500.0);      // beyond the declared 20000
    set_input(sample_models::kPressureAltitude, 8000.0);  // G = 2004, above the 2000 curve
    set_input(sample_models::kTakeoffTemperature, 10.0);
    set_input(sample_models::kRunwaySlope, 0.0);
    set_input(sample_models::kOperatingEngines, 2.0);
    // The failing table's code becomes the result of the whole run, although the steps after it
    // are still carried out.
    EXPECT_EQ(run(), -17);
    EXPECT_EQ(output(sample_models::kGroundRoll), kUndefined);
    ASSERT_FALSE(messages().empty());
    EXPECT_EQ(messages().front(), "Limit Error in : GROUND ROLL");
    // The failure is also recorded in the step itself, apart from the run's result and the
    // message. The density factor checked next comes to 1 + 0.125 + 0.25 = 1.375, so it was worked
    // out in spite of the failure.
    EXPECT_NE(orvan::STEP_get_field(&record(), 0, orvan::kStepErrorCode), 0);
    // The run went on past the failing steps.
    EXPECT_NEAR(output(sample_models::kDensityFactor), 1.0 + 0.125 + 8000.0 / 32000.0, 1e-6);
}

TEST_F(StepInterpreter, CruiseJumpsIntoUtilityModeAndStaysThere) {
    open_exercise(sample_models::kJumpingCruiseMode);
    set_input(sample_models::kTrueAirspeed, 150.0);
    set_input(sample_models::kFuelFlow, 400.0);
    set_input(sample_models::kFuelQuantity, 1200.0);
    EXPECT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(output(sample_models::kEndurance), 1200.0 / 400.0);
    EXPECT_DOUBLE_EQ(output(sample_models::kSpecificRange), 150.0 / 400.0);
    EXPECT_DOUBLE_EQ(output(sample_models::kRange), 1200.0 / 400.0 * 150.0);
    // The end of a run does not bring back the mode it started in, so a further run would begin in
    // the counting mode.
    EXPECT_EQ(current_mode_id(), sample_models::kCountingMode);
}

TEST_F(StepInterpreter, DivisionByZeroReportsAndLeavesUndefined) {
    open_sample(sample_models::kCruiseMode);
    set_input(sample_models::kTrueAirspeed, 150.0);
    set_input(sample_models::kFuelFlow, 0.0);
    set_input(sample_models::kFuelQuantity, 1200.0);
    EXPECT_EQ(run(), -6);
    EXPECT_EQ(output(sample_models::kEndurance), kUndefined);
    EXPECT_EQ(output(sample_models::kRange), kUndefined);  // not the undefined value x V
    // Equal messages are not merged: two failed divisions leave two entries. The range, which
    // builds on an undefined value, adds no third one.
    EXPECT_EQ(messages(), (Messages{"Attempted division by zero.", "Attempted division by zero."}));
}

TEST_F(StepInterpreter, CountingLoopKeepsItsTemporaryIntoTheNextRun) {
    open_exercise(sample_models::kCountingMode);
    set_input(sample_models::kOutsideAirTemperature, 15.0);
    EXPECT_EQ(run(), 0);
    // 15 x 1.8 + 32 = 59.
    EXPECT_DOUBLE_EQ(output(sample_models::kTemperatureFahrenheit), 59.0);
    EXPECT_EQ(output(sample_models::kLoopCount), 5.0);
    EXPECT_EQ(run(), 0);
    // A run does not reset temporaries. The second run finds the counter at 5 and raises it once
    // more before the loop ends, which gives 6.
    EXPECT_EQ(output(sample_models::kLoopCount), 6.0);
}

TEST_F(StepInterpreter, AirspeedModeAgreesWithThePitotRelationsAndWindGeometry) {
    open_sample(sample_models::kAirspeedMode);
    namespace sm = sample_models;
    struct Case {
        double cas, feet, deviation, direction, wind, gust, heading;
        double head, cross;  // kt, worked by hand
    };
    // In the first case the wind is 30 degrees off the runway. The headwind counts the steady wind
    // only, 20 x cos 30 = 17.32, while the crosswind takes the gust, 30 x sin 30 = 15. In the
    // second case the wind is from straight behind and the gust counts in full, -30. In the third
    // the gust of 10 lies below the wind of 20, so the steady wind stands.
    const double cos30 = std::sqrt(3.0) / 2.0;
    const Case cases[] = {
        {150.0, 0.0, 0.0, 360.0, 20.0, 30.0, 330.0, 20.0 * cos30, 15.0},  // the defaults
        {250.0, 10000.0, 10.0, 150.0, 20.0, 30.0, 330.0, -30.0, 0.0},     // tailwind: gust
        {200.0, 5000.0, -5.0, 90.0, 20.0, 10.0, 0.0, 0.0, 20.0},          // gust below wind
    };
    for (const Case& c : cases) {
        // The mode takes the actual temperature, whereas the references take the deviation from
        // standard, so the input is built from the standard temperature plus the deviation.
        const double celsius = isa_celsius(c.feet) + c.deviation;
        set_input(sm::kCalibratedAirspeed, c.cas);
        set_input(sm::kWindAltitude, c.feet);
        set_input(sm::kWindTemperature, celsius);
        set_input(sm::kWindDirection, c.direction);
        set_input(sm::kWindSpeed, c.wind);
        set_input(sm::kGustSpeed, c.gust);
        set_input(sm::kRunwayHeading, c.heading);
        ASSERT_EQ(run(), 0);
        // The air data come from a reference calculated apart from the engine, hence the wider
        // tolerances here. The wind components below are plain trigonometry and are held to 1e-5.
        const double mach = cas_to_mach(c.cas, c.feet);
        EXPECT_NEAR(output(sm::kMachNumber), mach, 5e-4) << c.cas;
        EXPECT_NEAR(output(sm::kTrueAirspeedOut), mach * speed_of_sound_kt(c.feet, c.deviation),
                    0.2)
            << c.cas;
        EXPECT_NEAR(output(sm::kDensityAltitude),
                    density_altitude(density_ratio(c.feet, c.deviation)), 20.0)
            << c.feet;
        EXPECT_NEAR(output(sm::kHeadwindComponent), c.head, 1e-5) << c.direction;
        EXPECT_NEAR(output(sm::kCrosswindComponent), c.cross, 1e-5) << c.direction;
        // A gust below the steady wind gives an increment of zero and never a negative one: 10 -
        // 20 becomes 0.
        EXPECT_EQ(output(sm::kGustIncrement), std::max(c.gust - c.wind, 0.0));
    }
}

TEST_F(StepInterpreter, ModeWithoutStepsOrWithoutModeRefusesToRun) {
    open_exercise(sample_models::kEmptyMode);
    EXPECT_EQ(run(), -20);
    EXPECT_EQ(messages(), Messages{"Aircraft has no steps to execute."});
    // Takes the mode away altogether, which must be refused in the same way as a mode with no
    // steps. current_mode_id() cannot be used from here on.
    record().current_mode.reset();
    EXPECT_EQ(run(), -20);
    // There is still just one message after two refused runs, so a refused run also drops what the
    // list held before.
    EXPECT_EQ(messages(), Messages{"Aircraft has no steps to execute."});
}

TEST_F(StepInterpreter, UnknownAircraftAnswersMinusOne) {
    // Nothing has been opened in this test, so the id is not in the aircraft list.
    EXPECT_EQ(orvan::ACFT_calc_steps(kAircraftId), -1);
}

TEST_F(StepInterpreter, EndMarkerFirstRunsNothingAndEmptiesTheErrorList) {
    open_program({kEndMarker, copy(kOut1, kConstOne), kEndMarker});
    // Puts an older error into the list, so that an empty list afterwards proves the run cleared
    // it and not merely that nothing was added.
    orvan::ACFT_add_error(&record(), -9, "%s", "old");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(messages().empty());
    // The copy behind the end marker was not reached.
    EXPECT_EQ(output(kOut1), kUndefined);
}

TEST_F(StepInterpreter, TemporaryCarriesAValueToALaterStep) {
    open_program({Step{.result_id = kT0, .operation = -1, .operands = {kIn1, 302}},
                  copy(kOut1, kT0), kEndMarker});
    // Both values and their sum 6.75 are exact in binary, which allows the exact comparison below.
    set_inputs({2.25, 4.5});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(output(kOut1), 6.75);
}

TEST_F(StepInterpreter, ExecuteMovesTheIndexAndSaysWhenTheProgramEnds) {
    open_program({copy(kOut1, kConstOne), copy(402, kConstOne), kEndMarker});
    std::int16_t index = 0;
    EXPECT_EQ(orvan::STEP_execute(record(), index), orvan::kStepContinues);
    EXPECT_EQ(index, 1);
    // The call that moves the index onto the end marker already answers that the program has
    // ended. A caller does not need another call to learn it, and one made on the marker itself
    // gives the same answer.
    EXPECT_EQ(orvan::STEP_execute(record(), index), orvan::kStepProgramEnded);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(orvan::STEP_execute(record(), index), orvan::kStepProgramEnded);
}

// ---------------------------------------------------------------------------
// Built-ins.

struct BuiltInCase {
    std::int16_t code;
    // Values for inputs 301 onwards, in operand order; it may be shorter than eight.
    std::vector<double> p;
    double expected;
    // Zero asks for the exact value and is used where the result can be represented exactly.
    double tolerance;
};

// One step writing output 401 from operands 301 to 308; each case sets the
// step's operation and the inputs.
class StepInterpreterBuiltIns : public StepInterpreter {
  protected:
    void check(const std::vector<BuiltInCase>& cases) {
        // The operation -1 only holds the place until the loop writes the case's own code into
        // step 0. The model is thus written and opened once for the whole list.
        open_program(
            {Step{.result_id = kOut1, .operation = -1, .operands = kAllInputs}, kEndMarker});
        for (const BuiltInCase& c : cases) {
            orvan::STEP_set_field(&record(), 0, orvan::kStepOperation, c.code);
            // A case with few values leaves the later inputs as earlier cases set them. The step
            // still passes eight operands, so a built-in that read more than it should would be
            // likely to show up here.
            set_inputs(c.p);
            EXPECT_EQ(run(), 0) << c.code;
            EXPECT_NEAR(output(kOut1), c.expected, c.tolerance) << "built-in " << c.code;
            EXPECT_TRUE(messages().empty()) << c.code;
        }
    }
};

TEST_F(StepInterpreterBuiltIns, ArithmeticAndRoundingGiveTheirClosedForms) {
    // Written as 3 ln 10 so that the expected value does not come from the logarithm of the same
    // argument.
    const double ln1000 = 3.0 * std::numbers::ln10;
    // Codes -7 and -8 are a x b^c and its negative: 3 x 2^5 = 96. Code -39 cuts towards zero, so
    // -2.7 gives -2, while -40 rounds halves away from zero, so -2.5 gives -3. For -19 the sign of
    // the first operand picks which set of operands is used.
    check({
        {-1, {2.5, 4.0}, 6.5, 0.0},
        {-2, {2.5, 4.0}, -1.5, 0.0},
        {-3, {2.5, 4.0}, 10.0, 0.0},
        {-4, {2.5, 4.0}, 0.625, 0.0},
        {-5, {2.5}, 2.5, 0.0},
        {-6, {2.0, 10.0}, 1024.0, 0.0},
        {-7, {3.0, 2.0, 5.0}, 96.0, 0.0},
        {-8, {3.0, 2.0, 5.0}, -96.0, 0.0},
        {-9, {1000.0}, ln1000, 1e-12},
        {-10, {1.0}, std::numbers::e, 1e-12},
        {-19, {2.0, 4.0, 3.0, 5.0, 8.0, 8.0}, 12.5, 1e-12},   // (2/4 x 3 + 1) x 5
        {-19, {-2.0, 8.0, 8.0, 5.0, 4.0, 3.0}, -2.5, 1e-12},  // (-2/4 x 3 + 1) x 5
        {-19, {0.0, 8.0, 8.0, 5.0, 4.0, 3.0}, 5.0, 1e-12},    // zero takes the second set
        {-21, {100.0}, 212.0, 1e-12},
        {-21, {-40.0}, -40.0, 1e-12},
        {-24, {212.0}, 100.0, 1e-12},
        {-24, {-40.0}, -40.0, 1e-12},
        {-36, {30.0}, 0.5, 1e-10},
        {-37, {60.0}, 0.5, 1e-10},
        {-38, {45.0}, 1.0, 1e-10},
        {-39, {-2.7}, -2.0, 0.0},
        {-39, {2.7}, 2.0, 0.0},
        {-40, {2.5}, 3.0, 0.0},
        {-40, {-2.5}, -3.0, 0.0},
        {-40, {2.49}, 2.0, 0.0},
        {-42, {3.0, -4.0}, -4.0, 0.0},
        {-43, {3.0, -4.0}, 3.0, 0.0},
        {-44, {-4.5}, 4.5, 0.0},
    });
}

TEST_F(StepInterpreterBuiltIns, OffsetComponentsFollowTheirRadianFormula) {
    // d = 1, t = atan(1) / 2 = pi / 8; 45 and 90 and 135 are radians here.
    const double t = std::numbers::pi / 8.0;
    // The arguments go to sin as they stand, without conversion from degrees. The scale is sin(45)
    // / sin(45 + pi/8) = 0.851 / 0.987 = 0.862, so the first two cases come to about 10.330 and
    // 10.796. With equal first operands t is 0 and the component vanishes, leaving the base value
    // 7.
    const double scale = std::sin(45.0) / std::sin(135.0 - (90.0 - t));
    check({
        {-17, {2.0, 1.0, 10.0}, 10.0 + std::sin(t) * scale, 1e-12},
        {-18, {2.0, 1.0, 10.0}, 10.0 + std::cos(t) * scale, 1e-12},
        {-17, {3.0, 3.0, 7.0}, 7.0, 1e-12},  // no offset, no component
    });
}

TEST_F(StepInterpreterBuiltIns, AtmosphereBuiltInsAgreeWithTheStandardAtmosphere) {
    const double t10k = isa_celsius(10000.0);  // standard C at 10000 ft
    // Used in both directions: -22 turns 5000 ft and the actual temperature into a density
    // altitude, and -31 turns that altitude and the deviation of 20 back into 5000 ft.
    const double sigma_hot = density_ratio(5000.0, 20.0);
    // Code -30 carries a deviation from one altitude to another: 25 C at 0 ft is 10 above the
    // standard 15, so the answer at 10000 ft is the standard temperature there plus 10. Code -34
    // gives the deviation itself. Code -16 is a percentage and reaches 100 when its two
    // temperatures are equal.
    check({
        {-14,
         {25.0, 5000.0},
         std::sqrt((25.0 + 273.15) / isa_reference::temperature(5000.0)),
         1e-4},
        {-14, {-56.5, 40000.0}, 1.0, 3e-3},  // tropopause: actual over standard temperature
        {-14, {-30.0, 40000.0}, std::sqrt(243.15 / 216.65), 3e-3},
        {-15, {10000.0, 0.0}, 1.0 / std::sqrt(density_ratio(10000.0, 0.0)), 1e-3},
        {-29, {10000.0}, t10k, 0.02},
        {-29, {10000.9}, t10k, 0.02},  // altitude truncated
        {-30, {0.0, 25.0, 10000.0}, t10k + 10.0, 0.02},
        {-34, {10000.0, t10k + 5.0}, 5.0, 0.02},
        {-32, {10000.0, t10k}, density_ratio(10000.0, 0.0), 1e-3},
        {-32, {0.0, 15.0}, 1.0, 1e-9},
        {-22, {5000.0, isa_celsius(5000.0) + 20.0}, density_altitude(sigma_hot), 20.0},
        {-22, {5000.0, isa_celsius(5000.0)}, 5000.0, 20.0},
        {-31, {density_altitude(sigma_hot), 20.0}, 5000.0, 40.0},
        {-16, {15.0, 15.0}, 100.0, 1e-9},
        {-16, {20.0, 10.0}, 100.0 * magnus(10.0) / magnus(20.0), 0.5},
    });
}

TEST_F(StepInterpreterBuiltIns, AirspeedBuiltInsAgreeWithThePitotRelations) {
    const double a0_kt = speed_of_sound_kt(0.0, 0.0);
    const double a10k_kt = speed_of_sound_kt(10000.0, 0.0);
    // This one Mach number ties three built-ins together: -26 must return it from 250 kt at 10000
    // ft, -20 must give it times the local speed of sound, and -25 must lead from that true
    // airspeed back to 250 kt. At sea level on a standard day calibrated and true airspeed agree,
    // so 150 stays 150.
    const double mach = cas_to_mach(250.0, 10000.0);
    check({
        {-11, {0.5, 0.0, 0.0}, 0.5 * isa_reference::sea_level_speed_of_sound(), 0.1},
        {-11, {0.8, 10000.0, 10.0}, 0.8 * speed_of_sound_kt(10000.0, 10.0) * kFpsPerKnot, 0.2},
        {-35, {0.5, 0.0, 0.0}, 0.5 * a0_kt, 0.1},
        {-12, {100.0 * kFpsPerKnot}, 100.0, 1e-6},
        {-20, {250.0, 10000.0, 0.0}, mach * a10k_kt, 0.2},
        {-20, {150.0, 0.0, 0.0}, 150.0, 0.05},
        {-25, {mach * a10k_kt, 10000.0, 0.0}, 250.0, 0.2},
        {-26, {250.0, 10000.0, 0.0}, mach, 5e-4},
        {-26, {0.5 * a0_kt, 0.0, 0.0}, 0.5, 5e-4},
        {-27, {300.0, 10000.0, 0.0}, 300.0 / a10k_kt, 5e-4},
        {-28, {0.6, 20000.0, 0.0}, mach_to_cas_kt(0.6, 20000.0), 0.2},
    });
}

// The last argument of the reference is the angle between wind and course, 40 - 10 = 30, 100 - 10
// = 90 and 190 - 10 = 180 degrees. Without wind the factor is 1.
TEST_F(StepInterpreterBuiltIns, RangeFactorIsGroundSpeedOverTrueAirspeed) {
    // Operands: wind direction, TAS, course, wind speed.
    check({
        {-33, {0.0, 200.0, 0.0, 0.0}, 1.0, 1e-6},
        {-33, {40.0, 200.0, 10.0, 20.0}, ground_speed_ratio(200.0, 20.0, 30.0), 1e-6},
        {-33, {100.0, 200.0, 10.0, 20.0}, ground_speed_ratio(200.0, 20.0, 90.0), 1e-6},
        {-33, {190.0, 200.0, 10.0, 20.0}, ground_speed_ratio(200.0, 20.0, 180.0), 1e-6},
    });
}

struct FailingCase {
    std::int16_t code;
    std::vector<double> p;
    // The code the run returns. Different failures can share one, so the message is checked as
    // well.
    std::int16_t error;
    const char* message;
};

TEST_F(StepInterpreter, FailingBuiltInsReportInWordsAndLeaveTheResultUndefined) {
    open_program({Step{.result_id = kOut1, .operation = -1, .operands = kAllInputs},
                  copy(402, kConstOne), kEndMarker});
    // -300 C lies below absolute zero, -26.85 K, and is reported with the same code and text as a
    // division by zero. The last four codes name no built-in; -149 is the last one before the
    // operations that read a polyindex number from a temporary. Their empty lists leave the inputs
    // of the case before in place.
    const FailingCase cases[] = {
        {-4, {1.0, 0.0}, -6, "Attempted division by zero."},
        {-14, {-300.0, 1000.0}, -6, "Attempted division by zero."},
        {-33, {0.0, -1.0, 0.0, 10.0}, -2, "True airspeed < 0 Knots."},
        {-33, {0.0, 200.0, 0.0, -1.0}, -3, "Wind speed < 0 Knots."},
        {-33, {0.0, 0.5, 0.0, 10.0}, -13, "True airspeed too low."},
        {0, {}, -4, "Invalid step referenced."},
        {-47, {}, -4, "Invalid step referenced."},
        {-60, {}, -4, "Invalid step referenced."},
        {-149, {}, -4, "Invalid step referenced."},
    };
    for (const FailingCase& c : cases) {
        orvan::STEP_set_field(&record(), 0, orvan::kStepOperation, c.code);
        set_inputs(c.p);
        EXPECT_EQ(run(), c.error) << c.code;
        // Exactly one message is expected, so the errors of the previous round must be gone and
        // the second step must add none.
        EXPECT_EQ(messages(), Messages{c.message}) << c.code;
        EXPECT_EQ(output(kOut1), kUndefined) << c.code;
        EXPECT_EQ(output(402), 1.0) << c.code;  // the run went on
    }
}

TEST_F(StepInterpreter, StepErrorCodeFromTheFileFailsTheStepWithoutAMessage) {
    // The copy would succeed by itself. Only the non-zero code stored with the step makes it fail,
    // and the run returns that code unchanged.
    Step failing{.result_id = kOut1, .operation = -5, .operands = {kConstOne}, .error_code = 7};
    open_program({failing, copy(402, kConstOne), kEndMarker});
    EXPECT_EQ(run(), 7);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(output(kOut1), kUndefined);
    EXPECT_EQ(output(402), 1.0);
}

TEST_F(StepInterpreter, PopErrorWithdrawsTheNewestMessage) {
    open_program({Step{.result_id = kOut1, .operation = -4, .operands = {kIn1, 302}},
                  Step{.result_id = 402, .operation = -23, .operands = {kIn1}}, kEndMarker});
    set_inputs({3.0, 0.0});
    // Step 0 divides 3 by 0 and adds a message. Step 1 takes it back and passes its operand on,
    // and the run then counts as successful. The result of step 0 still stays undefined.
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(output(kOut1), kUndefined);
    EXPECT_EQ(output(402), 3.0);
}

// ---------------------------------------------------------------------------
// Polyindex steps.

TEST_F(StepInterpreter, PolyindexEncodingsNameTheSameTables) {
    // Polyindex 5 is corner (0, 1), 1.0; polyindex 7 corner (1, 1), 1.125.
    open_program({Step{.result_id = kOut1, .operation = 5},
                  Step{.result_id = 402, .operation = -1005},
                  Step{.result_id = 403, .operation = -2005}, copy(kT5, kIn1),
                  Step{.result_id = 404, .operation = -155},
                  Step{.result_id = 405,
                       .operation = -2000 - 2,
                       .operands = {0, 0, 302, 303}},  // ground roll G(W, H)
                  kEndMarker});
    // Input 301 goes into temporary 5, and its 7.9 is cut to 7, not rounded to 8, so operation
    // -155 reads polyindex 7 and gives 1.125. The other forms carry the number themselves: 5,
    // -1000 - 5 and -2000 - 5.
    set_inputs({7.9, 12000.0, 2000.0});
    EXPECT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(output(kOut1), 1.0);
    EXPECT_DOUBLE_EQ(output(402), 1.0);
    EXPECT_DOUBLE_EQ(output(403), 1.0);
    EXPECT_DOUBLE_EQ(output(404), 1.125);
    // W and H count in thousands: 100 + 600 + 40 + 48 = 788, the value the search tests look for.
    EXPECT_NEAR(output(405), 100.0 + 50.0 * 12.0 + 20.0 * 2.0 + 2.0 * 12.0 * 2.0, 1e-3);
}

TEST_F(StepInterpreter, UndefinedPolyindexWritesItsStatusIntoTheStep) {
    // -250 stands for temporary -150 + 250 = 100, so here it is the source of the number that is
    // missing, while 99 is a number without a table. Both end in the same way.
    open_program({Step{.result_id = kOut1, .operation = 99},
                  Step{.result_id = 402, .operation = -250},  // temporary 100 does not exist
                  copy(403, kConstOne), kEndMarker});
    // The run answers -10 while each failed step holds -9, so the two must not be compared with
    // each other.
    EXPECT_EQ(run(), -10);
    EXPECT_EQ(messages(), (Messages{"Polyindex Undefined ", "Polyindex Undefined "}));
    EXPECT_EQ(output(kOut1), kUndefined);
    EXPECT_EQ(output(402), kUndefined);
    EXPECT_EQ(output(403), 1.0);
    EXPECT_EQ(orvan::STEP_get_field(&record(), 0, orvan::kStepErrorCode), -9);
    EXPECT_EQ(orvan::STEP_get_field(&record(), 1, orvan::kStepErrorCode), -9);
}

TEST_F(StepInterpreter, SearchesInvertTheGroundRollPolyindex) {
    // Operands: kind, polyindex, fixed input, range, target, tolerance.
    // Kind 0 searches H at W = 12000: G = 700 + 44 b; kind 2 searches W at
    // H = 2000: G = 140 + 54 a. Target 788 gives H = 2000 and W = 12000.
    open_program({Step{.result_id = kOut1, .operation = -45, .operands = kAllInputs},
                  Step{.result_id = 402, .operation = -13, .operands = kAllInputs}, kEndMarker});
    // The seven values fill operands 1 to 7. For kind 0, 700 + 44 b = 788 gives b = 2, which is
    // 2000 ft.
    set_inputs({0.0, 2.0, 12000.0, 0.0, 7000.0, 788.0, 0.001});
    ASSERT_EQ(run(), 0);
    // The roll changes by 0.044 per foot here, so a tolerance of 0.001 on the target leaves about
    // 0.023 ft on the altitude, within the 0.05 allowed.
    EXPECT_NEAR(output(kOut1), 2000.0, 0.05);
    // Operation -13 finds the same altitude from the same operands as -45.
    EXPECT_NEAR(output(402), 2000.0, 0.05);
    EXPECT_EQ(orvan::STEP_get_field(&record(), 0, orvan::kStepErrorCode), 0);
    set_inputs({2.0, 2.0, 2000.0, 10000.0, 14000.0, 788.0, 0.001});
    // Turns step 1 into a plain copy, so that the second search is made by -45 alone. For kind 2,
    // 140 + 54 a = 788 gives a = 12, which is 12000.
    orvan::STEP_set_field(&record(), 1, orvan::kStepOperation, -5);
    ASSERT_EQ(run(), 0);
    EXPECT_NEAR(output(kOut1), 12000.0, 0.05);
}

TEST_F(StepInterpreter, SearchOutsideItsRangeFailsWithTheSearchMessage) {
    open_program({Step{.result_id = kOut1, .operation = -45, .operands = kAllInputs}, kEndMarker});
    // Between 0 and 7000 ft at W = 12000 the roll runs from 700 to 700 + 44 x 7 = 1008, so 5000
    // cannot be reached.
    set_inputs({0.0, 2.0, 12000.0, 0.0, 7000.0, 5000.0, 0.001});
    EXPECT_EQ(run(), -14);
    EXPECT_EQ(messages(), Messages{"Search Y outside possible search range."});
    EXPECT_EQ(output(kOut1), kUndefined);
}

// ---------------------------------------------------------------------------
// Branches.

struct BranchCase {
    // The cases fit these meanings: 0 does not jump, 1 jumps when R is below V, 2 when equal, 3
    // when not above, 4 when not below, 5 when above and 6 when different.
    std::int16_t kind;
    double r;
    double v;
    bool jumps;
};

TEST_F(StepInterpreter, ComparisonsJumpOnSinglePrecisionValues) {
    // Step 0 copies input 301 (R) and compares it with input 302 (V); a jump
    // lands at step 3 (output 403), a fall-through at step 1 (output 402).
    open_program({Step{.result_id = kOut1,
                       .branch_kind = 1,
                       .compare_id = 302,
                       .target_step = 3,
                       .operation = -5,
                       .operands = {kIn1}},
                  copy(402, kConstOne), kEndMarker, copy(403, kConstOne), kEndMarker});
    // Near 1 neighbouring floats lie about 1.2e-7 apart. 1.0000000001 therefore becomes 1.0 and
    // counts as equal, while 1.0000001 rounds up to the next float and counts as different, which
    // is why kind 6 jumps on it.
    const BranchCase cases[] = {
        {0, 1.0, 2.0, false},          {1, 1.0, 2.0, true},           {1, 2.0, 1.0, false},
        {1, 1.0000000001, 1.0, false}, {2, 1.0000000001, 1.0, true},  {2, 1.5, 1.0, false},
        {3, 1.0000000001, 1.0, true},  {3, 1.0001, 1.0, false},       {4, 1.0, 1.0000000001, true},
        {4, 0.5, 1.0, false},          {5, 2.0, 1.0, true},           {5, 1.0000000001, 1.0, false},
        {6, 1.0000001, 1.0, true},     {6, 1.0000000001, 1.0, false},
    };
    for (const BranchCase& c : cases) {
        orvan::STEP_set_field(&record(), 0, orvan::kStepBranchKind, c.kind);
        set_inputs({c.r, c.v});
        ASSERT_EQ(run(), 0);
        const double jumped = output(403);
        const double fell = output(402);
        // Both marks are checked, so a run that reached neither branch or both of them fails as
        // well.
        EXPECT_EQ(jumped == 1.0, c.jumps) << "kind " << c.kind << " R " << c.r << " V " << c.v;
        EXPECT_EQ(fell == 1.0, !c.jumps) << "kind " << c.kind << " R " << c.r << " V " << c.v;
        // Selects the mode again before the next case. A 1.0 left in output 402 or 403 from this
        // round would otherwise be taken for the next round's result.
        ASSERT_EQ(orvan::ACFT_setup_mode(kAircraftId, kScratchMode), 0);
    }
}

TEST_F(StepInterpreter, ModeJumpsOfEveryKindContinueInTheTargetMode) {
    // Input 303 holds the step index 2, input 304 the target mode's id.
    for (const std::int16_t kind : {7, 8, 9, 10}) {
        // Kinds 8 and 10 read the step index from a variable, kinds 9 and 10 the mode's id. The
        // fields then hold the id of an input, 303 or 304, in place of the number itself.
        const bool step_from_variable = kind == 8 || kind == 10;
        const bool mode_from_variable = kind == 9 || kind == 10;
        open_program({Step{.result_id = kOut1,
                           .branch_kind = kind,
                           .compare_id = mode_from_variable ? std::int16_t{304} : kTargetMode,
                           .target_step = step_from_variable ? std::int16_t{303} : std::int16_t{2},
                           .operation = -5,
                           .operands = {kConstOne}},
                      kEndMarker, kEndMarker, kEndMarker});
        // 2.9 is cut to step 2. Rounding to 3 would land on the target's end marker and leave
        // output 405 undefined.
        set_inputs({0.0, 0.0, 2.9, static_cast<double>(kTargetMode)});
        EXPECT_EQ(run(), 0) << kind;
        EXPECT_EQ(current_mode_id(), kTargetMode) << kind;
        EXPECT_EQ(output(405), 1.5) << kind;         // target's step 2 ran
        EXPECT_EQ(output(406), kUndefined) << kind;  // its step 0 did not
        // The next kind is part of the program, so a new model is opened, and the aircraft id must
        // be free for it. SetUp is not overridden here and does nothing; it keeps the pair
        // complete.
        TearDown();
        SetUp();
    }
}

TEST_F(StepInterpreter, JumpToAnUnknownModeGoesOnAtTheStepInTheOldMode) {
    open_program({Step{.result_id = kOut1,
                       .branch_kind = 7,
                       .compare_id = 4242,
                       .target_step = 2,
                       .operation = -5,
                       .operands = {kConstOne}},
                  copy(402, kConstOne), copy(403, kConstOne), kEndMarker});
    // The run reports the failed jump but does not stop: it goes to step 2 of its own mode, past
    // the copy into output 402.
    EXPECT_EQ(run(), -19);
    EXPECT_EQ(messages(), Messages{"Invalid mode specified in jump."});
    EXPECT_EQ(current_mode_id(), kScratchMode);
    EXPECT_EQ(output(402), kUndefined);
    EXPECT_EQ(output(403), 1.0);
}

TEST_F(StepInterpreter, JumpOutsideTheStepsEndsTheProgram) {
    // Kind 7 past the last step; kind 8 to step -3 (input 303).
    for (const std::int16_t kind : {7, 8}) {
        open_program({Step{.result_id = kOut1,
                           .branch_kind = kind,
                           .compare_id = kScratchMode,
                           .target_step = kind == 7 ? std::int16_t{40} : std::int16_t{303},
                           .operation = -5,
                           .operands = {kConstOne}},
                      copy(402, kConstOne), kEndMarker});
        set_inputs({0.0, 0.0, -3.0});
        // Landing outside the steps is treated like reaching an end marker and is not an error.
        // The jumping step had already written its result.
        EXPECT_EQ(run(), 0) << kind;
        EXPECT_EQ(output(kOut1), 1.0) << kind;
        EXPECT_EQ(output(402), kUndefined) << kind;
        TearDown();
        SetUp();
    }
}

TEST_F(StepInterpreter, UnknownBranchKindEndsTheRunWithAnError) {
    // 11 is the first number above the known kinds, -1 lies just below them and 32767 is the
    // largest value the field can hold.
    for (const std::int16_t kind : {11, -1, 32767}) {
        open_program(
            {Step{
                 .result_id = kOut1, .branch_kind = kind, .operation = -5, .operands = {kConstOne}},
             copy(402, kConstOne), kEndMarker});
        EXPECT_EQ(run(), -5) << kind;
        EXPECT_EQ(messages(), Messages{"Invalid step comparision."}) << kind;
        // The operation is carried out and its result stored before the branch is looked at.
        // Unlike a failing operation, a bad branch kind stops the run, so output 402 is not
        // reached.
        EXPECT_EQ(output(kOut1), 1.0) << kind;
        EXPECT_EQ(output(402), kUndefined) << kind;
        TearDown();
        SetUp();
    }
}

TEST_F(StepInterpreter, RunawayProgramStopsAfterTheStepBudget) {
    // Step 0 jumps to itself for ever.
    open_program({Step{.result_id = kT0,
                       .branch_kind = 7,
                       .compare_id = kScratchMode,
                       .target_step = 0,
                       .operation = -1,
                       .operands = {kT0, kConstOne}},
                  kEndMarker});
    // The steady clock is not moved by changes to the system time, so the measured span is
    // reliable.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(), orvan::kStepBudgetExhausted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(messages(), Messages{"Step program did not end after 1000000 steps."});
    // Step 0 adds 1 to the temporary each time it runs, so the temporary counts the steps.
    // Equality with the budget shows that exactly that many ran, neither one fewer nor one more.
    EXPECT_EQ(orvan::ACFT_get_variable(&record(), kT0), static_cast<double>(orvan::kStepBudget));
}

// ---------------------------------------------------------------------------
// Wind built-ins. Operands: sector from, to (deg), steady wind, gust (kt),
// reference heading (deg); fields 10 to 12 name the outputs 404 to 406.

using wind_cases::WindCase;

// Runs a single wind built-in whose last three operands are not values to read but the ids of
// outputs it may write. The step's own result, output 401, is 0 on success.
class StepInterpreterWind : public StepInterpreter {
  protected:
    void open_wind(std::int16_t code) {
        open_program({Step{.result_id = kOut1,
                           .operation = code,
                           .operands = {301, 302, 303, 304, 305, 404, 405, 406}},
                      kEndMarker});
    }
};

TEST_F(StepInterpreterWind, WorstComponentsOverASectorCreditTheGustAgainstTailAndCrosswind) {
    open_wind(-41);
    for (const WindCase& c : wind_cases::kWorstComponents) {
        set_inputs({c.p.begin(), c.p.end()});
        ASSERT_EQ(run(), 0);
        // The gust output holds only the excess over the steady wind, and zero when the gust is
        // the weaker of the two.
        const double gust = std::max(c.p[3] - c.p[2], 0.0);
        EXPECT_NEAR(output(404), c.head, 1e-5) << c.p[0] << " " << c.p[1];
        // The same component must appear twice, in the output the operand names and in the fixed
        // one.
        EXPECT_NEAR(output(kHeadOut), c.head, 1e-5);
        EXPECT_NEAR(output(405), c.cross, 1e-5) << c.p[0] << " " << c.p[1];
        EXPECT_NEAR(output(kCrossOut), c.cross, 1e-5);
        EXPECT_EQ(output(406), gust);
        EXPECT_EQ(output(kGustOut), gust);
        EXPECT_EQ(output(kOut1), 0.0);
    }
}

TEST_F(StepInterpreterWind, CriticalAnglesNameWhereTheWorstComponentsOccur) {
    open_wind(-46);
    for (const WindCase& c : wind_cases::kCriticalAngles) {
        set_inputs({c.p.begin(), c.p.end()});
        ASSERT_EQ(run(), 0);
        // The angles are compared exactly, unlike the components above, which come out of
        // trigonometry and get a tolerance.
        EXPECT_EQ(output(404), c.head) << c.p[0] << " " << c.p[1];
        EXPECT_EQ(output(405), c.cross) << c.p[0] << " " << c.p[1];
        EXPECT_EQ(output(406), kUndefined);  // o3 and the fixed outputs are not written
        EXPECT_EQ(output(kHeadOut), kUndefined);
        EXPECT_EQ(output(kOut1), 0.0);
    }
}

TEST_F(StepInterpreterWind, NegativeMagnitudesLeaveEveryWindOutputUndefined) {
    const std::vector<double> valid{60.0, 120.0, 10.0, 15.0, 0.0};
    const std::vector<double> negative_wind{60.0, 120.0, -1.0, 15.0, 0.0};
    const std::vector<double> negative_gust{60.0, 120.0, 10.0, -1.0, 0.0};
    for (const std::int16_t code : {-41, -46}) {
        open_wind(code);
        for (const auto& [p, message] : {std::pair{negative_wind, "Wind Magnitude < 0 Knots."},
                                         std::pair{negative_gust, "Gust Magnitude < 0 Knots."}}) {
            // A valid run comes first to fill the outputs, so that finding them undefined
            // afterwards shows the failing run cleared them and did not merely leave them
            // unwritten.
            set_inputs(valid);
            ASSERT_EQ(run(), 0);
            set_inputs(p);
            // Wind and gust share the code -3; only the message tells them apart.
            EXPECT_EQ(run(), -3) << code;
            EXPECT_EQ(messages(), Messages{message}) << code;
            for (const std::int16_t id : {kOut1, std::int16_t{404}, std::int16_t{405},
                                          std::int16_t{406}, kHeadOut, kCrossOut, kGustOut}) {
                EXPECT_EQ(output(id), kUndefined) << code << " " << id;
            }
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
