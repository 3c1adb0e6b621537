// Navigation calculators: positions in degrees, distances in nautical miles,
// over the support library's spherical-earth routines. The plain forms take
// longitudes positive west, as the routines do; the _standard forms take and
// give them positive east. A latitude lies between the poles; any finite
// longitude is an angle the routines take, however many turns it holds.
#include <numbers>

#include "exports/calculators.h"
#include "support/navigation.h"
#include "support/units.h"

using namespace orvan::calculators;

namespace {

// How a form counts longitudes; the routines count them positive west.
enum class Longitudes { positive_west, positive_east };

// The sign change is its own inverse, so radial_dme uses the same function to turn a resulting
// longitude back into the caller's sense.
double west_of(double longitude, Longitudes sense) {
    return sense == Longitudes::positive_east ? longitude * -1.0 : longitude;
}

// Every position handed to a routine is built here, so degrees become radians and longitudes
// become positive west in one place. The latitude keeps its sign in both senses.
GeoPosition position(double latitude, double longitude, Longitudes sense) {
    return GeoPosition{latitude * units::kRadiansPerDegree,
                       west_of(longitude, sense) * units::kRadiansPerDegree};
}

// A course record for a pair whose course the great circle leaves as it was:
// north, inside the courses' range (0, 360].
RangeBearing northward() {
    // The course is in radians like the routine's own: 2 pi is converted to 360 degrees by the
    // callers, and the distance stays 0.
    return RangeBearing{0.0, 2.0 * std::numbers::pi};
}

// A leg from position 1 to position 2 by one of the routines, its record
// starting as given: the distance and the course.
using LegRoutine = void (*)(const GeoPosition* from, const GeoPosition* to, RangeBearing* out);

// Common body of great_circle and rhumbline, which differ only in the routine and the starting
// record. Both latitudes are checked before the engine is held; the longitudes have no domain and
// are not refused for their size.
ORVAN_status leg(LegRoutine routine, RangeBearing start, double latitude1, double longitude1,
                 double latitude2, double longitude2, double* distance, double* course,
                 Longitudes sense) {
    return calculate<Works::in_air_data>(
        {{Domain::latitude, latitude1}, {Domain::latitude, latitude2}},
        [&]() -> ORVAN_status {
            // Both positions go through the same sense; mixing senses within one pair would mirror
            // one end of the leg across the prime meridian.
            const GeoPosition from = position(latitude1, longitude1, sense);
            const GeoPosition to = position(latitude2, longitude2, sense);
            // The routine works on a copy of the starting record, so any field it leaves unwritten
            // still has a defined value when the outputs are computed.
            RangeBearing out = start;
            routine(&from, &to, &out);
            *distance = out.distance / units::kFeetPerNauticalMile;
            *course = out.course * units::kDegreesPerRadian;
            // A NaN latitude passes the domain check, because both of its comparisons are false.
            // Should it reach the outputs as NaN, finite_answer sets both undefined and answers
            // out of range.
            return kNoStatus;
        },
        distance, course);
}

ORVAN_status great_circle(double latitude1, double longitude1, double latitude2, double longitude2,
                          double* distance, double* course, Longitudes sense) {
    // With the northward start, a pair for which the routine writes nothing reads as distance 0
    // and course 360.
    return leg(CLC_great_circle, northward(), latitude1, longitude1, latitude2, longitude2,
               distance, course, sense);
}

// Gives the course from position 2 back to position 1. It is computed afresh rather than by adding
// 180 degrees, because the bearing along a great circle generally changes on the way.
ORVAN_status reciprocal_angle(double latitude1, double longitude1, double latitude2,
                              double longitude2, double* course, Longitudes sense) {
    return calculate<Works::in_air_data>(
        {{Domain::latitude, latitude1}, {Domain::latitude, latitude2}},
        [&]() -> ORVAN_status {
            const GeoPosition first = position(latitude1, longitude1, sense);
            const GeoPosition second = position(latitude2, longitude2, sense);
            // Starts north like the forward course, so a pair the routine leaves alone reads 360
            // in both directions.
            RangeBearing out = northward();
            // The order of the arguments is what makes this the reciprocal: second comes first.
            // For a position 2 due north of position 1 the answer is about 180, where great_circle
            // gives 360. The distance in the record is not used.
            CLC_great_circle(&second, &first, &out);
            *course = out.course * units::kDegreesPerRadian;
            return kNoStatus;
        },
        course);
}

ORVAN_status rhumbline(double latitude1, double longitude1, double latitude2, double longitude2,
                       double* distance, double* course, Longitudes sense) {
    // The record starts at zero here, so a course this routine left unwritten would read 0 and not
    // 360 as with the great circle.
    return leg(CLC_rhumbline, RangeBearing{}, latitude1, longitude1, latitude2, longitude2,
               distance, course, sense);
}

// Finds the position at a bearing and distance from a station. The variation comes already in
// tenths of a degree, so the whole-degree and the fractional public forms share this body.
ORVAN_status radial_dme(double station_latitude, double station_longitude, double bearing,
                        double distance, std::int16_t tenths, double* latitude, double* longitude,
                        Longitudes sense) {
    // The arguments are checked in the order listed and the first refusal wins: a latitude of 95
    // with a distance of -1 answers out of range, while a good latitude with that distance answers
    // ORVAN_FAILURE.
    return calculate<Works::in_air_data>(
        {{Domain::latitude, station_latitude}, {Domain::dme_distance, distance}},
        [&]() -> ORVAN_status {
            const GeoPosition station = position(station_latitude, station_longitude, sense);
            // The distance goes in as feet and the bearing as radians, in the record's order of
            // distance first, then course.
            const RangeBearing range_bearing{distance * units::kFeetPerNauticalMile,
                                             bearing * units::kRadiansPerDegree};
            GeoPosition out{};
            // The variation is passed beside the record and not added to the bearing here. The
            // longitude that comes back is positive west, so it goes through west_of again before
            // it reaches the caller.
            CLC_radial_dme(&station, &range_bearing, tenths, &out);
            *latitude = out.latitude * units::kDegreesPerRadian;
            *longitude = west_of(out.longitude * units::kDegreesPerRadian, sense);
            return ORVAN_OK;
        },
        latitude, longitude);
}

// The outputs come as course, then distance, the reverse of the great-circle and rhumb-line forms.
// Both are double pointers, so the compiler will not notice a swap.
ORVAN_status tacan_cut(double latitude1, double longitude1, std::int16_t tenths, double latitude2,
                       double longitude2, double* course, double* distance, Longitudes sense) {
    return calculate<Works::in_air_data>(
        {{Domain::latitude, latitude1}, {Domain::latitude, latitude2}},
        [&]() -> ORVAN_status {
            const GeoPosition from = position(latitude1, longitude1, sense);
            const GeoPosition to = position(latitude2, longitude2, sense);
            RangeBearing out{};  // coincident positions come back as (0, 0)
            // The leg runs from position 1 to position 2, with the variation handed over in tenths
            // of a degree and not applied here.
            CLC_tacan_cut(&from, &to, tenths, &out);
            *course = out.course * units::kDegreesPerRadian;
            *distance = out.distance / units::kFeetPerNauticalMile;
            return kNoStatus;
        },
        course, distance);
}

}  // namespace

ORVAN_status ORVAN_calc_great_circle(double latitude1, double longitude1, double latitude2,
                                     double longitude2, double* distance, double* course) {
    // The plain and the _standard forms differ only in this last argument; a change to the
    // calculation belongs in the shared helper, so that the two stay in step.
    return great_circle(latitude1, longitude1, latitude2, longitude2, distance, course,
                        Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_reciprocal_angle(double latitude1, double longitude1, double latitude2,
                                         double longitude2, double* course) {
    return reciprocal_angle(latitude1, longitude1, latitude2, longitude2, course,
                            Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_rhumbline(double latitude1, double longitude1, double latitude2,
                                  double longitude2, double* distance, double* course) {
    return rhumbline(latitude1, longitude1, latitude2, longitude2, distance, course,
                     Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_radial_dme(double station_latitude, double station_longitude,
                                   double bearing, double distance, int16_t variation,
                                   double* latitude, double* longitude) {
    // The int16_t overload of tenths_of is chosen here: 15 degrees become 150 tenths. Variations
    // up to 3276 whole degrees in size still fit 16 bits after the multiplication.
    return radial_dme(station_latitude, station_longitude, bearing, distance, tenths_of(variation),
                      latitude, longitude, Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_radial_dme_double(double station_latitude, double station_longitude,
                                          double bearing, double distance, double variation,
                                          double* latitude, double* longitude) {
    // The double overload keeps one decimal and drops the rest: 12.37 degrees become 123 tenths,
    // and -12.37 become -123.
    return radial_dme(station_latitude, station_longitude, bearing, distance, tenths_of(variation),
                      latitude, longitude, Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_tacan_cut(double latitude1, double longitude1, int16_t variation,
                                  double latitude2, double longitude2, double* course,
                                  double* distance) {
    return tacan_cut(latitude1, longitude1, tenths_of(variation), latitude2, longitude2, course,
                     distance, Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_tacan_cut_double(double latitude1, double longitude1, double variation,
                                         double latitude2, double longitude2, double* course,
                                         double* distance) {
    return tacan_cut(latitude1, longitude1, tenths_of(variation), latitude2, longitude2, course,
                     distance, Longitudes::positive_west);
}

ORVAN_status ORVAN_calc_great_circle_standard(double latitude1, double longitude1, double latitude2,
                                              double longitude2, double* distance, double* course) {
    // A longitude of -118.5, west in this form, is turned into 118.5 for the routine. Distance and
    // course need no such turn and come back as in the plain form.
    return great_circle(latitude1, longitude1, latitude2, longitude2, distance, course,
                        Longitudes::positive_east);
}

ORVAN_status ORVAN_calc_reciprocal_angle_standard(double latitude1, double longitude1,
                                                  double latitude2, double longitude2,
                                                  double* course) {
    return reciprocal_angle(latitude1, longitude1, latitude2, longitude2, course,
                            Longitudes::positive_east);
}

ORVAN_status ORVAN_calc_rhumbline_standard(double latitude1, double longitude1, double latitude2,
                                           double longitude2, double* distance, double* course) {
    return rhumbline(latitude1, longitude1, latitude2, longitude2, distance, course,
                     Longitudes::positive_east);
}

ORVAN_status ORVAN_calc_radial_dme_standard(double station_latitude, double station_longitude,
                                            double bearing, double distance, int16_t variation,
                                            double* latitude, double* longitude) {
    // Both the station's longitude and the resulting one are positive east here. The sense does
    // not touch the variation, which keeps the sign it has in the plain form.
    return radial_dme(station_latitude, station_longitude, bearing, distance, tenths_of(variation),
                      latitude, longitude, Longitudes::positive_east);
}

ORVAN_status ORVAN_calc_radial_dme_standard_double(double station_latitude,
                                                   double station_longitude, double bearing,
                                                   double distance, double variation,
                                                   double* latitude, double* longitude) {
    return radial_dme(station_latitude, station_longitude, bearing, distance, tenths_of(variation),
                      latitude, longitude, Longitudes::positive_east);
}

ORVAN_status ORVAN_calc_tacan_cut_standard(double latitude1, double longitude1, int16_t variation,
                                           double latitude2, double longitude2, double* course,
                                           double* distance) {
    return tacan_cut(latitude1, longitude1, tenths_of(variation), latitude2, longitude2, course,
                     distance, Longitudes::positive_east);
}

ORVAN_status ORVAN_calc_tacan_cut_standard_double(double latitude1, double longitude1,
                                                  double variation, double latitude2,
                                                  double longitude2, double* course,
                                                  double* distance) {
    // The fraction of the variation survives to a tenth of a degree only; the whole-degree form
    // above reaches the same helper with a multiple of ten.
    return tacan_cut(latitude1, longitude1, tenths_of(variation), latitude2, longitude2, course,
                     distance, Longitudes::positive_east);
}
