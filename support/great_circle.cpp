// Spherical-earth navigation: great circle, rhumb line, the position at a
// bearing and distance from a station, and the TACAN cut.
#include <cmath>
#include <numbers>

#include "support/navigation.h"
#include "support/units.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kHalfPi = kPi / 2.0;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kEarthRadius = 20888144.72;  // ft
constexpr double kRadPerTenthDegree = units::kRadiansPerTenthDegree;
constexpr double kGreatCirclePoleTolerance = 1e-8;  // rad
constexpr double kStationPoleTolerance = 1e-8;      // rad
constexpr double kTacanMinDistance = 1.0;           // ft

bool at_pole(const GeoPosition& p) {
    return std::fabs(std::fabs(p.latitude) - kHalfPi) <= kGreatCirclePoleTolerance;
}

// One turn added or removed so that a longitude difference lies in [-pi, pi).
double wrap_longitude_difference(double delta) {
    if (delta >= kPi) return delta - kTwoPi;
    if (delta < -kPi) return delta + kTwoPi;
    return delta;
}

double central_angle(double lat1, double lat2, double delta_lon) {
    return CLC_acos(std::sin(lat1) * std::sin(lat2) +
                    std::cos(lat1) * std::cos(lat2) * std::cos(delta_lon));
}

// Longitude brought once into (-pi, pi].
double wrap_longitude(double lon) {
    if (lon <= -kPi) return lon + kTwoPi;
    if (lon > kPi) return lon - kTwoPi;
    return lon;
}

}  // namespace

void CLC_great_circle(const GeoPosition* from, const GeoPosition* to, RangeBearing* out) {
    const double lat1 = from->latitude;
    const double lat2 = to->latitude;
    if (at_pole(*from) || at_pole(*to)) {
        out->distance = std::fabs(lat2 - lat1) * kEarthRadius;
        const bool to_south_pole = !at_pole(*from) && lat2 < 0.0;
        out->course = CLC_normalize_angle(at_pole(*from) || to_south_pole ? kPi : kTwoPi);
        return;
    }
    double delta_lon = to->longitude - from->longitude;
    if (delta_lon == 0.0) {
        out->distance = std::fabs(lat2 - lat1) * kEarthRadius;
        out->course = CLC_normalize_angle(lat2 < lat1 ? kPi : kTwoPi);
        return;
    }
    delta_lon = wrap_longitude_difference(delta_lon);
    const double c = central_angle(lat1, lat2, delta_lon);
    out->distance = c * kEarthRadius;
    // Coincident positions have no course: the caller's course stands.
    if (c == 0.0) return;
    const double a =
        CLC_acos((std::sin(lat2) - std::cos(c) * std::sin(lat1)) / (std::sin(c) * std::cos(lat1)));
    // Longitudes grow westward, so a positive difference is a westerly course.
    out->course = CLC_normalize_angle(delta_lon > 0.0 ? kTwoPi - a : a);
}

double CLC_great_circle_final_course(const GeoPosition* from, const GeoPosition* to) {
    RangeBearing back{0.0, 0.0};
    CLC_great_circle(to, from, &back);
    return CLC_normalize_angle(back.course + kPi);
}

double CLC_great_circle_distance(const GeoPosition* from, const GeoPosition* to) {
    const double delta_lon = wrap_longitude_difference(to->longitude - from->longitude);
    return central_angle(from->latitude, to->latitude, delta_lon) * kEarthRadius;
}

void CLC_rhumbline(const GeoPosition* from, const GeoPosition* to, RangeBearing* out) {
    out->distance = 0.0;
    out->course = 0.0;
    const double lat1 = from->latitude;
    const double lat2 = to->latitude;
    const double delta_lat = lat1 - lat2;
    double delta_lon = from->longitude - to->longitude;
    if (delta_lat == 0.0) {
        // Along a parallel: the shorter way round, east when delta_lon >= 0.
        double along = delta_lon;
        bool east = delta_lon >= 0.0;
        if (delta_lon > kPi) {
            along = kTwoPi - delta_lon;
            east = along < 0.0;
        } else if (delta_lon < -kPi) {
            along = delta_lon + kTwoPi;
            east = along >= 0.0;
        }
        out->course = east ? kHalfPi : 3.0 * kHalfPi;
        // A pole's parallel is a point (a latitude of 90 degrees may come a
        // rounding beyond it, where the cosine turns negative).
        const double parallel = at_pole(*from) ? 0.0 : std::cos(lat1);
        out->distance = std::fabs(along) * parallel * kEarthRadius;
        return;
    }
    // At a pole every longitude is one point, and the only rhumb line to or
    // from it is a meridian (the Mercator ordinate there is infinite).
    if (delta_lon == 0.0 || at_pole(*from) || at_pole(*to)) {
        out->course = delta_lat >= 0.0 ? kPi : kTwoPi;
        out->distance = std::fabs(delta_lat) * kEarthRadius;
        return;
    }
    if (delta_lon > kPi) {
        delta_lon -= kTwoPi;
    } else if (delta_lon < -kPi) {
        delta_lon += kTwoPi;
    }
    // Difference of the Mercator ordinates (isometric latitudes).
    const double delta_q =
        std::log(std::tan(kPi / 4.0 + lat2 / 2.0)) - std::log(std::tan(kPi / 4.0 + lat1 / 2.0));
    double course = std::atan(delta_lon / delta_q);
    if (delta_lat > 0.0) course += kPi;
    out->distance = std::fabs(delta_lat / std::cos(course)) * kEarthRadius;
    out->course = CLC_normalize_angle(course);
}

void CLC_radial_dme(const GeoPosition* station, const RangeBearing* range_bearing,
                    std::int16_t variation, GeoPosition* out) {
    out->latitude = 0.0;
    out->longitude = 0.0;
    const double lat_s = station->latitude;
    const double lon_s = station->longitude;
    const bool south = lat_s < 0.0;
    const double d = range_bearing->distance / kEarthRadius;
    double theta = range_bearing->course - variation * kRadPerTenthDegree;
    // South of the equator, work on the half-turn image about the station's
    // meridian on the equator: latitudes and longitude offsets change sign and
    // bearings turn by pi.
    if (south) theta += kPi;
    if (theta > kTwoPi) {
        theta -= kTwoPi;
    } else if (theta < 0.0) {
        theta += kTwoPi;
    }
    const double lat1 = std::fabs(lat_s);
    double lat = 0.0;
    double lon = 0.0;
    if (std::fabs(lat1 - kHalfPi) < kStationPoleTolerance) {
        lat = kHalfPi - d;
        const bool north_pole = std::fabs(lat_s - kHalfPi) < kStationPoleTolerance;
        lon = north_pole ? theta + kPi : kPi - theta;
    } else if (theta == 0.0 || theta == kPi) {
        lon = lon_s;
        lat = theta == 0.0 ? lat1 + d : lat1 - d;
        if (std::fabs(lat) > kHalfPi) {
            // Over the pole onto the opposite meridian.
            lat = lat < 0.0 ? -(lat + kPi) : kPi - lat;
            lon = south ? lon_s + kPi : lon_s - kPi;
        }
    } else {
        lat =
            CLC_asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(theta));
        const double cos_dlon =
            (std::cos(d) - std::sin(lat1) * std::sin(lat)) / (std::cos(lat1) * std::cos(lat));
        double dlon = CLC_acos(cos_dlon);
        if (theta < kPi) dlon = kTwoPi - dlon;
        const bool near_meridian = theta < kPi / 4.0 || theta > 7.0 * kPi / 4.0 ||
                                   (theta > 3.0 * kPi / 4.0 && theta < 5.0 * kPi / 4.0);
        if (near_meridian) {
            // The arc cosine loses precision near 1; the arc sine keeps it.
            const double by_sine = -CLC_asin(std::sin(theta) * std::sin(d) / std::cos(lat));
            dlon = std::cos(CLC_acos(cos_dlon)) >= 0.0 ? by_sine : kPi - by_sine;
        }
        if (south) dlon = -dlon;
        lon = lon_s + dlon;
    }
    out->longitude = wrap_longitude(lon);
    out->latitude = south ? -lat : lat;
}

void CLC_tacan_cut(const GeoPosition* from, const GeoPosition* to, std::int16_t variation,
                   RangeBearing* out) {
    CLC_great_circle(from, to, out);
    out->course += variation * kRadPerTenthDegree;
    if (out->distance < kTacanMinDistance) {
        out->distance = 0.0;
        out->course = 0.0;
    }
    if (out->course < 0.0) {
        out->course += kTwoPi;
    } else if (out->course > kTwoPi) {
        out->course -= kTwoPi;
    }
}
