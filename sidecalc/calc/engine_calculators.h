// The engine's stateless calculators that the calculators program uses, as a
// small interface: the real one binds the engine library by name, tests put
// a scripted one in its place.
#pragma once

namespace sidecalc {

// Speed kinds as the engine numbers them.
enum class SpeedKind : int { True = 1, Calibrated = 2, Mach = 3 };

class EngineCalculators {
  public:
    virtual ~EngineCalculators() = default;

    // The speed of kind `to` for `speed` of kind `from` (knots, or a Mach
    // number) at a pressure altitude in feet and a deviation from the
    // standard temperature in degrees Celsius.
    virtual double ConvertAirspeed(SpeedKind from, double speed, SpeedKind to, double altitude,
                                   double deviation) = 0;
    // Density ratio at a pressure altitude (feet) and temperature (Celsius).
    virtual double DensityRatio(double altitude, double temperature) = 0;
    // Density altitude (feet) at a pressure altitude and a deviation.
    virtual double DensityAltitude(double altitude, double deviation) = 0;
    virtual double StatuteToNauticalMiles(double statute_miles) = 0;
    virtual double NauticalToStatuteMiles(double nautical_miles) = 0;
};

}  // namespace sidecalc
