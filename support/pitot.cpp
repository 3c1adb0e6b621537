/*
 * Converts Mach number to the pitot ratio qc/p and back. The forward relations and the subsonic
 * inverse are closed forms, while supersonic_inverse solves its relation numerically. It takes a
 * starting Search from the caller's table, or from Mach 1.7 when the ratio exceeds the last entry,
 * then alternates supersonic_ratio and refine until the error or the Mach change is small. The
 * table must rise with its index.
 */
#include "pitot.h"

#include <cmath>

namespace pitot {

namespace {

constexpr double kSubsonicCoefficient = 0.2;
constexpr double kSubsonicExponent = 3.5;
constexpr double kSubsonicInverseExponent = 0.285714285714;  // 1 / 3.5, as a decimal
constexpr double kSubsonicInverseFactor = 5.0;
constexpr double kRayleighFactor = 166.921;
constexpr double kRayleighExponent = 2.5;

constexpr int kTableLast = CLC_QC_TABLE_SIZE - 1;
constexpr int kFirstProbe = 32;
constexpr double kTableMachStep = 0.01;
constexpr double kHitTolerance = 0.0004;  // qc/p close enough to be the answer
constexpr double kMinChange = 0.0005;     // Mach change that ends the refinement
constexpr double kExtrapolationStart = 1.7;
constexpr double kExtrapolationFirstStep = 0.2;
constexpr double kExtrapolationGrowth = 3.0;
constexpr int kMaxRefinements = 200;  // ends any input, NaN or infinite included

struct Bracket {
    double mach_lo;
    double ratio_lo;
    double mach_hi;
    double ratio_hi;
};

// The state of the refinement: estimate, bracket, last change, extrapolation.
struct Search {
    double mach;
    Bracket bracket;
    double change;
    double step;
    bool extrapolating;
};

bool within_tolerance(float error) {
    return std::fabs(static_cast<double>(error)) <= kHitTolerance;
}

Search start_beyond_table(std::span<const float, CLC_QC_TABLE_SIZE> table) {
    const double table_end = 1.0 + kTableLast * kTableMachStep;
    // The change of 1.0 is only a start value above kMinChange, so that the loop does not stop
    // before its first step. The upper ratio of 0.0 is a filler that refine replaces at the first
    // overshoot, before reading it.
    return Search{kExtrapolationStart,
                  {table_end, table[kTableLast], kExtrapolationStart, 0.0},
                  1.0,
                  kExtrapolationFirstStep,
                  true};
}

// Binary search from entry 32; returns true with *hit set when an entry lies
// within tolerance, else leaves the bracket in *lo, *hi.
bool search_table(float ratio, std::span<const float, CLC_QC_TABLE_SIZE> table, int* hit, int* lo,
                  int* hi) {
    *lo = 0;
    *hi = kTableLast;
    int i = kFirstProbe;
    do {
        if (within_tolerance(ratio - table[i])) {
            *hit = i;
            return true;
        }
        if (ratio < table[i]) {
            *hi = i;
        } else {
            *lo = i;
        }
        // With 50 as the last index, 32 is followed by 16 or 41. The two end entries are never
        // probed, so a ratio equal to one of them leaves a bracket, not a hit.
        i = (*lo + *hi) / 2;
    } while (*hi - *lo > 1);
    return false;
}

Search start_in_bracket(float ratio, std::span<const float, CLC_QC_TABLE_SIZE> table, int lo,
                        int hi) {
    const double mach_lo = 1.0 + lo * kTableMachStep;
    const double ratio_lo = table[lo];
    const double ratio_hi = table[hi];
    const double mach = mach_lo + kTableMachStep * (ratio - ratio_lo) / (ratio_hi - ratio_lo);
    return Search{
        mach, {mach_lo, ratio_lo, mach_lo + kTableMachStep, ratio_hi}, mach - mach_lo, 0.0, false};
}

// One refinement step, e = ratio - g(mach) already known to be outside tolerance.
void refine(Search& s, double g, float error) {
    Bracket& b = s.bracket;
    if (s.extrapolating) {
        if (error >= 0) {
            // The step is tripled before it is used, so Mach 1.7 is followed by 2.3 (step 0.6) and
            // 4.1 (step 1.8).
            s.step *= kExtrapolationGrowth;
            b.mach_lo = s.mach;
            b.ratio_lo = g;
            s.mach += s.step;
            b.mach_hi = s.mach;
        } else {
            // The ratio has been passed, so Mach drops back by linear interpolation; mach_hi
            // already equals the Mach just evaluated. The change stays at 1.0, which leaves the
            // new Mach to be judged by its error.
            s.extrapolating = false;
            b.ratio_hi = g;
            s.mach = b.mach_hi + (b.mach_hi - b.mach_lo) * error / (g - b.ratio_lo);
        }
        return;
    }
    const double old = s.mach;
    // False position: the evaluated point replaces the end on its own side, and Mach moves toward
    // the other end. The change is taken as positive in both directions, since the caller compares
    // it without fabs.
    if (error >= 0) {
        b.mach_lo = old;
        b.ratio_lo = g;
        s.mach = old + (b.mach_hi - old) * error / (b.ratio_hi - g);
        s.change = s.mach - old;
    } else {
        b.mach_hi = old;
        b.ratio_hi = g;
        s.mach = old + (old - b.mach_lo) * error / (g - b.ratio_lo);
        s.change = old - s.mach;
    }
}

}  // namespace

double subsonic_ratio(double mach) {
    return std::pow(1.0 + kSubsonicCoefficient * mach * mach, kSubsonicExponent) - 1.0;
}

double supersonic_ratio(double mach) {
    const double m2 = mach * mach;
    // The base 7 M^2 - 1 must not be negative, or pow gives NaN. At Mach 1 it is 6, and 166.921 /
    // 88.18 - 1 is about 0.893.
    return kRayleighFactor * std::pow(mach, 7) / std::pow(7.0 * m2 - 1.0, kRayleighExponent) - 1.0;
}

double impact_ratio(double mach) {
    return mach < 1.0 ? subsonic_ratio(mach) : supersonic_ratio(mach);
}

float subsonic_inverse(float ratio) {
    const double root = std::pow(static_cast<double>(ratio) + 1.0, kSubsonicInverseExponent);
    return static_cast<float>(std::sqrt(kSubsonicInverseFactor * (root - 1.0)));
}

float supersonic_inverse(float ratio, std::span<const float, CLC_QC_TABLE_SIZE> table) {
    Search s;
    if (ratio > table[kTableLast]) {
        s = start_beyond_table(table);
    } else {
        int hit = 0;
        int lo = 0;
        int hi = 0;
        if (search_table(ratio, table, &hit, &lo, &hi)) {
            return static_cast<float>(1.0 + hit / 100.0);
        }
        s = start_in_bracket(ratio, table, lo, hi);
    }
    for (int n = 0; n < kMaxRefinements; ++n) {
        const double g = supersonic_ratio(s.mach);
        const float error = static_cast<float>(ratio - g);
        if (within_tolerance(error) || s.change <= kMinChange || std::isnan(error)) break;
        refine(s, g, error);
    }
    return static_cast<float>(s.mach);
}

}  // namespace pitot
