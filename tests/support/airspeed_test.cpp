// Airspeed conversions against an independent reference: the ISA written in
// SI units, the pitot relations in their textbook forms (isentropic below
// Mach 1, Rayleigh above) and inversion by bisection.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/isa_reference.h"
#include "support/air_data.h"

using namespace isa_reference;

namespace {

double isa_theta(double feet, double deviation) {
    // The deviation shifts the temperature alone; pressure is taken from the altitude as in the
    // standard atmosphere.
    return (temperature(feet) + deviation) / kT0;
}

// Calibrated airspeed is this speed times the Mach number that would give the same impact pressure
// at standard sea level.
const double kA0 = sea_level_speed_of_sound();  // ft/s

// qc/p: isentropic below Mach 1, Rayleigh pitot formula from Mach 1 on.
double impact_ratio(double m) {
    const double e = kGamma / (kGamma - 1.0);
    // With gamma 1.4 the exponent is 3.5, and both branches give 1.2^3.5 - 1 = 0.8929 at Mach 1.
    // The function therefore rises without a jump, which the bisection in mach_from_ratio relies
    // on.
    if (m < 1.0) return std::pow(1.0 + (kGamma - 1.0) / 2.0 * m * m, e) - 1.0;
    const double m2 = m * m;
    const double g1 = kGamma + 1.0;
    return std::pow(g1 * g1 * m2 / (4.0 * kGamma * m2 - 2.0 * (kGamma - 1.0)), e) *
               (1.0 - kGamma + 2.0 * kGamma * m2) / g1 -
           1.0;
}

double mach_from_ratio(double q) {
    double lo = 0.0;
    double hi = 60.0;
    // Halves the range 0 to 60 until it is narrower than a double can resolve. It needs
    // impact_ratio to rise with Mach; a ratio beyond that of Mach 60 would end at 60, so test
    // points must stay below that.
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (impact_ratio(mid) < q ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double ref_cas_from_mach(double mach, double feet, double deviation) {
    (void)deviation;  // calibrated airspeed depends on pressure only
    // Multiplying by the pressure ratio refers the impact pressure to sea level, where it is
    // turned back into a Mach number. Mach 1.2 at 40000 ft has a ratio of about 1.41; times 0.185
    // that is 0.26, or Mach 0.58 at sea level, so a supersonic flight can have a subsonic
    // calibrated speed.
    return kA0 * mach_from_ratio(impact_ratio(mach) * delta(feet));
}

double ref_mach_from_cas(double cas, double feet) {
    // The same steps backwards: the impact pressure of the calibrated speed at sea level, divided
    // by the pressure ratio at altitude.
    return mach_from_ratio(impact_ratio(cas / kA0) / delta(feet));
}

double ref_tas_from_mach(double mach, double feet, double deviation) {
    // The speed of sound grows with the square root of the absolute temperature, so the deviation
    // matters here, unlike in the calibrated speed.
    return kA0 * std::sqrt(isa_theta(feet, deviation)) * mach;
}

// The system's constants differ slightly from ISA (sea-level speed of sound
// 1116.4698 ft/s, pressure exponent 5.2561): about 1e-4 relative at most.
constexpr double kConstantsRel = 1.5e-4;
// The supersonic inversion stops within 0.0004 of qc/p or after a change
// below 0.0005 Mach.
constexpr double kSupersonicMach = 5e-4;

// The mach argument is that of the quantity found by inversion, which decides whether the
// supersonic allowance applies. For 1116.47 ft/s at Mach 1 the result is 0.17 + 0.56 = 0.73 ft/s.
// When value is itself the Mach number, the second term is just 0.0005.
double tolerance(double value, double mach) {
    double tol = std::fabs(value) * kConstantsRel;
    if (mach >= 1.0) tol += kSupersonicMach * std::fabs(value) / mach;
    return tol;
}

class Airspeed : public ::testing::Test {
  protected:
    // The tests share one block within each test; the init here is matched by the term in
    // TearDown, which leaves the user count as it was.
    void SetUp() override { ASSERT_EQ(CLC_init(), 0); }
    void TearDown() override { CLC_term(); }
};

struct Point {
    float mach;
    float altitude;   // ft
    float deviation;  // degC
};

// Subsonic, supersonic within the table (Mach 1.0-1.5 of calibrated Mach),
// beyond it (extrapolation), and supersonic Mach with subsonic calibrated
// speed at altitude.
constexpr Point kPoints[] = {
    {0.3f, 0.0f, 0.0f},      {0.5f, 10000.0f, 10.0f},  {0.8f, 30000.0f, -10.0f},
    {0.95f, 45000.0f, 0.0f}, {0.99f, 2000.0f, 5.0f},   {1.0f, 0.0f, 0.0f},
    {1.05f, 0.0f, -20.0f},   {1.2f, 0.0f, 0.0f},       {1.45f, 5000.0f, 0.0f},
    {1.6f, 0.0f, 0.0f},      {2.5f, 0.0f, 15.0f},      {3.0f, 20000.0f, 0.0f},
    {1.2f, 40000.0f, 0.0f},  {2.0f, 50000.0f, -15.0f}, {6.0f, 1000.0f, 0.0f},
};

TEST_F(Airspeed, MachToCasFollowsPitotRelations) {
    for (const Point& p : kPoints) {
        SCOPED_TRACE(testing::Message() << "M " << p.mach << " h " << p.altitude);
        const double expected = ref_cas_from_mach(p.mach, p.altitude, p.deviation);
        // The inversion works on the calibrated Mach number, so that one, and not the flight Mach
        // number, selects the tolerance. At Mach 2 and 50000 ft the two differ widely.
        EXPECT_NEAR(CLC_mach_to_cas(p.mach, p.altitude, p.deviation), expected,
                    tolerance(expected, expected / kA0));
    }
}

TEST_F(Airspeed, CasToMachAndTasInvertPitotRelations) {
    for (const Point& p : kPoints) {
        SCOPED_TRACE(testing::Message() << "M " << p.mach << " h " << p.altitude);
        const float cas = static_cast<float>(ref_cas_from_mach(p.mach, p.altitude, p.deviation));
        // Computed again from the calibrated speed after its rounding to float, so that this
        // rounding is not charged to the routine under test.
        const double mach = ref_mach_from_cas(cas, p.altitude);
        EXPECT_NEAR(CLC_cas_to_mach(cas, p.altitude, p.deviation), mach, tolerance(mach, mach));
        const double tas = ref_tas_from_mach(mach, p.altitude, p.deviation);
        EXPECT_NEAR(CLC_cas_to_tas(cas, p.altitude, p.deviation), tas, tolerance(tas, mach));
    }
}

TEST_F(Airspeed, TasToMachAndCasFollowSpeedOfSound) {
    for (const Point& p : kPoints) {
        SCOPED_TRACE(testing::Message() << "M " << p.mach << " h " << p.altitude);
        const float tas = static_cast<float>(ref_tas_from_mach(p.mach, p.altitude, p.deviation));
        // Mach and true airspeed differ by the speed of sound alone. No pitot relation is
        // inverted, so the plain relative tolerance is enough even above Mach 1.
        EXPECT_NEAR(CLC_tas_to_mach(tas, p.altitude, p.deviation), p.mach, p.mach * kConstantsRel);
        EXPECT_NEAR(CLC_mach_to_tas(p.mach, p.altitude, p.deviation), tas, tas * kConstantsRel);
        const double cas = ref_cas_from_mach(p.mach, p.altitude, p.deviation);
        EXPECT_NEAR(CLC_tas_to_cas(tas, p.altitude, p.deviation), cas, tolerance(cas, cas / kA0));
    }
}

TEST_F(Airspeed, CalibratedEqualsTrueAtIsaSeaLevel) {
    // At standard sea level both the pressure and the temperature ratio are 1, so the speed must
    // come back unchanged. The speeds stay below 1116.47 ft/s, where the result does not depend on
    // the stopping limits of the supersonic search.
    for (float speed : {10.0f, 150.0f, 400.0f, 800.0f, 1100.0f}) {
        EXPECT_FLOAT_EQ(CLC_cas_to_tas(speed, 0.0f, 0.0f), speed);
        EXPECT_FLOAT_EQ(CLC_tas_to_cas(speed, 0.0f, 0.0f), speed);
    }
    EXPECT_FLOAT_EQ(static_cast<float>(CLC_speed_of_sound(0.0f, 0.0f)), 1116.4698f);
    EXPECT_NEAR(CLC_mach_to_cas(1.0f, 0.0f, 0.0f), 1116.47f, 0.005f);
}

TEST_F(Airspeed, ProbedTableEntryGivesItsMachExactly) {
    // Calibrated Mach numbers whose ratio lies within 0.0004 (but not on) an
    // entry the search probes: 1.32 first, then 1.16, 1.24, 1.20, 1.25.
    for (double table_mach : {1.32, 1.16, 1.24, 1.20, 1.25}) {
        SCOPED_TRACE(table_mach);
        // Adding 0.0003 to the entry's ratio keeps it inside the 0.0004 at which the search stops,
        // so the answer is the entry's own Mach number: 1.32 gives 1.32 * 1116.4698 = 1473.74 ft/s
        // although the input is slightly faster.
        const float mach = static_cast<float>(mach_from_ratio(impact_ratio(table_mach) + 0.0003));
        EXPECT_FLOAT_EQ(CLC_mach_to_cas(mach, 0.0f, 0.0f),
                        static_cast<float>(table_mach * 1116.4698));
    }
}

TEST_F(Airspeed, LastTableEntryOnlyBoundsTheSearch) {
    // Within 0.0004 below the Mach 1.50 entry: refined from the last bracket
    // rather than snapped to 1.50.
    const float mach = static_cast<float>(mach_from_ratio(impact_ratio(1.5) - 0.00035));
    const float cas = CLC_mach_to_cas(mach, 0.0f, 0.0f);
    // A result of exactly 1674.70 ft/s would mean that the last entry had been taken as a match,
    // as happens with the entries in the test above.
    EXPECT_NE(cas, static_cast<float>(1.5 * 1116.4698));
    EXPECT_NEAR(cas, ref_cas_from_mach(mach, 0.0, 0.0), tolerance(cas, 1.5));
}

TEST_F(Airspeed, ImpactRatiosFollowTheirRelations) {
    for (float mach : {0.1f, 0.5f, 0.9f, 1.0f}) {
        // With gamma 1.4, (gamma - 1) / 2 is 0.2 and the exponent 3.5. Mach 1 appears in this loop
        // and the next, since both relations hold there.
        EXPECT_NEAR(CLC_subsonic_impact_ratio(mach), std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0,
                    1e-6);
    }
    // 166.921 is a rounded coefficient of the Rayleigh formula.
    for (float mach : {1.0f, 1.3f, 2.0f, 4.0f}) {
        // The allowance grows with 1 + qc/p because the coefficient multiplies that sum before the
        // 1 is taken off.
        EXPECT_NEAR(CLC_supersonic_impact_ratio(mach), impact_ratio(mach),
                    1e-5 * (1.0 + impact_ratio(mach)));
    }
}

// ---- Conversion by speed kind ----

constexpr float kSentinel = -12345.0f;

// The sentinel is a value no conversion here produces, so a slot that still holds it was not
// written.
struct Slots {
    float cas = kSentinel;
    float tas = kSentinel;
    float mach = kSentinel;
    float kind5 = kSentinel;
    std::int16_t error = -7;  // preset by the caller; only a failure overwrites it
};

// Returns a reference, so that given() can write the input into the slot its kind names. Kinds
// without a case of their own share the kind5 slot.
float& slot_of(Slots& s, std::int16_t kind) {
    switch (kind) {
        case CLC_TRUE_AIRSPEED:
            return s.tas;
        case CLC_CALIBRATED_AIRSPEED:
            return s.cas;
        case CLC_MACH:
            return s.mach;
        default:
            return s.kind5;
    }
}

constexpr float kAltitude = 25000.0f;
constexpr float kDeviation = 5.0f;
// Mach 0.8 keeps both the flight and the calibrated speed subsonic, so the conversion tests need
// no allowance for the supersonic search.
constexpr float kMach = 0.8f;

struct Expected {
    double cas;
    double tas;
    double mach;
};

Expected expected_point() {
    // About 570 ft/s calibrated and 821 ft/s true. The two lie far enough apart that a value put
    // in the wrong slot fails the checks.
    return {ref_cas_from_mach(kMach, kAltitude, kDeviation),
            ref_tas_from_mach(kMach, kAltitude, kDeviation), kMach};
}

Slots given(std::int16_t kind) {
    const Expected e = expected_point();
    Slots s;
    // Kind 5 takes the calibrated speed, because the default kind-5 routines hand the speed
    // through unchanged.
    const double value = kind == CLC_TRUE_AIRSPEED ? e.tas : kind == CLC_MACH ? e.mach : e.cas;
    slot_of(s, kind) = static_cast<float>(value);
    return s;
}

TEST_F(Airspeed, ConvertFillsEveryOtherSlotForEachKind) {
    const Expected e = expected_point();
    for (std::int16_t kind : {CLC_TRUE_AIRSPEED, CLC_CALIBRATED_AIRSPEED, CLC_MACH, CLC_KIND5}) {
        SCOPED_TRACE(kind);
        Slots s = given(kind);
        CLC_convert_airspeed(kind, kAltitude, kDeviation, &s.cas, &s.tas, &s.mach, &s.kind5,
                             &s.error);
        // Success is not reported: the caller's preset stays, so callers have to set the error
        // variable themselves before the call.
        EXPECT_EQ(s.error, -7);
        // The tolerance is twice kConstantsRel, as a conversion can pass through two steps, such
        // as true airspeed to Mach to calibrated. The input's own slot is checked as well, so it
        // must not be spoilt.
        EXPECT_NEAR(s.cas, e.cas, e.cas * 3e-4);
        EXPECT_NEAR(s.tas, e.tas, e.tas * 3e-4);
        EXPECT_NEAR(s.mach, e.mach, e.mach * 3e-4);
        EXPECT_EQ(s.kind5, s.cas);  // default kind-5 routines: kind 5 is calibrated airspeed
    }
}

TEST_F(Airspeed, ToTasFillsOnlyTheWayToTrueAirspeed) {
    struct Case {
        std::int16_t kind;
        bool cas, tas, mach, kind5;  // which slots end up holding a value
    };
    // The way runs from kind 5 to calibrated to Mach to true, and the slots passed on it are
    // filled. A start at Mach leaves cas and kind5 alone; a start at true airspeed fills nothing
    // further.
    const Case cases[] = {
        {CLC_TRUE_AIRSPEED, false, true, false, false},
        {CLC_CALIBRATED_AIRSPEED, true, true, true, false},
        {CLC_MACH, false, true, true, false},
        {CLC_KIND5, true, true, true, true},
    };
    const Expected e = expected_point();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Slots s = given(c.kind);
        if (c.kind == CLC_TRUE_AIRSPEED) s.tas = static_cast<float>(e.tas);
        CLC_airspeed_to_tas(c.kind, kAltitude, kDeviation, &s.cas, &s.tas, &s.mach, &s.kind5,
                            &s.error);
        EXPECT_EQ(s.error, -7);
        EXPECT_NEAR(s.tas, e.tas, e.tas * 3e-4);
        // Compares two truth values, so it fails both when an expected slot stays empty and when a
        // slot off the way is written.
        EXPECT_EQ(s.cas != kSentinel, c.cas);
        EXPECT_EQ(s.mach != kSentinel, c.mach);
        EXPECT_EQ(s.kind5 != kSentinel, c.kind5);
        if (c.mach) {
            EXPECT_NEAR(s.mach, e.mach, e.mach * 3e-4);
        }
    }
}

TEST_F(Airspeed, UnknownKindSetsError25AndLeavesSlots) {
    for (std::int16_t kind : {0, 4, 6, -1, 32767}) {
        SCOPED_TRACE(kind);
        // Both routines have the same signature, so one loop over their addresses covers them.
        for (auto* routine : {&CLC_convert_airspeed, &CLC_airspeed_to_tas}) {
            // Four different values show any slot that is overwritten or swapped. The error starts
            // at 0 here, so 25 has to come from the routine.
            Slots s{1.0f, 2.0f, 3.0f, 4.0f, 0};
            routine(kind, kAltitude, kDeviation, &s.cas, &s.tas, &s.mach, &s.kind5, &s.error);
            EXPECT_EQ(s.error, 25);
            EXPECT_EQ(s.cas, 1.0f);
            EXPECT_EQ(s.tas, 2.0f);
            EXPECT_EQ(s.mach, 3.0f);
            EXPECT_EQ(s.kind5, 4.0f);
        }
    }
}

TEST_F(Airspeed, DefaultKind5RoutinesReturnTheSpeed) {
    // A negative speed is handed through too: the default routines check no range.
    for (float v : {0.0f, 250.5f, -3.0f}) {
        EXPECT_EQ(CLC_kind5_to_cas(v, 10000.0f, 5.0f), v);
        EXPECT_EQ(CLC_cas_to_kind5(v, 10000.0f, 5.0f), v);
    }
}

// ---- Mean true airspeed over a band ----

// Mean of the reference true airspeed over [h1, h2] by a fine trapezoid rule.
template <class Tas>
double reference_mean(double h1, double h2, Tas tas) {
    constexpr int kSteps = 4000;
    // Negative for a downward band, as is h2 - h1 in the result, so the signs cancel: from 20000
    // to 8000 ft the step is -3. An empty band would give 0 / 0, which is why that case has a test
    // of its own.
    const double step = (h2 - h1) / kSteps;
    double sum = 0.5 * (tas(h1) + tas(h2));
    for (int i = 1; i < kSteps; ++i) sum += tas(h1 + i * step);
    return sum * step / (h2 - h1);
}

double ref_tas_from_cas(double cas, double feet, double deviation) {
    // Goes through Mach, since calibrated speed is tied to pressure and true airspeed to
    // temperature; Mach links the two.
    return ref_tas_from_mach(ref_mach_from_cas(cas, feet), feet, deviation);
}

// The speed is in ft/s or a Mach number, depending on the test. h1 may lie above h2.
struct Band {
    float speed;
    float h1, h2, deviation;
};

TEST_F(Airspeed, MeanTasForCasMatchesIntegral) {
    // Bands of 10000, 1250, 400 ft, downward, and across the tropopause.
    const Band bands[] = {{300.0f, 0.0f, 10000.0f, 0.0f},
                          {400.0f, 5000.0f, 6250.0f, 10.0f},
                          {250.0f, 2000.0f, 2400.0f, -5.0f},
                          {350.0f, 20000.0f, 8000.0f, 0.0f},
                          {450.0f, 30000.0f, 42000.0f, 5.0f}};
    for (const Band& b : bands) {
        SCOPED_TRACE(testing::Message() << b.h1 << " -> " << b.h2);
        const double expected = reference_mean(
            b.h1, b.h2, [&](double h) { return ref_tas_from_cas(b.speed, h, b.deviation); });
        EXPECT_NEAR(CLC_mean_tas_for_cas(b.speed, b.h1, b.h2, b.deviation), expected,
                    expected * 2e-4);
        // Exactly equal, because the default kind-5 routine returns its input, so both integrate
        // the same speeds.
        EXPECT_EQ(CLC_mean_tas_for_kind5(b.speed, b.h1, b.h2, b.deviation),
                  CLC_mean_tas_for_cas(b.speed, b.h1, b.h2, b.deviation));
    }
}

TEST_F(Airspeed, MeanTasForMachMatchesIntegral) {
    // The first band crosses the tropopause, where the temperature stops falling and the slope of
    // true airspeed breaks; the last one runs downward.
    const Band bands[] = {{0.8f, 30000.0f, 40000.0f, 0.0f},
                          {0.5f, 0.0f, 5000.0f, 15.0f},
                          {0.6f, 25000.0f, 15000.0f, -10.0f}};
    for (const Band& b : bands) {
        SCOPED_TRACE(testing::Message() << b.h1 << " -> " << b.h2);
        const double expected = reference_mean(
            b.h1, b.h2, [&](double h) { return ref_tas_from_mach(b.speed, h, b.deviation); });
        EXPECT_NEAR(CLC_mean_tas_for_mach(b.speed, b.h1, b.h2, b.deviation), expected,
                    expected * 2e-4);
    }
}

TEST_F(Airspeed, MeanOverEmptyBandIsTasAtThatAltitude) {
    // With no height to average over, the mean must be the plain conversion to the last bit, not a
    // division by zero.
    EXPECT_EQ(CLC_mean_tas_for_cas(300.0f, 5000.0f, 5000.0f, 10.0f),
              CLC_cas_to_tas(300.0f, 5000.0f, 10.0f));
    EXPECT_EQ(CLC_mean_tas_for_mach(0.7f, 20000.0f, 20000.0f, 0.0f),
              CLC_mach_to_tas(0.7f, 20000.0f, 0.0f));
    EXPECT_EQ(CLC_mean_tas_for_kind5(300.0f, 5000.0f, 5000.0f, 10.0f),
              CLC_cas_to_tas(300.0f, 5000.0f, 10.0f));
}

// ---- Absurd inputs end promptly ----

TEST_F(Airspeed, AbsurdInputsEndWithoutCrashing) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {kNan, kInf, -kInf, 1e30f, -1e30f, 3e38f, 0.0f, -500.0f};
    for (float a : values) {
        for (float h : values) {
            // A deviation of -400 puts the absolute temperature below zero, even at sea level, so
            // the root in the speed of sound has no real value. The results are dropped: the loop
            // checks that searches and integrations come to an end.
            for (float d : {0.0f, kNan, -400.0f}) {
                (void)CLC_mach_to_cas(a, h, d);
                (void)CLC_cas_to_mach(a, h, d);
                (void)CLC_cas_to_tas(a, h, d);
                (void)CLC_tas_to_cas(a, h, d);
            }
        }
        (void)CLC_mean_tas_for_cas(300.0f, 0.0f, a, 0.0f);
        (void)CLC_mean_tas_for_mach(0.8f, a, 1000.0f, 5.0f);
        (void)CLC_mean_tas_for_kind5(a, 0.0f, 1000.0f, a);
    }
    // A NaN speed or altitude has to reach the result, where the caller can notice it, and not
    // turn into a believable number.
    EXPECT_TRUE(std::isnan(CLC_cas_to_tas(kNan, 1000.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(CLC_mach_to_cas(kNan, 1000.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(CLC_cas_to_mach(300.0f, kNan, 0.0f)));
    EXPECT_TRUE(std::isnan(CLC_mean_tas_for_cas(300.0f, kNan, 1000.0f, 0.0f)));
}

TEST_F(Airspeed, HugeSupersonicRatioIsInvertedByExtrapolation) {
    // qc/p far beyond the table: Mach 30 at sea level steps up by 0.6, 1.8, 5.4, ...
    const double expected = ref_cas_from_mach(30.0, 0.0, 0.0);
    // At sea level the calibrated Mach number is 30 as well, within the reference's range of 60.
    // The tolerance is about 5.6 ft/s on 33494: 5.0 for the constants and 0.56 for the search.
    EXPECT_NEAR(CLC_mach_to_cas(30.0f, 0.0f, 0.0f), expected, tolerance(expected, 30.0));
}

}  // namespace
