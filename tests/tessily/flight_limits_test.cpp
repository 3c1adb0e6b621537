// The limits the sample aircraft is flown within, on the plausible charts:
// every cruise held against the engines' maximum power, the ceiling and the
// maximum operating speed; the Mach descent within that speed; a light
// aircraft slow enough to need little power still solved; the approach
// speed no slower than the threshold speed. Numbers come from the aircraft
// description's closed forms and the standard atmosphere, not from the
// plug-in.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flight_limits.h"
#include "model_session.h"
#include "orvan_warnings.h"
#include "tessily/tessily_aircraft.h"

namespace {

using tessily::kUndefined;
using tessily_data::ChartVariant;
using tessily_test::ModelSession;
namespace aircraft = tessily_data::aircraft;

constexpr std::uint16_t kAltitude = 417;
constexpr std::uint16_t kDragIndex = 581;
constexpr std::uint16_t kGrossWeight = 730;
constexpr std::uint16_t kDeviation = 1139;
constexpr std::uint16_t kCas = 1085;
constexpr std::uint16_t kOat = 1138;
constexpr std::uint16_t kShp = 1052;
constexpr std::uint16_t kCruiseCas = 1090;

// The 1976 standard atmosphere below the tropopause.
double pressure_ratio(double altitude) {
    return std::pow(1.0 - 6.87559e-6 * altitude, 5.25588);
}

double standard_temperature(double altitude) {
    return 15.0 - 0.0019812 * altitude;
}

// The maximum power available a engine (bleed air off) as the aircraft
// description draws it: 4600 SHP at sea level, lapsing with the pressure
// ratio to the power 0.7.
double maximum_power(double altitude) {
    return 4600.0 * std::pow(pressure_ratio(altitude), 0.7);
}

// The calibrated airspeed (kt) of a Mach number at a pressure altitude.
double cas_of_mach(double mach, double altitude) {
    constexpr double kSeaLevelSound = 661.4788;  // kt
    const double impact = pressure_ratio(altitude) * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
    return kSeaLevelSound * std::sqrt(5.0 * (std::pow(impact + 1.0, 1.0 / 3.5) - 1.0));
}

// The ceiling the aircraft description gives the climb charts: 34500 ft at
// a weight-temperature index of 40000 with four engines, 45 ft lower for
// each 1000 of index, 3000 ft lower with three engines and 7000 with two,
// read 40 ft below.
double ceiling(double engines, double weight, double deviation) {
    const double engines_out = engines >= 4.0 ? 0.0 : (engines >= 3.0 ? 3000.0 : 7000.0);
    return 34500.0 - engines_out - 0.045 * (weight + 1000.0 * deviation - 40000.0) - 40.0;
}

class FlightLimits : public testing::Test {
  protected:
    // A given-airspeed cruise at no drag index on a standard day.
    void given_speed(std::int16_t mode, double weight, double altitude, double kcas) {
        session_.mode(mode);
        session_.set(kGrossWeight, weight);
        session_.set(kAltitude, altitude);
        session_.set(kDragIndex, 0);
        session_.set(kCas, kcas);
        session_.set(kOat, standard_temperature(altitude));
    }
    // A drag-index-speed or weight-speed cruise at no drag index on a
    // standard day.
    void schedule(std::int16_t mode, double weight, double altitude) {
        session_.mode(mode);
        session_.set(kGrossWeight, weight);
        session_.set(kAltitude, altitude);
        session_.set(kDragIndex, 0);
        session_.set(kDeviation, 0);
    }

    // The limit a warning names: the variable passed, and the limit's value
    // within a tolerance.
    struct Limit {
        std::int32_t kind;
        double variable;
        double value;
        double tolerance;
    };
    // The warning of the text is there, naming the limit, exactly when it
    // is passed.
    void expect_limit(const char* text, bool passed, const Limit& limit) {
        const PluginWarning* warning = session_.warning(text);
        if (!passed) {
            EXPECT_EQ(warning, nullptr) << text;
            return;
        }
        ASSERT_NE(warning, nullptr) << text;
        EXPECT_EQ(warning->kind, limit.kind);
        EXPECT_EQ(warning->first_value, limit.variable);
        EXPECT_EQ(warning->relation, ORVAN_RELATION_GREATER);
        EXPECT_NEAR(warning->second_value, limit.value, limit.tolerance);
    }

    ModelSession session_{ChartVariant::plausible};
};

struct CruisePoint {
    std::int16_t mode;
    double engines;
    double weight;
    double altitude;
    double kcas;     // the given airspeed; 0 for a schedule cruise
    bool beyond;     // the power required passes the maximum power available
};

// Each cruise family at the points the power limit was passed without a
// word, and at points within it: the SHP is the description's power
// required, and the warning names the maximum power available exactly
// where that lies below it.
TEST_F(FlightLimits, CruisePowerIsHeldAgainstTheMaximumPowerAvailable) {
    const CruisePoint points[] = {
        {3121, 4, 100000, 33000, 200, true},  {3191, 3, 100000, 29000, 200, true},
        {3209, 2, 100000, 25000, 150, true},  {3121, 4, 100000, 10000, 200, false},
        {3191, 3, 100000, 10000, 180, false}, {3209, 2, 100000, 10000, 150, false},
        {3145, 4, 120000, 30000, 0, true},    {3145, 4, 100000, 10000, 0, false},
        {3199, 3, 150000, 25000, 0, true},    {3188, 4, 155000, 30000, 0, true},
        {3208, 2, 100000, 5000, 0, false},
    };
    for (const CruisePoint& p : points) {
        SCOPED_TRACE(std::to_string(p.mode) + " at " + std::to_string(p.altitude) + " ft");
        if (p.kcas > 0) {
            given_speed(p.mode, p.weight, p.altitude, p.kcas);
        } else {
            schedule(p.mode, p.weight, p.altitude);
        }
        ASSERT_EQ(session_.calc(), 0) << session_.error_text();
        EXPECT_EQ(session_.errors(), std::vector<std::string>{});
        const double kcas = p.kcas > 0 ? p.kcas : session_.out(kCruiseCas);
        const double required = aircraft::power_required(kcas, p.weight, p.altitude, 0.0, 1.0,
                                                         p.engines);
        EXPECT_NEAR(session_.out(kShp), required, 0.02 * required);
        const double available = maximum_power(p.altitude);
        EXPECT_EQ(required > available, p.beyond) << required << " SHP against " << available;
        expect_limit(tessily::kPowerLimitText, p.beyond,
                     {ORVAN_WARNING_OUTPUT_THRESHOLD, kShp, available, 0.005 * available});
    }
}

// Every mode at the defaults its description sets computes a condition
// the aircraft can fly: no limit passed, so no warning but the takeoff's
// notes of the speed schedule it used and of a runway long enough to
// rotate at the maximum rotation speed.
TEST_F(FlightLimits, EveryModeAtItsDefaultsPassesNoLimit) {
    const std::vector<std::string> notes = {"Simplified T/O Speed Schedule",
                                            "VR has been set equal to VRO"};
    for (const tessilykit::Mode& m : tessily_data::tessily_description().modes) {
        session_.mode(m.id);
        ASSERT_EQ(session_.calc(), 0) << m.id << ": " << session_.error_text();
        for (const std::string& text : session_.warning_texts()) {
            EXPECT_NE(std::find(notes.begin(), notes.end(), text), notes.end())
                << m.id << ": " << text;
        }
    }
}

// Above the ceiling its engines reach at its weight a cruise is warned of
// it, whatever its speed; below it, not. The three-engine ceiling climb
// gives the same ceiling.
TEST_F(FlightLimits, CruiseAboveTheCeilingIsWarned) {
    const double top = ceiling(3, 100000, 0);  // 28760 ft
    for (const double altitude : {top - 300, top + 300, 33000.0}) {
        for (const std::int16_t mode : {3191, 3199, 3047}) {
            SCOPED_TRACE(std::to_string(mode) + " at " + std::to_string(altitude) + " ft");
            if (mode == 3191) {
                given_speed(mode, 100000, altitude, 150);
            } else {
                schedule(mode, 100000, altitude);
            }
            ASSERT_EQ(session_.calc(), 0) << session_.error_text();
            expect_limit(tessily::kCeilingLimitText, altitude > top,
                         {ORVAN_WARNING_INPUT_THRESHOLD, kAltitude, top, 20.0});
        }
    }
    session_.mode(2148);
    session_.set(kGrossWeight, 100000);
    session_.set(1142, 0);
    session_.set(kDragIndex, 0);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NEAR(session_.out(415), top, 20.0);
}

// A given airspeed above the maximum operating speed is warned of, or
// refused where the engines cannot give its power; the given-airspeed
// cruises declare no faster one.
TEST_F(FlightLimits, GivenAirspeedAboveTheMaximumOperatingSpeedIsWarned) {
    const tessilykit::Description description = tessily_data::tessily_description();
    for (const std::int16_t mode : {3121, 3191, 3209}) {
        for (const tessilykit::Mode& m : description.modes) {
            if (m.id != mode) continue;
            for (const tessilykit::Input& input : m.inputs) {
                if (input.id == kCas) {
                    EXPECT_EQ(input.maximum, 300.0) << mode;
                }
            }
        }
        for (const double kcas : {300.0, 310.0}) {
            given_speed(mode, 70000, 5000, kcas);
            if (session_.calc() != 0) {
                EXPECT_NE(session_.error_text(), "") << mode;
                continue;
            }
            expect_limit(tessily::kSpeedLimitText, kcas > 300.0,
                         {ORVAN_WARNING_INPUT_THRESHOLD, kCas, 300.0, 0.0});
        }
    }
    given_speed(3121, 70000, 5000, 310.0);
    ASSERT_EQ(session_.calc(), 0) << session_.error_text();
    EXPECT_NE(session_.warning(tessily::kSpeedLimitText), nullptr);
}

// A given airspeed below the stall speed flaps up at its weight is warned
// of, naming that stall speed.
TEST_F(FlightLimits, GivenAirspeedBelowTheStallSpeedIsWarned) {
    const double stall = aircraft::stall_speed(155000, 0.0);  // 128 KCAS
    for (const double kcas : {stall - 10, stall + 10}) {
        given_speed(3121, 155000, 5000, kcas);
        ASSERT_EQ(session_.calc(), 0) << kcas << session_.error_text();
        const PluginWarning* warning = session_.warning(tessily::kStallLimitText);
        if (kcas > stall) {
            EXPECT_EQ(warning, nullptr);
            continue;
        }
        ASSERT_NE(warning, nullptr);
        EXPECT_EQ(warning->first_value, kCas);
        EXPECT_EQ(warning->relation, ORVAN_RELATION_LESS);
        EXPECT_NEAR(warning->second_value, stall, 0.5);
    }
}

// The Mach 0.711 descent starts where that Mach number lies within the
// maximum operating speed; a start below it is refused, naming the input,
// rather than giving a speed beyond it.
TEST_F(FlightLimits, MachDescentStaysWithinTheMaximumOperatingSpeed) {
    session_.mode(4042);
    for (double start = 25000; start <= 35000; start += 2500) {
        session_.set(419, start);
        session_.set(417, 5000);
        ASSERT_EQ(session_.calc(), 0) << start << session_.error_text();
        EXPECT_EQ(session_.errors(), std::vector<std::string>{}) << start;
        const double kcas = session_.out(kCruiseCas);
        EXPECT_NEAR(kcas, cas_of_mach(0.711, start), 0.5) << start;
        EXPECT_LE(kcas, 300.0) << start;
    }
    session_.set(419, 5000);
    session_.set(417, 0);
    session_.calc();
    EXPECT_EQ(session_.out(kCruiseCas), kUndefined);
    EXPECT_NE(session_.error_text().find("ID 419 - INITIAL PRESSURE"), std::string::npos)
        << session_.error_text();
}

// A light aircraft at low speed needs less power than a heavy one and is
// solved down to the least given airspeed; its SHP is the description's.
TEST_F(FlightLimits, LightAircraftAtLowSpeedIsSolved) {
    for (double kcas = 100; kcas <= 170; kcas += 10) {
        given_speed(3121, 70000, 5000, kcas);
        ASSERT_EQ(session_.calc(), 0) << kcas << session_.error_text();
        EXPECT_EQ(session_.errors(), std::vector<std::string>{}) << kcas;
        const double required = aircraft::power_required(kcas, 70000, 5000, 0.0, 1.0, 4.0);
        EXPECT_NEAR(session_.out(kShp), required, 0.02 * required) << kcas;
    }
    given_speed(3121, 70000, 5000, 100);
    ASSERT_EQ(session_.calc(), 0);
    const double light = session_.out(kShp);
    given_speed(3121, 110000, 5000, 100);
    ASSERT_EQ(session_.calc(), 0);
    EXPECT_LT(light, session_.out(kShp));
}

// The output named the approach speed is no slower than the one named the
// threshold speed, in the landing and approach speed modes; each holds its
// multiple of the landing stall speed.
TEST_F(FlightLimits, ApproachIsNoSlowerThanThreshold) {
    const tessilykit::Description description = tessily_data::tessily_description();
    for (const std::int16_t mode : {6019, 7260}) {
        std::uint16_t approach = 0;
        std::uint16_t threshold = 0;
        for (const tessilykit::Mode& m : description.modes) {
            if (m.id != mode) continue;
            for (const tessilykit::Output& output : m.outputs) {
                if (output.name == "APPROACH SPEED") approach = static_cast<std::uint16_t>(output.id);
                if (output.name == "THRESHOLD SPEED") threshold = static_cast<std::uint16_t>(output.id);
            }
        }
        ASSERT_NE(approach, 0) << mode;
        ASSERT_NE(threshold, 0) << mode;
        for (double weight = 70000; weight <= 155000; weight += 5000) {
            session_.mode(mode);
            session_.set(kGrossWeight, weight);
            session_.calc();
            const double stall = aircraft::stall_speed(weight, 100.0);
            EXPECT_NEAR(session_.out(approach), 1.35 * stall, 0.5) << mode << " " << weight;
            EXPECT_NEAR(session_.out(threshold), 1.30 * stall, 0.5) << mode << " " << weight;
            EXPECT_GE(session_.out(approach), session_.out(threshold)) << mode << " " << weight;
        }
    }
}

}  // namespace
