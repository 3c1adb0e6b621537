// The engine's calculators bound by name from the engine library when the
// first of them is called; nothing is bound before.
#pragma once

#include <stdexcept>
#include <string>

#include "engine_calculators.h"
#include "orvan32.h"
#include "support/dynamic_library.h"

namespace sidecalc {

// The engine library or one of its entry points cannot be had; what() is the
// loader's own text.
class EngineUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The engine library in the program's own folder when it is there, else its
// bare name for the loader's search.
std::string EngineLibraryPath(const std::string& program_folder);

class EngineLibrary final : public EngineCalculators {
  public:
    explicit EngineLibrary(std::string path);

    // Each throws EngineUnavailable when the library or its entry point
    // cannot be found, and gives no number (NaN) where the engine answers a
    // failure: arguments it can give no finite number for.
    double ConvertAirspeed(SpeedKind from, double speed, SpeedKind to, double altitude,
                           double deviation) override;
    double DensityRatio(double altitude, double temperature) override;
    double DensityAltitude(double altitude, double deviation) override;
    double StatuteToNauticalMiles(double statute_miles) override;
    double NauticalToStatuteMiles(double nautical_miles) override;

  private:
    // The entry point name, looked up at its first use and kept in slot.
    template <typename Fn>
    Fn Bound(Fn& slot, const char* name);

    std::string path_;
    orvan::DynamicLibrary library_;
    decltype(&ORVAN_convert_airspeed) convert_airspeed_ = nullptr;
    decltype(&ORVAN_calc_density_ratio) density_ratio_ = nullptr;
    decltype(&ORVAN_calc_density_alt) density_alt_ = nullptr;
    decltype(&ORVAN_statute_mile_to_nautical_mile) statute_to_nautical_ = nullptr;
    decltype(&ORVAN_nautical_mile_to_statute_mile) nautical_to_statute_ = nullptr;
};

}  // namespace sidecalc
