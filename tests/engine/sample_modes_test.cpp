// The utility modes of the twin trainer (7005 to 7007) and of its test twin,
// the step-language exercises (7003, 7004 and 7008), opened from the files the
// model kit writes and run by the step interpreter, against references worked
// out here: closed forms, the standard atmosphere, the pitot relations and the
// wind geometry swept over each sector.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "common/isa_reference.h"
#include "common/model_aircraft.h"
#include "common/temp_dir.h"
#include "model_file.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/step_exercises.h"
#include "orvan32.h"
#include "record_stream.h"
#include "sample_references.h"
#include "step_interpreter.h"
#include "step_variables.h"

namespace {

namespace fs = std::filesystem;
namespace sm = sample_models;

constexpr std::int16_t kAircraftId = 902;
constexpr double kUndefined = ORVAN_UNDEFINED;
using Messages = std::vector<std::string>;
using namespace sample_reference;

// ---------------------------------------------------------------------------

class SampleModes : public ::testing::Test {
  protected:
    void TearDown() override { orvan::AircraftList::instance().remove(kAircraftId); }

    // Opens the model and selects the mode.
    void select(const modelkit::Model& model, std::int16_t mode_id) {
        ASSERT_NO_FATAL_FAILURE(
            test_support::open_model_aircraft(model, directory_, kAircraftId, info_));
        ASSERT_EQ(orvan::ACFT_setup_mode(kAircraftId, mode_id), 0);
    }
    void select_exercise(std::int16_t mode_id) { select(sm::step_exercises_model(), mode_id); }
    void select_trainer(std::int16_t mode_id) { select(sm::sample_model(), mode_id); }

    orvan::AircraftRecord& record() { return *orvan::ACFT_find(kAircraftId); }

    void set(const std::vector<std::pair<std::int16_t, double>>& values) {
        for (const auto& [id, value] : values) {
            bool found = false;
            for (orvan::InputValue& input : record().inputs) {
                if (static_cast<std::int16_t>(input.id) == id) {
                    input.value = value;
                    found = true;
                }
            }
            EXPECT_TRUE(found) << "no input " << id;
        }
    }
    double out(std::int16_t id) {
        for (const orvan::OutputValue& output : record().outputs) {
            if (static_cast<std::int16_t>(output.id) == id) return output.value;
        }
        ADD_FAILURE() << "no output " << id;
        return 0.0;
    }
    std::int16_t run() { return orvan::ACFT_calc_steps(kAircraftId); }
    Messages messages() {
        Messages texts;
        for (std::int16_t i = 0; i < record().errors.count(); ++i) {
            texts.emplace_back(record().errors.text(i)->view());
        }
        return texts;
    }
    std::int16_t current_mode_id() { return static_cast<std::int16_t>(record().mode()->id); }

    test_support::TempDir temp_{"sample_modes_test"};
    fs::path directory_ = temp_.path();
    orvan::ModelInfo info_;
};

// The twin trainer and its test twin between them exercise the whole
// instruction set, so that the model files written by the kit cover every
// path of the interpreter.
TEST(SampleModesDescription, UseEveryBuiltInBranchKindAndPolyindexEncoding) {
    std::set<int> built_ins;
    std::set<int> branch_kinds;
    std::set<std::string> encodings;
    std::vector<modelkit::Mode> modes = sm::sample_model().modes;
    for (const modelkit::Mode& mode : sm::step_exercises_model().modes) modes.push_back(mode);
    for (const modelkit::Mode& mode : modes) {
        for (const modelkit::Step& step : mode.steps) {
            if (step.result_id == -1) continue;
            branch_kinds.insert(step.branch_kind);
            const int op = step.operation;
            if (op >= -46 && op <= -1) built_ins.insert(op);
            if (op >= 1) encodings.insert("number");
            if (op <= -150 && op >= -249) encodings.insert("temporary");
            if (op <= -1001 && op >= -2000) encodings.insert("minus 1000");
            if (op <= -2001 && op >= -3000) encodings.insert("minus 2000");
        }
    }
    EXPECT_EQ(built_ins.size(), 46u);
    EXPECT_EQ(branch_kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(encodings,
              (std::set<std::string>{"number", "temporary", "minus 1000", "minus 2000"}));
}

// ---------------------------------------------------------------------------
// 7003, arithmetic.

TEST_F(SampleModes, ArithmeticModeGivesItsClosedForms) {
    select_exercise(sm::kArithmeticMode);
    struct Case {
        double x, y, z;
    };
    const Case cases[] = {
        {2.0, 4.0, 3.0}, {-3.0, 2.0, 0.5}, {5.0, 5.0, 2.0}, {7.5, 0.5, -1.0}, {10.0, 3.0, 4.0}};
    for (const Case& c : cases) {
        set({{sm::kArgumentX, c.x}, {sm::kArgumentY, c.y}, {sm::kArgumentZ, c.z}});
        ASSERT_EQ(run(), 0) << c.x;
        EXPECT_TRUE(messages().empty()) << c.x;
        const double power = std::pow(c.x, c.y);
        const double d = c.x - c.y;
        const double factor =
            c.x > 0.0 ? (c.x / c.y * c.z + 1.0) * 1.5 : (c.x / c.z * c.y + 1.0) * 1.5;
        const std::pair<std::int16_t, double> expected[] = {
            {sm::kSum, c.x + c.y},
            {sm::kDifference, d},
            {sm::kProduct, c.x * c.y},
            {sm::kPowerOut, power},
            {sm::kScaledPowerOut, c.z * power},
            {sm::kNegatedPowerOut, -c.z * power},
            {sm::kLogarithmOut, c.x + std::log(c.y)},
            {sm::kSignedFactorOut, factor},
            {sm::kMinimumOut, c.x < c.y ? c.x : c.y},
            {sm::kMaximumOut, c.x < c.y ? c.y : c.x},
            {sm::kAbsoluteOut, d < 0.0 ? -d : d},
            {sm::kRatioOut, c.x / c.y},
            {sm::kSignOut, d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0)},
            {sm::kMultipleOut, 1.5 * std::max(1.0, std::ceil(c.x / 1.5))},
        };
        for (const auto& [id, value] : expected) {
            EXPECT_NEAR(out(id), value, 1e-9 * std::max(1.0, std::fabs(value)))
                << "output " << id << " at X " << c.x << " Y " << c.y << " Z " << c.z;
        }
    }
}

// Y = 0 lies beyond Y's declared limits, where the program repairs the
// division and leaves only the logarithm undefined.
TEST_F(SampleModes, ArithmeticModeWithdrawsItsDivisionErrorAndGivesZero) {
    select_exercise(sm::kArithmeticMode);
    set({{sm::kArgumentX, 3.0}, {sm::kArgumentY, 0.0}, {sm::kArgumentZ, 2.0}});
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(out(sm::kRatioOut), 0.0);
    EXPECT_EQ(out(sm::kSum), 3.0);  // the steps after the repair ran
    EXPECT_EQ(out(sm::kSignOut), 1.0);
    EXPECT_EQ(out(sm::kMultipleOut), 3.0);
    EXPECT_EQ(out(sm::kLogarithmOut), kUndefined);
}

// ---------------------------------------------------------------------------
// 7004, angles and temperatures.

TEST_F(SampleModes, AnglesModeGivesTrigonometryRoundingAndTemperatures) {
    select_exercise(sm::kAnglesMode);
    struct Case {
        double angle, value, offset, celsius, base;
    };
    const Case cases[] = {{30.0, 2.5, 1.0, 100.0, 2.5},
                          {-45.0, -2.5, 0.5, -40.0, 0.5},
                          {120.0, 7.49, 10.0, 0.0, 7.49},
                          {200.0, -2.7, -1.0, 37.0, 40.0},
                          {0.0, 0.0, -3.0, 15.0, 1.0}};
    for (const Case& c : cases) {
        set({{sm::kAngle, c.angle},
             {sm::kValue, c.value},
             {sm::kOffset, c.offset},
             {sm::kCelsius, c.celsius},
             {sm::kBase, c.base}});
        ASSERT_EQ(run(), 0) << c.angle;
        EXPECT_TRUE(messages().empty());
        const double a = c.angle * kDegree;
        // The offset components: 45, 90 and 135 enter the sines as radians.
        const double d = c.base - c.offset;
        const double t = std::atan(d) / c.base;
        const double scale = d * std::sin(45.0) / std::sin(135.0 - (90.0 - t));
        const std::pair<std::int16_t, double> expected[] = {
            {sm::kSineOut, std::sin(a)},
            {sm::kCosineOut, std::cos(a)},
            {sm::kTangentOut, std::tan(a)},
            {sm::kSineComponentOut, std::sin(t) * scale},
            {sm::kCosineComponentOut, std::cos(t) * scale},
            {sm::kTruncatedOut, std::trunc(c.value)},
            {sm::kRoundedOut, std::round(c.value)},
            {sm::kFahrenheitOut, c.celsius * 9.0 / 5.0 + 32.0},
            {sm::kCelsiusBackOut, c.celsius},
        };
        for (const auto& [id, value] : expected) {
            EXPECT_NEAR(out(id), value, 1e-9) << "output " << id << " at angle " << c.angle;
        }
    }
}

// ---------------------------------------------------------------------------
// 7005, atmosphere.

TEST_F(SampleModes, AtmosphereModeAgreesWithTheStandardAtmosphere) {
    select_trainer(sm::kAtmosphereMode);
    struct Case {
        double feet, deviation, dew_point, second_feet;
    };
    const Case cases[] = {{5000.0, 10.0, 10.0, 10000.0},
                          {0.0, 0.0, 15.0, 20000.0},
                          {20000.0, -10.0, -40.0, 0.0},
                          {12000.0, 15.0, -5.0, 3000.0}};
    for (const Case& c : cases) {
        const double celsius = isa_celsius(c.feet) + c.deviation;
        set({{sm::kAtmosphereAltitude, c.feet},
             {sm::kAtmosphereTemperature, celsius},
             {sm::kDewPoint, c.dew_point},
             {sm::kSecondAltitude, c.second_feet}});
        ASSERT_EQ(run(), 0) << c.feet;
        EXPECT_TRUE(messages().empty());
        const double sigma = density_ratio(c.feet, c.deviation);
        EXPECT_NEAR(out(sm::kStandardTemperatureOut), isa_celsius(c.feet), 0.02) << c.feet;
        EXPECT_NEAR(out(sm::kDeviationOut), c.deviation, 0.02) << c.feet;
        EXPECT_NEAR(out(sm::kSecondTemperatureOut), isa_celsius(c.second_feet) + c.deviation, 0.02)
            << c.feet;
        EXPECT_NEAR(out(sm::kDensityRatioOut), sigma, 1e-3) << c.feet;
        EXPECT_NEAR(out(sm::kTemperatureRatioRootOut),
                    std::sqrt((celsius + 273.15) / isa_reference::temperature(c.feet)), 1e-4)
            << c.feet;
        EXPECT_NEAR(out(sm::kTasEasRatioOut), 1.0 / std::sqrt(sigma), 1e-3) << c.feet;
        EXPECT_NEAR(out(sm::kDensityAltitudeOut), density_altitude(sigma), 20.0) << c.feet;
        EXPECT_NEAR(out(sm::kPressureAltitudeBackOut), c.feet, 40.0) << c.feet;
        EXPECT_NEAR(out(sm::kRelativeHumidityOut), 100.0 * magnus(c.dew_point) / magnus(celsius),
                    0.5)
            << c.feet;
    }
}

// ---------------------------------------------------------------------------
// 7006, airspeed conversions.

TEST_F(SampleModes, AirspeedsModeAgreesWithThePitotRelationsAndGroundSpeed) {
    select_trainer(sm::kAirspeedsMode);
    struct Case {
        double cas, feet, deviation, wind_angle, wind;
    };
    const Case cases[] = {{250.0, 10000.0, 10.0, 30.0, 20.0},
                          {150.0, 0.0, 0.0, 0.0, 0.0},
                          {300.0, 25000.0, -10.0, 180.0, 40.0},
                          {120.0, 5000.0, 15.0, 90.0, 30.0}};
    for (const Case& c : cases) {
        set({{sm::kConversionCas, c.cas},
             {sm::kConversionAltitude, c.feet},
             {sm::kConversionDeviation, c.deviation},
             {sm::kWindAngle, c.wind_angle},
             {sm::kConversionWind, c.wind}});
        ASSERT_EQ(run(), 0) << c.cas;
        EXPECT_TRUE(messages().empty());
        const double mach = cas_to_mach(c.cas, c.feet);
        const double tas = mach * speed_of_sound_kt(c.feet, c.deviation);
        EXPECT_NEAR(out(sm::kMachOut), mach, 5e-4) << c.cas;
        EXPECT_NEAR(out(sm::kMachFromTasOut), mach, 5e-4) << c.cas;
        for (const std::int16_t id :
             {sm::kTasFromMachFpsOut, sm::kTasFromMachOut, sm::kTasFromCasOut}) {
            EXPECT_NEAR(out(id), tas, 0.2) << "output " << id << " at CAS " << c.cas;
        }
        EXPECT_NEAR(out(sm::kCasFromMachOut), c.cas, 0.2) << c.cas;
        EXPECT_NEAR(out(sm::kCasFromTasOut), c.cas, 0.2) << c.cas;
        EXPECT_NEAR(out(sm::kRangeFactorOut), ground_speed_ratio(tas, c.wind, c.wind_angle), 1e-3)
            << c.cas;
    }
}

// Where the aircraft makes no headway (a wind across the nose as strong as
// the airspeed, or a head wind as strong or stronger) the range factor is
// refused in words that name it and say why, the conversions still given;
// just short of that, and with a tail wind, it is its closed form.
TEST_F(SampleModes, RangeFactorWithoutGroundSpeedIsRefusedInWords) {
    select_trainer(sm::kAirspeedsMode);
    struct Case {
        double cas, wind_angle, wind;
        bool headway;
    };
    const Case cases[] = {{100.0, 90.0, 100.0, false}, {100.0, 0.0, 100.0, false},
                          {60.0, 0.0, 100.0, false},   {60.0, 30.0, 100.0, false},
                          {100.0, 90.0, 99.0, true},   {100.0, 0.0, 99.0, true},
                          {60.0, 180.0, 100.0, true}};
    for (const Case& c : cases) {
        set({{sm::kConversionCas, c.cas},
             {sm::kConversionAltitude, 0.0},
             {sm::kConversionDeviation, 0.0},
             {sm::kWindAngle, c.wind_angle},
             {sm::kConversionWind, c.wind}});
        for (orvan::OutputValue& output : record().outputs) output.value = kUndefined;
        const std::int16_t status = run();
        const std::string where = "CAS " + std::to_string(c.cas) + ", wind " +
                                  std::to_string(c.wind) + " at " + std::to_string(c.wind_angle);
        const double tas = cas_to_mach(c.cas, 0.0) * speed_of_sound_kt(0.0, 0.0);
        EXPECT_NEAR(out(sm::kTasFromCasOut), tas, 0.2) << where;
        if (c.headway) {
            EXPECT_EQ(status, 0) << where;
            EXPECT_TRUE(messages().empty()) << where;
            EXPECT_NEAR(out(sm::kRangeFactorOut), ground_speed_ratio(tas, c.wind, c.wind_angle),
                        1e-3)
                << where;
            continue;
        }
        EXPECT_LT(status, 0) << where;
        EXPECT_EQ(messages(), Messages{"Limit Error in : RANGE FACTOR, NO GROUND SPEED."}) << where;
        EXPECT_EQ(out(sm::kRangeFactorOut), kUndefined) << where;
    }
}

// ---------------------------------------------------------------------------
// 7007, wind over a sector.

TEST_F(SampleModes, WindSectorModeGivesTheWorstComponentsFoundBySweepingTheSector) {
    select_trainer(sm::kWindSectorMode);
    struct Case {
        double from, to, wind, gust, heading;
    };
    const Case cases[] = {
        {150.0, 200.0, 10.0, 15.0, 0.0},   // holds the direct tailwind
        {100.0, 170.0, 10.0, 15.0, 0.0},   // tailwinds up to 170
        {300.0, 60.0, 10.0, 15.0, 0.0},    // through north: headwinds only
        {200.0, 340.0, 12.0, 20.0, 90.0},  // tailwind across a turned heading
        {60.0, 120.0, 10.0, 15.0, 0.0},    // holds the beam
        {10.0, 80.0, 20.0, 10.0, 0.0},     // gust below the wind: no increment
        {45.0, 45.0, 10.0, 15.0, 0.0},     // one direction: components only
    };
    for (const Case& c : cases) {
        set({{sm::kSectorFrom, c.from},
             {sm::kSectorTo, c.to},
             {sm::kSectorWind, c.wind},
             {sm::kSectorGust, c.gust},
             {sm::kSectorHeading, c.heading}});
        ASSERT_EQ(run(), 0) << c.from;
        EXPECT_TRUE(messages().empty());
        const double increment = std::max(c.gust - c.wind, 0.0);
        const WindGeometry g{c.wind, c.wind + increment};
        const WorstWind worst = sweep(g, c.from, c.to, c.heading);
        EXPECT_NEAR(out(sm::kHeadwindComponent), worst.head, 1e-4) << c.from << " " << c.to;
        EXPECT_NEAR(out(sm::kCrosswindComponent), worst.cross, 1e-4) << c.from << " " << c.to;
        EXPECT_EQ(out(sm::kGustIncrement), increment) << c.from;
        // The step also wrote its three components into temporaries 0 to 2.
        EXPECT_EQ(orvan::ACFT_get_variable(&record(), -500), out(sm::kHeadwindComponent));
        EXPECT_EQ(orvan::ACFT_get_variable(&record(), -501), out(sm::kCrosswindComponent));
        EXPECT_EQ(orvan::ACFT_get_variable(&record(), -502), increment);
        // The critical angles are where the worst components occur. (Equal
        // bounds are no sector there: the crosswind angle takes them for a full
        // turn.)
        if (c.from == c.to) continue;
        EXPECT_NEAR(g.head(out(sm::kCriticalHeadAngle)), worst.head, 1e-4)
            << c.from << " " << c.to << ": " << out(sm::kCriticalHeadAngle);
        EXPECT_NEAR(g.cross(out(sm::kCriticalCrossAngle)), worst.cross, 1e-4)
            << c.from << " " << c.to << ": " << out(sm::kCriticalCrossAngle);
    }
}

// ---------------------------------------------------------------------------
// 7008, searches and the relay through 7004 and 7005.

TEST_F(SampleModes, SearchModeFindsTheInputsForItsTargetsAndRelaysBackIntoItself) {
    select_exercise(sm::kSearchMode);
    struct Case {
        double rate, celsius, weight, feet, roll;
    };
    const Case cases[] = {{1800.0, 15.0, 12000.0, 2000.0, 810.0},   // the defaults
                          {2400.0, -10.0, 13000.0, 8000.0, 980.0},  // the declared corners
                          {1300.0, 40.0, 11000.0, 0.0, 800.0},
                          {2000.0, 0.0, 14000.0, 6000.0, 900.0},  // beyond them, in the tables
                          {1300.0, 20.0, 10500.0, 0.0, 700.0}};
    for (const Case& c : cases) {
        set({{sm::kTargetClimbRate, c.rate},
             {sm::kSearchTemperature, c.celsius},
             {sm::kSearchWeight, c.weight},
             {sm::kSearchAltitude, c.feet},
             {sm::kTargetGroundRoll, c.roll}});
        ASSERT_EQ(run(), 0) << c.rate;
        EXPECT_TRUE(messages().empty()) << c.rate;
        EXPECT_EQ(current_mode_id(), sm::kSearchMode);
        // The climb rate solved for W; the ground roll solved for H.
        const double weight = weight_for_climb_rate(c.rate, c.celsius);
        const double feet = altitude_for_ground_roll(c.weight, c.roll);
        EXPECT_NEAR(out(sm::kWeightForClimbOut), weight, 0.01) << c.rate;
        EXPECT_NEAR(out(sm::kAltitudeForRollOut), feet, 0.03) << c.roll;
        EXPECT_NEAR(out(sm::kClimbRateOut), climb_rate(c.weight, c.celsius), 1e-6);
        EXPECT_NEAR(out(sm::kSearchDensityFactorOut), density_factor(c.celsius, c.feet), 1e-6);
        EXPECT_NEAR(ground_roll(c.weight, feet), c.roll, 1e-9);  // the reference itself
        EXPECT_NEAR(out(sm::kRollAtFoundAltitudeOut), c.roll, 0.001) << c.roll;
        EXPECT_NEAR(out(sm::kDistanceAtFoundAltitudeOut), 1.25 * c.roll, 0.002) << c.roll;
    }
}

// Beyond the declared limits, where the searches cannot find their answers.
TEST_F(SampleModes, SearchModeFailuresReportInOrderAndTheRelayStillReturns) {
    select_exercise(sm::kSearchMode);
    struct Case {
        const char* what;
        double rate, celsius, weight, feet, roll;
        std::int16_t result;
        Messages messages;
        std::vector<std::int16_t> undefined;
    };
    const Case cases[] = {
        // At -25 C the climb rate at 10000 LB, 3250, lies above limit 4; the
        // climb search keeps that message, and -25 C is below the index table.
        {"cold",
         1800.0,
         -25.0,
         12000.0,
         2000.0,
         810.0,
         -11,
         {"Limit Error in : CLIMB RATE", "Search Y outside possible search range.",
          "Input Below First Index Range Error "},
         {sm::kWeightForClimbOut, sm::kSearchDensityFactorOut}},
        // At 20000 LB the rolls at 0 and 8000 FT, 1350 and 1830, do not
        // reach 1900: the search fails; the program then skips the relay,
        // whose ground roll and distance need the altitude it did not find.
        {"heavy",
         1800.0,
         15.0,
         20000.0,
         2000.0,
         1900.0,
         -14,
         {"Search Y outside possible search range."},
         {sm::kAltitudeForRollOut, sm::kRollAtFoundAltitudeOut, sm::kDistanceAtFoundAltitudeOut}},
    };
    for (const Case& c : cases) {
        set({{sm::kTargetClimbRate, c.rate},
             {sm::kSearchTemperature, c.celsius},
             {sm::kSearchWeight, c.weight},
             {sm::kSearchAltitude, c.feet},
             {sm::kTargetGroundRoll, c.roll}});
        // As a calculation starts: no output is left from the case before.
        for (orvan::OutputValue& output : record().outputs) output.value = kUndefined;
        EXPECT_EQ(run(), c.result) << c.what;
        EXPECT_EQ(messages(), c.messages) << c.what;
        for (const std::int16_t id : c.undefined) EXPECT_EQ(out(id), kUndefined) << c.what << id;
        EXPECT_EQ(current_mode_id(), sm::kSearchMode) << c.what;
    }
    // The outputs the failures did not touch (heavy case): the climb search
    // and the climb rate at 20000 LB.
    EXPECT_NEAR(out(sm::kWeightForClimbOut), 8.0 * (4000.0 - 300.0 - 1800.0), 0.01);
    EXPECT_NEAR(out(sm::kClimbRateOut), 4000.0 - 2500.0 - 300.0, 1e-6);
}

}  // namespace
