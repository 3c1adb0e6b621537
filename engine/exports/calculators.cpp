// The helpers every calculator shell uses.
#include "exports/calculators.h"

#include <limits>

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

namespace {

constexpr double kPoleLatitude = 90.0;  // degrees
constexpr double kNoEnd = std::numeric_limits<double>::infinity();

// Where a domain lies, both ends inside, and what a value outside answers.
struct DomainRule {
    double low;
    double high;
    ORVAN_status refusal;
};

// The table of domains. A negative wind speed and a negative DME distance
// keep the answers those calculators have always given.
DomainRule rule_of(Domain domain) {
    switch (domain) {
        case Domain::latitude:
            return {-kPoleLatitude, kPoleLatitude, ORVAN_CALC_OUT_OF_RANGE};
        case Domain::speed:
            return {0.0, kNoEnd, ORVAN_CALC_OUT_OF_RANGE};
        case Domain::wind_speed:
            return {0.0, kNoEnd, ORVAN_CALC_OUT_OF_ORDER};
        case Domain::dme_distance:
            return {0.0, kNoEnd, ORVAN_FAILURE};
        case Domain::magnitude:
            break;
    }
    return {0.0, kNoEnd, ORVAN_CALC_OUT_OF_RANGE};
}

}  // namespace

ORVAN_status refusal_of(Arguments arguments) noexcept {
    for (const Argument& argument : arguments) {
        const DomainRule rule = rule_of(argument.domain);
        if (argument.value < rule.low || argument.value > rule.high) return rule.refusal;
    }
    return ORVAN_OK;
}

std::int16_t tenths_of(std::int16_t degrees) {
    return static_cast<std::int16_t>(degrees * units::kTenthsPerDegree);
}

std::int16_t tenths_of(double degrees) {
    return narrowing::low16(degrees * units::kTenthsPerDegree);
}

}  // namespace orvan::calculators
