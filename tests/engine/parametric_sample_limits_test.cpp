// The sample rotorcraft answer only what they can fly, or say which limit a
// condition passes: hover power rises in thinner air as a rotor's does (the
// induced power of momentum theory), a cruise beyond the power available or
// the never-exceed speed is warned of, a weight of 0 or less is refused, and
// no success anywhere inside the declared limits holds a negative power,
// fuel flow, weight, speed or time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "models/rotorcraft.h"
#include "orvan32.h"
#include "sample_rotorcraft_fixture.h"

namespace {

struct Input {
    std::int16_t id;
    std::int16_t type;
    double minimum, maximum, start;
};

struct Warning {
    std::string text;
    std::int32_t kind;
    double first, second;
    std::int32_t relation;
};

struct Answer {
    int status = 0;
    std::map<std::int16_t, double> inputs;  // as set
    std::map<std::int16_t, double> outputs;
    std::map<std::int16_t, std::string> names;
    std::map<std::int16_t, std::string> units;
    std::vector<std::string> errors;
    std::vector<Warning> warnings;

    bool warns(const std::string& text) const {
        for (const Warning& w : warnings) {
            if (w.text == text) return true;
        }
        return false;
    }
};

const std::int16_t kSamples[] = {sample_models::kTwinRotorcraftId,
                                 sample_models::kSingleRotorcraftId};

constexpr std::int16_t kWeight = 730;
constexpr std::int16_t kAltitude = 417;
constexpr std::int16_t kTemperature = 1144;
constexpr std::int16_t kAirspeed = 1090;

class SampleRotorcraftLimits : public sample_rotorcraft::Fixture {
  protected:
    SampleRotorcraftLimits() : Fixture("parametric_sample_limits") {}

    // Opens the mode afresh and reads its inputs' limits and defaults.
    void open_in(std::int16_t model, std::int16_t mode) {
        Fixture::open_in(model, mode);
        inputs_.clear();
        for (std::int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
            Input in{ORVAN_get_nth_input_id(n), -1, 0.0, 0.0, 0.0};
            char name[ORVAN_NAME_SIZE] = {};
            char units[ORVAN_UNITS_SIZE] = {};
            ORVAN_get_input_info(in.id, &in.type, name, units);
            if (in.type == ORVAN_REAL) {
                ORVAN_get_double_input_info(in.id, &in.minimum, &in.maximum, &in.start);
            } else {
                std::int16_t low = 0, high = 0, start = 0;
                ORVAN_get_int_input_info(in.id, &low, &high, &start);
                in.minimum = low;
                in.maximum = high;
                in.start = start;
            }
            inputs_.push_back(in);
        }
    }

    const Input& input(std::int16_t id) const {
        for (const Input& in : inputs_) {
            if (in.id == id) return in;
        }
        throw std::out_of_range("no such input");
    }

    // Every input at its default but those given.
    Answer calc(const std::map<std::int16_t, double>& values) const {
        Answer a;
        for (const Input& in : inputs_) {
            const auto given = values.find(in.id);
            a.inputs[in.id] = given != values.end() ? given->second : in.start;
            ORVAN_set_input(in.id, a.inputs[in.id]);
        }
        a.status = ORVAN_calc();
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_output_id(n);
            std::int16_t type = 0;
            char name[ORVAN_NAME_SIZE] = {};
            char units[ORVAN_UNITS_SIZE] = {};
            ORVAN_get_output_info(id, &type, name, units);
            double v = 0.0;
            ORVAN_get_output(id, &v);
            a.outputs[id] = v;
            a.names[id] = name;
            a.units[id] = units;
        }
        for (std::int16_t n = 0; n < ORVAN_get_number_of_errors(); ++n) {
            char text[ORVAN_WARNING_SIZE] = {};
            ORVAN_get_nth_error_string(n, text);
            a.errors.emplace_back(text);
        }
        for (std::int16_t n = 0; n < ORVAN_get_number_of_warnings(); ++n) {
            std::int32_t kind = 0, relation = 0;
            double first = 0.0, second = 0.0;
            char text[ORVAN_WARNING_SIZE] = {};
            if (ORVAN_get_nth_warning(n, &kind, text, &first, &relation, &second) != ORVAN_OK) break;
            a.warnings.push_back({text, kind, first, second, relation});
        }
        return a;
    }

    std::vector<Input> inputs_;
};

std::vector<double> across(double low, double high, int steps) {
    std::vector<double> v;
    for (int k = 0; k <= steps; ++k) v.push_back(low + (high - low) * k / steps);
    return v;
}

// The hover power out of ground effect (all engines) and in ground effect,
// and the maximum hover weights at the power available, over the declared
// weights, altitudes and temperatures: each step into thinner air (warmer,
// or higher) needs more power and holds less weight.
TEST_F(SampleRotorcraftLimits, HoverPowerRisesAndHoverWeightFallsWithDensityAltitude) {
    const std::int16_t powers[] = {1324, 1798};
    const std::int16_t weights[] = {1725, 1726};
    for (std::int16_t model : kSamples) {
        open_in(model, sample_models::kHoverTakeoffMode);
        const Input w = input(kWeight);
        const Input h = input(kAltitude);
        const Input t = input(kTemperature);
        for (double weight : across(w.minimum, w.maximum, 2)) {
            for (double altitude : across(h.minimum, h.maximum, 7)) {
                std::map<double, Answer> by_temperature;
                for (double temperature : across(t.minimum, t.maximum, 10)) {
                    by_temperature[temperature] = calc(
                        {{kWeight, weight}, {kAltitude, altitude}, {kTemperature, temperature}});
                }
                const Answer* colder = nullptr;
                for (const auto& [temperature, a] : by_temperature) {
                    ASSERT_EQ(a.status, ORVAN_OK);
                    if (colder != nullptr) {
                        for (std::int16_t id : powers) {
                            EXPECT_GT(a.outputs.at(id), colder->outputs.at(id))
                                << model << " output " << id << " at " << weight << " lb, "
                                << altitude << " ft, " << temperature << " C";
                        }
                        for (std::int16_t id : weights) {
                            EXPECT_LT(a.outputs.at(id), colder->outputs.at(id))
                                << model << " output " << id << " at " << weight << " lb, "
                                << altitude << " ft, " << temperature << " C";
                        }
                    }
                    colder = &a;
                }
            }
            for (double temperature : across(t.minimum, t.maximum, 4)) {
                Answer lower;
                for (double altitude : across(h.minimum, h.maximum, 7)) {
                    const Answer a = calc(
                        {{kWeight, weight}, {kAltitude, altitude}, {kTemperature, temperature}});
                    if (altitude > h.minimum) {
                        for (std::int16_t id : powers) {
                            EXPECT_GT(a.outputs.at(id), lower.outputs.at(id))
                                << model << " output " << id << " at " << weight << " lb, "
                                << altitude << " ft, " << temperature << " C";
                        }
                        for (std::int16_t id : weights) {
                            EXPECT_LT(a.outputs.at(id), lower.outputs.at(id))
                                << model << " output " << id << " at " << weight << " lb, "
                                << altitude << " ft, " << temperature << " C";
                        }
                    }
                    lower = a;
                }
            }
        }
    }
}

// The hover tables' weights, each the weight that a power setting or a limit
// holds out of ground effect or at the ground, fall in thinner air too.
TEST_F(SampleRotorcraftLimits, HoverTableWeightsFallWithDensityAltitude) {
    for (std::int16_t model : kSamples) {
        open_in(model, sample_models::kHoverTableMode);
        const Input h = input(kAltitude);
        const Input t = input(kTemperature);
        std::map<std::pair<int, int>, Answer> grid;
        const std::vector<double> altitudes = across(h.minimum, h.maximum, 5);
        const std::vector<double> temperatures = across(t.minimum, t.maximum, 5);
        for (std::size_t i = 0; i < altitudes.size(); ++i) {
            for (std::size_t j = 0; j < temperatures.size(); ++j) {
                grid[{static_cast<int>(i), static_cast<int>(j)}] =
                    calc({{kAltitude, altitudes[i]}, {kTemperature, temperatures[j]}});
            }
        }
        for (const auto& [at, a] : grid) {
            ASSERT_EQ(a.status, ORVAN_OK);
            for (const std::pair<int, int>& denser :
                 {std::pair{at.first - 1, at.second}, std::pair{at.first, at.second - 1}}) {
                const auto other = grid.find(denser);
                if (other == grid.end()) continue;
                for (const auto& [id, v] : a.outputs) {
                    if (a.units.at(id) != "LB") continue;
                    EXPECT_LT(v, other->second.outputs.at(id))
                        << model << " output " << id << " at " << altitudes[static_cast<std::size_t>(at.first)]
                        << " ft, " << temperatures[static_cast<std::size_t>(at.second)] << " C";
                }
            }
        }
    }
}

// Momentum theory: the ideal induced power of a hovering rotor is
// T^1.5 / sqrt(2 rho A), times the sample's induced-power factor, the thrust
// its weight plus the download. The profile power does not depend on the
// weight, so the rise of hover power out of ground effect from one weight to
// another is the induced power's alone, turned into per cent of one engine's
// rated power through the transmission.
TEST_F(SampleRotorcraftLimits, HoverPowerGrowsWithWeightAsMomentumTheorySays) {
    for (const sample_models::ParametricSample& s : sample_models::parametric_samples()) {
        open_in(s.model.model_id, sample_models::kHoverTakeoffMode);
        // The induced power rises in thinner air, the profile power falls:
        // the sample's rotor, at its lightest weight and in its densest
        // air, needs more than twice as much induced power as profile power
        // (the profile power coefficient solidity x Cd0 / 8), so that the
        // first wins. The weight is the thrust in ground effect at the
        // skids' height 0: the weight over the ground-effect divisor.
        {
            const double sigma = std::pow(1.0 + 0.001981 * 1000.0 / 288.16, 5.256) /
                                 ((-50.0 + 273.16) / 288.16);
            const double rho = 0.0023769 * sigma;
            const double z = s.xpt.ground_effect_offset;
            const double divisor = 0.03364 * z / s.xpt.rotor_diameter +
                                   0.06907 * s.xpt.rotor_diameter / z + 0.90186;
            const double vt = s.xpt.tip_speed;
            const double ct = (1.0 + s.xpt.download_fraction) * input(kWeight).minimum / divisor /
                              (rho * s.xpt.disk_area * vt * vt);
            const double induced = s.rotor.induced_factor * std::pow(ct, 1.5) / std::sqrt(2.0);
            const double profile = s.rotor.solidity * s.rotor.profile_drag / 8.0;
            EXPECT_GT(induced, 2.0 * (1.0 + s.rotor.mach_growth) * profile) << s.model.model_id;
        }
        const Input w = input(kWeight);
        for (const auto& [h, t] :
             {std::pair{0.0, 15.0}, std::pair{-1000.0, -50.0}, std::pair{15000.0, 40.0}}) {
            const double altitude = h;
            const double temperature = t;
            const auto power = [&](double weight) {
                return calc({{kWeight, weight}, {kAltitude, altitude}, {kTemperature, temperature}})
                    .outputs.at(1324);
            };
            // The atmosphere of the model: pressure ratio over temperature ratio.
            const double sigma = std::pow(1.0 - 0.001981 * altitude / 288.16, 5.256) /
                                 ((temperature + 273.16) / 288.16);
            const double rho = 0.0023769 * sigma;
            const double area = s.xpt.disk_area;
            const double thrust_factor = 1.0 + s.xpt.download_fraction;
            const auto induced = [&](double weight) {
                return s.rotor.induced_factor * std::pow(thrust_factor * weight, 1.5) /
                       std::sqrt(2.0 * rho * area) / 550.0;
            };
            const double expected = (induced(w.maximum) - induced(w.minimum)) /
                                    s.xpt.transmission_efficiency /
                                    static_cast<double>(s.xpt.unit_count);
            EXPECT_NEAR(power(w.maximum) - power(w.minimum), expected, 0.03 * expected)
                << s.model.model_id << " at " << altitude << " ft, " << temperature << " C";
        }
    }
}

// Cruise faster than the never-exceed speed, or needing more than the power
// available: a success that says which limit it passes, naming both and
// holding their values; inside the limits nothing of the kind is said.
TEST_F(SampleRotorcraftLimits, CruiseBeyondItsLimitsSaysWhichLimitItPasses) {
    open_in(sample_models::kSingleRotorcraftId, sample_models::kCruiseMode3158);
    const Answer beyond = calc(
        {{kWeight, 5000.0}, {kAltitude, 20000.0}, {kTemperature, -24.6}, {kAirspeed, 160.0}});
    ASSERT_EQ(beyond.status, ORVAN_OK);
    const double vne = beyond.outputs.at(1765);
    const double required = beyond.outputs.at(1182);
    const double available = beyond.outputs.at(1785);
    ASSERT_GT(160.0, vne);
    ASSERT_GT(required, available);
    // Both limits are outputs of the mode: each warning names the input or
    // output and the limit by their ids.
    bool speed = false, power = false;
    for (const Warning& w : beyond.warnings) {
        if (w.text == "EQUIVALENT AIRSPEED ABOVE NEVER-EXCEED SPEED") {
            speed = true;
            EXPECT_EQ(w.kind, ORVAN_WARNING_INPUT_OUTPUT);
            EXPECT_EQ(w.first, kAirspeed);
            EXPECT_EQ(w.second, 1765.0);
            EXPECT_EQ(w.relation, ORVAN_RELATION_GREATER);
        }
        if (w.text == "POWER REQUIRED ABOVE POWER AVAILABLE") {
            power = true;
            EXPECT_EQ(w.kind, ORVAN_WARNING_OUTPUT_OUTPUT);
            EXPECT_EQ(w.first, 1182.0);
            EXPECT_EQ(w.second, 1785.0);
        }
    }
    EXPECT_TRUE(speed);
    EXPECT_TRUE(power);
    // The power required keeps rising with speed beyond the never-exceed speed.
    const Answer faster = calc(
        {{kWeight, 5000.0}, {kAltitude, 20000.0}, {kTemperature, -24.6}, {kAirspeed, 200.0}});
    EXPECT_GT(faster.outputs.at(1182), required);

    const Answer inside = calc({{kWeight, 5000.0}, {kAltitude, 2000.0}, {kAirspeed, 90.0}});
    ASSERT_EQ(inside.status, ORVAN_OK);
    EXPECT_LT(inside.outputs.at(1182), inside.outputs.at(1785));
    EXPECT_TRUE(inside.warnings.empty()) << inside.warnings.front().text;

    // The twin, heavy and draggy: both engines cannot hold 120 kt.
    open_in(sample_models::kTwinRotorcraftId, sample_models::kCruiseMode3158);
    const Answer twin = calc({{kWeight, 22000.0}, {kAltitude, 9000.0}, {kTemperature, 50.0},
                              {kAirspeed, 120.0}, {1709, 50.0}});
    ASSERT_EQ(twin.status, ORVAN_OK);
    ASSERT_GT(twin.outputs.at(1182), twin.outputs.at(1785));
    EXPECT_TRUE(twin.warns("POWER REQUIRED ABOVE POWER AVAILABLE"));
    EXPECT_TRUE(twin.warns("EQUIVALENT AIRSPEED ABOVE MAXIMUM SPEED ALL ENGINES"));

    // The cruise by power setting holds its power required the same way.
    open_in(sample_models::kSingleRotorcraftId, sample_models::kCruiseTableMode);
    const Answer table = calc(
        {{kWeight, 5613.0}, {kAltitude, 19674.0}, {kTemperature, 44.4}, {kAirspeed, 199.6}});
    ASSERT_EQ(table.status, ORVAN_OK);
    EXPECT_GT(table.outputs.at(1182), 0.0);
    EXPECT_TRUE(table.warns("POWER REQUIRED ABOVE POWER AVAILABLE"));
    EXPECT_TRUE(table.warns("EQUIVALENT AIRSPEED ABOVE NEVER-EXCEED SPEED"));
}

// What is untrue of a warning of kinds 1 to 5 in the answer it came with,
// or empty: each value its kind names as an input or output must be the id
// of one of the mode's (its value read there), a threshold a value, and the
// two values must stand as the relation says.
std::string untrue(const Warning& w, const Answer& a) {
    enum class Side { input, output, threshold };
    static const std::map<std::int32_t, std::pair<Side, Side>> kSides{
        {ORVAN_WARNING_OUTPUT_OUTPUT, {Side::output, Side::output}},
        {ORVAN_WARNING_OUTPUT_THRESHOLD, {Side::output, Side::threshold}},
        {ORVAN_WARNING_INPUT_OUTPUT, {Side::input, Side::output}},
        {ORVAN_WARNING_INPUT_THRESHOLD, {Side::input, Side::threshold}},
        {ORVAN_WARNING_INPUT_INPUT, {Side::input, Side::input}}};
    const auto sides = kSides.find(w.kind);
    if (sides == kSides.end()) return {};
    const auto value_of = [&a](Side side, double operand, double& value) {
        if (side == Side::threshold) {
            value = operand;
            return true;
        }
        // An id is a whole number a 16-bit id can hold.
        if (!(operand >= 0.0 && operand <= 32767.0)) return false;
        const auto& values = side == Side::input ? a.inputs : a.outputs;
        const auto id = static_cast<std::int16_t>(operand);
        const auto found = values.find(id);
        if (operand != id || found == values.end() || found->second == ORVAN_UNDEFINED) {
            return false;
        }
        value = found->second;
        return true;
    };
    double first = 0.0, second = 0.0;
    const std::string said = w.text + " (kind " + std::to_string(w.kind) + ", " +
                             std::to_string(w.first) + ", " + std::to_string(w.second) + ")";
    if (!value_of(sides->second.first, w.first, first)) return said + ": value 1 names nothing";
    if (!value_of(sides->second.second, w.second, second)) return said + ": value 2 names nothing";
    const bool holds = w.relation == ORVAN_RELATION_GREATER ? first > second
                       : w.relation == ORVAN_RELATION_LESS  ? first < second
                                                            : false;
    return holds ? std::string() : said + ": " + std::to_string(first) + " and " +
                                       std::to_string(second) + " do not stand so";
}

// Each limit a condition passes, in every mode that checks one: the warning
// names the input or output by its id and the limit by its id where the
// mode shows it as an output (a threshold by its value where it does not),
// and so does every other warning of those kinds the calculation gives.
TEST_F(SampleRotorcraftLimits, LimitWarningsNameInputsAndOutputsByIdAndReadTrue) {
    using sample_models::kSingleRotorcraftId;
    using sample_models::kTwinRotorcraftId;
    struct Case {
        std::int16_t model, mode;
        std::map<std::int16_t, double> point;
        std::string text;
        std::int32_t kind;
        double first;
        double second;  // the limit's id; 0: a threshold
    };
    const std::map<std::int16_t, double> beyond{
        {kWeight, 5000.0}, {kAltitude, 20000.0}, {kTemperature, -24.6}, {kAirspeed, 160.0}};
    const std::map<std::int16_t, double> hot_and_high{
        {kWeight, 22000.0}, {kAltitude, 20000.0}, {kTemperature, 50.0}};
    const std::map<std::int16_t, double> table{
        {kWeight, 5613.0}, {kAltitude, 19674.0}, {kTemperature, 44.4}, {kAirspeed, 199.6}};
    const Case cases[] = {
        {kSingleRotorcraftId, sample_models::kCruiseMode3158, beyond,
         "EQUIVALENT AIRSPEED ABOVE NEVER-EXCEED SPEED", ORVAN_WARNING_INPUT_OUTPUT, 1090, 1765},
        {kSingleRotorcraftId, sample_models::kCruiseMode7176, beyond,
         "POWER REQUIRED ABOVE POWER AVAILABLE", ORVAN_WARNING_OUTPUT_OUTPUT, 1182, 1785},
        {kTwinRotorcraftId, sample_models::kCruiseMode3158,
         {{kWeight, 22000.0}, {kAltitude, 9000.0}, {kTemperature, 50.0}, {kAirspeed, 120.0},
          {1709, 50.0}},
         "EQUIVALENT AIRSPEED ABOVE MAXIMUM SPEED ALL ENGINES", ORVAN_WARNING_INPUT_OUTPUT, 1090,
         1750},
        {kTwinRotorcraftId, sample_models::kHoverTakeoffMode, hot_and_high,
         "HOVER POWER REQUIRED OGE ABOVE POWER AVAILABLE", ORVAN_WARNING_OUTPUT_OUTPUT, 1324, 1785},
        {kTwinRotorcraftId, sample_models::kHoverLandingMode, hot_and_high,
         "HOVER POWER OGE ONE ENGINE ABOVE POWER AVAILABLE ONE ENGINE",
         ORVAN_WARNING_OUTPUT_OUTPUT, 1804, 1788},
        {kSingleRotorcraftId, sample_models::kCruiseTableMode, table,
         "POWER REQUIRED ABOVE POWER AVAILABLE", ORVAN_WARNING_OUTPUT_THRESHOLD, 1182, 0},
        {kSingleRotorcraftId, sample_models::kCruiseTableMode, table,
         "EQUIVALENT AIRSPEED ABOVE NEVER-EXCEED SPEED", ORVAN_WARNING_INPUT_THRESHOLD, 1090, 0},
        {kSingleRotorcraftId, sample_models::kHoverTableMode, {{kWeight, 99999999999.0}},
         "POWER REQUIRED ABOVE POWER AVAILABLE", ORVAN_WARNING_OUTPUT_THRESHOLD, 1182, 0},
    };
    for (const Case& c : cases) {
        open_in(c.model, c.mode);
        const Answer a = calc(c.point);
        ASSERT_EQ(a.status, ORVAN_OK) << c.model << " mode " << c.mode;
        bool found = false;
        for (const Warning& w : a.warnings) {
            EXPECT_EQ(untrue(w, a), "") << c.model << " mode " << c.mode;
            if (w.text != c.text) continue;
            found = true;
            EXPECT_EQ(w.kind, c.kind) << c.text;
            EXPECT_EQ(w.first, c.first) << c.text;
            if (c.second != 0) {
                EXPECT_EQ(w.second, c.second) << c.text;
            }
            EXPECT_EQ(w.relation, ORVAN_RELATION_GREATER) << c.text;
        }
        EXPECT_TRUE(found) << c.model << " mode " << c.mode << ": no " << c.text;
    }
}

// The retreating blade stalls where the blade loading C_T / solidity reaches
// 0.1433 - 0.3506 mu^2 (mu the advance ratio; the loading held at 0.1233 at
// the most): the cruise by power setting gives that speed as an equivalent
// airspeed, as its other speeds, and says when the airspeed flown passes it.
TEST_F(SampleRotorcraftLimits, CruiseByPowerSettingPastTheStallLimitSpeedSaysSo) {
    for (const sample_models::ParametricSample& s : sample_models::parametric_samples()) {
        open_in(s.model.model_id, sample_models::kCruiseTableMode);
        const Input w = input(kWeight);
        for (const auto& [altitude, temperature] : {std::pair{0.0, 15.0}, std::pair{8000.0, 30.0}}) {
            const double sigma = std::pow(1.0 - 0.001981 * altitude / 288.16, 5.256) /
                                 ((temperature + 273.16) / 288.16);
            const double rho = 0.0023769 * sigma;
            const double vt = s.xpt.tip_speed;
            const double loading =
                std::min(w.maximum / (rho * s.xpt.disk_area * vt * vt) / s.xpt.solidity, 0.1233);
            const double stall =
                std::sqrt((loading - 0.1433) / -0.3506) * vt / 1.689 * std::sqrt(sigma);
            const std::map<std::int16_t, double> point{
                {kWeight, w.maximum}, {kAltitude, altitude}, {kTemperature, temperature}};
            const auto at = [&](double airspeed) {
                std::map<std::int16_t, double> p = point;
                p[kAirspeed] = airspeed;
                return calc(p);
            };
            const Answer below = at(stall - 5.0);
            ASSERT_EQ(below.status, ORVAN_OK);
            EXPECT_NEAR(below.outputs.at(1876), stall, 1e-9 * stall) << s.model.model_id;
            EXPECT_FALSE(below.warns("EQUIVALENT AIRSPEED ABOVE STALL LIMIT SPEED"));
            const Answer past = at(stall + 5.0);
            ASSERT_EQ(past.status, ORVAN_OK);
            bool warned = false;
            for (const Warning& warning : past.warnings) {
                if (warning.text != "EQUIVALENT AIRSPEED ABOVE STALL LIMIT SPEED") continue;
                warned = true;
                EXPECT_EQ(warning.kind, ORVAN_WARNING_INPUT_OUTPUT);
                EXPECT_EQ(warning.first, kAirspeed);
                EXPECT_EQ(warning.second, 1876.0);
            }
            EXPECT_TRUE(warned) << s.model.model_id << " at " << altitude << " ft, "
                                << stall + 5.0 << " kt against " << stall;
        }
    }
}

// One engine of the twin, climbing into a draggy cruise: its lowest speed is
// a hover or above, never a speed below 0; where no weight lets one engine
// hold the speed (in a descent at 115 kt with 34 square feet more drag) its
// maximum weight is left undefined and said to be so, never a weight of
// minus hundreds of thousands of pounds.
TEST_F(SampleRotorcraftLimits, OneEngineSearchesFindNoNegativeSpeedOrWeight) {
    open_in(sample_models::kTwinRotorcraftId, sample_models::kCruiseMode3158);
    const Answer slow = calc({{kAltitude, 2098.34}, {422, 1.0}, {kWeight, 14426.8}, {969, 209.811},
                              {kAirspeed, 189.847}, {kTemperature, -31.3016}, {1709, 44.7407},
                              {1711, 0.0}, {1762, 56.5087}});
    ASSERT_EQ(slow.status, ORVAN_OK);
    EXPECT_GE(slow.outputs.at(1759), 0.0);
    for (const auto& [model_weight, altitude, temperature, climb, speed, drag] :
         {std::tuple{17851.0, 3016.84, -2.0622, -628.805, 115.227, 34.4254},
          std::tuple{16027.4, 6734.67, -9.35435, -701.963, 103.28, 34.2809}}) {
        const Answer a = calc({{kWeight, model_weight}, {kAltitude, altitude},
                               {kTemperature, temperature}, {969, climb}, {1762, speed},
                               {1709, drag}});
        ASSERT_EQ(a.status, ORVAN_OK);
        const double weight = a.outputs.at(1735);
        if (weight == ORVAN_UNDEFINED) {
            EXPECT_TRUE(a.warns("MAXIMUM WEIGHT ONE ENGINE NOT COMPUTED: NO WEIGHT LETS ONE ENGINE HOLD IT"));
        } else {
            EXPECT_GT(weight, 0.0);
        }
    }
}

// No rotor holds a weight of 0 or less: every mode refuses it, naming the
// input, and computes nothing. A weight far beyond the declared limits (a
// user may insist on one) needs a positive power, and says it passes the
// power available.
TEST_F(SampleRotorcraftLimits, AWeightOfZeroOrLessIsRefusedAndAHugeOneIsSaidToPassThePower) {
    for (std::int16_t model : kSamples) {
        for (std::int16_t mode :
             {sample_models::kHoverTakeoffMode, sample_models::kHoverLandingMode,
              sample_models::kCruiseMode3158, sample_models::kCruiseMode7176,
              sample_models::kCruiseTableMode, sample_models::kHoverTableMode}) {
            open_in(model, mode);
            for (double weight : {0.0, -500.0}) {
                const Answer a = calc({{kWeight, weight}});
                EXPECT_EQ(a.status, ORVAN_FAILURE) << model << " mode " << mode;
                ASSERT_EQ(a.errors.size(), 1u) << model << " mode " << mode;
                EXPECT_NE(a.errors[0].find("GROSS WEIGHT"), std::string::npos) << a.errors[0];
                EXPECT_NE(a.errors[0].find("730"), std::string::npos) << a.errors[0];
                for (const auto& [id, v] : a.outputs) {
                    EXPECT_EQ(v, ORVAN_UNDEFINED) << model << " mode " << mode << " output " << id;
                }
            }
        }
        open_in(model, sample_models::kHoverTableMode);
        const Answer huge = calc({{kWeight, 99999999999.0}});
        EXPECT_EQ(huge.status, ORVAN_OK);
        EXPECT_GT(huge.outputs.at(1182), 100.0);
        EXPECT_TRUE(huge.warns("POWER REQUIRED ABOVE POWER AVAILABLE")) << model;
    }
}

// Units whose values cannot be negative in anything an aircraft flies.
bool never_negative(const std::string& units) {
    return units == "%" || units == "LB" || units == "LB/HR" || units == "MIN" ||
           units == "NM/LB" || units == "KT";
}

// Random points inside the declared limits, every input varied together
// (the switches at 0 or 1): no success holds a negative power, fuel flow,
// weight, time, specific range or speed (the airspeed corrections, which are
// differences, aside).
TEST_F(SampleRotorcraftLimits, NoSuccessInsideTheLimitsHoldsANegativeQuantity) {
    constexpr int kPoints = 300;
    std::mt19937 random(6301);
    for (std::int16_t model : kSamples) {
        for (std::int16_t mode :
             {sample_models::kHoverTakeoffMode, sample_models::kHoverLandingMode,
              sample_models::kCruiseMode3158, sample_models::kCruiseTableMode,
              sample_models::kHoverTableMode}) {
            open_in(model, mode);
            for (int k = 0; k < kPoints; ++k) {
                std::map<std::int16_t, double> point;
                for (const Input& in : inputs_) {
                    if (in.type == ORVAN_REAL) {
                        point[in.id] =
                            std::uniform_real_distribution<double>(in.minimum, in.maximum)(random);
                    } else {
                        point[in.id] = std::uniform_int_distribution<int>(
                            static_cast<int>(in.minimum), static_cast<int>(in.maximum))(random);
                    }
                }
                const Answer a = calc(point);
                if (a.status != ORVAN_OK) continue;
                for (const auto& [id, v] : a.outputs) {
                    if (v == ORVAN_UNDEFINED || id == 1884 || id == 1885) continue;
                    if (!never_negative(a.units.at(id))) continue;
                    EXPECT_GE(v, 0.0) << model << " mode " << mode << " output " << id << " at "
                                      << ::testing::PrintToString(point);
                }
            }
        }
    }
}

// Whether an output holds a number the aircraft can have: undefined and
// named as not computed, or, where its quantity cannot be negative, not.
std::string impossible(const Answer& a, std::int16_t id, const std::string& name) {
    const double v = a.outputs.at(id);
    if (v == ORVAN_UNDEFINED) {
        const bool named = std::any_of(a.warnings.begin(), a.warnings.end(), [&](const Warning& w) {
            return w.text.rfind(name + " NOT COMPUTED: ", 0) == 0;
        });
        return named ? std::string() : name + " undefined without a warning naming it";
    }
    if (id == 1884 || id == 1885 || !never_negative(a.units.at(id)) || v >= 0.0) return {};
    return name + " = " + std::to_string(v);
}

bool warns_input(const Answer& a, const std::string& text, std::int16_t id,
                 std::int32_t relation, double limit) {
    return std::any_of(a.warnings.begin(), a.warnings.end(), [&](const Warning& w) {
        return w.text == text && w.kind == ORVAN_WARNING_INPUT_THRESHOLD && w.first == id &&
               w.relation == relation && w.second == limit;
    });
}

// A real input beyond the limits its mode declares (the caller agreed to
// it, or called the engine directly) computes with a warning naming the
// input and the limit passed; an airspeed, time or fuel below 0, which no
// aircraft flies, is refused, naming the input, and nothing is computed.
TEST_F(SampleRotorcraftLimits, InputsBeyondTheirDeclaredLimitsAreSaidAndNegativeAirspeedsRefused) {
    for (std::int16_t model : kSamples) {
        for (std::int16_t mode : {sample_models::kCruiseMode3158, sample_models::kCruiseMode7176,
                                  sample_models::kCruiseTableMode}) {
            open_in(model, mode);
            const Input speed = input(kAirspeed);
            const Answer faster = calc({{kAirspeed, speed.maximum + 10.0}});
            ASSERT_EQ(faster.status, ORVAN_OK) << model << " mode " << mode;
            EXPECT_TRUE(warns_input(faster, "EQUIVALENT AIRSPEED ABOVE DECLARED MAXIMUM", kAirspeed,
                                    ORVAN_RELATION_GREATER, speed.maximum))
                << model << " mode " << mode;
            for (const auto& [id, name] : faster.names) {
                EXPECT_EQ(impossible(faster, id, name), "") << model << " mode " << mode;
            }

            const Answer backwards = calc({{kAirspeed, -50.0}});
            EXPECT_EQ(backwards.status, ORVAN_FAILURE) << model << " mode " << mode;
            ASSERT_EQ(backwards.errors.size(), 1u) << model << " mode " << mode;
            EXPECT_EQ(backwards.errors[0],
                      "Input value of -50 is below 0 for ID 1090 - EQUIVALENT AIRSPEED");
            EXPECT_TRUE(warns_input(backwards, "EQUIVALENT AIRSPEED BELOW DECLARED MINIMUM",
                                    kAirspeed, ORVAN_RELATION_LESS, speed.minimum));
            for (const auto& [id, v] : backwards.outputs) {
                EXPECT_EQ(v, ORVAN_UNDEFINED) << model << " mode " << mode << " output " << id;
            }
        }
        for (const auto& [id, text] : {std::pair<std::int16_t, const char*>{1163, "TIME"},
                                       std::pair<std::int16_t, const char*>{661, "FUEL"}}) {
            const Answer a = calc({{id, -5.0}});
            EXPECT_EQ(a.status, ORVAN_FAILURE) << model << " input " << id;
            ASSERT_EQ(a.errors.size(), 1u);
            EXPECT_EQ(a.errors[0], "Input value of -5 is below 0 for ID " + std::to_string(id) +
                                       " - " + text);
        }
    }
}

// At a weight far beyond the data (99,999,999,999 lb) the cruise formulas
// read their fits and curves where nothing was fitted, and give a negative
// never-exceed speed, power required and fuel flow: each output no aircraft
// can have is left undefined and named, and the weight is said to pass its
// declared maximum.
TEST_F(SampleRotorcraftLimits, NoCruiseAtAHugeWeightAnswersANegativeSpeedPowerOrFuelFlow) {
    constexpr double kHuge = 99999999999.0;
    for (std::int16_t model : kSamples) {
        for (std::int16_t mode : {sample_models::kCruiseMode3158, sample_models::kCruiseMode7176,
                                  sample_models::kCruiseTableMode}) {
            open_in(model, mode);
            const Answer a = calc({{kWeight, kHuge}});
            ASSERT_EQ(a.status, ORVAN_OK) << model << " mode " << mode;
            EXPECT_TRUE(warns_input(a, "GROSS WEIGHT ABOVE DECLARED MAXIMUM", kWeight,
                                    ORVAN_RELATION_GREATER, input(kWeight).maximum));
            int undefined = 0;
            for (const auto& [id, name] : a.names) {
                EXPECT_EQ(impossible(a, id, name), "") << model << " mode " << mode;
                if (a.outputs.at(id) == ORVAN_UNDEFINED) ++undefined;
            }
            EXPECT_GT(undefined, 0) << model << " mode " << mode;
            for (const Warning& w : a.warnings) EXPECT_EQ(untrue(w, a), "");
        }
    }
}

}  // namespace
