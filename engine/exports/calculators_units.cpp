// Unit and fuel calculators: single formulas that touch no shared state.
#include "exports/calculators.h"
#include "support/units.h"

using namespace orvan::calculators;

namespace {

using units::kKilometresPerNauticalMile;
using units::kKilometresPerStatuteMile;
using units::kMetresPerFoot;
using units::kStatuteMilesPerNauticalMile;

// The quotient, or 0 when the divisor is zero or negative.
double per_positive(double amount, double divisor) {
    // A zero divisor is thus answered as 0 with success, not as an error. A NaN divisor fails the
    // comparison and is divided by, and finite_answer then refuses the NaN.
    return divisor <= 0.0 ? 0.0 : amount / divisor;
}

// Stores the formula's value in the caller's output, which must exist, when
// every argument lies in its domain.
template <typename Formula>
ORVAN_status store_result(double* out, Formula formula, Arguments arguments = {}) {
    // The formula runs only after the null and domain checks have passed. With no arguments
    // listed, the finite check on the result is the only one left besides the null check.
    return calculate<Works::alone>(
        arguments,
        [&]() -> ORVAN_status {
            *out = formula();
            return kNoStatus;
        },
        out);
}

// A speed over a fuel rate (a fuel flow or a specific range), neither of
// which is negative.
ORVAN_status speed_over(double speed, double rate, double* out) {
    // Zero lies inside the domain of the rate, so it is not refused beforehand: 450 / 0 is
    // infinite and 0 / 0 is NaN, and finite_answer turns both into an undefined output and out of
    // range. This differs from per_positive, which answers 0.
    return store_result(out, [=] { return speed / rate; },
                        {{Domain::magnitude, rate}, {Domain::speed, speed}});
}

}  // namespace

ORVAN_status ORVAN_meters_to_feet(double meters, double* feet) {
    // The length conversions list no domain, so negative values convert as well: -100 m gives
    // about -328 ft.
    return store_result(feet, [=] { return meters / kMetresPerFoot; });
}

ORVAN_status ORVAN_feet_to_meters(double feet, double* meters) {
    return store_result(meters, [=] { return feet * kMetresPerFoot; });
}

ORVAN_status ORVAN_kilometer_to_nautical_mile(double kilometers, double* nautical_miles) {
    return store_result(nautical_miles, [=] { return kilometers / kKilometresPerNauticalMile; });
}

ORVAN_status ORVAN_nautical_mile_to_kilometer(double nautical_miles, double* kilometers) {
    return store_result(kilometers, [=] { return nautical_miles * kKilometresPerNauticalMile; });
}

ORVAN_status ORVAN_kilometer_to_statute_mile(double kilometers, double* statute_miles) {
    return store_result(statute_miles, [=] { return kilometers / kKilometresPerStatuteMile; });
}

ORVAN_status ORVAN_statute_mile_to_kilometer(double statute_miles, double* kilometers) {
    return store_result(kilometers, [=] { return statute_miles * kKilometresPerStatuteMile; });
}

ORVAN_status ORVAN_nautical_mile_to_statute_mile(double nautical_miles, double* statute_miles) {
    return store_result(statute_miles,
                        [=] { return nautical_miles * kStatuteMilesPerNauticalMile; });
}

ORVAN_status ORVAN_statute_mile_to_nautical_mile(double statute_miles, double* nautical_miles) {
    return store_result(nautical_miles,
                        [=] { return statute_miles / kStatuteMilesPerNauticalMile; });
}

ORVAN_status ORVAN_specific_range_to_fuel_flow(double specific_range, double speed,
                                               double* fuel_flow) {
    // The same quotient serves both directions: speed 450 over a specific range of 0.05 gives a
    // flow of 9000, and 450 over 9000 gives 0.05 back.
    return speed_over(speed, specific_range, fuel_flow);
}

ORVAN_status ORVAN_fuel_flow_to_specific_range(double fuel_flow, double speed,
                                               double* specific_range) {
    return speed_over(speed, fuel_flow, specific_range);
}

ORVAN_status ORVAN_calc_transfer_time(double amount, double rate, double* time) {
    // Only the amount has a domain. A negative rate is not refused but answered as a time of 0
    // through per_positive; 1200 at a rate of 400 gives 3.
    return store_result(time, [=] { return per_positive(amount, rate); },
                        {{Domain::magnitude, amount}});
}

ORVAN_status ORVAN_calc_transfer_rate(double amount, double time, double* rate) {
    return store_result(rate, [=] { return per_positive(amount, time); },
                        {{Domain::magnitude, amount}});
}

ORVAN_status ORVAN_calc_fuel_transferred(double rate, double time, double* amount) {
    // Nothing is divided, so a zero rate or time simply gives 0. A product too large for a double
    // becomes infinite and is answered as out of range.
    return store_result(amount, [=] { return rate * time; },
                        {{Domain::magnitude, rate}, {Domain::magnitude, time}});
}
