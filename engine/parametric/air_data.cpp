/*
 * Supplies the parametric model with atmosphere formulas and with lookups in its curve families. A
 * family lookup works in two stages: two neighbouring curves are chosen by parameter and each is
 * read at x, then the two readings are blended. The altitude tables first turn pressure altitude
 * and temperature into density altitude, which serves as that x. Where a lookup has no usable
 * segment, it returns kApxUndefined, which callers must test before doing arithmetic on the
 * result. Nothing is kept between calls.
 */
#include "parametric/air_data.h"

#include <cmath>

#include "parametric/parametric_constants.h"

namespace orvan {

namespace {

constexpr double kLapseRate = 0.001981;         // deg C per ft
// 15 deg C above kKelvinOffset, the standard sea-level temperature.
constexpr double kSeaLevelKelvin = 288.16;      // K
constexpr double kKelvinOffset = 273.16;        // K at 0 deg C
constexpr double kDensityExponent = 5.256;
constexpr double kPressureAltitudeFactor = 6.875e-06;  // per ft
constexpr double kPressureExponent = 5.2561;
// Standard density is the pressure ratio over the temperature ratio, so its exponent is 5.2561 - 1
// = 4.2561; raising to the reciprocal undoes it.
constexpr double kDensityAltitudeExponent = 0.23495688541152698;  // 1 / 4.2561
constexpr double kSoundFactor = 49.01428;  // ft/s per root degree Rankine
constexpr double kRankineAtZero = 491.7;
// Recognised by exact comparison, so a real radius must not equal it.
constexpr double kNotCovered = 1000.0;  // a polar curve that does not cover the angle
// 15 deg C on the scale used below: 27 + 32 + 459 = 518, so both temperature ratios are exactly 1
// there.
constexpr double kStandardRankine = 518.0;

// The bracket below x among values[0..count-1]: the last index whose value is
// below x, stepping at most to count - 2.
int bracket(const double* values, int count, double x) {
    // With values 0, 2000, 4000, 6000 and x = 3000 the loop stops at 2 and the step back gives 1,
    // the segment from 2000 to 4000. For x = 9000 it gives 2, the last segment, which the caller
    // then extrapolates.
    int j = 0;
    while (values[j] < x && j < count - 1) ++j;
    if (j > 0) --j;
    return j;
}

// Curve c at x by its bracketing segment; false where the segment is flat in
// x or the curve has no points.
bool curve_value(const CurveFamilyRecord& f, int c, double x, double& y) {
    const int count = f.pointCounts[static_cast<std::size_t>(c)];
    if (count <= 0) return false;
    if (count == 1) {
        // A single point stands for a constant curve, whatever x is.
        y = f.y(c, 0);
        return true;
    }
    int j = 0;
    while (f.x(c, j) < x && j < count - 1) ++j;
    if (j > 0) --j;
    const double x0 = f.x(c, j);
    const double x1 = f.x(c, j + 1);
    // Two points with the same x would divide by zero; y is left unset, so the caller must check
    // the result.
    if (x1 == x0) return false;
    y = f.y(c, j) + (f.y(c, j + 1) - f.y(c, j)) * (x - x0) / (x1 - x0);
    return true;
}

// The radius of polar curve c along the ray at angle b (degrees).
double polar_radius(const CurveFamilyRecord& f, int c, double b) {
    const int count = f.pointCounts[static_cast<std::size_t>(c)];
    // Past this test the last angle is at least b, which is what ends the loop below without a
    // bound on j.
    if (count < 2 || b < f.x(c, 0) || b > f.x(c, count - 1)) return kNotCovered;
    int j = 0;
    while (f.x(c, j) < b) ++j;
    if (j > 0) --j;
    const double r0 = f.y(c, j);
    const double r1 = f.y(c, j + 1);
    // Equal radii are treated as an arc of that radius, not as the straight chord used for the
    // other segments.
    if (r1 == r0) return r0;
    const double a0 = f.x(c, j) * kApxRadiansPerDegreeShort;
    const double a1 = f.x(c, j + 1) * kApxRadiansPerDegreeShort;
    const double ab = b * kApxRadiansPerDegreeShort;
    const double x0 = r0 * std::cos(a0);
    const double y0 = r0 * std::sin(a0);
    const double x1 = r1 * std::cos(a1);
    const double y1 = r1 * std::sin(a1);
    if (y1 == y0) {
        // A chord level with the x axis: meet it where the ray's height is y0.
        const double s = std::sin(ab);
        return s == 0.0 ? kNotCovered : y0 / s;
    }
    // Puts the ray (r cos, r sin) into the chord x = x0 + m (y - y0) and solves for r. From radius
    // 1 at 0 degrees to radius 2 at 90, m is -0.5 and the ray at 45 degrees meets the chord at r =
    // 1 / 1.061, about 0.943.
    const double m = (x1 - x0) / (y1 - y0);
    return (x0 - y0 * m) / (std::cos(ab) - m * std::sin(ab));
}

double family_at_density_altitude(const CurveFamilyRecord& family, double v, const ApxArgsB& b) {
    const double hd = APX_density_altitude(APX_density(b.pressureAltitude, b.temperature));
    // Density altitude runs along each curve, while v selects between the curves; swapping the two
    // arguments would still compile.
    return APX_interp_family(hd, v, family);
}

double corrected(double y, double v, const LinearCorrection& correction) {
    // An undefined reading passes through unchanged, and a zero divisor means no correction.
    // Otherwise y = 50, v = 80, reference 60 and divisor 10 give 52.
    if (apx_undefined(y) || correction.divisor == 0.0) return y;
    return y + (v - correction.reference) / correction.divisor;
}

}  // namespace

double APX_density_ratio(double h, double t) {
    // Pressure ratio over absolute temperature ratio: 1 at 0 ft and 15 deg C. Above about 145,000
    // ft the base turns negative and pow returns NaN.
    return std::pow(1.0 - kLapseRate * h / kSeaLevelKelvin, kDensityExponent) /
           ((t + kKelvinOffset) / kSeaLevelKelvin);
}

double APX_density(double h, double t) {
    return kApxSeaLevelDensity * APX_density_ratio(h, t);
}

double APX_density_altitude(double density) {
    // Zero at sea-level density and negative for denser air; half that density gives about 21,900
    // ft.
    return (1.0 - std::pow(density / kApxSeaLevelDensity, kDensityAltitudeExponent)) /
           kPressureAltitudeFactor;
}

double APX_pressure_ratio(double h) {
    return std::pow(1.0 - kPressureAltitudeFactor * h, kPressureExponent);
}

double APX_temperature_ratio(double t) {
    return ((t * 9.0 / 5.0 + 32.0) + 459.0) / kStandardRankine;
}

double APX_rotor_temperature_ratio(double t) {
    // The same formula as APX_temperature_ratio with the offsets added in another order, so
    // rounding may differ in the last digit; merging the two could change results slightly.
    return ((t * 9.0 / 5.0) + 459.0 + 32.0) / kStandardRankine;
}

double APX_speed_of_sound(double t) {
    return kSoundFactor * std::sqrt(t * 9.0 / 5.0 + kRankineAtZero);
}

double APX_interp_family(double x, double p, const CurveFamilyRecord& f) {
    const int n = f.curveCount;
    // An empty family yields 0, not kApxUndefined, so callers cannot tell it from a real zero.
    if (n <= 0) return 0.0;
    if (n == 1) {
        // One curve: nothing to interpolate between.
        double y = 0.0;
        return curve_value(f, 0, x, y) ? y : kApxUndefined;
    }
    const int k = bracket(f.parameters.data(), n, p);
    double y0 = 0.0;
    double y1 = 0.0;
    if (!curve_value(f, k, x, y0) || !curve_value(f, k + 1, x, y1)) return kApxUndefined;
    const double p0 = f.parameters[static_cast<std::size_t>(k)];
    const double p1 = f.parameters[static_cast<std::size_t>(k + 1)];
    if (p1 == p0) return kApxUndefined;
    // Curves at parameters 10 and 20 that read 100 and 140 give 120 for p = 15. A p outside the
    // outer parameters extrapolates from the nearest pair.
    return y0 + (y1 - y0) * (p - p0) / (p1 - p0);
}

double APX_polar_pick(double value, double angle, const ApxModelData& data) {
    const CurveFamilyRecord& f = data.polarCurves;
    const int n = f.curveCount;
    if (n <= 0) return kApxUndefined;
    for (int i = 0; i < n; ++i) {
        // One curve that does not reach this angle is enough to fall back to the first parameter,
        // before any radius is compared with value.
        if (polar_radius(f, i, angle) == kNotCovered) return f.parameters[0];
    }
    int k = 0;
    while (polar_radius(f, k, angle) < value && k < n - 1) ++k;
    // The parameter is picked, not interpolated: with radii 10, 20 and 30, a value of 15 gives the
    // second curve's parameter, and a value above 30 the last one's.
    return f.parameters[static_cast<std::size_t>(k)];
}

double APX_altitude_table_a(double v, const ApxArgsB& b, const ApxModelData& data) {
    return family_at_density_altitude(data.altitudeCurvesA, v, b);
}

double APX_altitude_table_b(double v, const ApxArgsB& b, const ApxModelData& data) {
    return family_at_density_altitude(data.altitudeCurvesB, v, b);
}

double APX_altitude_table_c(double v, const ApxArgsB& b, const ApxModelData& data) {
    const double y = family_at_density_altitude(data.altitudeCurvesC, v, b);
    const double e = APX_altitude_table_e(v, b, data);
    // Tested before the minimum is taken, so that the undefined marker cannot win or lose a
    // comparison as if it were a number.
    if (apx_undefined(y) || apx_undefined(e)) return kApxUndefined;
    return e < y ? e : y;
}

double APX_altitude_table_d(double v, const ApxArgsB& b, const ApxModelData& data) {
    return corrected(family_at_density_altitude(data.altitudeCurvesD, v, b), v, data.correctionD);
}

double APX_altitude_table_e(double v, const ApxArgsB& b, const ApxModelData& data) {
    return corrected(family_at_density_altitude(data.altitudeCurvesE, v, b), v, data.correctionE);
}

double APX_sin_deg(double degrees) {
    return std::sin(degrees * kApxRadiansPerDegree);
}

double APX_cos_deg(double degrees) {
    return std::cos(degrees * kApxRadiansPerDegree);
}

double APX_tan_deg(double degrees) {
    return std::tan(degrees * kApxRadiansPerDegree);
}

std::int16_t APX_envelope_check(double a, double b, double c, double h, double t,
                                const ApxModelData& data) {
    const CurveFamilyRecord& f = data.envelopeCurves;
    const int n = f.curveCount;
    if (n < 3) return 0;  // two bracketing curves and the boundary curve
    // Temperatures below envelopeParams[2] are raised to it before p is formed.
    if (t < data.envelopeParams[2]) t = data.envelopeParams[2];
    const double p = a * std::pow(APX_temperature_ratio(t), data.envelopeParams[0]) /
                     std::pow(APX_pressure_ratio(h), data.envelopeParams[1]);
    int k = 0;
    while (f.parameters[static_cast<std::size_t>(k)] < p && k < n - 2) ++k;
    // The search stops at n - 2 and steps back, so k + 1 is at most n - 2 and the boundary curve
    // at n - 1 is never used as a bracket.
    if (k > 0) --k;
    const auto at = [&](int curve) {
        const int count = f.pointCounts[static_cast<std::size_t>(curve)];
        // Outside a curve's range the reading is 0, not an extrapolation as in curve_value.
        if (count < 2 || c < f.x(curve, 0) || c > f.x(curve, count - 1)) return 0.0;
        int j = 0;
        while (f.x(curve, j) < c && j < count - 1) ++j;
        if (j > 0) --j;
        const double span = f.x(curve, j + 1) - f.x(curve, j);
        if (span == 0.0) return f.y(curve, j);
        return f.y(curve, j) + (f.y(curve, j + 1) - f.y(curve, j)) * (c - f.x(curve, j)) / span;
    };
    const double pk = f.parameters[static_cast<std::size_t>(k)];
    const double pk1 = f.parameters[static_cast<std::size_t>(k + 1)];
    const double yk = at(k);
    // Curves with equal parameters cannot be blended, so the lower one's reading is used alone.
    const double v = pk1 == pk ? yk : yk + (at(k + 1) - yk) * (p - pk) / (pk1 - pk);
    if (v > b) return 1;
    const int last = n - 1;
    const int count = f.pointCounts[static_cast<std::size_t>(last)];
    // The last curve's parameter acts as a threshold on b: while b is below it, the boundary is
    // not consulted.
    if (f.parameters[static_cast<std::size_t>(last)] > b || count < 2) return 0;
    if (b > f.y(last, count - 1) && c > f.x(last, count - 1)) return 0;
    int j = 0;
    while (f.y(last, j) < b && j < count - 1) ++j;
    if (j > 0) --j;
    const double dy = f.y(last, j + 1) - f.y(last, j);
    // The boundary is read backwards, finding x for the height b. Between (10, 100) and (20, 200),
    // b = 150 gives xb = 15, so c = 12 returns 1 and c = 18 returns 0.
    const double xb = dy == 0.0 ? f.x(last, j)
                                : f.x(last, j) + (f.x(last, j + 1) - f.x(last, j)) *
                                                     (b - f.y(last, j)) / dy;
    return c <= xb ? 1 : 0;
}

}  // namespace orvan
