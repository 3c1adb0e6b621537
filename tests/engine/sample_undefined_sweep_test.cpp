// Every mode of every step-programmed model the build writes (the twin
// trainer and its test twin, the step-language exercises), through the
// engine's C interface, with each real input in turn at its minimum, its maximum and a
// tenth of its range beyond each, the other inputs at their defaults: every
// output is either undefined or the closed form worked out here from the
// inputs. A program that went on computing with the undefined value a failed
// step leaves (-9999.99 squared, or times a factor) gives neither.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/engine_release.h"
#include "common/temp_dir.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "models/step_exercises.h"
#include "orvan32.h"
#include "sample_references.h"

namespace {

namespace fs = std::filesystem;
namespace sm = sample_models;
using namespace sample_reference;

// Compared with == throughout, so an output counts as undefined only when it holds this exact
// value. A number computed from it, such as 0.9 times it, no longer matches and is held against
// the closed form instead.
constexpr double kUndefined = ORVAN_UNDEFINED;

using Point = std::map<std::int16_t, double>;  // input id to value

// What one output must be when it is defined: `value` within `tolerance`,
// after `seen` maps the output (a critical wind angle is checked by the
// component it gives, as several angles may give the worst one).
struct Expected {
    double value;
    // Absolute, in the output's own unit; zero demands an exact match.
    double tolerance;
    // Defaults to the identity, so most entries give only a value and a tolerance. It is applied
    // to the engine's output and not to `value`, which must already be in the mapped terms.
    std::function<double(double)> seen = [](double x) { return x; };
};
using Answers = std::map<std::int16_t, Expected>;
using Reference = std::function<Answers(const Point&)>;

// The tolerance grows with the size of the value but never drops below `tolerance` itself: at
// 1e-6, an expected 2000 allows 0.002, while an expected 0.5 or 0 still allows 1e-6. A NaN value
// leaves the tolerance finite, so no computed output can match it and only an undefined one
// passes.
Expected relative(double value, double tolerance) {
    return {value, tolerance * std::max(1.0, std::fabs(value))};
}

// ---------------------------------------------------------------------------
// The closed forms, mode by mode, as the model's description states them.

Answers takeoff(const Point& p) {
    const double w = p.at(sm::kGrossWeight), h = p.at(sm::kPressureAltitude);
    const double s = p.at(sm::kRunwaySlope);
    // With 18,000 lb, 5,000 ft, 30 C, flaps down, both engines and no slope, G is 1430 and D is
    // 1787.5. The combined factor is 1.53125 * 0.9 = 1.378125, giving a roll of about 1970.7, a
    // distance of about 2463.4 and an air distance of about 492.7.
    const TrainerTakeoff t =
        trainer_takeoff(w, h, p.at(sm::kTakeoffTemperature), p.at(sm::kFlapSetting),
                        p.at(sm::kOperatingEngines), s);
    // The engine factor and the flap item are compared exactly: the first is 1.0 or 1.5, the
    // second is the input handed back unchanged.
    return {{sm::kGroundRoll, relative(t.ground_roll, 1e-6)},
            {sm::kTakeoffDistance, relative(t.takeoff_distance, 1e-6)},
            {sm::kDensityFactor, relative(t.density_factor, 1e-6)},
            {sm::kAirDistance, relative(t.air_distance, 1e-6)},
            {sm::kEngineFactor, {t.engine_factor, 0.0}},
            {sm::kFlapSettingOut, {p.at(sm::kFlapSetting), 0.0}}};
}

// Serves both the sample's cruise mode and the exercises' jumping one, so the two programs must
// agree on the same inputs. Fuel 1000, flow 500 and speed 300 give an endurance of 2, a range of
// 600 and a specific range of 0.6.
Answers cruise(const Point& p) {
    const double v = p.at(sm::kTrueAirspeed), q = p.at(sm::kFuelFlow);
    const double m = p.at(sm::kFuelQuantity);
    return {{sm::kEndurance, relative(m / q, 1e-12)},
            {sm::kRange, relative(m / q * v, 1e-12)},
            {sm::kSpecificRange, relative(v / q, 1e-12)}};
}

Answers utility(const Point& p) {
    return {{sm::kTemperatureFahrenheit,
             relative(1.8 * p.at(sm::kOutsideAirTemperature) + 32.0, 1e-12)}};
}

// Run once after the mode is selected, the loop counts to 5.
Answers counting(const Point& p) {
    // The counting mode answers the same temperature conversion as the utility mode, with the loop
    // count added to it.
    Answers answers = utility(p);
    // The count of 5 holds because calculate() selects the mode again before each calculation;
    // calculating twice on one selection is not covered by this value.
    answers.emplace(sm::kLoopCount, Expected{5.0, 0.0});
    return answers;
}

Answers airspeed(const Point& p) {
    const double cas = p.at(sm::kCalibratedAirspeed), feet = p.at(sm::kWindAltitude);
    // The input is the actual temperature, so the deviation is what remains after the standard one
    // is taken off: 25 C at sea level, where the standard is 15 C, gives +10.
    const double deviation = p.at(sm::kWindTemperature) - isa_celsius(feet);
    // Mach follows from calibrated airspeed and pressure altitude alone. Temperature enters only
    // later, through the speed of sound that turns Mach into true airspeed.
    const double mach = cas_to_mach(cas, feet);
    const double wind = p.at(sm::kWindSpeed), gust = p.at(sm::kGustSpeed);
    // A gust below the steady wind counts as no gust, so the gusting speed in the geometry is the
    // larger of the two.
    const double increment = std::max(gust - wind, 0.0);
    const WindGeometry g{wind, wind + increment};
    // May be negative or exceed 180; the sine and cosine take it as it is. Wind 20 gusting 30 at
    // 60 degrees gives 10 of headwind and about 26 across; at 120 degrees the tailwind takes the
    // gust, giving -15.
    const double angle = p.at(sm::kWindDirection) - p.at(sm::kRunwayHeading);
    return {{sm::kTrueAirspeedOut, {mach * speed_of_sound_kt(feet, deviation), 0.2}},
            {sm::kMachNumber, {mach, 5e-4}},
            {sm::kDensityAltitude, {density_altitude_at(feet, deviation), 20.0}},
            {sm::kHeadwindComponent, {g.head(angle), 1e-4}},
            {sm::kCrosswindComponent, {g.cross(angle), 1e-4}},
            {sm::kGustIncrement, {increment, 1e-9}}};
}

Answers arithmetic(const Point& p) {
    const double x = p.at(sm::kArgumentX), y = p.at(sm::kArgumentY), z = p.at(sm::kArgumentZ);
    // A negative x with a fractional y gives NaN, which no computed output can match, so the three
    // power outputs must then be undefined.
    const double power = std::pow(x, y);
    const double d = x - y;
    // The sign of x picks which of y and z divides; zero goes with the negative branch. With y = 4
    // and z = 3, x = 2 gives (0.5 * 3 + 1) * 1.5 = 3.75, and x = -2 gives (-2 / 3 * 4 + 1) * 1.5 =
    // -2.5.
    const double factor = x > 0.0 ? (x / y * z + 1.0) * 1.5 : (x / z * y + 1.0) * 1.5;
    // The ratio is defined as 0 when y is 0, not as undefined. The multiple is x rounded up to a
    // multiple of 1.5 but at least one whole 1.5: x = 4 gives 4.5, and x = -2 gives 1.5.
    return {{sm::kSum, relative(x + y, 1e-9)},
            {sm::kDifference, relative(d, 1e-9)},
            {sm::kProduct, relative(x * y, 1e-9)},
            {sm::kPowerOut, relative(power, 1e-9)},
            {sm::kScaledPowerOut, relative(z * power, 1e-9)},
            {sm::kNegatedPowerOut, relative(-z * power, 1e-9)},
            {sm::kLogarithmOut, relative(x + std::log(y), 1e-9)},
            {sm::kSignedFactorOut, relative(factor, 1e-9)},
            {sm::kMinimumOut, {std::min(x, y), 0.0}},
            {sm::kMaximumOut, {std::max(x, y), 0.0}},
            {sm::kAbsoluteOut, relative(std::fabs(d), 1e-9)},
            {sm::kRatioOut, relative(y == 0.0 ? 0.0 : x / y, 1e-9)},
            {sm::kSignOut, {d > 0.0 ? 1.0 : (d < 0.0 ? -1.0 : 0.0), 0.0}},
            {sm::kMultipleOut, relative(1.5 * std::max(1.0, std::ceil(x / 1.5)), 1e-9)}};
}

Answers angles(const Point& p) {
    // Only this angle is converted from degrees; the offset components below work on plain
    // numbers.
    const double a = p.at(sm::kAngle) * kDegree;
    const double v = p.at(sm::kValue), c = p.at(sm::kCelsius), b = p.at(sm::kBase);
    // The offset components: 45, 90 and 135 enter the sines as radians.
    const double d = b - p.at(sm::kOffset);
    // The base divides the arctangent, not its argument: base 2 and offset 1 give atan(1) / 2 =
    // 0.3927, where atan(1 / 2) would be 0.4636. A zero base leaves t without a finite value and
    // both components NaN, so they must come out undefined.
    const double t = std::atan(d) / b;
    // When the offset equals the base, d, t and the scale are all zero and so are both components.
    const double scale = d * std::sin(45.0) / std::sin(135.0 - (90.0 - t));
    // Truncation goes toward zero and rounding takes halves away from zero: -2.5 gives -2 and -3.
    // The last output converts to Fahrenheit and back, so it must return the input.
    return {{sm::kSineOut, {std::sin(a), 1e-9}},
            {sm::kCosineOut, {std::cos(a), 1e-9}},
            {sm::kTangentOut, relative(std::tan(a), 1e-9)},
            {sm::kSineComponentOut, relative(std::sin(t) * scale, 1e-9)},
            {sm::kCosineComponentOut, relative(std::cos(t) * scale, 1e-9)},
            {sm::kTruncatedOut, {std::trunc(v), 0.0}},
            {sm::kRoundedOut, {std::round(v), 0.0}},
            {sm::kFahrenheitOut, relative(c * 9.0 / 5.0 + 32.0, 1e-12)},
            {sm::kCelsiusBackOut, relative(c, 1e-12)}};
}

Answers atmosphere(const Point& p) {
    const double feet = p.at(sm::kAtmosphereAltitude), celsius = p.at(sm::kAtmosphereTemperature);
    // One deviation feeds the density ratio, the density altitude and the temperature at the
    // second altitude, which assumes the air is equally far from standard at both altitudes.
    const double deviation = celsius - isa_celsius(feet);
    const double sigma = density_ratio(feet, deviation);
    const double humidity = relative_humidity(celsius, p.at(sm::kDewPoint));
    // The altitude recovered from pressure must return the input within 40 ft. Humidity is allowed
    // 1 percent of its value but no less than 0.5: 0.8 at 80 percent, 0.5 at 30.
    return {{sm::kStandardTemperatureOut, {isa_celsius(feet), 0.02}},
            {sm::kDeviationOut, {deviation, 0.02}},
            {sm::kSecondTemperatureOut, {isa_celsius(p.at(sm::kSecondAltitude)) + deviation, 0.02}},
            {sm::kDensityRatioOut, {sigma, 1e-3}},
            {sm::kTemperatureRatioRootOut,
             {std::sqrt((celsius + 273.15) / isa_reference::temperature(feet)), 1e-4}},
            {sm::kTasEasRatioOut, {1.0 / std::sqrt(sigma), 1e-3}},
            {sm::kDensityAltitudeOut, {density_altitude_at(feet, deviation), 20.0}},
            {sm::kPressureAltitudeBackOut, {feet, 40.0}},
            {sm::kRelativeHumidityOut, {humidity, std::max(0.5, 0.01 * humidity)}}};
}

Answers airspeeds(const Point& p) {
    const double cas = p.at(sm::kConversionCas), feet = p.at(sm::kConversionAltitude);
    const double mach = cas_to_mach(cas, feet);
    // Here the ISA deviation is itself an input, unlike in airspeed(), where it is derived from
    // the actual temperature.
    const double tas = mach * speed_of_sound_kt(feet, p.at(sm::kConversionDeviation));
    // A wind of 20 on the nose at a true airspeed of 200 gives 0.9. When the crosswind part
    // exceeds the airspeed the square root is NaN, and the output must be undefined.
    const double factor = ground_speed_ratio(tas, p.at(sm::kConversionWind), p.at(sm::kWindAngle));
    // Conversions that reach the same quantity by different routes share one expected value: two
    // for Mach, three for true airspeed, and two that must lead back to the calibrated airspeed
    // put in.
    return {{sm::kMachOut, {mach, 5e-4}},         {sm::kMachFromTasOut, {mach, 5e-4}},
            {sm::kTasFromMachFpsOut, {tas, 0.2}}, {sm::kTasFromMachOut, {tas, 0.2}},
            {sm::kTasFromCasOut, {tas, 0.2}},     {sm::kCasFromMachOut, {cas, 0.2}},
            {sm::kCasFromTasOut, {cas, 0.2}},     {sm::kRangeFactorOut, {factor, 1e-3}}};
}

Answers wind_sector(const Point& p) {
    const double wind = p.at(sm::kSectorWind), gust = p.at(sm::kSectorGust);
    const double increment = std::max(gust - wind, 0.0);
    const WindGeometry g{wind, wind + increment};
    // The order of the ends matters, as the sweep runs clockwise: 350 to 10 covers 20 degrees
    // through north, while 10 to 350 covers 340.
    const WorstWind worst =
        sweep(g, p.at(sm::kSectorFrom), p.at(sm::kSectorTo), p.at(sm::kSectorHeading));
    // The two critical angles are checked by the wind component they produce. They go into the
    // geometry without subtracting the heading, so they are angles off the runway, not compass
    // directions. The lambdas copy g because they outlive this function inside the returned map.
    return {{sm::kHeadwindComponent, {worst.head, 1e-4}},
            {sm::kCrosswindComponent, {worst.cross, 1e-4}},
            {sm::kGustIncrement, {increment, 1e-9}},
            {sm::kCriticalHeadAngle, {worst.head, 1e-4, [g](double a) { return g.head(a); }}},
            {sm::kCriticalCrossAngle, {worst.cross, 1e-4, [g](double a) { return g.cross(a); }}}};
}

Answers search(const Point& p) {
    const double t = p.at(sm::kSearchTemperature), w = p.at(sm::kSearchWeight);
    const double roll = p.at(sm::kTargetGroundRoll);
    // At 15,000 lb the sea-level roll is 850 and grows by 50 per 1,000 ft, so a target of 950 is
    // met at 2,000 ft. A climb target of 2000 at 10 C gives 8 * (4000 - 200 - 2000) = 14,400 lb.
    // The roll at the altitude found must return the target, and the distance is 1.25 times it,
    // with no slope term.
    return {
        {sm::kWeightForClimbOut, {weight_for_climb_rate(p.at(sm::kTargetClimbRate), t), 0.01}},
        {sm::kAltitudeForRollOut, {altitude_for_ground_roll(w, roll), 0.03}},
        {sm::kClimbRateOut, relative(climb_rate(w, t), 1e-9)},
        {sm::kSearchDensityFactorOut, relative(density_factor(t, p.at(sm::kSearchAltitude)), 1e-9)},
        {sm::kRollAtFoundAltitudeOut, {roll, 0.001}},
        {sm::kDistanceAtFoundAltitudeOut, {1.25 * roll, 0.002}}};
}

// The closed forms of every step-programmed model, by model and mode.
const std::map<std::int16_t, std::map<std::int16_t, Reference>>& references() {
    // Built on the first call and kept, so references into it stay valid between calls. A mode
    // with steps needs an entry here, or the sweep stops with a failure; a model without one makes
    // at() throw.
    static const std::map<std::int16_t, std::map<std::int16_t, Reference>> all{
        {sm::kSampleModelId,
         {{sm::kTakeoffMode, takeoff},
          {sm::kCruiseMode, cruise},
          {sm::kUtilityMode, utility},
          {sm::kAirspeedMode, airspeed},
          {sm::kAtmosphereMode, atmosphere},
          {sm::kAirspeedsMode, airspeeds},
          {sm::kWindSectorMode, wind_sector}}},
        {sm::kStepExercisesModelId,
         {{sm::kJumpingCruiseMode, cruise},
          {sm::kCountingMode, counting},
          {sm::kArithmeticMode, arithmetic},
          {sm::kAnglesMode, angles},
          {sm::kRelayAtmosphereMode, atmosphere},
          {sm::kSearchMode, search}}}};
    return all;
}

std::vector<modelkit::Model> every_model() {
    std::vector<modelkit::Model> models = sm::all();
    // The elements are moved, not copied, which is why the loop takes them by non-const reference.
    for (modelkit::Model& model : sm::test_models()) models.push_back(std::move(model));
    return models;
}

// ---------------------------------------------------------------------------

// An input's default as the engine takes it: a value, an integer, an item id
// or an item value.
double default_of(const modelkit::Input& input) {
    // An enum's default is a position in its item list, not the id or value sent to the engine, so
    // it is looked up first; at() throws if the position is out of range.
    switch (input.type) {
        case modelkit::InputType::real:
            return input.real_default;
        case modelkit::InputType::integer:
            return input.integer_default;
        case modelkit::InputType::enum_id:
            return input.items.at(input.enum_default).id;
        case modelkit::InputType::enum_value:
            return input.items.at(input.enum_default).value;
    }
    // Reached only if the type is none of the enumerators above.
    return 0.0;
}

Point defaults_of(const modelkit::Mode& mode) {
    Point point;
    // Keyed by input id, so calculate() later sets the inputs in ascending id order, whatever
    // their order in the mode.
    for (const modelkit::Input& input : mode.inputs) point[input.id] = default_of(input);
    return point;
}

// The minimum, the maximum, and a tenth of the range below and above them.
std::vector<double> sweep_values(const modelkit::Input& input) {
    // Limits of 10,000 and 20,000 give a step of 1,000 and the values 10,000, 20,000, 9,000 and
    // 21,000.
    const double step = (input.real_maximum - input.real_minimum) / 10.0;
    return {input.real_minimum, input.real_maximum, input.real_minimum - step,
            input.real_maximum + step};
}

// Built by appending: g++ 12 warns falsely (-Wrestrict) on a literal
// prepended to a temporary string.
std::string describe(const Point& point) {
    std::string text;
    // Each entry starts with a space, so the text follows directly after the "at" of a failure
    // message.
    for (const auto& [id, value] : point)
        text.append(" ").append(std::to_string(id)).append("=").append(std::to_string(value));
    return text;
}

class SampleUndefinedSweep : public ::testing::Test {
  protected:
    void SetUp() override {
        // The model files are written before the engine is initialised on their directory.
        sm::write_all(directory_);
        sm::write_test_models(directory_);
        // A failure here skips the test body, though TearDown() still runs.
        ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK);
    }
    // Runs before the fixture's members are destroyed, so the engine is released while temp_ still
    // exists.
    void TearDown() override { test_support::release_engine(); }

    // Selects the mode afresh (its temporaries cleared, as a user's first
    // calculation finds them), sets the point and calculates.
    void calculate(const modelkit::Mode& mode, const Point& point) {
        // An ASSERT here leaves only this helper, so the calling test carries on with its next
        // statement.
        ASSERT_EQ(ORVAN_set_flight_mode(mode.id), ORVAN_OK) << mode.id;
        // Setting a value beyond an input's limits must still succeed; such a point shows its
        // failure in the outputs after calculating.
        for (const auto& [id, value] : point) ASSERT_EQ(ORVAN_set_input(id, value), ORVAN_OK) << id;
        // The result is not tested, since points beyond the limits are expected to fail; the
        // callers judge the outputs instead.
        ORVAN_calc();
    }

    // Checks every output of the mode against the reference; the number of
    // defined outputs.
    int check(const modelkit::Mode& mode, const Point& point, const Answers& answers) {
        int defined = 0;
        for (const modelkit::Output& output : mode.outputs) {
            double value = 0.0;
            // Non-fatal checks are used because the function returns a count, and gtest's fatal
            // ones need a void function. The remaining outputs are also still checked after a
            // failure.
            EXPECT_EQ(ORVAN_get_output(output.id, &value), ORVAN_OK) << output.id;
            const auto expected = answers.find(output.id);
            if (expected == answers.end()) {
                ADD_FAILURE() << "no closed form for output " << output.id << " of mode "
                              << mode.id;
                continue;
            }
            // An undefined output is accepted here for any point. Callers that need it defined
            // compare the returned count with the number of outputs.
            if (value == kUndefined) continue;
            ++defined;
            const Expected& e = expected->second;
            EXPECT_NEAR(e.seen(value), e.value, e.tolerance)
                << "mode " << mode.id << " output " << output.id << " (" << output.name << ") is "
                << value << " at" << describe(point);
        }
        return defined;
    }

    test_support::TempDir temp_{"sample_undefined_sweep"};
    // Initialised from temp_, so it must stay declared after it.
    fs::path directory_ = temp_.path();
};

TEST_F(SampleUndefinedSweep, EveryOutputIsUndefinedOrItsClosedFormAtAndBeyondEveryLimit) {
    int points = 0;
    int defined = 0;    // outputs checked against their closed forms
    int undefined = 0;  // outputs a failed step left undefined
    for (const modelkit::Model& model : every_model()) {
        SCOPED_TRACE(model.info.title);
        const std::int16_t aircraft = ORVAN_open_aircraft(model.model_id, 0);
        ASSERT_GT(aircraft, 0);
        ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
        const auto& by_mode = references().at(model.model_id);
        for (const modelkit::Mode& mode : model.modes) {
            if (mode.steps.empty()) continue;  // refuses to calculate at all
            const auto reference = by_mode.find(mode.id);
            ASSERT_NE(reference, by_mode.end()) << "no closed forms for mode " << mode.id;
            // At the defaults every output is defined and right.
            const Point defaults = defaults_of(mode);
            // Comparing the count with all outputs stops a mode that leaves everything undefined
            // from passing.
            calculate(mode, defaults);
            EXPECT_EQ(check(mode, defaults, reference->second(defaults)),
                      static_cast<int>(mode.outputs.size()))
                << "mode " << mode.id << " at its defaults";
            for (const modelkit::Input& input : mode.inputs) {
                // Integer and enum inputs stay at their defaults throughout the sweep.
                if (input.type != modelkit::InputType::real) continue;
                for (const double value : sweep_values(input)) {
                    // Starts from the defaults again, so only one input differs from them at a
                    // time.
                    Point point = defaults;
                    point[input.id] = value;
                    calculate(mode, point);
                    const int checked = check(mode, point, reference->second(point));
                    defined += checked;
                    // With six outputs of which four were defined, this adds two.
                    undefined += static_cast<int>(mode.outputs.size()) - checked;
                    ++points;
                }
            }
        }
    }
    // The sweep reaches points where steps fail as well as points they compute.
    EXPECT_GT(points, 0);
    // An undefined output passes check(), so without this an engine that computed nothing would
    // satisfy the swept points; the next line requires that some step did fail.
    EXPECT_GT(defined, 0);
    EXPECT_GT(undefined, 0);
}

// The twin trainer's takeoff over a grid of its declared limits, every
// combination of weight, altitude, temperature, slope, engines and flaps, and a
// summer day at 18,000 lb, 5,000 ft and 30 C: every output computes, without
// a message, and is its closed form.
TEST_F(SampleUndefinedSweep, TakeoffComputesEverywhereInsideItsDeclaredLimits) {
    const std::int16_t aircraft = ORVAN_open_aircraft(sm::kSampleModelId, 0);
    ASSERT_GT(aircraft, 0);
    ASSERT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
    // Kept in a local because `mode` refers into it.
    const modelkit::Model model = sm::sample_model();
    const modelkit::Mode& mode = model.modes.at(0);
    // The grid's input ids belong to the takeoff mode, so the position used above is confirmed
    // before they are set.
    ASSERT_EQ(mode.id, sm::kTakeoffMode);
    std::vector<Point> points;
    // The grid gives 5 * 5 * 5 * 3 * 2 * 2 = 1,500 points, and the summer day makes 1,501. The
    // weights fall on both sides of 15,000 lb, where the ground roll changes polynomial, and on
    // it.
    for (const double w : {10000.0, 12500.0, 15000.0, 17500.0, 20000.0}) {
        for (const double h : {0.0, 2000.0, 4000.0, 6000.0, 8000.0}) {
            for (const double t : {-20.0, -5.0, 10.0, 25.0, 40.0}) {
                for (const double s : {-2.0, 0.0, 2.0}) {
                    for (const double n : {1.0, 2.0}) {
                        for (const double f : {1.0, 2.0}) {
                            points.push_back({{sm::kGrossWeight, w},
                                              {sm::kPressureAltitude, h},
                                              {sm::kTakeoffTemperature, t},
                                              {sm::kRunwaySlope, s},
                                              {sm::kOperatingEngines, n},
                                              {sm::kFlapSetting, f}});
                        }
                    }
                }
            }
        }
    }
    // Slope and engines keep their defaults; the hand calculation below relies on that default
    // being two engines.
    Point summer = defaults_of(mode);
    summer[sm::kGrossWeight] = 18000.0;
    summer[sm::kPressureAltitude] = 5000.0;
    summer[sm::kTakeoffTemperature] = 30.0;
    summer[sm::kFlapSetting] = 2.0;
    // Must stay last: the checks after the loop read the outputs left by the final calculation.
    points.push_back(summer);
    for (const Point& point : points) {
        calculate(mode, point);
        EXPECT_EQ(ORVAN_get_number_of_errors(), 0) << describe(point);
        EXPECT_EQ(check(mode, point, takeoff(point)), static_cast<int>(mode.outputs.size()))
            << describe(point);
    }
    // The summer day by hand: G = -650 + 1800 + 100 + 180 = 1430, F = 1 + 0.375 +
    // 0.15625, both engines, flaps down: the roll is 1430 F 0.9.
    double roll = 0.0, factor = 0.0;
    ASSERT_EQ(ORVAN_get_output(sm::kGroundRoll, &roll), ORVAN_OK);
    ASSERT_EQ(ORVAN_get_output(sm::kDensityFactor, &factor), ORVAN_OK);
    // 1430 * 1.53125 * 0.9 is 1970.71875. The literal figures check the result without going
    // through the reference functions.
    EXPECT_NEAR(roll, 1430.0 * 1.53125 * 0.9, 1e-3);
    EXPECT_NEAR(factor, 1.53125, 1e-6);
}

// The points where a failed step's undefined value once reached the corrected
// ground roll and the range: they stay undefined beside the defined outputs.
TEST_F(SampleUndefinedSweep, AFailedStepLeavesWhatDependsOnItUndefined) {
    // Must outlive mode_of, which captures it by reference and returns references into it.
    const std::vector<modelkit::Model> models = every_model();
    std::map<std::int16_t, std::int16_t> aircraft;  // model id to aircraft id
    for (const modelkit::Model& model : models) {
        // All models are opened up front, so the cases can switch between them just by changing
        // the current aircraft.
        aircraft[model.model_id] = ORVAN_open_aircraft(model.model_id, 0);
        ASSERT_GT(aircraft[model.model_id], 0) << model.model_id;
    }
    // The explicit return type keeps this a reference; a deduced one would copy the whole mode.
    const auto mode_of = [&models](std::int16_t model_id,
                                   std::int16_t id) -> const modelkit::Mode& {
        for (const modelkit::Model& model : models) {
            if (model.model_id != model_id) continue;
            for (const modelkit::Mode& mode : model.modes) {
                if (mode.id == id) return mode;
            }
        }
        throw std::out_of_range("mode");
    };
    struct Case {
        const char* what;
        std::int16_t model;
        std::int16_t mode;
        // Inputs to override; the rest keep the mode's defaults.
        Point changes;
        // Outputs named in neither list are still held to the closed form if they are defined.
        std::vector<std::int16_t> undefined;
        std::vector<std::int16_t> defined;
    };
    // The takeoff cases separate one failing step from another. At 21,500 lb and 8,000 ft the
    // standard-day roll is -650 + 2150 + 160 + 344 = 2004 and must fail; at 21,000 lb it is 1946
    // and must hold, while the distance with 2 percent slope, 1.25 * 1946 + 20 + 8 = 2460.5, must
    // fail.
    const Case cases[] = {
        {"ground roll and density factor both fail",
         sm::kSampleModelId,
         sm::kTakeoffMode,
         {{sm::kGrossWeight, 25000.0}, {sm::kPressureAltitude, 12000.0}},
         {sm::kGroundRoll, sm::kDensityFactor, sm::kAirDistance},
         {sm::kEngineFactor}},
        {"ground roll fails a limit, the density factor holds",
         sm::kSampleModelId,
         sm::kTakeoffMode,
         {{sm::kGrossWeight, 21500.0}, {sm::kPressureAltitude, 8000.0}},
         {sm::kGroundRoll, sm::kTakeoffDistance, sm::kAirDistance},
         {sm::kDensityFactor, sm::kEngineFactor}},
        {"density factor fails, every distance with it",
         sm::kSampleModelId,
         sm::kTakeoffMode,
         {{sm::kTakeoffTemperature, 45.0}},
         {sm::kDensityFactor, sm::kGroundRoll, sm::kTakeoffDistance, sm::kAirDistance},
         {sm::kEngineFactor, sm::kFlapSettingOut}},
        {"takeoff distance fails its limit, the ground roll holds",
         sm::kSampleModelId,
         sm::kTakeoffMode,
         {{sm::kGrossWeight, 21000.0}, {sm::kPressureAltitude, 8000.0}, {sm::kRunwaySlope, 2.0}},
         {sm::kTakeoffDistance, sm::kAirDistance},
         {sm::kGroundRoll, sm::kDensityFactor}},
        {"no fuel flow",
         sm::kSampleModelId,
         sm::kCruiseMode,
         {{sm::kFuelFlow, 0.0}},
         {sm::kEndurance, sm::kRange},
         {}},
        {"no fuel flow, range through a jump",
         sm::kStepExercisesModelId,
         sm::kJumpingCruiseMode,
         {{sm::kFuelFlow, 0.0}},
         {sm::kEndurance, sm::kRange},
         {}},
        {"altitude search fails",
         sm::kStepExercisesModelId,
         sm::kSearchMode,
         {{sm::kTargetGroundRoll, 1650.0}},
         {sm::kAltitudeForRollOut, sm::kRollAtFoundAltitudeOut, sm::kDistanceAtFoundAltitudeOut},
         {sm::kWeightForClimbOut, sm::kClimbRateOut, sm::kSearchDensityFactorOut}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ORVAN_set_current_aircraft(aircraft.at(c.model)), ORVAN_OK) << c.what;
        const modelkit::Mode& mode = mode_of(c.model, c.mode);
        Point point = defaults_of(mode);
        for (const auto& [id, value] : c.changes) point[id] = value;
        calculate(mode, point);
        // The count is not needed, as the lists below say which outputs must be defined; this call
        // checks that the defined ones are also right.
        check(mode, point, references().at(c.model).at(c.mode)(point));
        for (const std::int16_t id : c.undefined) {
            // Starts at 0, so an output the engine never wrote cannot pass for undefined.
            double value = 0.0;
            ASSERT_EQ(ORVAN_get_output(id, &value), ORVAN_OK);
            EXPECT_EQ(value, kUndefined) << c.what << ": output " << id;
        }
        for (const std::int16_t id : c.defined) {
            // Starts as undefined for the opposite reason: a value left unwritten fails the check
            // below.
            double value = kUndefined;
            ASSERT_EQ(ORVAN_get_output(id, &value), ORVAN_OK);
            EXPECT_NE(value, kUndefined) << c.what << ": output " << id;
        }
    }
}

}  // namespace
