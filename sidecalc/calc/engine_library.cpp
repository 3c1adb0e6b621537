/*
 * Finds the engine library and turns calculator calls into calls of its C entry points. A call
 * goes through Bound, which loads the library and looks up the name only if that has not yet
 * succeeded, then passes the address of a local result and hands status and result to Answer. A
 * missing library or entry point is thrown, while a failed calculation comes back as NaN.
 */
#include "engine_library.h"

#include <filesystem>
#include <limits>
#include <utility>

namespace sidecalc {

namespace {

constexpr char kEngineLibraryName[] = "liborvan32.so";

// The calculator's result, or no number when it failed: what it could not
// compute the boxes show as such.
double Answer(ORVAN_status status, double result) {
    return status == ORVAN_OK ? result : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

std::string EngineLibraryPath(const std::string& program_folder) {
    const std::filesystem::path beside = std::filesystem::path(program_folder) / kEngineLibraryName;
    // The error_code overload keeps exists from throwing; a folder that cannot be examined counts
    // as one without the library.
    std::error_code ignored;
    if (std::filesystem::exists(beside, ignored)) return beside.string();
    return kEngineLibraryName;
}

EngineLibrary::EngineLibrary(std::string path) : path_(std::move(path)) {}

template <typename Fn>
Fn EngineLibrary::Bound(Fn& slot, const char* name) {
    if (slot != nullptr) return slot;
    if (!library_.loaded()) {
        library_ = orvan::DynamicLibrary(path_);
        // The slot is still null here, so a later call tries the load again.
        if (!library_.loaded()) throw EngineUnavailable(library_.error());
    }
    // The name must belong to the function whose type Fn was taken from, since the lookup by name
    // cannot check the signature.
    slot = library_.entry_point<Fn>(name);
    if (slot == nullptr) throw EngineUnavailable(library_.error());
    return slot;
}

double EngineLibrary::ConvertAirspeed(SpeedKind from, double speed, SpeedKind to, double altitude,
                                      double deviation) {
    double result = 0.0;
    // The result address sits between the target kind and the altitude here, not last as in the
    // other calls.
    const ORVAN_status status = Bound(convert_airspeed_, "ORVAN_convert_airspeed")(
        static_cast<int16_t>(from), speed, static_cast<int16_t>(to), &result, altitude, deviation);
    return Answer(status, result);
}

double EngineLibrary::DensityRatio(double altitude, double temperature) {
    double result = 0.0;
    const ORVAN_status status = Bound(density_ratio_, "ORVAN_calc_density_ratio")(altitude, temperature, &result);
    return Answer(status, result);
}

double EngineLibrary::DensityAltitude(double altitude, double deviation) {
    double result = 0.0;
    const ORVAN_status status = Bound(density_alt_, "ORVAN_calc_density_alt")(altitude, deviation, &result);
    return Answer(status, result);
}

double EngineLibrary::StatuteToNauticalMiles(double statute_miles) {
    double result = 0.0;
    const ORVAN_status status = Bound(statute_to_nautical_, "ORVAN_statute_mile_to_nautical_mile")(statute_miles, &result);
    return Answer(status, result);
}

double EngineLibrary::NauticalToStatuteMiles(double nautical_miles) {
    double result = 0.0;
    const ORVAN_status status = Bound(nautical_to_statute_, "ORVAN_nautical_mile_to_statute_mile")(nautical_miles, &result);
    return Answer(status, result);
}

}  // namespace sidecalc
