/* The calculators as a plain C caller reaches them: bound from the engine
   library alone, without initialising the engine, as the utilities program
   uses them. Values are checked against closed forms written here. */
#include <math.h>
#include <stdio.h>

#include "orvan32.h"

#define PI 3.14159265358979323846
#define FEET_PER_NM (1852.0 / 0.3048)
/* One knot is about 1.68781 ft/s, so the 250 knots used below come to about 421.95 ft/s. */
#define FPS_PER_KNOT (FEET_PER_NM / 3600.0)
#define GRAVITY (9.80665 / 0.3048)           /* ft/s^2 */
/* About 3437.75 nautical miles, which makes one degree of arc on this sphere almost exactly 60
   nautical miles. */
#define EARTH_NM (20888144.72 / FEET_PER_NM) /* the navigation sphere's radius */

static int failures = 0;

/* A failed check is printed and counted but does not stop the run, so one pass reports every
   failure. The do/while wrapper makes the macro a single statement that takes its own semicolon. */
#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

/* A NaN difference compares false and therefore counts as a failure. */
#define CHECK_NEAR(value, expected, tolerance) CHECK(fabs((value) - (expected)) <= (tolerance))

static void airspeed_and_atmosphere(void) {
    double result = 0.0;
    /* Calibrated equals true airspeed at ISA sea level. */
    CHECK(ORVAN_convert_airspeed(ORVAN_CALIBRATED_AIRSPEED, 100.0, ORVAN_TRUE_AIRSPEED, &result,
                                 0.0, 0.0) == ORVAN_OK);
    CHECK_NEAR(result, 100.0, 0.01);
    /* Mach 1 at sea level is the speed of sound: sqrt(1.4 R T0), in knots. */
    CHECK(ORVAN_convert_airspeed(ORVAN_MACH, 1.0, ORVAN_CALIBRATED_AIRSPEED, &result, 0.0, 0.0) ==
          ORVAN_OK);
    /* The closed form gives about 340.29 m/s, or 661.5 knots. */
    CHECK_NEAR(result, sqrt(1.4 * 287.05287 * 288.15) / 0.3048 / FPS_PER_KNOT, 0.02);
    /* The marker value shows that a refused call leaves the output as it was. */
    result = -1.0;
    CHECK(ORVAN_convert_airspeed(4, 100.0, ORVAN_TRUE_AIRSPEED, &result, 0.0, 0.0) ==
          ORVAN_CALC_OUT_OF_RANGE);
    CHECK(result == -1.0);

    CHECK(ORVAN_calc_density_ratio(0.0, 15.0, &result) == ORVAN_OK);
    CHECK_NEAR(result, 1.0, 1e-12);
    ORVAN_calc_density_alt(5000.0, 0.0, &result);
    CHECK(result == 5000.0);
    ORVAN_std_temp_at_altitude(36090.0, &result);
    CHECK(result == -56.5);
    CLC_rel_humidity(20.0, 20.0, &result);
    CHECK(result == 100.0);
    ORVAN_calc_lowest_flight_level(29.91, &result);
    CHECK_NEAR(result, 18090.0, 1e-6);
}

static void winds_and_turns(void) {
    double radius = 0.0, rate = 0.0, ground_speed = -1.0, correction = -1.0;
    const double v = 250.0 * FPS_PER_KNOT;
    const double bank = 30.0 * PI / 180.0;
    CHECK(ORVAN_calc_turn_radius(250.0, 30.0, ORVAN_TURN_BY_BANK, &radius) == ORVAN_OK);
    /* Level turn radius is v^2 / (g tan(bank)): 421.95 squared over 18.576 is about 9585 ft. */
    CHECK_NEAR(radius, v * v / (GRAVITY * tan(bank)), 0.1);
    CHECK(ORVAN_calc_turn_rate(250.0, 30.0, ORVAN_TURN_BY_BANK, &rate) == ORVAN_OK);
    /* The angular speed g tan(bank) / v is in radians per second; the last factors turn it into
       degrees, about 2.52 per second here. */
    CHECK_NEAR(rate, GRAVITY * tan(bank) / v * 180.0 / PI, 1e-4);
    CHECK(ORVAN_calc_turn_radius(250.0, 30.0, 3, &radius) == ORVAN_CALC_UNKNOWN_SELECTOR);
    /* An unknown selector overwrites the output with ORVAN_UNDEFINED, unlike the refusals
       elsewhere in these checks that leave it alone. */
    CHECK(radius == ORVAN_UNDEFINED);

    CHECK(ORVAN_tas_to_gs(150.0, 90.0, 90.0, 30.0, &ground_speed, &correction) == ORVAN_OK);
    /* With both directions at 90 the whole 30 is subtracted, 150 - 30 = 120, and no correction
       angle is needed. */
    CHECK(ground_speed == 120.0);
    CHECK_NEAR(correction, 0.0, 1e-9);
    ground_speed = -1.0;
    CHECK(ORVAN_tas_to_gs(150.0, 90.0, 90.0, -1.0, &ground_speed, &correction) ==
          ORVAN_CALC_OUT_OF_ORDER);
    CHECK(ground_speed == -1.0);
}

static void navigation(void) {
    double distance = 0.0, course = 0.0, latitude = 0.0, longitude = 0.0;
    /* A quarter of the equator: eastward in the standard form, westward in the plain one. */
    ORVAN_calc_great_circle_standard(0.0, 0.0, 0.0, 90.0, &distance, &course);
    CHECK_NEAR(distance, EARTH_NM * PI / 2.0, 1e-6);
    CHECK_NEAR(course, 90.0, 1e-9);
    ORVAN_calc_great_circle(0.0, 0.0, 0.0, 90.0, &distance, &course);
    CHECK_NEAR(course, 270.0, 1e-9);

    /* One degree of arc due east along the equator. */
    CHECK(ORVAN_calc_radial_dme_standard(0.0, 0.0, 90.0, EARTH_NM * PI / 180.0, 0, &latitude,
                                         &longitude) == ORVAN_OK);
    CHECK_NEAR(latitude, 0.0, 1e-9);
    CHECK_NEAR(longitude, 1.0, 1e-9);
    /* Any value the call could not plausibly produce from these inputs will do; it must survive
       the negative distance. */
    latitude = 7.0;
    CHECK(ORVAN_calc_radial_dme(0.0, 0.0, 90.0, -1.0, 0, &latitude, &longitude) == ORVAN_FAILURE);
    CHECK(latitude == 7.0);
}

static void units_and_fuel(void) {
    double out = 0.0;
    ORVAN_meters_to_feet(0.3048, &out);
    CHECK_NEAR(out, 1.0, 1e-15);
    ORVAN_nautical_mile_to_kilometer(1.0, &out);
    CHECK_NEAR(out, 1.852, 1e-15);
    ORVAN_statute_mile_to_kilometer(1.0, &out);
    /* 5280 ft of 0.3048 m each make 1.609344 km. */
    CHECK_NEAR(out, 5280.0 * 0.3048 / 1000.0, 1e-12);
    ORVAN_calc_transfer_time(1000.0, 0.0, &out);
    /* A zero rate is answered with 0 instead of the infinity a plain division would give. */
    CHECK(out == 0.0);
    CHECK(ORVAN_specific_range_to_fuel_flow(0.5, -1.0, &out) == ORVAN_CALC_OUT_OF_RANGE);
}

int main(void) {
    CHECK(ORVAN_is_initialized() == 0);
    airspeed_and_atmosphere();
    winds_and_turns();
    navigation();
    units_and_fuel();
    /* Repeating the check after all the calls shows that no calculator initialised the engine as a
       side effect. */
    CHECK(ORVAN_is_initialized() == 0);
    if (failures != 0) {
        fprintf(stderr, "%d check(s) failed\n", failures);
        return 1;
    }
    printf("calculators: all checks passed\n");
    return 0;
}
