// The six modes of the sample parametric rotorcraft through the engine's
// exported interface, with every result requested and every output the
// engine writes listed, so that what it leaves undefined shows too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/engine_release.h"
#include "aircraft_list.h"
#include "capi/default_inputs.h"
#include "parametric/argument_records.h"
#include "parametric/computation_steps.h"
#include "parametric/power.h"
#include "models/rotorcraft.h"
#include "orvan32.h"

namespace fs = std::filesystem;

namespace {

class ParametricModes : public ::testing::Test {
  protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() /
                     ("parametric_modes_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const sample_models::ParametricSample& sample : sample_models::parametric_samples()) {
            sample_models::write_parametric_sample(sample_models::listing_every_output(sample),
                                                   directory_);
        }
        ASSERT_EQ(ORVAN_init((directory_.string() + "/").c_str()), ORVAN_OK);
    }
    void TearDown() override {
        test_support::release_engine();
        fs::remove_all(directory_);
    }

    // Opens the model's aircraft and makes it current.
    std::int16_t open(std::int16_t model_id) {
        const std::int16_t aircraft = ORVAN_open_aircraft(model_id, 0);
        EXPECT_GT(aircraft, 0);
        EXPECT_EQ(ORVAN_set_current_aircraft(aircraft), ORVAN_OK);
        return aircraft;
    }

    // Calculates the mode with the inputs given (others at their defaults)
    // and returns every output by id.
    std::map<int, double> calc(std::int16_t mode, const std::map<int, double>& inputs = {}) {
        EXPECT_EQ(ORVAN_set_flight_mode(mode), ORVAN_OK);
        for (std::int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_input_id(n);
            double minimum = 0, maximum = 0, start = 0;
            ORVAN_get_double_input_info(id, &minimum, &maximum, &start);
            const auto given = inputs.find(id);
            ORVAN_set_input(id, given != inputs.end() ? given->second : start);
        }
        EXPECT_EQ(ORVAN_calc(), ORVAN_OK);
        std::map<int, double> outputs;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_output_id(n);
            double value = 0.0;
            ORVAN_get_output(id, &value);
            outputs[id] = value;
        }
        return outputs;
    }

    fs::path directory_;
};

constexpr double kUndefined = ORVAN_UNDEFINED;

bool defined(double v) {
    return v != kUndefined;
}

TEST_F(ParametricModes, EveryModeComputes) {
    open(sample_models::kTwinRotorcraftId);
    for (std::int16_t mode : {5048, 6007, 3158, 7176, 7023, 7024}) {
        const auto out = calc(mode);
        int computed = 0;
        for (const auto& [id, v] : out) computed += defined(v) ? 1 : 0;
        EXPECT_GT(computed, static_cast<int>(out.size()) / 2) << mode;
    }
}

// Each result slot of a mode goes to its output id: a result the flags do
// not request leaves exactly its outputs undefined.
TEST_F(ParametricModes, ResultSlotsMapToTheirOutputs) {
    struct Slot {
        std::int16_t mode;
        std::size_t flag;
        std::vector<int> outputs;  // every output that flag alone feeds
    };
    const std::vector<Slot> slots{
        {5048, 3, {1785}},        {5048, 6, {1768}},         {5048, 26, {1799, 1796, 1797}},
        {5048, 23, {1804}},       {5048, 21, {1324}},        {5048, 24, {1798}},
        {5048, 38, {1721}},       {5048, 37, {1702}},        {6007, 17, {1799}},
        {6007, 14, {1804}},       {6007, 15, {1798}},        {6007, 12, {1324}},
        {6007, 18, {1721}},       {3158, 8, {1796}},         {3158, 11, {674}},
        {3158, 33, {1765}},       {3158, 6, {1182}},         {7176, 9, {673, 1077}},
    };
    for (const Slot& slot : slots) {
        open(sample_models::kTwinRotorcraftId);
        const auto all = calc(slot.mode);
        orvan::AircraftRecord* record = orvan::ACFT_find(ORVAN_get_current_aircraft());
        ASSERT_NE(record, nullptr);
        auto& flags = slot.mode == 5048   ? record->parametric->flags5048[slot.flag]
                      : slot.mode == 6007 ? record->parametric->flags6007[slot.flag]
                                          : record->parametric->flagsCruise[slot.flag];
        flags = 0;
        const auto without = calc(slot.mode);
        for (int id : slot.outputs) {
            EXPECT_TRUE(defined(all.at(id))) << slot.mode << " output " << id;
            EXPECT_FALSE(defined(without.at(id))) << slot.mode << " output " << id;
        }
        ORVAN_close_aircraft(ORVAN_get_current_aircraft());
    }
}

// After a calculation every result of the mode's block stands in its output.
TEST_F(ParametricModes, EveryResultSlotGoesToItsOutput) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    const std::vector<int> ids5048{1785, 1768, 1780, 1775, 1798, 1324, 1726, 1725, 1737, 1745,
                                   1759, 1760, 1754, 1755, 1771, 1180, 1788, 1789, 1769, 1770,
                                   1783, 1784, 1778, 1779, 1799, 1804, 1732, 1734, 1731, 1733,
                                   1740, 1741, 1748, 1749, 1791, 1792, 1702, 1721};
    auto out = calc(5048);
    for (std::size_t k = 0; k < ids5048.size(); ++k) {
        EXPECT_EQ(out.at(ids5048[k]), model.results5048[k]) << "5048 result " << k;
    }
    EXPECT_EQ(out.at(1796), model.results5048[24]);
    EXPECT_EQ(out.at(1797), model.results5048[24]);
    const std::vector<int> ids6007{1726, 1725, 1785, 1798, 1324, 1771, 1180, 1732, 1734,
                                   1731, 1733, 1788, 1789, 1799, 1804, 1791, 1792, 1721};
    out = calc(6007);
    for (std::size_t k = 0; k < ids6007.size(); ++k) {
        EXPECT_EQ(out.at(ids6007[k]), model.results6007[k]) << "6007 result " << k;
    }
    const std::vector<int> idsCruise{1765, 1767, 1766, 1750, 1090, 1099, 1182, 673,  1771, 1180,
                                     1785, 1768, 1737, 1888, 1745, 1759, 1760, 1754, 1755, 1735,
                                     1736, 1886, 1887, 1761, 1762, 1763, 1764, 1796, 674,  1791,
                                     1792, 1788, 1789, 1769, 1770, 1740, 1741, 1748, 1749};
    for (std::int16_t mode : {3158, 7176}) {
        out = calc(mode);
        for (std::size_t k = 0; k < idsCruise.size(); ++k) {
            EXPECT_EQ(out.at(idsCruise[k]), model.resultsCruise[k]) << mode << " result " << k;
        }
    }
    out = calc(7023);
    const auto& r3 = model.entryResults7023;
    EXPECT_EQ(out.at(1182), r3.result0);
    EXPECT_EQ(out.at(673), r3.result1);
    EXPECT_EQ(out.at(1163), r3.scalarResults[0] * 60.0);
    const std::vector<int> scalars7023{1163, 661, 1875, 1876, 1884, 1885};
    for (std::size_t k = 1; k < scalars7023.size(); ++k) {
        EXPECT_EQ(out.at(scalars7023[k]), r3.scalarResults[k]) << "7023 scalar " << k;
    }
    // First list: Lr[e] to its ids (one or two), entries 0 to 2.
    const std::vector<std::vector<std::vector<int>>> list1_7023{
        {{1820}, {1869}, {1836}, {1874}, {1843}},
        {{1854, 1819}, {1868, 1835}, {1866}, {1873, 1842}, {1871}},
        {{1853, 1818}, {1867, 1834}, {1865}, {1872, 1841}, {1870}}};
    for (std::size_t e = 0; e < 3; ++e) {
        for (std::size_t r = 0; r < 5; ++r) {
            for (int id : list1_7023[e][r]) {
                EXPECT_EQ(out.at(id), r3.list1Results[r][e]) << "7023 L" << r << "[" << e << "]";
            }
        }
    }
    // Second list of three entries.
    const std::vector<std::tuple<std::size_t, std::size_t, int>> list2_7023{
        {0, 0, 1845}, {0, 0, 1809}, {1, 0, 1833}, {2, 0, 1860}, {3, 0, 1840}, {4, 0, 1863},
        {0, 1, 1846}, {0, 1, 1808}, {1, 1, 1861}, {1, 1, 1832}, {3, 1, 1864}, {3, 1, 1839},
        {0, 2, 1844}, {0, 2, 1807}, {1, 2, 1831}, {2, 2, 1859}, {3, 2, 1838}, {4, 2, 1862}};
    for (const auto& [r, e, id] : list2_7023) {
        EXPECT_EQ(out.at(id), r3.list2Results[r][e]) << "7023 M" << r << "[" << e << "]";
    }
    out = calc(7024);
    const auto& r4 = model.entryResults7024;
    EXPECT_EQ(out.at(1182), r4.result0);
    const std::vector<int> scalars7024{1774, 1879, 1878, 1877, 1721};
    for (std::size_t k = 0; k < scalars7024.size(); ++k) {
        EXPECT_EQ(out.at(scalars7024[k]), r4.scalarResults[k]) << "7024 scalar " << k;
    }
    const std::vector<std::tuple<std::size_t, std::size_t, int>> list1_7024{
        {0, 0, 1820}, {1, 0, 1898}, {2, 0, 1823}, {3, 0, 1893}, {4, 0, 1826},
        {0, 1, 1854}, {0, 1, 1819}, {1, 1, 1896}, {1, 1, 1822}, {2, 1, 1856}, {3, 1, 1891},
        {3, 1, 1825}, {4, 1, 1858}, {0, 2, 1853}, {0, 2, 1818}, {1, 2, 1894}, {1, 2, 1821},
        {2, 2, 1855}, {3, 2, 1889}, {3, 2, 1824}, {4, 2, 1857}};
    for (const auto& [r, e, id] : list1_7024) {
        EXPECT_EQ(out.at(id), r4.list1Results[r][e]) << "7024 L" << r << "[" << e << "]";
    }
    const std::vector<std::tuple<std::size_t, std::size_t, int>> list2_7024{
        {0, 0, 1845}, {0, 0, 1809}, {1, 0, 1813}, {2, 0, 1848}, {3, 0, 1817}, {4, 0, 1851},
        {0, 1, 1846}, {0, 1, 1808}, {1, 1, 1849}, {1, 1, 1812}, {3, 1, 1852}, {3, 1, 1816},
        {0, 2, 1844}, {0, 2, 1807}, {1, 2, 1811}, {2, 2, 1847}, {3, 2, 1815}, {4, 2, 1850}};
    for (const auto& [r, e, id] : list2_7024) {
        EXPECT_EQ(out.at(id), r4.list2Results[r][e]) << "7024 M" << r << "[" << e << "]";
    }
    // The sample's polar picks category 0 beyond its last limit, 45 kt from
    // ahead: the walk ends within one step of its last grid (0.001) above it.
    EXPECT_GE(out.at(1721), 45.0);
    EXPECT_LE(out.at(1721), 45.001 + 1e-9);
}

TEST_F(ParametricModes, UndefinedOperandsAndZeroDivisorsGiveUndefinedResults) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    // A list-1 selection the list does not have: no power available.
    model.conditions.configIndex[1][0][0] = 50;
    auto out = calc(6007);
    EXPECT_FALSE(defined(out.at(1788)));
    EXPECT_FALSE(defined(out.at(1731)));  // the hover weight of that power
    model.conditions.configIndex[1][0][0] = 2;
    // A list-2 limit the list does not have.
    model.conditions.configIndex[1][1][0] = 9;
    out = calc(6007);
    EXPECT_FALSE(defined(out.at(1788)));
    model.conditions.configIndex[1][1][0] = 1;
    // No fuel flow known: no endurance, no fuel used.
    model.entryFlags7023.scalarFlags[1] = 0;
    model.conditions.fuelFlow = 0.0;
    out = calc(7023);
    EXPECT_FALSE(defined(out.at(1163)));
    EXPECT_FALSE(defined(out.at(661)));
    // No fuel flow at the cruise speed: no specific range.
    model.flagsCruise[9] = 0;
    out = calc(3158);
    EXPECT_FALSE(defined(out.at(673)));
    EXPECT_FALSE(defined(out.at(1077)));
}

TEST_F(ParametricModes, ClimbRateInterpolationPassesThroughItsTwoPoints) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    orvan::ConditionBlock block = model.conditions;
    orvan::APX_use_point(block, orvan::ApxPoint{17000.0, 0.0, 15.0});
    orvan::ApxArgs args = orvan::APX_make_args(block);
    args.c.unitCount = 2;
    args.a.trueAirspeed = 80.0;
    args.a.climbRate = 0.0;
    const double level = orvan::APX_power_required(args, model.data);
    args.a.climbRate = 500.0;
    const double climbing = orvan::APX_power_required(args, model.data);
    EXPECT_NEAR(orvan::APX_climb_rate_for(level, args, model.data), 0.0, 1e-9);
    EXPECT_NEAR(orvan::APX_climb_rate_for(climbing, args, model.data), 500.0, 1e-9);
    EXPECT_EQ(orvan::APX_climb_rate_for(kUndefined, args, model.data), kUndefined);
}

// The single rotorcraft's lists: two power settings, one limit.
TEST_F(ParametricModes, ShortListsWriteOnlyTheEntriesTheyHave) {
    open(sample_models::kSingleRotorcraftId);
    const auto out = calc(7023);
    for (int id : {1820, 1869, 1854, 1819, 1868, 1835}) EXPECT_TRUE(defined(out.at(id))) << id;
    for (int id : {1853, 1818, 1867, 1834, 1865, 1872, 1870}) EXPECT_FALSE(defined(out.at(id))) << id;
    // A second list of one entry: M0[0], M1[0], M3[0] to 1846, 1861, 1864 only.
    for (int id : {1846, 1861, 1864}) EXPECT_TRUE(defined(out.at(id))) << id;
    for (int id : {1845, 1809, 1860, 1863, 1833, 1840, 1000}) EXPECT_FALSE(defined(out.at(id))) << id;
    // One unit: the two-unit columns copy the one-unit ones.
    EXPECT_EQ(out.at(1836), out.at(1869));
    EXPECT_EQ(out.at(1843), out.at(1874));
}

TEST_F(ParametricModes, PolarSearchEndsOnTheLastGrid) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    // Pick 1 up to a radius just under 153.4565, then 0.
    orvan::CurveFamilyRecord& polar = model.data.polarCurves;
    polar.curveCount = 2;
    polar.maxPoint = 1;
    polar.pointCounts = {2, 2};
    polar.parameters = {1.0, 0.0};
    polar.x = orvan::CurveRows(polar.pointCounts);
    polar.y = orvan::CurveRows(polar.pointCounts);
    for (int c = 0; c < 2; ++c) {
        polar.x(c, 0) = 0.0;
        polar.x(c, 1) = 360.0;
        polar.y(c, 0) = polar.y(c, 1) = c == 0 ? 153.45649999 : 500.0;
    }
    const auto out = calc(7024, {{1346, 0.0}});
    EXPECT_NEAR(out.at(1721), 153.457, 1e-6);
}

TEST_F(ParametricModes, CruiseModesAgree) {
    open(sample_models::kTwinRotorcraftId);
    const std::map<int, double> inputs{{730, 18000.0}, {417, 4000.0}, {1144, 20.0}, {1090, 110.0}};
    EXPECT_EQ(calc(3158, inputs), calc(7176, inputs));
}

TEST_F(ParametricModes, SpeedsAreOrderedAndHoverWeightsFallWithAltitudeAndTemperature) {
    open(sample_models::kTwinRotorcraftId);
    const auto cruise = calc(3158);
    // One engine: minimum below least-power below best-range below maximum speed.
    EXPECT_LT(cruise.at(1759), cruise.at(1740));
    EXPECT_LT(cruise.at(1740), cruise.at(1748));
    EXPECT_LT(cruise.at(1748), cruise.at(1754));
    // Least power near 60 to 80 kt with both engines.
    EXPECT_GT(cruise.at(1737), 60.0);
    EXPECT_LT(cruise.at(1737), 80.0);
    const auto sea = calc(6007, {{417, 0.0}, {1144, 15.0}});
    const auto high = calc(6007, {{417, 6000.0}, {1144, 3.0}});
    const auto hot = calc(6007, {{417, 0.0}, {1144, 35.0}});
    for (int id : {1725, 1726, 1731}) {
        EXPECT_GT(sea.at(id), high.at(id)) << id;
        EXPECT_GT(sea.at(id), hot.at(id)) << id;
    }
    // In ground effect a hover holds more than out of it.
    EXPECT_GT(sea.at(1726), sea.at(1725));
}

TEST_F(ParametricModes, MaximumSpeedNearOneHundredFiftyKnots) {
    open(sample_models::kTwinRotorcraftId);
    const auto table = calc(7023, {{730, 17000.0}});
    // Both engines at maximum continuous power, entry 0 of the first list.
    EXPECT_GT(table.at(1836), 140.0);
    EXPECT_LT(table.at(1836), 165.0);
}

TEST_F(ParametricModes, WholeNumberInputsTakeTheIntegerPartInsideTheirLimitsOnly) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    ASSERT_EQ(ORVAN_set_flight_mode(5048), ORVAN_OK);
    set_default_inputs();
    // Inside the limits (0 to 1) the integer part; outside them, where the
    // low 16 bits of the integer part would once have been taken, and NaN
    // and infinities, refused before the model runs, which leaves the
    // option as it was.
    constexpr std::int16_t kUntouched = 7;
    const struct {
        double value;
        std::int16_t option;
        std::int16_t status;
    } cases[] = {
        {0.9, 0, ORVAN_OK},
        {1.0, 1, ORVAN_OK},
        {65537.9, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {32768.0, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {-32769.0, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {2147483647.0, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {1.0e10, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {-2147483649.0, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {-0.5, kUntouched, ORVAN_INPUT_NOT_FINITE},
        {std::numeric_limits<double>::quiet_NaN(), kUntouched, ORVAN_INPUT_NOT_FINITE},
        {std::numeric_limits<double>::infinity(), kUntouched, ORVAN_INPUT_NOT_FINITE},
    };
    for (const auto& c : cases) {
        model.conditions.options[0] = kUntouched;
        ORVAN_set_input(422, c.value);
        EXPECT_EQ(ORVAN_calc(), c.status) << c.value;
        EXPECT_EQ(model.conditions.options[0], c.option) << c.value;
    }
}

TEST_F(ParametricModes, BridgeWorkedValues) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    // Whole-number inputs are truncated toward zero (inside limits widened
    // to hold both values).
    calc(6007, {});
    ASSERT_EQ(ORVAN_set_flight_mode(5048), ORVAN_OK);
    ASSERT_EQ(ORVAN_set_int_input_info(422, -5, 5, 0), ORVAN_OK);
    EXPECT_EQ(ORVAN_set_input(422, 2.9), ORVAN_OK);
    ORVAN_calc();
    EXPECT_EQ(model.conditions.options[0], 2);
    EXPECT_EQ(ORVAN_set_input(422, -2.9), ORVAN_OK);
    ORVAN_calc();
    EXPECT_EQ(model.conditions.options[0], -2);
    // Minutes enter as hours; endurance leaves as minutes.
    const auto out = calc(7023, {{1163, 90.0}, {661, 1000.0}});
    EXPECT_EQ(model.conditions.timeHours, 1.5);
    EXPECT_DOUBLE_EQ(out.at(1163), 1000.0 / out.at(673) * 60.0);
    EXPECT_DOUBLE_EQ(out.at(661), 1.5 * out.at(673));
    // Second airspeed undefined: all three airspeeds take the first.
    const auto cruise = calc(3158, {{1090, 120.0}, {1762, kUndefined}});
    EXPECT_EQ(model.conditions.airspeed2, 120.0);
    EXPECT_EQ(model.conditions.airspeed3, 120.0);
    EXPECT_EQ(cruise.at(415), 0.0);
    EXPECT_DOUBLE_EQ(cruise.at(1077), cruise.at(1099) / cruise.at(673));
}

TEST_F(ParametricModes, SingleEngineLeavesNoEarlierResultsBehind) {
    open(sample_models::kSingleRotorcraftId);
    const auto takeoff = calc(5048);
    for (int id : {1771, 1792, 1789, 1770, 1733, 1779, 1734, 1784, 1741, 1749, 1760, 1755}) {
        EXPECT_FALSE(defined(takeoff.at(id))) << id;
    }
    // The middle condition copies the first.
    EXPECT_EQ(takeoff.at(1785), takeoff.at(1788));
    EXPECT_EQ(takeoff.at(1725), takeoff.at(1731));
    const auto cruise = calc(3158);
    EXPECT_EQ(cruise.at(1785), cruise.at(1788));
    EXPECT_FALSE(defined(cruise.at(1736)));
    // Its counted layout asks for the altitude tables.
    EXPECT_TRUE(defined(cruise.at(1767)));
    EXPECT_TRUE(defined(cruise.at(1766)));
    EXPECT_LE(cruise.at(1766), cruise.at(1765) + 20.0);
}

TEST_F(ParametricModes, ModelIdOutsideTheSixComputesNothingButKeepsCommonInputs) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::AircraftRecord* record = orvan::ACFT_find(aircraft);
    ASSERT_EQ(ORVAN_set_flight_mode(6007), ORVAN_OK);
    set_default_inputs();
    ASSERT_EQ(ORVAN_set_input(969, 700.0), ORVAN_OK);
    ASSERT_EQ(ORVAN_calc(), ORVAN_OK);
    EXPECT_EQ(record->parametric->conditions.climbRate, 700.0);
    // An undefined common input keeps the value the block holds.
    ASSERT_EQ(ORVAN_set_input(969, kUndefined), ORVAN_OK);
    ASSERT_EQ(ORVAN_calc(), ORVAN_OK);
    EXPECT_EQ(record->parametric->conditions.climbRate, 700.0);
}

TEST_F(ParametricModes, ASearchThatMovedTheTipSpeedDoesNotCarryOver) {
    const std::int16_t aircraft = open(sample_models::kTwinRotorcraftId);
    orvan::ParametricModel& model = *orvan::ACFT_find(aircraft)->parametric;
    const auto first = calc(3158);
    model.data.tipSpeed = 1.0;  // as a low-speed search at another rotor speed leaves it
    EXPECT_EQ(calc(3158), first);
}

}  // namespace
