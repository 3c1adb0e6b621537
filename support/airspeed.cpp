// True airspeed, calibrated airspeed and Mach number through the pitot
// relations, the kind-5 routines, conversion by speed kind and the mean true
// airspeed over an altitude band.
#include <cmath>

#include "air_data_block.h"
#include "pitot.h"

namespace {

using air_data::kSeaLevelSoundSpeed;

// The result is a float, though the speed of sound is a double. The call also leaves the block's
// atmosphere set for this altitude and deviation, which a following mach_to_cas on the same block
// reuses.
float tas_to_mach(AirDataBlock& b, float tas, float altitude, float deviation) {
    return static_cast<float>(tas / air_data::speed_of_sound(b, altitude, deviation));
}

float mach_to_tas(AirDataBlock& b, float mach, float altitude, float deviation) {
    return static_cast<float>(air_data::speed_of_sound(b, altitude, deviation) * mach);
}

// Mach number of an impact pressure over sea-level pressure.
float impact_to_mach(const AirDataBlock& b, float impact) {
    // The impact value itself picks the branch, so no Mach number is needed beforehand. A NaN
    // fails the comparison and goes to the supersonic inverse.
    if (impact < pitot::kSonicImpactRatio) return pitot::subsonic_inverse(impact);
    return pitot::supersonic_inverse(impact, b.qc_table);
}

// The impact ratio at this Mach number is relative to the ambient pressure; multiplying by delta
// makes it relative to sea-level pressure. The Mach number that would produce it at sea level,
// times the sea-level speed of sound, is the calibrated airspeed. With a ratio of 0.4 and a delta
// of 0.5, the sea-level value is 0.2.
float mach_to_cas(AirDataBlock& b, float mach, float altitude, float deviation) {
    // This must come before delta is read, since the block may still hold another altitude.
    air_data::set_atmosphere(b, altitude, deviation);
    const float ratio = static_cast<float>(pitot::impact_ratio(mach));
    const float impact = static_cast<float>(ratio * b.delta);
    return static_cast<float>(impact_to_mach(b, impact) * kSeaLevelSoundSpeed);
}

float cas_to_mach(AirDataBlock& b, float cas, float altitude, float deviation) {
    air_data::set_atmosphere(b, altitude, deviation);
    const float sea_level_mach = static_cast<float>(cas / kSeaLevelSoundSpeed);
    const float ratio = static_cast<float>(pitot::impact_ratio(sea_level_mach));
    const float impact = static_cast<float>(ratio / b.delta);
    return impact_to_mach(b, impact);
}

float cas_to_tas(AirDataBlock& b, float cas, float altitude, float deviation) {
    return mach_to_tas(b, cas_to_mach(b, cas, altitude, deviation), altitude, deviation);
}

// Points at the caller's four speeds. The slot of the given kind is the input and the others
// receive results. For a known kind, convert uses all four, so none may be null.
struct Slots {
    float* cas;
    float* tas;
    float* mach;
    float* kind5;
};

// The statements in each case form a chain in which a later step reads a slot that an earlier one
// has just filled, so their order matters. An unknown kind returns false and leaves the four slots
// untouched.
bool convert(AirDataBlock& b, std::int16_t kind, float h, float d, const Slots& s) {
    switch (kind) {
        case CLC_TRUE_AIRSPEED:
            *s.mach = tas_to_mach(b, *s.tas, h, d);
            *s.cas = mach_to_cas(b, *s.mach, h, d);
            *s.kind5 = b.cas_to_kind5(*s.cas, h, d);
            return true;
        case CLC_CALIBRATED_AIRSPEED:
            *s.kind5 = b.cas_to_kind5(*s.cas, h, d);
            *s.mach = cas_to_mach(b, *s.cas, h, d);
            *s.tas = mach_to_tas(b, *s.mach, h, d);
            return true;
        case CLC_MACH:
            *s.tas = mach_to_tas(b, *s.mach, h, d);
            *s.cas = mach_to_cas(b, *s.mach, h, d);
            *s.kind5 = b.cas_to_kind5(*s.cas, h, d);
            return true;
        case CLC_KIND5:
            *s.cas = b.kind5_to_cas(*s.kind5, h, d);
            *s.mach = cas_to_mach(b, *s.cas, h, d);
            *s.tas = mach_to_tas(b, *s.mach, h, d);
            return true;
        default:
            return false;
    }
}

// Fills just the slots on the way to true airspeed. For a Mach input the calibrated and kind-5
// slots keep whatever they held, unlike in convert.
bool convert_to_tas(AirDataBlock& b, std::int16_t kind, float h, float d, const Slots& s) {
    switch (kind) {
        case CLC_TRUE_AIRSPEED:
            return true;
        case CLC_CALIBRATED_AIRSPEED:
            *s.mach = cas_to_mach(b, *s.cas, h, d);
            *s.tas = mach_to_tas(b, *s.mach, h, d);
            return true;
        case CLC_MACH:
            *s.tas = mach_to_tas(b, *s.mach, h, d);
            return true;
        case CLC_KIND5:
            *s.cas = b.kind5_to_cas(*s.kind5, h, d);
            *s.mach = cas_to_mach(b, *s.cas, h, d);
            *s.tas = mach_to_tas(b, *s.mach, h, d);
            return true;
        default:
            return false;
    }
}

// Mean true airspeed over a band by Simpson's rule on 250 ft intervals or so.
constexpr float kIntervalHeight = 250.0f;  // ft
// Simpson's rule needs an even number of intervals, and two is the smallest.
constexpr int kMinIntervals = 2;
// Bounds the work for absurd bands (beyond a million feet, far above any
// atmosphere the model describes).
constexpr int kMaxIntervals = 4000;

// Always gives an even count. A 1000 ft band gives 4 intervals; 1250 ft gives 5, raised to 6, so
// the steps become about 208 ft.
int interval_count(float band) {
    const double intervals = std::floor(band / kIntervalHeight);
    if (!(intervals >= kMinIntervals)) return kMinIntervals;  // NaN and downward bands too
    // Tested while the count is still a double, so a huge or infinite band never reaches the
    // conversion to int.
    if (intervals >= kMaxIntervals) return kMaxIntervals;
    const int n = static_cast<int>(intervals);
    return n % 2 == 0 ? n : n + 1;
}

// Weights the samples 1, 4, 2, ..., 4, 1. From 0 to 1000 ft, n is 4 and the step 250: the odd
// points are 250 and 750, the even one 500. The weights add up to 12, and step / 3 / band is 1/12,
// so a constant speed comes back unchanged.
template <class Tas>
float simpson_mean(float h1, float h2, Tas&& tas_at) {
    const float band = h2 - h1;
    // An empty band has no mean to integrate: it is the speed at that altitude.
    if (band == 0.0f) return tas_at(h1);
    const int n = interval_count(band);
    const float step = band / static_cast<float>(n);
    // The halving is exact because n is even.
    const float double_step = band / static_cast<float>(n / 2);
    double odd_sum = 0.0;
    float x = h1 + step;
    for (int i = 0; i < n / 2; ++i, x += double_step) odd_sum += tas_at(x);
    double even_sum = 0.0;
    x = h1 + double_step;
    // One pass fewer than the odd loop, since both end points are added separately. With two
    // intervals there is no interior even point and the loop does not run.
    for (int i = 0; i < n / 2 - 1; ++i, x += double_step) even_sum += tas_at(x);
    const double total =
        static_cast<double>(tas_at(h1)) + tas_at(h2) + 4.0 * odd_sum + 2.0 * even_sum;
    // For a downward band step and band are both negative, so the signs cancel and the mean keeps
    // the sign of the speeds.
    return static_cast<float>(step / 3.0 * total / band);
}

}  // namespace

float CLC_tas_to_mach(float tas, float altitude, float deviation) {
    return air_data::with_block(
        [&](AirDataBlock& b) { return tas_to_mach(b, tas, altitude, deviation); });
}

float CLC_mach_to_tas(float mach, float altitude, float deviation) {
    return air_data::with_block(
        [&](AirDataBlock& b) { return mach_to_tas(b, mach, altitude, deviation); });
}

float CLC_mach_to_cas(float mach, float altitude, float deviation) {
    return air_data::with_block(
        [&](AirDataBlock& b) { return mach_to_cas(b, mach, altitude, deviation); });
}

float CLC_cas_to_mach(float cas, float altitude, float deviation) {
    return air_data::with_block(
        [&](AirDataBlock& b) { return cas_to_mach(b, cas, altitude, deviation); });
}

// Both steps run on the same block inside one with_block call, so the second finds the atmosphere
// already set for this altitude and deviation.
float CLC_tas_to_cas(float tas, float altitude, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        return mach_to_cas(b, tas_to_mach(b, tas, altitude, deviation), altitude, deviation);
    });
}

float CLC_cas_to_tas(float cas, float altitude, float deviation) {
    return air_data::with_block(
        [&](AirDataBlock& b) { return cas_to_tas(b, cas, altitude, deviation); });
}

// Needs no block, as the ratio depends on the Mach number alone. The caller chooses between this
// relation and the supersonic one; neither function switches by value.
float CLC_subsonic_impact_ratio(float mach) {
    return static_cast<float>(pitot::subsonic_ratio(mach));
}

float CLC_supersonic_impact_ratio(float mach) {
    return static_cast<float>(pitot::supersonic_ratio(mach));
}

// The identity: a kind-5 speed is taken as equal to the calibrated airspeed at any altitude and
// deviation.
float CLC_kind5_to_cas(float speed, float /*altitude*/, float /*deviation*/) {
    return speed;
}

float CLC_cas_to_kind5(float speed, float /*altitude*/, float /*deviation*/) {
    return speed;
}

// On success *error is not written, so the caller must clear it beforehand to tell the outcomes
// apart. This also lets an error survive a series of calls that share one variable.
void CLC_convert_airspeed(std::int16_t kind, float altitude, float deviation, float* cas,
                          float* tas, float* mach, float* kind5, std::int16_t* error) {
    const Slots slots{cas, tas, mach, kind5};
    const bool known = air_data::with_block(
        [&](AirDataBlock& b) { return convert(b, kind, altitude, deviation, slots); });
    if (!known) *error = CLC_ERR_SPEED_KIND;
}

void CLC_airspeed_to_tas(std::int16_t kind, float altitude, float deviation, float* cas, float* tas,
                         float* mach, float* kind5, std::int16_t* error) {
    const Slots slots{cas, tas, mach, kind5};
    const bool known = air_data::with_block(
        [&](AirDataBlock& b) { return convert_to_tas(b, kind, altitude, deviation, slots); });
    if (!known) *error = CLC_ERR_SPEED_KIND;
}

// Holds the calibrated airspeed constant and samples the true airspeed at each altitude, as delta
// and the speed of sound both change with height.
float CLC_mean_tas_for_cas(float cas, float altitude1, float altitude2, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        return simpson_mean(altitude1, altitude2,
                            [&](float x) { return cas_to_tas(b, cas, x, deviation); });
    });
}

// The kind-5 speed is converted again at each sampled altitude, because the block's routine takes
// the altitude and deviation as arguments.
float CLC_mean_tas_for_kind5(float speed, float altitude1, float altitude2, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        return simpson_mean(altitude1, altitude2, [&](float x) {
            return cas_to_tas(b, b.kind5_to_cas(speed, x, deviation), x, deviation);
        });
    });
}

// At constant Mach number only the speed of sound varies, so within the isothermal layer every
// sample is the same.
float CLC_mean_tas_for_mach(float mach, float altitude1, float altitude2, float deviation) {
    return air_data::with_block([&](AirDataBlock& b) {
        return simpson_mean(altitude1, altitude2,
                            [&](float x) { return mach_to_tas(b, mach, x, deviation); });
    });
}
