// Every mode of every sample aircraft in the sample model directory, as the
// build writes it, tried through the engine library's exported interface as a
// user's front end would: each mode at its defaults, then each real input
// alone at five points from its minimum to its maximum, the others at their
// defaults. What a user is promised: at the defaults every listed output
// computes, or the calculation says why; across the declared limits the twin
// trainer computes everything, and the other aircraft say why wherever they
// do not; no two outputs of a mode share a name; the rotorcraft speeds keep
// their order and their outputs say what they hold in their units; the twin
// trainer's takeoff distances follow every input as a light twin's would;
// no power output is negative; and the turboprop's speeds, ceilings, fuel
// utilities, climbs, descents, cruise powers and stall speeds agree with
// each other, as one aircraft's, and each declared range end computes or
// says the physical reason it does not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/engine_release.h"
#include "models/rotorcraft.h"
#include "models/sample_model.h"
#include "orvan32.h"
#include "sample_aircraft_access.h"

namespace {

namespace sm = sample_models;

constexpr std::int16_t kTessilyId = 165;

// Rotorcraft cruise outputs (KT).
constexpr std::int16_t kLeastPowerSpeed = 1737;
constexpr std::int16_t kBestRangeSpeed = 1745;
constexpr std::int16_t kMaximumSpeedAllEngines = 1750;
constexpr std::int16_t kMaximumSpeedOneEngine = 1754;

constexpr int kSweepPoints = 5;

using namespace sample_access;

// Each real input alone at kSweepPoints points from its minimum to its
// maximum.
std::vector<std::map<std::int16_t, double>> sweep_points(const Mode& mode) {
    std::vector<std::map<std::int16_t, double>> points;
    for (const Input& input : mode.inputs) {
        if (input.type != ORVAN_REAL) continue;
        for (int k = 0; k < kSweepPoints; ++k) {
            const double value =
                input.minimum + (input.maximum - input.minimum) * k / (kSweepPoints - 1);
            points.push_back({{input.id, value}});
        }
    }
    return points;
}

TEST_F(SampleAircraft, TheDirectoryHoldsTheFourSampleAircraft) {
    std::set<std::int16_t> models;
    for (const Aircraft& aircraft : aircraft_) {
        models.insert(aircraft.model_id);
        EXPECT_FALSE(aircraft.modes.empty()) << aircraft.title;
    }
    EXPECT_EQ(models, (std::set<std::int16_t>{sm::kSampleModelId, sm::kTwinRotorcraftId,
                                              sm::kSingleRotorcraftId, kTessilyId}));
}

TEST_F(SampleAircraft, NoTwoOutputsOfAModeShareAName) {
    for (const Aircraft& aircraft : aircraft_) {
        for (const Mode& mode : aircraft.modes) {
            std::set<std::string> names;
            for (const Output& output : mode.outputs) {
                EXPECT_TRUE(names.insert(output.name).second)
                    << aircraft.title << ", mode " << mode.id << " " << mode.name << ": "
                    << output.name << " (" << output.id << ")";
            }
        }
    }
}

// Every mode computes every output it lists at its defaults; an output left
// undefined there comes with an error or a warning that says why. The twin
// trainer, which the help teaches with, computes them all without a message.
TEST_F(SampleAircraft, EveryModeAtItsDefaultsComputesEveryOutputOrSaysWhy) {
    for (const Aircraft& aircraft : aircraft_) {
        make_current(aircraft);
        for (const Mode& mode : aircraft.modes) {
            const Result result = calculate(mode);
            const std::vector<std::string> undefined = result.undefined(mode);
            const std::string where = aircraft.title + ", " + describe(mode, {});
            if (aircraft.model_id == sm::kSampleModelId) {
                EXPECT_EQ(result.status, ORVAN_OK) << where;
                EXPECT_TRUE(undefined.empty()) << where << ": " << joined(undefined);
                EXPECT_TRUE(result.texts.empty()) << where << ": " << joined(result.texts);
            } else if (!undefined.empty()) {
                EXPECT_FALSE(result.texts.empty())
                    << where << ": " << joined(undefined) << " undefined without a message";
            }
        }
    }
}

// Each real input alone across its declared limits. The twin trainer computes
// every output at every point; the other aircraft say why wherever a point
// does not compute, and their shares of points that compute are printed.
TEST_F(SampleAircraft, EachRealInputAloneAcrossItsLimitsComputesOrSaysWhy) {
    std::printf("%-40s %8s %8s %7s\n", "sample aircraft", "points", "compute", "share");
    for (const Aircraft& aircraft : aircraft_) {
        make_current(aircraft);
        int points = 0;
        int computing = 0;
        for (const Mode& mode : aircraft.modes) {
            for (const auto& point : sweep_points(mode)) {
                const Result result = calculate(mode, point);
                const std::vector<std::string> undefined = result.undefined(mode);
                const std::string where = aircraft.title + ", " + describe(mode, point);
                ++points;
                if (undefined.empty()) ++computing;
                if (aircraft.model_id == sm::kSampleModelId) {
                    EXPECT_EQ(result.status, ORVAN_OK) << where << ": " << joined(result.texts);
                    EXPECT_TRUE(undefined.empty()) << where << ": " << joined(undefined);
                } else if (!undefined.empty()) {
                    EXPECT_FALSE(result.texts.empty())
                        << where << ": " << joined(undefined) << " undefined without a message";
                }
            }
        }
        EXPECT_GT(points, 0) << aircraft.title;
        std::printf("%-40s %8d %8d %6.1f%%\n", aircraft.title.c_str(), points, computing,
                    points > 0 ? 100.0 * computing / points : 0.0);
        // What the data reach: the parametric rotorcraft can give no reason
        // for a point it cannot compute, so each of theirs computes; the
        // turboprop's charts end inside some declared limits, where it says
        // why.
        const bool parametric = aircraft.model_id == sm::kTwinRotorcraftId ||
                                aircraft.model_id == sm::kSingleRotorcraftId;
        EXPECT_GE(computing * 100, points * (parametric ? 100 : 88)) << aircraft.title;
    }
}

// The rotorcraft's speeds agree with each other wherever a mode gives them:
// the maximum speed with all engines is at least the best-range speed, which
// is at least the least-power speed; with one engine the maximum speed is not
// above the all-engines one.
TEST_F(SampleAircraft, RotorcraftSpeedsKeepTheirOrder) {
    int checked = 0;
    for (const Aircraft& aircraft : aircraft_) {
        if (aircraft.model_id != sm::kTwinRotorcraftId &&
            aircraft.model_id != sm::kSingleRotorcraftId) {
            continue;
        }
        make_current(aircraft);
        for (const Mode& mode : aircraft.modes) {
            std::set<std::int16_t> listed;
            for (const Output& output : mode.outputs) listed.insert(output.id);
            if (listed.count(kMaximumSpeedAllEngines) == 0) continue;
            std::vector<std::map<std::int16_t, double>> points = sweep_points(mode);
            points.insert(points.begin(), std::map<std::int16_t, double>{});
            for (const auto& point : points) {
                const Result result = calculate(mode, point);
                const auto speed = [&result](std::int16_t id) {
                    const auto found = result.outputs.find(id);
                    return found == result.outputs.end() ? ORVAN_UNDEFINED : found->second;
                };
                const std::string where = aircraft.title + ", " + describe(mode, point);
                const double maximum = speed(kMaximumSpeedAllEngines);
                if (point.empty()) {
                    EXPECT_NE(maximum, ORVAN_UNDEFINED) << where;
                }
                if (maximum == ORVAN_UNDEFINED) continue;
                ++checked;
                const double best_range = speed(kBestRangeSpeed);
                const double least_power = speed(kLeastPowerSpeed);
                const double one_engine = speed(kMaximumSpeedOneEngine);
                if (best_range != ORVAN_UNDEFINED) {
                    EXPECT_GE(maximum, best_range) << where;
                    if (least_power != ORVAN_UNDEFINED) {
                        EXPECT_GE(best_range, least_power) << where;
                    }
                }
                if (one_engine != ORVAN_UNDEFINED) {
                    EXPECT_LE(one_engine, maximum) << where;
                }
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// Each input alone at extreme finite values (and a real or integer input at
// ten times its maximum), the others at their defaults, in every mode of
// every aircraft the directory holds: a
// calculation may fail, but one that answers success has only finite
// outputs, and one refused for an output that is no number names it. The
// counts are printed.
TEST_F(SampleAircraft, EverySuccessAtExtremeInputsHasOnlyFiniteOutputs) {
    int calculations = 0;
    int successes = 0;
    int refused = 0;  // answered success with an output that is no number
    for (const Aircraft& aircraft : aircraft_) {
        make_current(aircraft);
        for (const Mode& mode : aircraft.modes) {
            for (const Input& input : mode.inputs) {
                std::vector<double> values{1e6, -1e6, 1e12};
                if (input.type == ORVAN_REAL || input.type == ORVAN_INTEGER) {
                    values.push_back(10.0 * input.maximum);
                }
                for (const double value : values) {
                    const std::map<std::int16_t, double> point{{input.id, value}};
                    const Result result = calculate(mode, point);
                    const std::string where = aircraft.title + ", " + describe(mode, point);
                    ++calculations;
                    if (result.status >= 0) {
                        ++successes;
                        for (const Output& output : mode.outputs) {
                            EXPECT_TRUE(std::isfinite(result.outputs.at(output.id)))
                                << where << ": " << output.name << " = "
                                << result.outputs.at(output.id) << ", status " << result.status;
                        }
                    } else if (result.status == ORVAN_OUTPUT_NOT_FINITE) {
                        ++refused;
                        const bool named = std::any_of(
                            result.texts.begin(), result.texts.end(), [](const std::string& text) {
                                return text.rfind("Output value of ", 0) == 0;
                            });
                        EXPECT_TRUE(named) << where << ": " << joined(result.texts);
                    }
                }
            }
        }
    }
    std::printf(
        "extreme inputs: %d calculations, %d successes, %d refused for outputs that are "
        "no number\n",
        calculations, successes, refused);
    EXPECT_GT(calculations, 0);
}

// The defaults, each real or integer input alone at its limits and 5 % of
// its range beyond them (a whole step at least for an integer input), and
// each choice of a list input alone.
std::vector<std::map<std::int16_t, double>> limit_points(const Mode& mode) {
    std::vector<std::map<std::int16_t, double>> points{{}};
    for (const Input& input : mode.inputs) {
        if (input.type == ORVAN_REAL || input.type == ORVAN_INTEGER) {
            double beyond = 0.05 * (input.maximum - input.minimum);
            if (input.type == ORVAN_INTEGER) beyond = std::max(1.0, std::ceil(beyond));
            for (const double value : {input.minimum, input.maximum, input.minimum - beyond,
                                       input.maximum + beyond}) {
                points.push_back({{input.id, value}});
            }
        } else {
            for (const double choice : input.choices) points.push_back({{input.id, choice}});
        }
    }
    return points;
}

// At the defaults, at each input's limits and beyond them and at each list
// choice, in every mode of every sample aircraft: a calculation that answers
// success holds no error text, and one that leaves an output undefined says
// why in a warning. The counts are printed.
TEST_F(SampleAircraft, NoSuccessHoldsAnErrorOrLeavesAnOutputUndefinedUnsaid) {
    int calculations = 0;
    int successes = 0;
    int undefined_with_warning = 0;
    for (const Aircraft& aircraft : aircraft_) {
        make_current(aircraft);
        for (const Mode& mode : aircraft.modes) {
            for (const auto& point : limit_points(mode)) {
                const Result result = calculate(mode, point);
                ++calculations;
                if (result.status < 0) continue;
                ++successes;
                const std::string where = aircraft.title + ", " + describe(mode, point) +
                                          ", status " + std::to_string(result.status);
                EXPECT_EQ(result.errors, 0) << where << ": " << joined(result.texts);
                const std::vector<std::string> undefined = result.undefined(mode);
                if (undefined.empty()) continue;
                EXPECT_GT(result.warnings, 0)
                    << where << ": " << joined(undefined) << " undefined without a warning";
                if (result.warnings > 0) ++undefined_with_warning;
                // The rotorcraft name each output they leave undefined.
                if (aircraft.model_id != sm::kTwinRotorcraftId &&
                    aircraft.model_id != sm::kSingleRotorcraftId) {
                    continue;
                }
                for (const std::string& name : undefined) {
                    const bool named = std::any_of(
                        result.texts.begin(), result.texts.end(), [&name](const std::string& text) {
                            return text.rfind(name + " NOT COMPUTED: ", 0) == 0;
                        });
                    EXPECT_TRUE(named) << where << ": " << name << " not named in "
                                       << joined(result.texts);
                }
            }
        }
    }
    std::printf(
        "limits and beyond: %d calculations, %d successes, %d of them with an output undefined "
        "and a warning\n",
        calculations, successes, undefined_with_warning);
    EXPECT_GT(calculations, 0);
}

// ---------------------------------------------------------------------------
// The twin trainer's takeoff as a light twin's flight manual would give it.

const Aircraft& aircraft_of(const std::vector<Aircraft>& all, std::int16_t model_id) {
    for (const Aircraft& aircraft : all) {
        if (aircraft.model_id == model_id) return aircraft;
    }
    ADD_FAILURE() << "no aircraft " << model_id;
    return all.front();
}

// The twin trainer's takeoff mode, or null.
const Mode* trainer_takeoff(const Aircraft& trainer) {
    for (const Mode& mode : trainer.modes) {
        if (mode.id == sm::kTakeoffMode) return &mode;
    }
    return nullptr;
}

// Over every combination of five weights, altitudes and temperatures across
// their declared ranges, both flap settings, both engine counts and every
// slope: each ground roll the mode gives is shorter than the takeoff
// distance; both grow with weight, altitude and temperature; with an engine
// out they are longer; flaps change them; an up slope never shortens the
// takeoff.
TEST_F(SampleAircraft, TrainerGroundRollStaysWithinItsTakeoffDistanceAndDistancesFollowEachInput) {
    const Aircraft& trainer = aircraft_of(aircraft_, sm::kSampleModelId);
    make_current(trainer);
    const Mode* takeoff = trainer_takeoff(trainer);
    ASSERT_NE(takeoff, nullptr);
    std::vector<std::int16_t> rolls;
    for (const Output& output : takeoff->outputs) {
        if (output.name.find("GROUND ROLL") != std::string::npos) rolls.push_back(output.id);
    }
    ASSERT_FALSE(rolls.empty());
    // Index order: weight, altitude, temperature, flaps, engines, slope.
    std::vector<std::pair<std::int16_t, std::vector<double>>> axes;
    for (const Input& input : takeoff->inputs) {
        std::vector<double> values;
        if (input.type == ORVAN_REAL) {
            for (int k = 0; k < kSweepPoints; ++k) {
                values.push_back(input.minimum +
                                 (input.maximum - input.minimum) * k / (kSweepPoints - 1));
            }
        } else if (input.type == ORVAN_INTEGER) {
            for (double v = input.minimum; v <= input.maximum; v += 1.0) values.push_back(v);
        } else {
            values = input.choices;
        }
        axes.emplace_back(input.id, values);
    }
    const auto axis = [&axes](std::int16_t id) -> std::size_t {
        for (std::size_t k = 0; k < axes.size(); ++k) {
            if (axes[k].first == id) return k;
        }
        ADD_FAILURE() << "no input " << id;
        return 0;
    };
    using Index = std::vector<std::size_t>;
    std::map<Index, std::pair<double, double>> distances;  // ground roll, takeoff distance
    Index index(axes.size(), 0);
    int points = 0;
    for (;;) {
        std::map<std::int16_t, double> point;
        for (std::size_t k = 0; k < axes.size(); ++k)
            point[axes[k].first] = axes[k].second[index[k]];
        const Result result = calculate(*takeoff, point);
        const std::string where = describe(*takeoff, point);
        ++points;
        EXPECT_EQ(result.status, ORVAN_OK) << where << ": " << joined(result.texts);
        const double distance = result.outputs.at(sm::kTakeoffDistance);
        for (std::int16_t roll : rolls) {
            EXPECT_LT(result.outputs.at(roll), distance) << where << ": output " << roll;
        }
        distances[index] = {result.outputs.at(sm::kGroundRoll), distance};
        std::size_t k = 0;
        while (k < axes.size() && ++index[k] == axes[k].second.size()) index[k++] = 0;
        if (k == axes.size()) break;
    }
    // Each distance against the one a step down the given input.
    const auto compare = [&](std::int16_t id, const char* what, auto relation) {
        const std::size_t k = axis(id);
        for (const auto& [at, here] : distances) {
            if (at[k] == 0) continue;
            Index before = at;
            --before[k];
            const auto& there = distances.at(before);
            EXPECT_TRUE(relation(here.first, there.first))
                << what << ", ground roll " << there.first << " then " << here.first;
            EXPECT_TRUE(relation(here.second, there.second))
                << what << ", takeoff distance " << there.second << " then " << here.second;
        }
    };
    const auto longer = [](double now, double before) { return now > before; };
    compare(sm::kGrossWeight, "heavier", longer);
    compare(sm::kPressureAltitude, "higher", longer);
    compare(sm::kTakeoffTemperature, "warmer", longer);
    compare(sm::kFlapSetting, "other flaps",
            [](double now, double before) { return now != before; });
    // Engines go 1 then 2: with both the distances are shorter.
    compare(sm::kOperatingEngines, "both engines",
            [](double now, double before) { return now < before; });
    const std::size_t slope = axis(sm::kRunwaySlope);
    for (const auto& [at, here] : distances) {
        if (at[slope] == 0) continue;
        Index before = at;
        --before[slope];
        EXPECT_GE(here.second, distances.at(before).second) << "up slope";
    }
    std::printf("trainer takeoff checked at %d points\n", points);
}

// The trainer's takeoff holds for one or two operating engines only: every
// other count is refused with an error text that names the input, every
// distance and the engine factor left undefined.
TEST_F(SampleAircraft, TrainerTakeoffRefusesEngineCountsOtherThanOneOrTwo) {
    const Aircraft& trainer = aircraft_of(aircraft_, sm::kSampleModelId);
    make_current(trainer);
    const Mode* takeoff = trainer_takeoff(trainer);
    ASSERT_NE(takeoff, nullptr);
    const struct {
        double engines;
        double factor;  // ORVAN_UNDEFINED: refused
    } cases[] = {{1, 1.5}, {2, 1.0}, {0, ORVAN_UNDEFINED}, {3, ORVAN_UNDEFINED},
                 {4, ORVAN_UNDEFINED}, {5, ORVAN_UNDEFINED}, {-1, ORVAN_UNDEFINED}};
    for (const auto& c : cases) {
        const Result result = calculate(*takeoff, {{sm::kOperatingEngines, c.engines}});
        const std::string where = describe(*takeoff, {{sm::kOperatingEngines, c.engines}});
        EXPECT_EQ(result.outputs.at(sm::kEngineFactor), c.factor) << where;
        if (c.factor != ORVAN_UNDEFINED) {
            EXPECT_EQ(result.status, ORVAN_OK) << where << ": " << joined(result.texts);
            EXPECT_EQ(result.errors, 0) << where;
            continue;
        }
        EXPECT_LT(result.status, 0) << where;
        ASSERT_GT(result.errors, 0) << where;
        EXPECT_NE(result.texts.front().find("OPERATING ENGINES"), std::string::npos)
            << where << ": " << result.texts.front();
        for (const std::int16_t id : {sm::kGroundRoll, sm::kTakeoffDistance, sm::kAirDistance}) {
            EXPECT_EQ(result.outputs.at(id), ORVAN_UNDEFINED) << where << ": output " << id;
        }
    }
}

// Values that are none of an enumeration's items, and integers outside
// their limits, are refused by every kind of aircraft, step-programmed,
// parametric and plug-in alike, before the model computes: -39, every output
// undefined, and a first error text that names the input with the value as
// given. -0.0 is the item 0. A step-programmed model refuses a fraction too;
// a parametric one takes the integer part of a fraction inside its limits,
// and computes just as it does at that whole value.
TEST_F(SampleAircraft, ValuesThatAreNotItemsOrOutsideIntegerLimitsAreRefusedByEveryKindOfAircraft) {
    constexpr const char* kNotItem = "is not an item";
    constexpr const char* kOutside = "out of range";
    constexpr const char* kNotWhole = "is not a whole number";
    constexpr std::int16_t kStores = 422;  // rotorcraft integers 0 to 1
    constexpr std::int16_t kAntiIce = 1711;
    struct Case {
        std::int16_t model;
        std::int16_t input;
        double value;
        const char* shown;
        const char* refusal;  // null: calculated; a rotorcraft's as at shown
    };
    const Case cases[] = {
        {sm::kSampleModelId, sm::kFlapSetting, 65538.0, "65538", kNotItem},
        {sm::kSampleModelId, sm::kFlapSetting, 0.0, "0", kNotItem},
        {sm::kSampleModelId, sm::kFlapSetting, 0.5, "0.5", kNotItem},
        {sm::kSampleModelId, sm::kFlapSetting, -0.0, "-0", kNotItem},
        {sm::kSampleModelId, sm::kRunwaySlope, -1.0, "-1", kNotItem},
        {sm::kSampleModelId, sm::kRunwaySlope, 1.0, "1", kNotItem},
        {sm::kSampleModelId, sm::kRunwaySlope, 65538.0, "65538", kNotItem},
        {sm::kSampleModelId, sm::kOperatingEngines, 3.0, "3", kOutside},
        {sm::kSampleModelId, sm::kOperatingEngines, 65538.0, "65538", kOutside},
        {sm::kSampleModelId, sm::kOperatingEngines, 1.5, "1.5", kNotWhole},
        {sm::kSampleModelId, sm::kRunwaySlope, -0.0, "0", nullptr},
        {sm::kSampleModelId, sm::kFlapSetting, 2.0, "2", nullptr},
        {kTessilyId, 8197, 1.5, "1.5", kNotItem},  // FUEL GRADE
        {kTessilyId, 1549, 1.5, "1.5", kNotItem},  // SPEED TYPE
        {kTessilyId, 1549, 2.5, "2.5", kNotItem},
        {kTessilyId, 421, 0.5, "0.5", kNotItem},  // ENGINE BLEED AIR
        {kTessilyId, 421, 2.0, "2", kNotItem},
        {kTessilyId, 421, 65538.0, "65538", kNotItem},
        {kTessilyId, 928, 0.0, "0", kNotItem},  // CONFIGURATION
        {kTessilyId, 928, 1.5, "1.5", kNotItem},
        {kTessilyId, 8401, 0.0, "0", kNotItem},  // TAKEOFF SPEED SCHEDULE
        {kTessilyId, 421, -0.0, "0", nullptr},
        {kTessilyId, 928, 4.0, "4", nullptr},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const std::int16_t rotorcraft : {sm::kTwinRotorcraftId, sm::kSingleRotorcraftId}) {
        for (const std::int16_t input : {kStores, kAntiIce}) {
            all.push_back({rotorcraft, input, -1.0, "-1", kOutside});
            all.push_back({rotorcraft, input, 2.0, "2", kOutside});
            all.push_back({rotorcraft, input, 65538.0, "65538", kOutside});
            all.push_back({rotorcraft, input, -65534.0, "-65534", kOutside});
            all.push_back({rotorcraft, input, 1e300, "1e+300", kOutside});
            all.push_back({rotorcraft, input, -0.5, "-0.5", kOutside});
            all.push_back({rotorcraft, input, 0.5, "0", nullptr});
            all.push_back({rotorcraft, input, 1.0, "1", nullptr});
        }
    }
    int refused = 0;
    for (const Case& c : all) {
        const Aircraft& aircraft = aircraft_of(aircraft_, c.model);
        make_current(aircraft);
        const Mode* mode = nullptr;
        const Input* input = nullptr;
        for (const Mode& candidate : aircraft.modes) {
            for (const Input& held : candidate.inputs) {
                if (mode == nullptr && held.id == c.input) {
                    mode = &candidate;
                    input = &held;
                }
            }
        }
        ASSERT_NE(mode, nullptr) << aircraft.title << " has no input " << c.input;
        const std::map<std::int16_t, double> point{{c.input, c.value}};
        const Result result = calculate(*mode, point);
        const std::string where = aircraft.title + ", " + describe(*mode, point);
        if (c.refusal == nullptr) {
            EXPECT_NE(result.status, ORVAN_INPUT_NOT_FINITE)
                << where << ": " << joined(result.texts);
            if (c.model != sm::kTwinRotorcraftId && c.model != sm::kSingleRotorcraftId) continue;
            // The integer part of a fraction: the outputs at the whole value.
            const Result whole = calculate(*mode, {{c.input, std::stod(c.shown)}});
            EXPECT_EQ(result.status, whole.status) << where;
            EXPECT_EQ(result.outputs, whole.outputs) << where;
            continue;
        }
        ++refused;
        EXPECT_EQ(result.status, ORVAN_INPUT_NOT_FINITE) << where;
        EXPECT_TRUE(result.undefined(*mode).size() == mode->outputs.size()) << where;
        ASSERT_FALSE(result.texts.empty()) << where;
        EXPECT_EQ(result.texts.front(), "Input value of " + std::string(c.shown) + " " + c.refusal +
                                            " for ID " + std::to_string(c.input) + " - " +
                                            input->name)
            << where;
    }
    EXPECT_GT(refused, 0);
}

// What a rotorcraft output's name says it is, and the units that quantity
// takes; the first rule whose words the name holds decides.
struct QuantityRule {
    const char* words;
    const char* units;
};
constexpr QuantityRule kQuantityRules[] = {
    {"FUEL FLOW", "LB/HR"},   {"FUEL USED", "LB"},  {"SPECIFIC RANGE", "NM/LB"},
    {"CLIMB RATE", "FT/MIN"}, {"SPEED", "KT"},      {"WIND LIMIT", "KT"},
    {"POWER", "%"},           {"WEIGHT", "LB"},     {"HOVER WT", "LB"},
    {"ALTITUDE", "FT"},       {"ENDURANCE", "MIN"}, {"CATEGORY", ""},
    {"FACTOR", ""},           {"CONDITION", ""},
};
// Words that name where a number came from, not what it is.
constexpr const char* kVagueWords[] = {"SERIES", "VARIANT", "FIT ", "RESULT", "LIST"};

// Every output of every rotorcraft mode names a quantity and carries its
// units, and an output that names a category holds one (a whole number) at
// the defaults and at every point of each real input's sweep.
TEST_F(SampleAircraft, RotorcraftOutputsNameWhatTheyHoldWithItsUnits) {
    int outputs = 0;
    int categories = 0;
    for (const std::int16_t model : {sm::kTwinRotorcraftId, sm::kSingleRotorcraftId}) {
        const Aircraft& aircraft = aircraft_of(aircraft_, model);
        make_current(aircraft);
        for (const Mode& mode : aircraft.modes) {
            std::vector<std::int16_t> category_ids;
            for (const Output& output : mode.outputs) {
                ++outputs;
                const std::string where = aircraft.title + ", mode " + std::to_string(mode.id) +
                                          ": " + output.name + " (" + output.units + ")";
                for (const char* vague : kVagueWords) {
                    EXPECT_EQ(output.name.find(vague), std::string::npos) << where;
                }
                const QuantityRule* rule = nullptr;
                for (const QuantityRule& candidate : kQuantityRules) {
                    if (rule == nullptr && output.name.find(candidate.words) != std::string::npos) {
                        rule = &candidate;
                    }
                }
                if (rule == nullptr) {
                    ADD_FAILURE() << where << ": names no known quantity";
                    continue;
                }
                EXPECT_EQ(output.units, rule->units) << where;
                if (output.name.find("CATEGORY") != std::string::npos) {
                    category_ids.push_back(output.id);
                }
            }
            if (category_ids.empty()) continue;
            std::vector<std::map<std::int16_t, double>> points = sweep_points(mode);
            points.insert(points.begin(), std::map<std::int16_t, double>{});
            for (const auto& point : points) {
                const Result result = calculate(mode, point);
                for (std::int16_t id : category_ids) {
                    const double value = result.outputs.at(id);
                    if (value == ORVAN_UNDEFINED) continue;
                    ++categories;
                    EXPECT_TRUE(value >= 0.0 && value <= 9.0 && std::floor(value) == value)
                        << aircraft.title << ", " << describe(mode, point) << ": output " << id
                        << " holds " << value;
                }
            }
        }
    }
    EXPECT_GT(outputs, 0);
    EXPECT_GT(categories, 0);
}

// ---------------------------------------------------------------------------
// Rotorcraft cruise speeds against the never-exceed speed.

// Every speed the rotorcraft cruise modes recommend (KT), for one engine, all
// engines and the last condition: least-power, best-range, minimum and
// maximum speeds and the least-power speeds at the maximum weight.
constexpr std::int16_t kRecommendedRotorcraftSpeeds[] = {
    1737, 1740, 1741, 1745, 1748, 1749, 1750, 1754, 1755, 1759, 1760, 1886, 1887};
constexpr std::int16_t kNeverExceedSpeed = 1765;
constexpr std::int16_t kLimitSpeed = 1766;
constexpr std::int16_t kPowerOffNeverExceedSpeed = 1767;
// The cruise point's inputs.
constexpr std::int16_t kGrossWeightInput = 730;
constexpr std::int16_t kPressureAltitudeInput = 417;
constexpr std::int16_t kTemperatureInput = 1144;

// The corners and middles of the cruise point: weight, pressure altitude and
// temperature each at its minimum, default and maximum together.
std::vector<std::map<std::int16_t, double>> cruise_point_grid(const Mode& mode) {
    std::vector<std::map<std::int16_t, double>> grid{{}};
    for (std::int16_t id : {kGrossWeightInput, kPressureAltitudeInput, kTemperatureInput}) {
        const Input* input = nullptr;
        for (const Input& candidate : mode.inputs) {
            if (candidate.id == id) input = &candidate;
        }
        if (input == nullptr) continue;
        std::vector<std::map<std::int16_t, double>> wider;
        for (const auto& point : grid) {
            for (double value : {input->minimum, input->default_value, input->maximum}) {
                auto next = point;
                next[id] = value;
                wider.push_back(next);
            }
        }
        grid = wider;
    }
    return grid;
}

// A helicopter's never-exceed speed bounds every speed its charts recommend,
// and its limit speed and power-off never-exceed speed lie at or below it: in
// each mode that gives it, at its defaults, at every point of each real
// input's sweep and over the grid of the cruise point. The numbers of points
// checked and of points with a speed above the never-exceed speed are printed.
TEST_F(SampleAircraft, RotorcraftCruiseSpeedsStayAtOrBelowTheNeverExceedSpeed) {
    std::printf("%-40s %8s %8s %8s\n", "rotorcraft", "points", "checked", "above");
    for (const Aircraft& aircraft : aircraft_) {
        if (aircraft.model_id != sm::kTwinRotorcraftId &&
            aircraft.model_id != sm::kSingleRotorcraftId) {
            continue;
        }
        make_current(aircraft);
        int points = 0;
        int checked = 0;
        int above = 0;
        for (const Mode& mode : aircraft.modes) {
            std::set<std::int16_t> listed;
            for (const Output& output : mode.outputs) listed.insert(output.id);
            if (listed.count(kNeverExceedSpeed) == 0) continue;
            std::vector<std::map<std::int16_t, double>> tried = sweep_points(mode);
            for (const auto& point : cruise_point_grid(mode)) tried.push_back(point);
            for (const auto& point : tried) {
                ++points;
                const Result result = calculate(mode, point);
                const std::string where = aircraft.title + ", " + describe(mode, point);
                const double never_exceed = result.outputs.at(kNeverExceedSpeed);
                EXPECT_NE(never_exceed, ORVAN_UNDEFINED) << where;
                if (never_exceed == ORVAN_UNDEFINED) continue;
                ++checked;
                bool beyond = false;
                for (std::int16_t id : kRecommendedRotorcraftSpeeds) {
                    if (listed.count(id) == 0) continue;
                    const double speed = result.outputs.at(id);
                    if (speed == ORVAN_UNDEFINED) continue;
                    EXPECT_LE(speed, never_exceed) << where << ": output " << id;
                    beyond = beyond || speed > never_exceed;
                }
                for (std::int16_t id : {kLimitSpeed, kPowerOffNeverExceedSpeed}) {
                    if (listed.count(id) == 0) continue;
                    EXPECT_LE(result.outputs.at(id), never_exceed) << where << ": output " << id;
                }
                if (beyond) ++above;
            }
        }
        EXPECT_GT(checked, 0) << aircraft.title;
        std::printf("%-40s %8d %8d %8d\n", aircraft.title.c_str(), points, checked, above);
    }
}

// ---- The Tessily turboprop: its modes' numbers agree with each other ----

// Takeoff speeds (KCAS) and the climb outputs.
constexpr std::int16_t kDecisionSpeed = 558;
constexpr std::int16_t kRotationSpeed = 992;
constexpr std::int16_t kLiftOffSpeed = 1093;
constexpr std::int16_t kSpeedSchedule = 8401;
constexpr double kAlternateSchedule = 2.0;
constexpr std::int16_t kClimbEndingAltitude = 415;  // ft
constexpr std::int16_t kClimbFuel = 661;
constexpr std::int16_t kClimbTime = 1163;
constexpr std::int16_t kClimbDistance = 570;
constexpr std::int16_t kGrossWeight = 730;
constexpr std::int16_t kTemperatureDeviation = 1142;
constexpr std::int16_t kEndingAltitudeInput = 417;

// Only a decision speed raised to a minimum control speed may lie above the
// rotation speed; the calculation then says so.
bool decision_speed_raised(const Result& result) {
    for (const std::string& text : result.texts) {
        if (text.rfind("VD has been set equal to VMC", 0) == 0) return true;
    }
    return false;
}

// A takeoff mode that lists the decision, rotation and lift-off speeds.
bool gives_takeoff_speeds(const Mode& mode) {
    std::set<std::int16_t> listed;
    for (const Output& output : mode.outputs) listed.insert(output.id);
    return listed.count(kDecisionSpeed) != 0 && listed.count(kRotationSpeed) != 0 &&
           listed.count(kLiftOffSpeed) != 0;
}

// The sample aircraft with the Tessily turboprop made current.
class TessilyRelations : public SampleAircraft {
  protected:
    void SetUp() override {
        for (const Aircraft& aircraft : aircraft_) {
            if (aircraft.model_id == kTessilyId) tessily_ = &aircraft;
        }
        ASSERT_NE(tessily_, nullptr);
        make_current(*tessily_);
    }

    const Aircraft* tessily_ = nullptr;
};

const Mode& mode_of(const Aircraft& aircraft, std::int16_t id) {
    for (const Mode& mode : aircraft.modes) {
        if (mode.id == id) return mode;
    }
    ADD_FAILURE() << "no mode " << id;
    return aircraft.modes.front();
}

const Input& input_of(const Mode& mode, std::int16_t id) {
    for (const Input& input : mode.inputs) {
        if (input.id == id) return input;
    }
    ADD_FAILURE() << mode.id << " has no input " << id;
    return mode.inputs.front();
}

// n values from the input's minimum to its maximum.
std::vector<double> across(const Input& input, int n) {
    std::vector<double> values;
    for (int k = 0; k < n; ++k) {
        values.push_back(input.minimum + (input.maximum - input.minimum) * k / (n - 1));
    }
    return values;
}

// Every takeoff mode that lists the decision, rotation and lift-off speeds
// gives VD <= VR <= lift-off speed at its defaults and at every sweep point,
// VD above VR only where it was raised to a minimum control speed, never at
// the defaults.
TEST_F(TessilyRelations, TakeoffDecisionSpeedIsNotAboveRotationNorRotationAboveLiftOff) {
    const Aircraft* aircraft = tessily_;
    int checked = 0;
    int modes = 0;
    for (const Mode& mode : aircraft->modes) {
        if (!gives_takeoff_speeds(mode)) continue;
        ++modes;
        std::vector<std::map<std::int16_t, double>> points = sweep_points(mode);
        points.insert(points.begin(), std::map<std::int16_t, double>{});
        // The same points on the alternate speed schedule.
        const std::size_t simplified = points.size();
        for (std::size_t n = 0; n < simplified; ++n) {
            std::map<std::int16_t, double> alternate = points[n];
            alternate[kSpeedSchedule] = kAlternateSchedule;
            points.push_back(alternate);
        }
        for (const auto& point : points) {
            const Result result = calculate(mode, point);
            const std::string where = describe(mode, point) + ": " + joined(result.texts);
            const double vd = result.outputs.at(kDecisionSpeed);
            const double vr = result.outputs.at(kRotationSpeed);
            const double lift_off = result.outputs.at(kLiftOffSpeed);
            const bool at_defaults =
                point.empty() || (point.size() == 1 && point.count(kSpeedSchedule) == 1);
            if (at_defaults) {
                EXPECT_FALSE(decision_speed_raised(result)) << where;
            }
            if (vr == ORVAN_UNDEFINED) continue;
            ++checked;
            if (lift_off != ORVAN_UNDEFINED) {
                EXPECT_LE(vr, lift_off) << where;
            }
            if (vd != ORVAN_UNDEFINED && !decision_speed_raised(result)) {
                EXPECT_LE(vd, vr) << where;
            }
        }
    }
    EXPECT_EQ(modes, 2);
    std::printf("takeoff speed order checked at %d points\n", checked);
    EXPECT_GT(checked, 0);
}

struct ClimbPair {
    std::int16_t to_altitude;
    std::int16_t to_ceiling;
};

// The climbs to a given altitude and the climbs to the ceiling with the same
// engines: four, three and two.
constexpr ClimbPair kClimbPairs[] = {{2058, 2124}, {2150, 2148}, {2149, 2147}};

// Chart reading: a climb within this of the ceiling may go either way.
constexpr double kCeilingReading = 100.0;  // ft

// The weight x temperature deviation grid of a climb to the ceiling.
std::vector<std::map<std::int16_t, double>> weight_deviation_grid(const Mode& mode) {
    std::vector<std::map<std::int16_t, double>> grid;
    for (double weight : across(input_of(mode, kGrossWeight), 10)) {
        for (double deviation : across(input_of(mode, kTemperatureDeviation), 7)) {
            grid.push_back({{kGrossWeight, weight}, {kTemperatureDeviation, deviation}});
        }
    }
    return grid;
}

// The ceiling computes at every point of the grid, and no higher weight or
// warmer day gives a higher ceiling.
TEST_F(TessilyRelations, CeilingComputesAndFallsWithWeightAndTemperature) {
    const Aircraft* aircraft = tessily_;
    int checked = 0;
    for (const ClimbPair& pair : kClimbPairs) {
        const Mode& ceiling_mode = mode_of(*aircraft, pair.to_ceiling);
        const std::vector<double> weights = across(input_of(ceiling_mode, kGrossWeight), 10);
        const std::vector<double> deviations =
            across(input_of(ceiling_mode, kTemperatureDeviation), 7);
        std::vector<std::vector<double>> ceiling(weights.size(),
                                                 std::vector<double>(deviations.size()));
        for (std::size_t i = 0; i < weights.size(); ++i) {
            for (std::size_t j = 0; j < deviations.size(); ++j) {
                const std::map<std::int16_t, double> point = {
                    {kGrossWeight, weights[i]}, {kTemperatureDeviation, deviations[j]}};
                const Result result = calculate(ceiling_mode, point);
                ++checked;
                ceiling[i][j] = result.outputs.at(kClimbEndingAltitude);
                EXPECT_EQ(result.status, ORVAN_OK)
                    << describe(ceiling_mode, point) << ": " << joined(result.texts);
                EXPECT_TRUE(result.undefined(ceiling_mode).empty())
                    << describe(ceiling_mode, point) << ": " << joined(result.texts);
            }
        }
        for (std::size_t i = 0; i < weights.size(); ++i) {
            for (std::size_t j = 0; j < deviations.size(); ++j) {
                if (i > 0) {
                    EXPECT_LE(ceiling[i][j], ceiling[i - 1][j])
                        << pair.to_ceiling << " at " << weights[i] << " lb, " << deviations[j];
                }
                if (j > 0) {
                    EXPECT_LE(ceiling[i][j], ceiling[i][j - 1])
                        << pair.to_ceiling << " at " << weights[i] << " lb, " << deviations[j];
                }
            }
        }
    }
    std::printf("ceilings checked at %d points\n", checked);
}

// A climb to a given altitude with the same engines, weight and temperature
// deviation as a climb to the ceiling: above the ceiling it fails and says
// why; below it, it computes.
TEST_F(TessilyRelations, ClimbAboveTheCeilingFailsAndSaysWhy) {
    const Aircraft* aircraft = tessily_;
    int above = 0;
    int below = 0;
    for (const ClimbPair& pair : kClimbPairs) {
        const Mode& ceiling_mode = mode_of(*aircraft, pair.to_ceiling);
        const Mode& climb_mode = mode_of(*aircraft, pair.to_altitude);
        const Input& ending_input = input_of(climb_mode, kEndingAltitudeInput);
        for (const auto& point : weight_deviation_grid(ceiling_mode)) {
            const double ceiling = calculate(ceiling_mode, point).outputs.at(kClimbEndingAltitude);
            if (ceiling == ORVAN_UNDEFINED) continue;  // the ceiling test reports it
            std::vector<double> endings = across(ending_input, kSweepPoints);
            endings.push_back(ceiling + kCeilingReading);
            endings.push_back(ceiling - kCeilingReading);
            for (double ending : endings) {
                if (std::fabs(ending - ceiling) < kCeilingReading - 1e-9) continue;
                if (ending < ending_input.minimum || ending > ending_input.maximum) continue;
                std::map<std::int16_t, double> climb_point = point;
                climb_point[kEndingAltitudeInput] = ending;
                const Result result = calculate(climb_mode, climb_point);
                const std::string where = describe(climb_mode, climb_point) + ", ceiling " +
                                          std::to_string(ceiling) + ": " + joined(result.texts);
                const bool computed = result.outputs.at(kClimbFuel) != ORVAN_UNDEFINED ||
                                      result.outputs.at(kClimbTime) != ORVAN_UNDEFINED ||
                                      result.outputs.at(kClimbDistance) != ORVAN_UNDEFINED;
                if (ending > ceiling) {
                    ++above;
                    EXPECT_FALSE(computed) << where;
                    EXPECT_NE(result.status, ORVAN_OK) << where;
                    EXPECT_FALSE(result.texts.empty()) << where;
                } else {
                    ++below;
                    EXPECT_EQ(result.status, ORVAN_OK) << where;
                    EXPECT_TRUE(result.undefined(climb_mode).empty()) << where;
                }
            }
        }
    }
    std::printf("climbs checked: %d above the ceiling, %d below\n", above, below);
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

// ---- Tessily's fuel utilities ----

const Mode* mode_named(const Aircraft& aircraft, const std::string& name) {
    for (const Mode& mode : aircraft.modes) {
        if (mode.name == name) return &mode;
    }
    ADD_FAILURE() << "no mode " << name;
    return nullptr;
}

const Input* input_named(const Mode& mode, const std::string& name) {
    for (const Input& input : mode.inputs) {
        if (input.name == name) return &input;
    }
    ADD_FAILURE() << mode.name << " has no input " << name;
    return nullptr;
}

const Output* output_named(const Mode& mode, const std::string& name) {
    for (const Output& output : mode.outputs) {
        if (output.name == name) return &output;
    }
    ADD_FAILURE() << mode.name << " has no output " << name;
    return nullptr;
}

// The three fuel utilities, by the names a user reads, over a grid of
// initial weights, fuels and two pressure altitudes: the fuel burnt from an
// initial to an ending weight is their difference, and a gain of weight is
// refused; the ending weight from an initial weight and a fuel is the initial
// weight less the fuel, the initial weight from an ending weight and a fuel
// the ending weight plus the fuel; and the fuel between an initial weight and
// the ending weight worked out from it is that fuel. The defaults describe a
// burn.
TEST_F(TessilyRelations, FuelUtilitiesBurnFuelFromTheInitialToTheEndingWeight) {
    const Mode* between = mode_named(*tessily_, "FUEL BETWEEN GROSS WEIGHTS");
    const Mode* to_ending = mode_named(*tessily_, "ENDING GROSS WEIGHT FROM FUEL");
    const Mode* to_initial = mode_named(*tessily_, "INITIAL GROSS WEIGHT FROM FUEL");
    ASSERT_TRUE(between != nullptr && to_ending != nullptr && to_initial != nullptr);
    const Input* initial = input_named(*between, "INITIAL GROSS WEIGHT");
    const Input* ending = input_named(*between, "ENDING GROSS WEIGHT");
    const Input* fuel = input_named(*to_ending, "FUEL");
    const Input* altitude = input_named(*between, "PRESSURE ALTITUDE");
    const Output* fuel_out = output_named(*between, "FUEL");
    const Output* ending_out = output_named(*to_ending, "ENDING GROSS WEIGHT");
    const Output* initial_out = output_named(*to_initial, "INITIAL GROSS WEIGHT");
    ASSERT_TRUE(initial && ending && fuel && altitude && fuel_out && ending_out && initial_out);
    ASSERT_NE(input_named(*to_ending, "INITIAL GROSS WEIGHT"), nullptr);
    ASSERT_NE(input_named(*to_initial, "ENDING GROSS WEIGHT"), nullptr);
    EXPECT_GT(initial->default_value, ending->default_value);
    EXPECT_EQ(initial->default_value - ending->default_value, fuel->default_value);

    int checked = 0;
    for (double feet : {altitude->default_value, altitude->maximum}) {
        for (double start : across(*initial, 6)) {
            for (double burnt : across(*fuel, 8)) {
                const double end = start - burnt;
                if (end < ending->minimum) continue;
                ++checked;
                const auto tolerance = 1e-9 * start;
                const Result to_end = calculate(
                    *to_ending, {{initial->id, start}, {fuel->id, burnt}, {altitude->id, feet}});
                const std::string where = std::to_string(start) + " lb less " +
                                          std::to_string(burnt) + " lb at " + std::to_string(feet) +
                                          " ft: ";
                EXPECT_EQ(to_end.status, ORVAN_OK) << where << joined(to_end.texts);
                const double computed_end = to_end.outputs.at(ending_out->id);
                EXPECT_NEAR(computed_end, end, tolerance) << where << joined(to_end.texts);
                // The round trip.
                const Result back = calculate(
                    *between,
                    {{initial->id, start}, {ending->id, computed_end}, {altitude->id, feet}});
                EXPECT_NEAR(back.outputs.at(fuel_out->id), burnt, tolerance)
                    << where << joined(back.texts);
                const Result to_start = calculate(
                    *to_initial, {{ending->id, end}, {fuel->id, burnt}, {altitude->id, feet}});
                EXPECT_EQ(to_start.status, ORVAN_OK) << where << joined(to_start.texts);
                EXPECT_NEAR(to_start.outputs.at(initial_out->id), start, tolerance)
                    << where << joined(to_start.texts);
                if (burnt > 0.0) {
                    // Weights the other way round: a gain, which no burn gives.
                    const Result gain = calculate(
                        *between, {{initial->id, end}, {ending->id, start}, {altitude->id, feet}});
                    EXPECT_EQ(gain.outputs.at(fuel_out->id), ORVAN_UNDEFINED) << where;
                    EXPECT_FALSE(gain.texts.empty()) << where;
                }
            }
        }
    }
    std::printf("fuel utilities checked at %d points\n", checked);
    EXPECT_GT(checked, 30);
}

// ---- Tessily's modes describe one aircraft ----

// True airspeed (kt) of a calibrated airspeed or a Mach number in the
// standard atmosphere with a temperature deviation (deg C), from the pitot
// relations, independently of the engine.
constexpr double kSeaLevelSound = 661.4786;  // kt
constexpr double kTropopause = 36089.24;     // ft

double pressure_ratio_at(double h) {
    if (h <= kTropopause) return std::pow(1.0 - 6.8755856e-6 * h, 5.2558797);
    return 0.2233609 * std::exp(-(h - kTropopause) / 20805.83);
}

double temperature_at(double h, double deviation) {  // K
    return (h <= kTropopause ? 288.15 - 0.0019812 * h : 216.65) + deviation;
}

double tas_of_mach(double mach, double h, double deviation) {
    return mach * kSeaLevelSound * std::sqrt(temperature_at(h, deviation) / 288.15);
}

double tas_of_cas(double kcas, double h, double deviation) {
    const double impact =
        std::pow(1.0 + 0.2 * (kcas / kSeaLevelSound) * (kcas / kSeaLevelSound), 3.5) - 1.0;
    const double mach =
        std::sqrt(5.0 * (std::pow(impact / pressure_ratio_at(h) + 1.0, 2.0 / 7.0) - 1.0));
    return tas_of_mach(mach, h, deviation);
}

double standard_temperature_c(double h) {
    return temperature_at(h, 0.0) - 273.15;
}

// Chart reading: interpolated charts give a speed, a power or a stall speed
// to within this share.
constexpr double kReading = 0.01;

// The true airspeeds (kt) a climb or descent between two altitudes flies at
// a held speed. Its charts are drawn for a standard day, of which its
// weight-temperature index or weight cannot tell it the temperature, so a
// day off standard widens the band to the standard day's speeds.
struct SpeedBand {
    double low;
    double high;
};

template <typename Tas>
SpeedBand band_between(double h1, double h2, double deviation, Tas tas) {
    const double a[] = {tas(h1, deviation), tas(h1, 0.0), tas(h2, deviation), tas(h2, 0.0)};
    return {*std::min_element(std::begin(a), std::end(a)),
            *std::max_element(std::begin(a), std::end(a))};
}

struct HeldSpeedCheck {
    int checked = 0;
    int outside = 0;
};

// Distance (NM) over time (min) of a computed climb or descent within its
// band.
void check_mean_speed(const Result& result, const SpeedBand& band, const std::string& where,
                      HeldSpeedCheck& check) {
    const double distance = result.outputs.at(kClimbDistance);
    const double minutes = result.outputs.at(kClimbTime);
    if (result.status != ORVAN_OK || distance == ORVAN_UNDEFINED || minutes <= 0.0) return;
    ++check.checked;
    const double mean = distance / (minutes / 60.0);
    const bool inside = mean >= band.low * (1.0 - kReading) && mean <= band.high * (1.0 + kReading);
    if (!inside) ++check.outside;
    EXPECT_TRUE(inside) << where << ": " << distance << " NM in " << minutes << " min is " << mean
                        << " kt, flown at " << band.low << " to " << band.high << " KTAS";
}

constexpr std::int16_t kInitialAltitudeInput = 419;
constexpr std::int16_t kDragIndexInput = 581;
constexpr std::int16_t kClimbCas = 1085;
constexpr std::int16_t kDescentCas = 1090;

// Every climb, over weights, altitude pairs, deviations and drag indexes:
// the distance over the time lies within the true airspeeds of its
// calibrated airspeed (held from its start) between its initial and ending
// altitudes. The climbs to the ceiling end where they say.
TEST_F(TessilyRelations, ClimbCoversItsDistanceAtItsOwnTrueAirspeed) {
    const std::int16_t climbs[] = {2058, 2150, 2149, 2124, 2148, 2147};
    const std::pair<double, double> altitudes[] = {
        {0, 10000}, {0, 20000}, {5000, 25000}, {10000, 12000}, {20000, 30000}, {2000, 4000}};
    HeldSpeedCheck check;
    for (std::int16_t id : climbs) {
        const Mode& mode = mode_of(*tessily_, id);
        const bool to_ceiling = id == 2124 || id == 2148 || id == 2147;
        for (double weight : {70000.0, 120000.0, 155000.0}) {
            for (double deviation : {-20.0, 0.0, 15.0}) {
                for (double drag : {0.0, 600.0, 1200.0}) {
                    for (const auto& [from, to] : altitudes) {
                        std::map<std::int16_t, double> point = {{kGrossWeight, weight},
                                                                {kTemperatureDeviation, deviation},
                                                                {kDragIndexInput, drag},
                                                                {kInitialAltitudeInput, from}};
                        if (!to_ceiling) point[kEndingAltitudeInput] = to;
                        const Result result = calculate(mode, point);
                        const double ending = result.outputs.at(kClimbEndingAltitude);
                        const double kcas = result.outputs.at(kClimbCas);
                        if (ending == ORVAN_UNDEFINED || kcas == ORVAN_UNDEFINED) continue;
                        const auto tas = [kcas](double h, double d) {
                            return tas_of_cas(kcas, h, d);
                        };
                        check_mean_speed(result, band_between(from, ending, deviation, tas),
                                         describe(mode, point), check);
                        if (to_ceiling) break;  // one climb from each start is enough
                    }
                }
            }
        }
    }
    std::printf("climbs: %d checked, %d outside their true airspeed band\n", check.checked,
                check.outside);
    EXPECT_GT(check.checked, 300);
}

// Every descent, over weights, altitude pairs and deviations: the distance
// over the time lies within the true airspeeds of its calibrated airspeed,
// or of Mach 0.711 in the descent that holds it, between its initial and
// ending altitudes (300 KCAS below where Mach 0.711 reaches it).
TEST_F(TessilyRelations, DescentCoversItsDistanceAtItsOwnTrueAirspeed) {
    const std::pair<double, double> altitudes[] = {
        {25000, 0}, {35000, 10000}, {15000, 5000}, {12000, 10000}, {30000, 20000}, {4000, 0}};
    HeldSpeedCheck check;
    for (std::int16_t id : {4031, 4042, 4079, 4002}) {
        const Mode& mode = mode_of(*tessily_, id);
        for (double weight : {70000.0, 120000.0, 150000.0}) {
            for (double deviation : {-20.0, 0.0, 15.0}) {
                for (const auto& [from, to] : altitudes) {
                    const std::map<std::int16_t, double> point = {
                        {kGrossWeight, weight},
                        {kTemperatureDeviation, deviation},
                        {kInitialAltitudeInput, from},
                        {kEndingAltitudeInput, to}};
                    const Result result = calculate(mode, point);
                    const double kcas = result.outputs.at(kDescentCas);
                    if (kcas == ORVAN_UNDEFINED) continue;
                    // The Mach descent holds the maximum operating speed,
                    // 300 KCAS, below where Mach 0.711 reaches it.
                    const auto tas = [id, kcas](double h, double d) {
                        return id == 4042
                                   ? std::min(tas_of_mach(0.711, h, d), tas_of_cas(300.0, h, d))
                                   : tas_of_cas(kcas, h, d);
                    };
                    check_mean_speed(result, band_between(to, from, deviation, tas),
                                     describe(mode, point), check);
                }
            }
        }
    }
    std::printf("descents: %d checked, %d outside their true airspeed band\n", check.checked,
                check.outside);
    EXPECT_GT(check.checked, 150);
}

// The cruise families by engines operating: drag-index speed, given
// airspeed, weight speed.
struct CruiseFamilies {
    double engines;
    std::int16_t band_speed;
    std::int16_t given_speed;
    std::int16_t weight_speed;
};

constexpr CruiseFamilies kCruises[] = {
    {4, 3145, 3121, 3188}, {3, 3199, 3191, 3047}, {2, 3196, 3209, 3208}};

constexpr std::int16_t kCruiseAltitude = 417;
constexpr std::int16_t kCruiseDeviation = 1139;
constexpr std::int16_t kGivenCas = 1085;
constexpr std::int16_t kGivenOat = 1138;
constexpr std::int16_t kShp = 1052;
constexpr std::int16_t kTotalFuelFlow = 673;
constexpr std::int16_t kSpecificRange = 1077;
constexpr std::int16_t kCruiseCas = 1090;

// The given-airspeed cruise at a calibrated airspeed on the day of a
// deviation.
Result given_speed_cruise(const Mode& mode, double weight, double altitude, double deviation,
                          double drag, double kcas) {
    return calculate(mode, {{kGrossWeight, weight},
                            {kCruiseAltitude, altitude},
                            {kDragIndexInput, drag},
                            {kGivenCas, kcas},
                            {kGivenOat, standard_temperature_c(altitude) + deviation}});
}

// At the same weight, altitude, temperature, drag index and engines, the
// given-airspeed cruise flown at the speed the weight-speed or the
// drag-index-speed cruise chose needs the SHP that cruise gives, to within
// chart reading and the single change per degree its charts hold; on a
// standard day, for which the others' fuel flow charts are drawn, it burns
// their fuel.
TEST_F(TessilyRelations, CruiseModesAgreeOnPowerAndFuelFlowAtTheSameSpeed) {
    constexpr double kAgreement = 0.03;
    int checked = 0;
    int refused = 0;
    for (const CruiseFamilies& c : kCruises) {
        const Mode& given = mode_of(*tessily_, c.given_speed);
        for (std::int16_t id : {c.weight_speed, c.band_speed}) {
            const Mode& mode = mode_of(*tessily_, id);
            for (double weight : {80000.0, 120000.0, 150000.0}) {
                for (double altitude : {5000.0, 20000.0, 30000.0}) {
                    for (double deviation : {-20.0, 0.0, 20.0}) {
                        for (double drag : {0.0, 300.0}) {
                            const std::map<std::int16_t, double> point = {
                                {kGrossWeight, weight},
                                {kCruiseAltitude, altitude},
                                {kCruiseDeviation, deviation},
                                {kDragIndexInput, drag}};
                            const Result cruise = calculate(mode, point);
                            const std::string where = describe(mode, point);
                            ASSERT_EQ(cruise.status, ORVAN_OK) << where << joined(cruise.texts);
                            const double kcas = cruise.outputs.at(kCruiseCas);
                            const Result at_speed = given_speed_cruise(given, weight, altitude,
                                                                       deviation, drag, kcas);
                            if (at_speed.status != ORVAN_OK) {
                                ++refused;  // beyond the power the engines give
                                continue;
                            }
                            ++checked;
                            const double shp = cruise.outputs.at(kShp);
                            EXPECT_NEAR(at_speed.outputs.at(kShp), shp, kAgreement * shp)
                                << where << " at " << kcas << " KCAS against " << given.id;
                            if (deviation != 0.0) continue;
                            const double flow = cruise.outputs.at(kTotalFuelFlow);
                            EXPECT_NEAR(at_speed.outputs.at(kTotalFuelFlow), flow,
                                        kAgreement * flow)
                                << where << " at " << kcas << " KCAS against " << given.id;
                        }
                    }
                }
            }
        }
    }
    std::printf("cruise power compared at %d points (%d beyond the charts' power)\n", checked,
                refused);
    EXPECT_GT(checked, 150);
}

// Over the drag index, at each given-airspeed and weight-speed cruise's
// defaults (which hold the speed): the total power never falls and the
// specific range never grows, and the largest drag index needs more power
// than none. (The drag-index-speed cruise slows down with more drag.)
TEST_F(TessilyRelations, MoreDragIndexNeedsMorePowerAndGivesLessRange) {
    int checked = 0;
    for (const CruiseFamilies& c : kCruises) {
        for (std::int16_t id : {c.given_speed, c.weight_speed}) {
            const Mode& mode = mode_of(*tessily_, id);
            const double last = input_of(mode, kDragIndexInput).maximum;
            double power = 0.0;
            double range = 0.0;
            double first_power = 0.0;
            for (double drag = 0.0; drag <= last; drag += 20.0) {
                const Result result = calculate(mode, {{kDragIndexInput, drag}});
                const std::string where = describe(mode, {{kDragIndexInput, drag}});
                ASSERT_EQ(result.status, ORVAN_OK) << where << ": " << joined(result.texts);
                ++checked;
                const double total = c.engines * result.outputs.at(kShp);
                const double specific = result.outputs.at(kSpecificRange);
                if (drag > 0.0) {
                    EXPECT_GE(total, power - 1e-6 * power) << where;
                    EXPECT_LE(specific, range + 1e-6 * range) << where;
                } else {
                    first_power = total;
                }
                power = total;
                range = specific;
            }
            EXPECT_GT(power, first_power) << mode.id;
        }
    }
    std::printf("drag index steps checked: %d\n", checked);
}

// With an engine out, at the same weight, altitude, temperature, drag index
// and speed, the engines left need more power in all than all four (and two
// more than three): the stopped engine's propeller and the trim add drag.
// Over the given-airspeed and weight-speed cruises, whose speeds do not
// change with the engines.
TEST_F(TessilyRelations, AnEngineOutNeedsMoreTotalPower) {
    int checked = 0;
    const auto total_power = [](const Result& result, double engines) {
        return result.status == ORVAN_OK ? engines * result.outputs.at(kShp) : ORVAN_UNDEFINED;
    };
    for (std::size_t more = 0; more + 1 < std::size(kCruises); ++more) {
        const CruiseFamilies& all = kCruises[more];
        const CruiseFamilies& fewer = kCruises[more + 1];
        for (double weight : {80000.0, 120000.0, 150000.0}) {
            for (double altitude : {5000.0, 15000.0, 25000.0}) {
                for (double drag : {0.0, 400.0, 600.0, 900.0, 1200.0}) {
                    const std::map<std::int16_t, double> point = {
                        {kGrossWeight, weight}, {kCruiseAltitude, altitude}, {kDragIndexInput, drag}};
                    const double weight_all =
                        total_power(calculate(mode_of(*tessily_, all.weight_speed), point), all.engines);
                    const double weight_fewer = total_power(
                        calculate(mode_of(*tessily_, fewer.weight_speed), point), fewer.engines);
                    ++checked;
                    EXPECT_GT(weight_fewer, weight_all) << describe(mode_of(*tessily_, fewer.weight_speed), point);
                    for (double kcas : {160.0, 200.0, 240.0}) {
                        const double given_all = total_power(
                            given_speed_cruise(mode_of(*tessily_, all.given_speed), weight, altitude,
                                               0.0, drag, kcas),
                            all.engines);
                        const double given_fewer = total_power(
                            given_speed_cruise(mode_of(*tessily_, fewer.given_speed), weight,
                                               altitude, 0.0, drag, kcas),
                            fewer.engines);
                        if (given_all == ORVAN_UNDEFINED || given_fewer == ORVAN_UNDEFINED) continue;
                        ++checked;
                        EXPECT_GT(given_fewer, given_all)
                            << fewer.given_speed << " at " << weight << " lb, " << altitude
                            << " ft, drag index " << drag << ", " << kcas << " KCAS";
                    }
                }
            }
        }
    }
    std::printf("engine-out power comparisons: %d\n", checked);
    EXPECT_GT(checked, 60);
}

// One stall speed for each weight and flap setting, whichever mode gives it:
// the landing modes' stall, threshold and approach speeds, the stall speeds
// level and in turns at the same bank, and the approach speeds' multiples
// of the stall speed, at every 5000 lb (the landing speeds chart the next
// 5000 lb above a weight). No power correction (configuration other than
// power on) and no stores band correction (drag index 0).
TEST_F(TessilyRelations, OneStallSpeedPerWeightAndFlapSetting) {
    enum Flaps { kUp, k25, k50, k100 };
    const Mode& landing = mode_of(*tessily_, 6019);
    const Mode& no_flap = mode_of(*tessily_, 6005);
    const Mode& stall = mode_of(*tessily_, 7240);
    const Mode& turns = mode_of(*tessily_, 7244);
    const Mode& approach = mode_of(*tessily_, 7260);
    constexpr std::int16_t kBank = 448;
    int checked = 0;
    for (double weight = 70000.0; weight <= 155000.0; weight += 5000.0) {
        // Stall speeds by flap setting, as each mode gives them.
        std::map<int, std::vector<std::pair<std::string, double>>> speeds;
        const Result land = calculate(landing, {{kGrossWeight, weight}});
        speeds[k100].push_back({"6019 stall", land.outputs.at(1444)});
        speeds[k100].push_back({"6019 threshold / 1.35", land.outputs.at(8183) / 1.35});
        speeds[k100].push_back({"6019 approach / 1.3", land.outputs.at(1470) / 1.3});
        const Result plain = calculate(no_flap, {{kGrossWeight, weight}});
        speeds[kUp].push_back({"6005 approach / 1.3", plain.outputs.at(432) / 1.3});
        speeds[kUp].push_back({"6005 touchdown / 1.15", plain.outputs.at(429) / 1.15});
        const Result speeds_of_approach = calculate(approach, {{kGrossWeight, weight}});
        speeds[k100].push_back({"7260 1.42 VS / 1.42", speeds_of_approach.outputs.at(8182) / 1.42});
        speeds[k100].push_back({"7260 approach / 1.3", speeds_of_approach.outputs.at(1470) / 1.3});
        speeds[k100].push_back({"7260 threshold / 1.35", speeds_of_approach.outputs.at(8183) / 1.35});
        speeds[k100].push_back({"7260 no flap / 1.52", speeds_of_approach.outputs.at(432) / 1.52});
        for (double bank : {0.0, 30.0}) {
            const double turn = 1.0 / std::sqrt(std::cos(bank * M_PI / 180.0));
            const Result level = calculate(stall, {{kGrossWeight, weight}, {kBank, bank}});
            speeds[kUp].push_back({"7240 flaps up", level.outputs.at(1444) / turn});
            speeds[k25].push_back({"7240 flaps 25%", level.outputs.at(8402) / turn});
            speeds[k50].push_back({"7240 flaps 50%", level.outputs.at(8403) / turn});
            speeds[k100].push_back({"7240 flaps 100%", level.outputs.at(8404) / turn});
            const Result in_turn = calculate(turns, {{kGrossWeight, weight}, {kBank, bank}});
            speeds[kUp].push_back({"7244 flaps up", in_turn.outputs.at(8420) / turn});
            speeds[k25].push_back({"7244 flaps 25%", in_turn.outputs.at(8419) / turn});
            speeds[k50].push_back({"7244 flaps 50%", in_turn.outputs.at(8421) / turn});
            speeds[k100].push_back({"7244 flaps 100%", in_turn.outputs.at(8418) / turn});
        }
        for (const auto& [flaps, given] : speeds) {
            const double first = given.front().second;
            for (const auto& [name, speed] : given) {
                ++checked;
                EXPECT_NEAR(speed, first, 0.5)
                    << weight << " lb, flap setting " << flaps << ": " << name << " against "
                    << given.front().first;
            }
        }
        const double up = speeds[kUp].front().second;
        EXPECT_GT(up, speeds[k25].front().second) << weight;
        EXPECT_GT(speeds[k25].front().second, speeds[k50].front().second) << weight;
        EXPECT_GT(speeds[k50].front().second, speeds[k100].front().second) << weight;
    }
    std::printf("stall speeds compared: %d\n", checked);
}

// What stops a calculation for a physical reason, by the words it says:
// a climb above its ceiling, an altitude end that turns a climb into a
// descent or back with the other altitude at its default, a power beyond
// what the engines give or are allowed (4600 SHP, TIT 1049 C), a cruise
// temperature more than 25 C from standard, a weight above what a
// configuration allows, an ending weight above the initial one.
const char* const kPhysicalRefusals[] = {
    "Charted Value above Chart Limits",
    "Initial Altitude > Ending Altitude",
    "Initial Altitude < Ending Altitude",
    "Cannot determine SHP",
    "exceeds the maximum SHAFT HORSEPOWER",
    "SHP limit exceeded",
    "TIT Limited to 5 Minutes",
    "Density Altitude is out of charted limits",
    "Grd Roll T/O /APP Flaps inc greatly",
    "Aircraft overweight for takeoff",
    "Ending GW > Initial GW",
};

bool physically_refused(const Result& result) {
    for (const std::string& text : result.texts) {
        for (const char* refusal : kPhysicalRefusals) {
            if (text.find(refusal) != std::string::npos) return true;
        }
    }
    return false;
}

// A fuel utility whose weight and fuel give a weight the aircraft cannot
// have: fuel burnt to below its least weight, or added above its greatest.
bool weight_beyond_the_aircraft(const Mode& mode, const std::map<std::int16_t, double>& point) {
    const auto value = [&](const char* name) {
        for (const Input& input : mode.inputs) {
            if (input.name != name) continue;
            const auto changed = point.find(input.id);
            return changed == point.end() ? input.default_value : changed->second;
        }
        return ORVAN_UNDEFINED;
    };
    const Input* weights = nullptr;
    for (const Input& input : mode.inputs) {
        if (input.name == "INITIAL GROSS WEIGHT" || input.name == "ENDING GROSS WEIGHT") {
            weights = &input;
        }
    }
    if (weights == nullptr || value("FUEL") == ORVAN_UNDEFINED) return false;
    const double given = value(weights->name.c_str());
    const double fuel = value("FUEL");
    const double other = weights->name == "INITIAL GROSS WEIGHT" ? given - fuel : given + fuel;
    return other < weights->minimum || other > weights->maximum;
}

// Each real input of each mode at its declared minimum and at its maximum,
// the others at their defaults: every output computes, but where the
// calculation says a physical reason stops it. The ends checked and those
// physically refused are printed.
TEST_F(TessilyRelations, EachDeclaredRangeEndComputesAtTheDefaults) {
    int ends = 0;
    int physical = 0;
    for (const Mode& mode : tessily_->modes) {
        for (const Input& input : mode.inputs) {
            if (input.type != ORVAN_REAL) continue;
            for (double end : {input.minimum, input.maximum}) {
                const std::map<std::int16_t, double> point = {{input.id, end}};
                const Result result = calculate(mode, point);
                ++ends;
                if (result.status == ORVAN_OK && result.undefined(mode).empty()) continue;
                if (physically_refused(result) || weight_beyond_the_aircraft(mode, point)) {
                    ++physical;
                    continue;
                }
                ADD_FAILURE() << describe(mode, point) << ": " << joined(result.undefined(mode))
                              << " undefined; " << joined(result.texts);
            }
        }
    }
    std::printf("declared range ends: %d checked, %d refused for a physical reason\n", ends,
                physical);
}

// ---- Powers of every sample aircraft ----

// An output that gives an engine power: in SHP, or a power in per cent.
bool gives_power(const Output& output) {
    return output.units == "SHP" ||
           (output.units == "%" && output.name.find("POWER") != std::string::npos);
}

// Every power output of every mode, at the defaults, at each point of each
// real input's sweep across its declared range and at the corners of
// weight, altitude and temperature (also descending at the least rate of
// climb) is not negative wherever it computes. The numbers of power outputs
// checked are printed.
TEST_F(SampleAircraft, NoPowerOutputIsNegativeWithinTheDeclaredRanges) {
    for (const Aircraft& aircraft : aircraft_) {
        make_current(aircraft);
        int checked = 0;
        for (const Mode& mode : aircraft.modes) {
            std::vector<const Output*> powers;
            for (const Output& output : mode.outputs) {
                if (gives_power(output)) powers.push_back(&output);
            }
            if (powers.empty()) continue;
            std::vector<std::map<std::int16_t, double>> points = sweep_points(mode);
            points.insert(points.begin(), std::map<std::int16_t, double>{});
            for (auto corner : cruise_point_grid(mode)) {
                points.push_back(corner);
                for (const Input& input : mode.inputs) {
                    if (input.name == "RATE OF CLIMB") corner[input.id] = input.minimum;
                }
                points.push_back(corner);
            }
            for (const auto& point : points) {
                const Result result = calculate(mode, point);
                for (const Output* output : powers) {
                    const double power = result.outputs.at(output->id);
                    if (power == ORVAN_UNDEFINED) continue;
                    ++checked;
                    EXPECT_GE(power, 0.0) << aircraft.title << ", " << describe(mode, point)
                                          << ": " << output->name;
                }
            }
        }
        std::printf("%-40s %6d power outputs checked\n", aircraft.title.c_str(), checked);
    }
}

// ---- Tessily's takeoff speeds over random points of every input ----

// The overweight warning: the field length at VR passes the runway, so no
// decision speed fits either.
bool overweight(const Result& result) {
    for (const std::string& text : result.texts) {
        if (text.rfind("Aircraft overweight for takeoff", 0) == 0) return true;
    }
    return false;
}

// The strongest wind and gust the takeoff accepts (kt), below their declared
// maximum.
constexpr double kAcceptedWind = 40.0;

// A value of each input drawn over its declared range: reals uniformly
// (wind and gust speeds up to what the takeoff accepts), integers and list
// choices each alike.
std::map<std::int16_t, double> random_point(const Mode& mode, std::mt19937& random) {
    std::map<std::int16_t, double> point;
    for (const Input& input : mode.inputs) {
        if (input.type == ORVAN_REAL) {
            const bool wind =
                input.units == "KTS" && (input.name == "WIND SPEED" || input.name == "GUST SPEED");
            const double maximum = wind ? std::min(input.maximum, kAcceptedWind) : input.maximum;
            point[input.id] =
                std::uniform_real_distribution<double>(input.minimum, maximum)(random);
        } else if (input.type == ORVAN_INTEGER) {
            point[input.id] = std::uniform_int_distribution<int>(
                static_cast<int>(input.minimum), static_cast<int>(input.maximum))(random);
        } else {
            const std::vector<double>& choices = input.choices;
            if (choices.empty()) continue;
            point[input.id] =
                choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
        }
    }
    return point;
}

// At random points of every declared input of each takeoff mode (runway,
// surface, RCR, slope, bleed, CG, wind, weight, altitude, temperature,
// power, schedule), wherever the calculation succeeds: VR is not above the
// lift-off speed, and VD is not above VR unless the calculation says VD was
// raised to a minimum control speed or the aircraft is overweight. The
// numbers of points tried, checked and explained by such a warning are
// printed.
TEST_F(TessilyRelations, TakeoffSpeedOrderHoldsAtRandomPointsOfEveryInput) {
    constexpr int kPointsPerMode = 400;
    std::mt19937 random(20261213u);
    int tried = 0;
    int checked = 0;
    int explained = 0;
    for (const Mode& mode : tessily_->modes) {
        if (!gives_takeoff_speeds(mode)) continue;
        for (int n = 0; n < kPointsPerMode; ++n) {
            const std::map<std::int16_t, double> point = random_point(mode, random);
            const Result result = calculate(mode, point);
            ++tried;
            if (result.status != ORVAN_OK) continue;
            const double vd = result.outputs.at(kDecisionSpeed);
            const double vr = result.outputs.at(kRotationSpeed);
            const double lift_off = result.outputs.at(kLiftOffSpeed);
            if (vr == ORVAN_UNDEFINED) continue;
            ++checked;
            const std::string where = describe(mode, point) + ": " + joined(result.texts);
            if (lift_off != ORVAN_UNDEFINED) {
                EXPECT_LE(vr, lift_off) << where;
            }
            if (vd == ORVAN_UNDEFINED || vd <= vr) continue;
            if (decision_speed_raised(result) || overweight(result)) {
                ++explained;
            } else {
                ADD_FAILURE() << "VD " << vd << " above VR " << vr << " unexplained at " << where;
            }
        }
    }
    std::printf(
        "takeoff speed order: %d random points, %d checked, %d with VD above VR "
        "explained by a warning\n",
        tried, checked, explained);
    EXPECT_GT(checked, kPointsPerMode / 2);
}

}  // namespace
