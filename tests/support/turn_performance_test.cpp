/*
 * Compares the turn radius, turn rate and bank routines with the formulas of a level coordinated
 * turn, worked in double precision. The reference functions derive the rate from the radius, and
 * one table of speeds and banks drives both the bank and the load factor checks. Later tests cover
 * the selector that chooses between the two, the refusals, and the forms that take knots. The
 * error word is preset to a nonzero value before many successful calls, which proves that success
 * writes zero into it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "support/air_data.h"
#include "support/navigation.h"

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kGravity = 32.174049;  // ft/s^2, the library's value
constexpr double kFpsPerKnot = 1852.0 / 0.3048 / 3600.0;

// Level coordinated turn: lift tilted by the bank supplies the centripetal
// force, so tan(bank) = V^2 / (g r) and the rate is V / r.
double radius_reference(double speed, double bank_deg) {
    return speed * speed / (kGravity * std::tan(bank_deg * kDeg));
}

double rate_reference_deg(double speed, double bank_deg) {
    return speed / radius_reference(speed, bank_deg) / kDeg;
}

struct TurnCase {
    float speed;  // ft/s
    float bank;   // deg
};

const TurnCase kTurns[] = {{150, 1}, {150, 15}, {250, 30}, {400, 45}, {700, 60}, {250, 89.9f}};

TEST(TurnPerformance, RadiusAndRateByBank) {
    for (const auto& c : kTurns) {
        std::int16_t error = 99;
        const double radius = radius_reference(c.speed, c.bank);
        EXPECT_NEAR(CLC_turn_radius_bank(c.speed, c.bank, &error), radius, 2e-6 * radius)
            << c.speed << " " << c.bank;
        EXPECT_EQ(error, 0);
        error = 99;
        const double rate = rate_reference_deg(c.speed, c.bank);
        EXPECT_NEAR(CLC_turn_rate_bank(c.speed, c.bank, &error), rate, 2e-6 * rate)
            << c.speed << " " << c.bank;
        EXPECT_EQ(error, 0);
    }
}

TEST(TurnPerformance, LoadFactorOfABankedTurnGivesTheSameRadiusAndRate) {
    for (const auto& c : kTurns) {
        if (c.bank > 80.0f) continue;  // n grows too fast for single precision
        const float n = static_cast<float>(1.0 / std::cos(c.bank * kDeg));
        std::int16_t error = 99;
        const double radius = radius_reference(c.speed, c.bank);
        // The tolerance is wider than for the bank forms. At 1 degree n is just 1.00015, so
        // rounding it to single precision visibly disturbs n^2 - 1, from which the turn follows.
        EXPECT_NEAR(CLC_turn_radius_load_factor(c.speed, n, &error), radius, 1e-4 * radius)
            << c.bank;
        EXPECT_EQ(error, 0);
        const double rate = rate_reference_deg(c.speed, c.bank);
        EXPECT_NEAR(CLC_turn_rate_load_factor(c.speed, n, &error), rate, 1e-4 * rate) << c.bank;
        EXPECT_EQ(error, 0);
    }
}

TEST(TurnPerformance, SelectorPicksBankOrLoadFactor) {
    std::int16_t error = 99;
    const double radius = radius_reference(250.0, 30.0);
    EXPECT_NEAR(CLC_turn_radius(250.0f, 30.0f, 1, &error), radius, 2e-6 * radius);
    EXPECT_EQ(error, 0);
    // Only the low two bits count.
    EXPECT_NEAR(CLC_turn_radius(250.0f, 30.0f, 0x41, &error), radius, 2e-6 * radius);
    const float n = static_cast<float>(1.0 / std::cos(30.0 * kDeg));
    EXPECT_NEAR(CLC_turn_radius(250.0f, n, 2, &error), radius, 1e-4 * radius);
    const double rate = rate_reference_deg(250.0, 30.0);
    EXPECT_NEAR(CLC_turn_rate(250.0f, 30.0f, 1, &error), rate, 2e-6 * rate);
    // 0x82 ends in binary 10, so the value is read as a load factor, just as 0x41 above ends in 01
    // and means a bank.
    EXPECT_NEAR(CLC_turn_rate(250.0f, n, 0x82, &error), rate, 1e-4 * rate);
    EXPECT_EQ(error, 0);
}

TEST(TurnPerformance, StandardAndHalfRateBank) {
    for (const float speed : {1.0f, 100.0f, 200.0f, 400.0f, 1000.0f}) {
        std::int16_t error = 99;
        // tan(bank) = omega V / g with omega = 3 or 1.5 deg/s.
        const double standard = std::atan(3.0 * kDeg * speed / kGravity) / kDeg;
        const double half = std::atan(1.5 * kDeg * speed / kGravity) / kDeg;
        EXPECT_NEAR(CLC_standard_rate_bank(speed, &error), standard, 1e-5) << speed;
        EXPECT_EQ(error, 0);
        EXPECT_NEAR(CLC_half_rate_bank(speed, &error), half, 1e-5) << speed;
        EXPECT_EQ(error, 0);
        // And that bank does turn at three degrees per second.
        const float bank = CLC_standard_rate_bank(speed, &error);
        // At 1 ft/s the bank comes out near 0.09 degrees, which the rate routine would refuse, so
        // such banks are left out of the round trip.
        if (bank >= 1.0f) {
            EXPECT_NEAR(CLC_turn_rate_bank(speed, bank, &error), 3.0, 1e-4);
        }
    }
}

TEST(TurnPerformance, RefusedArguments) {
    struct Case {
        const char* name;
        float result;
        float expected;  // NaN when the value is not a result
    };
    // NaN marks a row whose return value is not checked. It has to be tested with isnan below,
    // since NaN compares unequal to itself.
    constexpr float kAny = NAN;
    // Declared before the table because the calls run while the table is being built. Each call
    // writes its own slot, so row i must use e[i], and the slots start at zero so that a missing
    // error is noticed.
    std::int16_t e[10] = {};
    const Case cases[] = {
        {"bank below 1", CLC_turn_radius_bank(250, 0.5f, &e[0]), kAny},
        {"bank of 90", CLC_turn_radius_bank(250, 90, &e[1]), kAny},
        {"load factor 1", CLC_turn_radius_load_factor(250, 1.0f, &e[2]), 1.0f},
        {"load factor below 1", CLC_turn_radius_load_factor(250, 0.8f, &e[3]), 1.0f},
        {"radius selector 3", CLC_turn_radius(250, 30, 3, &e[4]), 1.0f},
        {"radius selector 0", CLC_turn_radius(250, 30, 0x40, &e[5]), 1.0f},
        {"rate bank of 95", CLC_turn_rate_bank(250, 95, &e[6]), kAny},
        {"rate load factor 1", CLC_turn_rate_load_factor(250, 1.0f, &e[7]), kAny},
        {"rate selector 3", CLC_turn_rate(250, 30, 3, &e[8]), kAny},
        {"standard rate below 1 ft/s", CLC_standard_rate_bank(0.5f, &e[9]), 0.5f},
    };
    // The bound must follow the number of rows and slots.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(e[i], CLC_ERR_TURN_PERFORMANCE) << cases[i].name;
        if (!std::isnan(cases[i].expected)) {
            EXPECT_FLOAT_EQ(cases[i].result, cases[i].expected) << cases[i].name;
        }
    }
    std::int16_t error = 0;
    // A speed below 1 ft/s comes back unchanged in place of a bank, so a caller has to look at the
    // error word to tell the two apart.
    EXPECT_FLOAT_EQ(CLC_half_rate_bank(0.5f, &error), 0.5f);
    EXPECT_EQ(error, CLC_ERR_TURN_PERFORMANCE);
}

TEST(TurnPerformance, KnotsFormsConvertTheSpeedFirst) {
    const float knots = 180.0f;
    // 180 knots are about 303.8 ft/s. The references use the speed after rounding to single
    // precision, which keeps the rounding out of the comparison.
    const float fps = static_cast<float>(knots * kFpsPerKnot);
    std::int16_t error = 99;
    const double radius = radius_reference(fps, 25.0);
    EXPECT_NEAR(CLC_turn_radius_bank_knots(knots, 25.0f, &error), radius, 1e-5 * radius);
    EXPECT_EQ(error, 0);
    const float n = static_cast<float>(1.0 / std::cos(25.0 * kDeg));
    EXPECT_NEAR(CLC_turn_radius_load_factor_knots(knots, n, &error), radius, 1e-4 * radius);
    EXPECT_NEAR(CLC_turn_radius_knots(knots, 25.0f, 1, &error), radius, 1e-5 * radius);
    const double rate = rate_reference_deg(fps, 25.0);
    EXPECT_NEAR(CLC_turn_rate_bank_knots(knots, 25.0f, &error), rate, 1e-5 * rate);
    EXPECT_NEAR(CLC_turn_rate_load_factor_knots(knots, n, &error), rate, 1e-4 * rate);
    EXPECT_NEAR(CLC_turn_rate_knots(knots, n, 2, &error), rate, 1e-4 * rate);
    EXPECT_NEAR(CLC_standard_rate_bank_knots(knots, &error),
                std::atan(3.0 * kDeg * fps / kGravity) / kDeg, 1e-4);
    EXPECT_NEAR(CLC_half_rate_bank_knots(knots, &error),
                std::atan(1.5 * kDeg * fps / kGravity) / kDeg, 1e-4);
    EXPECT_EQ(error, 0);
    // The error word is zero at this point, so the refusal seen next must come from this call.
    CLC_turn_rate_knots(knots, 25.0f, 0, &error);
    EXPECT_EQ(error, CLC_ERR_TURN_PERFORMANCE);
}

}  // namespace
