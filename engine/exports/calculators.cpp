// The helpers every calculator shell uses.
#include "exports/calculators.h"

#include "support/air_data.h"
#include "support/narrowing.h"
#include "support/units.h"

namespace orvan::calculators {

CallLock hold_air_data() {
    CallLock held = shell::hold_engine();
    // A block that cannot be made is not fatal: the support routines then
    // compute in a scratch block of their own.
    if (held) CLC_ensure();
    return held;
}

std::int16_t tenths_of(std::int16_t degrees) {
    return static_cast<std::int16_t>(degrees * units::kTenthsPerDegree);
}

std::int16_t tenths_of(double degrees) {
    return narrowing::low16(degrees * units::kTenthsPerDegree);
}

}  // namespace orvan::calculators
