// The one description of the Tessily turboprop that its plausible charts are
// drawn from: a drag polar with drag-index and engine-out increments,
// propeller efficiency, the engine's power and fuel flow, stall speeds by
// flap setting, the climb and descent speed schedules, and the standard
// atmosphere of the support library. Every mode that reads a power, a stall
// speed or a distance flown then describes the same aircraft.
#pragma once

#include <functional>

namespace tessily_data::aircraft {

// True airspeed (kt) of a calibrated airspeed or a Mach number at a pressure
// altitude (ft) and temperature deviation (deg C).
double tas_from_cas(double kcas, double altitude, double deviation);
double tas_from_mach(double mach, double altitude, double deviation);

// Equivalent airspeed (kt) of a calibrated airspeed at a pressure altitude:
// the day's temperature does not change it.
double eas_from_cas(double kcas, double altitude);

// Density ratio of a pressure altitude on a day of the deviation.
double density_ratio(double altitude, double deviation);

// Per-engine shaft horsepower at sea-level density ("power index": the
// power times the root of the density ratio) needed to fly level at an
// equivalent airspeed (kt) and gross weight (lb), with the drag of a drag
// index band value (1 to 5) and with n engines operating.
double power_index(double eas, double weight, double band_value, double engines);

// Per-engine shaft horsepower to fly level at a calibrated airspeed.
double power_required(double kcas, double weight, double altitude, double deviation,
                      double band_value, double engines);

// Mach number of a calibrated airspeed at a pressure altitude.
double mach_from_cas(double kcas, double altitude, double deviation);

// The engine, as its power and fuel charts draw it: the inlet temperature
// (deg C) at a Mach number and outside air temperature; the power
// parameter's SHP at a pressure altitude; the turbine inlet temperature
// that gives a power parameter at an inlet temperature; the fuel flow
// parameter of a turbine inlet temperature; the fuel flow (lb/hr) of that
// parameter at a pressure altitude.
double inlet_temperature(double mach, double oat);
double shp_of_power_parameter(double power_parameter, double altitude);
double tit_of_power_parameter(double power_parameter, double inlet);
double fuel_flow_parameter(double tit, double inlet);
double fuel_flow_of_parameter(double parameter, double altitude);

// Fuel flow of one engine (lb/hr) giving a shaft horsepower at a pressure
// altitude, outside air temperature (deg C) and Mach number: the power
// parameter of the SHP, its turbine inlet temperature, and the fuel flow
// of that temperature.
double fuel_flow(double shp, double altitude, double oat, double mach);

// The maximum operating speed (KCAS), at which the 300 KCAS descent flies;
// and the Mach number of the high-speed descent, which reaches it at about
// 24,700 ft.
inline constexpr double kMaximumOperatingSpeed = 300.0;
inline constexpr double kHighSpeedDescentMach = 0.711;

// True airspeed (kt) of the high-speed descent: its Mach number down to
// where that reaches the maximum operating speed, that speed below.
double high_speed_descent_tas(double altitude, double deviation);

// Stall speed (KCAS) at a gross weight with the flaps at a percentage of
// their travel (0, 25, 50 or 100).
double stall_speed(double weight, double flaps_percent);

// The climb schedule: one calibrated airspeed from the start of the climb
// to its end, slower with fewer engines and more drag.
double climb_speed(double engines, double band_value);

// Ground covered (NM) from sea level to an altitude (ft) by a climb or
// descent whose true airspeed (kt) and rate of cumulative time (min per ft)
// at each altitude are given: the integral of the true airspeed over the
// time, so that any part of it covers its time at a true airspeed within
// that part's.
double distance_flown(const std::function<double(double)>& tas,
                      const std::function<double(double)>& minutes_per_foot, double altitude);

}  // namespace tessily_data::aircraft
