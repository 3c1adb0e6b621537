// Unit and fuel calculators: single formulas that touch no shared state.
#include "exports/calculators.h"

using namespace orvan::calculators;

namespace {

constexpr double kMetresPerFoot = 0.3048;                       // m per international foot
constexpr double kKilometresPerNauticalMile = 1.852;            // km per nm
constexpr double kKilometresPerStatuteMile = 1.609344;          // km per statute mile
constexpr double kStatuteMilesPerNauticalMile = 1.15077945054;  // statute miles per nm

// The quotient, or 0 when the divisor is zero or negative.
double per_positive(double amount, double divisor) {
    return divisor <= 0.0 ? 0.0 : amount / divisor;
}

}  // namespace

ORVAN_status ORVAN_meters_to_feet(double meters, double* feet) {
    if (any_null(feet)) return ORVAN_BAD_ARGUMENT;
    *feet = meters / kMetresPerFoot;
    return kNoStatus;
}

ORVAN_status ORVAN_feet_to_meters(double feet, double* meters) {
    if (any_null(meters)) return ORVAN_BAD_ARGUMENT;
    *meters = feet * kMetresPerFoot;
    return kNoStatus;
}

ORVAN_status ORVAN_kilometer_to_nautical_mile(double kilometers, double* nautical_miles) {
    if (any_null(nautical_miles)) return ORVAN_BAD_ARGUMENT;
    *nautical_miles = kilometers / kKilometresPerNauticalMile;
    return kNoStatus;
}

ORVAN_status ORVAN_nautical_mile_to_kilometer(double nautical_miles, double* kilometers) {
    if (any_null(kilometers)) return ORVAN_BAD_ARGUMENT;
    *kilometers = nautical_miles * kKilometresPerNauticalMile;
    return kNoStatus;
}

ORVAN_status ORVAN_kilometer_to_statute_mile(double kilometers, double* statute_miles) {
    if (any_null(statute_miles)) return ORVAN_BAD_ARGUMENT;
    *statute_miles = kilometers / kKilometresPerStatuteMile;
    return kNoStatus;
}

ORVAN_status ORVAN_statute_mile_to_kilometer(double statute_miles, double* kilometers) {
    if (any_null(kilometers)) return ORVAN_BAD_ARGUMENT;
    *kilometers = statute_miles * kKilometresPerStatuteMile;
    return kNoStatus;
}

ORVAN_status ORVAN_nautical_mile_to_statute_mile(double nautical_miles, double* statute_miles) {
    if (any_null(statute_miles)) return ORVAN_BAD_ARGUMENT;
    *statute_miles = nautical_miles * kStatuteMilesPerNauticalMile;
    return kNoStatus;
}

ORVAN_status ORVAN_statute_mile_to_nautical_mile(double statute_miles, double* nautical_miles) {
    if (any_null(nautical_miles)) return ORVAN_BAD_ARGUMENT;
    *nautical_miles = statute_miles / kStatuteMilesPerNauticalMile;
    return kNoStatus;
}

ORVAN_status ORVAN_specific_range_to_fuel_flow(double specific_range, double speed,
                                               double* fuel_flow) {
    if (any_null(fuel_flow)) return ORVAN_BAD_ARGUMENT;
    if (speed < 0.0) return ORVAN_CALC_OUT_OF_RANGE;
    *fuel_flow = speed / specific_range;
    return ORVAN_OK;
}

ORVAN_status ORVAN_fuel_flow_to_specific_range(double fuel_flow, double speed,
                                               double* specific_range) {
    if (any_null(specific_range)) return ORVAN_BAD_ARGUMENT;
    if (speed < 0.0) return ORVAN_CALC_OUT_OF_RANGE;
    *specific_range = speed / fuel_flow;
    return ORVAN_OK;
}

ORVAN_status ORVAN_calc_transfer_time(double amount, double rate, double* time) {
    if (any_null(time)) return ORVAN_BAD_ARGUMENT;
    *time = per_positive(amount, rate);
    return kNoStatus;
}

ORVAN_status ORVAN_calc_transfer_rate(double amount, double time, double* rate) {
    if (any_null(rate)) return ORVAN_BAD_ARGUMENT;
    *rate = per_positive(amount, time);
    return kNoStatus;
}

ORVAN_status ORVAN_calc_fuel_transferred(double rate, double time, double* amount) {
    if (any_null(amount)) return ORVAN_BAD_ARGUMENT;
    *amount = rate * time;
    return kNoStatus;
}
