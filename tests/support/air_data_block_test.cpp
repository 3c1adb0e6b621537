// The process-wide air-data block: what a new block holds, the user count,
// sharing and rebuilding, and computing when no block exists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/air_data.h"

namespace {

// Each test starts without a block; whatever users existed before are
// restored afterwards.
class AirDataBlockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The count is saved before draining, because draining takes it to zero and the number to
        // restore would be lost.
        held_ = CLC_user_count();
        drain();
    }
    void TearDown() override {
        // Drained again first, since a test may end with users left over, above all when an ASSERT
        // stops it early. Then one init for each saved user brings the count back to held_. The
        // block made this way is a new one, so values cached in an earlier block do not return.
        drain();
        for (std::int32_t i = 0; i < held_; ++i) CLC_init();
    }
    static void drain() {
        while (CLC_user_count() > 0) CLC_term();
    }

  private:
    std::int32_t held_ = 0;
};

// qc/p above Mach 1 in the Rayleigh pitot formula's textbook form (gamma 1.4).
double rayleigh_ratio(double m) {
    const double m2 = m * m;
    // At Mach 1 the power is 1.2^3.5 = 1.89293 and the second factor is 2.4 / 2.4 = 1, so the
    // result is 0.89293, the value expected in the table's first entry.
    return std::pow(5.76 * m2 / (5.6 * m2 - 0.8), 3.5) * (2.8 * m2 - 0.4) / 2.4 - 1.0;
}

TEST_F(AirDataBlockTest, NewBlockHoldsSignatureMarkersAndDefaults) {
    ASSERT_EQ(CLC_init(), 0);
    const AirDataBlock* b = CLC_block();
    ASSERT_NE(b, nullptr);
    // The text has 45 characters, so comparing 46 bytes covers the terminating zero too.
    EXPECT_EQ(std::memcmp(b->signature, "The Quick Brown Fox Jumped Over The Lazy Dog!", 46), 0);
    EXPECT_EQ(b->cached_altitude, -19999.0f);
    EXPECT_EQ(b->cached_deviation, -99.0f);
    for (double ratio : {b->theta, b->theta_std, b->delta, b->sigma, b->sqrt_theta}) {
        EXPECT_EQ(ratio, 0.0);
    }
    EXPECT_EQ(b->qc_table[0], 0.89293f);
    EXPECT_EQ(b->kind5_to_cas, &CLC_kind5_to_cas);
    EXPECT_EQ(b->cas_to_kind5, &CLC_cas_to_kind5);
}

TEST_F(AirDataBlockTest, QcTableFollowsRayleighRelation) {
    ASSERT_EQ(CLC_init(), 0);
    const AirDataBlock* b = CLC_block();
    // Entry i belongs to Mach 1 + i/100, so entry 7 is Mach 1.07. The loop starts at 1 because
    // each entry is also compared with the one before it.
    for (int i = 1; i < CLC_QC_TABLE_SIZE; ++i) {
        SCOPED_TRACE(i);
        const double expected = rayleigh_ratio(1.0 + i / 100.0);
        // 166.921 is a rounded coefficient of the relation: about 4e-6 relative.
        EXPECT_NEAR(b->qc_table[i], expected, 1e-5 * (1.0 + expected));
        // Strict growth means that a ratio lies between at most one pair of neighbouring entries.
        EXPECT_GT(b->qc_table[i], b->qc_table[i - 1]);
    }
}

TEST_F(AirDataBlockTest, UserCountTracksInitAndTerm) {
    ASSERT_EQ(CLC_init(), 0);
    const AirDataBlock* first = CLC_block();
    // A second init hands out the same block and raises the count; the block goes away with the
    // last term, not with the first.
    ASSERT_EQ(CLC_init(), 0);
    EXPECT_EQ(CLC_user_count(), 2);
    EXPECT_EQ(CLC_block(), first);
    EXPECT_EQ(CLC_term(), 0);
    EXPECT_EQ(CLC_user_count(), 1);
    EXPECT_EQ(CLC_block(), first);
    EXPECT_EQ(CLC_term(), 0);
    EXPECT_EQ(CLC_user_count(), 0);
    EXPECT_EQ(CLC_block(), nullptr);
}

TEST_F(AirDataBlockTest, TermWithoutUsersKeepsCountAtZero) {
    EXPECT_EQ(CLC_term(), 0);
    EXPECT_EQ(CLC_term(), 0);
    EXPECT_EQ(CLC_user_count(), 0);
    // The count is still sound: one init, one term.
    ASSERT_EQ(CLC_init(), 0);
    EXPECT_EQ(CLC_user_count(), 1);
    EXPECT_EQ(CLC_term(), 0);
    EXPECT_EQ(CLC_block(), nullptr);
}

TEST_F(AirDataBlockTest, IntactBlockIsSharedWithItsState) {
    ASSERT_EQ(CLC_init(), 0);
    CLC_set_atmosphere(1000.0f, 5.0f);
    // With the signature intact, this init just adds a user. Had it rebuilt the block, the cached
    // altitude would be back at -19999.
    ASSERT_EQ(CLC_init(), 0);
    EXPECT_EQ(CLC_block()->cached_altitude, 1000.0f);
    EXPECT_EQ(CLC_block()->cached_deviation, 5.0f);
}

TEST_F(AirDataBlockTest, BlockWithBrokenSignatureIsRebuiltInPlace) {
    ASSERT_EQ(CLC_init(), 0);
    AirDataBlock* b = CLC_block();
    CLC_set_atmosphere(1000.0f, 5.0f);
    b->signature[10] = 'x';
    // A table entry is spoilt as well, to show that the rebuild computes the table anew and does
    // not merely repair the signature.
    b->qc_table[7] = 0.0f;
    ASSERT_EQ(CLC_init(), 0);
    // The address must stay the same, because earlier users still hold pointers to the block. The
    // rebuilding init counts as a user like any other, hence two.
    EXPECT_EQ(CLC_block(), b);
    EXPECT_EQ(CLC_user_count(), 2);
    EXPECT_EQ(std::strcmp(b->signature, "The Quick Brown Fox Jumped Over The Lazy Dog!"), 0);
    EXPECT_EQ(b->cached_altitude, -19999.0f);
    EXPECT_NEAR(b->qc_table[7], rayleigh_ratio(1.07), 1e-5 * (1.0 + rayleigh_ratio(1.07)));
}

TEST_F(AirDataBlockTest, EnsureAddsAUserOnlyWhenItMakesOrRebuildsTheBlock) {
    ASSERT_EQ(CLC_ensure(), 0);
    AirDataBlock* b = CLC_block();
    ASSERT_NE(b, nullptr);
    // Routines may call this again and again, so on an intact block the count has to stay at the
    // one user added by the first call.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(CLC_ensure(), 0);
    EXPECT_EQ(CLC_user_count(), 1);
    EXPECT_EQ(CLC_block(), b);
    b->signature[0] = '?';
    ASSERT_EQ(CLC_ensure(), 0);
    EXPECT_EQ(CLC_user_count(), 2);
    EXPECT_EQ(std::strcmp(b->signature, CLC_SIGNATURE), 0);
}

// Without a block the routines compute exactly what they compute with one,
// and leave no block and no user behind.
TEST_F(AirDataBlockTest, RoutinesWithoutBlockComputeAsWithOne) {
    struct Results {
        float density, tas, mach_cas, density_alt, pressure_alt, mean, eas;
        double sound;
        float converted_tas;
    };
    auto run = [] {
        Results r{};
        r.density = CLC_air_density(10000.0f, 5.0f);
        r.tas = CLC_cas_to_tas(400.0f, 20000.0f, 10.0f);
        r.mach_cas = CLC_mach_to_cas(1.8f, 0.0f, 0.0f);
        r.density_alt = CLC_density_alt(5000.0f, 20.0f);
        r.pressure_alt = CLC_pressure_alt_from_density_alt(8000.0f, 20.0f);
        r.mean = CLC_mean_tas_for_kind5(300.0f, 0.0f, 5000.0f, 0.0f);
        r.eas = CLC_tas_eas_ratio(30000.0f, 0.0f);
        r.sound = CLC_speed_of_sound(45000.0f, -5.0f);
        // The calibrated speed is the input here; the other three start at zero and are filled by
        // the conversion.
        float cas = 400.0f, tas = 0.0f, mach = 0.0f, kind5 = 0.0f;
        std::int16_t error = 0;
        CLC_convert_airspeed(CLC_CALIBRATED_AIRSPEED, 20000.0f, 10.0f, &cas, &tas, &mach, &kind5,
                             &error);
        r.converted_tas = tas;
        return r;
    };
    // Must run before CLC_init below: the fixture has removed the block, and this call is the half
    // of the comparison made without one.
    const Results without = run();
    CLC_set_atmosphere(3000.0f, 1.0f);
    CLC_temperature_ratio(3000.0f, 1.0f);
    CLC_pressure_ratio(3000.0f);
    EXPECT_EQ(CLC_block(), nullptr);
    EXPECT_EQ(CLC_user_count(), 0);

    ASSERT_EQ(CLC_init(), 0);
    const Results with = run();
    // Compared exactly, not within a tolerance: the same arithmetic on the same inputs has to give
    // the same bits, with or without a block.
    EXPECT_EQ(without.density, with.density);
    EXPECT_EQ(without.tas, with.tas);
    EXPECT_EQ(without.mach_cas, with.mach_cas);
    EXPECT_EQ(without.density_alt, with.density_alt);
    EXPECT_EQ(without.pressure_alt, with.pressure_alt);
    EXPECT_EQ(without.mean, with.mean);
    EXPECT_EQ(without.eas, with.eas);
    EXPECT_EQ(without.sound, with.sound);
    // The conversion had the same inputs as the direct call (400 ft/s, 20000 ft, 10 degrees), so
    // its true airspeed is held against the direct result as well.
    EXPECT_EQ(without.converted_tas, with.tas);
}

}  // namespace
