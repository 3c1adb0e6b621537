// Pitot relations: impact pressure over static pressure (qc/p) as a function
// of Mach number, below and above Mach 1, and their inverses.
#pragma once

#include <span>

#include "support/air_data.h"

namespace pitot {

inline constexpr double kSonicImpactRatio = 0.89293;  // qc/p at Mach 1 (both relations)

// (1 + 0.2 M^2)^3.5 - 1.
double subsonic_ratio(double mach);
// Rayleigh pitot relation: 166.921 M^7 / (7 M^2 - 1)^2.5 - 1.
double supersonic_ratio(double mach);
// The relation that applies at the Mach number (supersonic from Mach 1 on).
double impact_ratio(double mach);

// Mach number whose subsonic ratio is the given one.
float subsonic_inverse(float ratio);
// Mach number (at least 1) whose supersonic ratio is the given one (at least
// the sonic ratio): a search of the table of ratios at Mach 1.00 ... 1.50,
// then a bracketed refinement, or extrapolation beyond the table's end.
float supersonic_inverse(float ratio, std::span<const float, CLC_QC_TABLE_SIZE> table);

}  // namespace pitot
