#include "engine_library.h"

#include <filesystem>
#include <utility>

namespace sidecalc {

namespace {

constexpr char kEngineLibraryName[] = "liborvan32.so";

}  // namespace

std::string EngineLibraryPath(const std::string& program_folder) {
    const std::filesystem::path beside = std::filesystem::path(program_folder) / kEngineLibraryName;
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
        if (!library_.loaded()) throw EngineUnavailable(library_.error());
    }
    slot = library_.entry_point<Fn>(name);
    if (slot == nullptr) throw EngineUnavailable(library_.error());
    return slot;
}

double EngineLibrary::ConvertAirspeed(SpeedKind from, double speed, SpeedKind to, double altitude,
                                      double deviation) {
    double result = 0.0;
    Bound(convert_airspeed_, "ORVAN_convert_airspeed")(
        static_cast<int16_t>(from), speed, static_cast<int16_t>(to), &result, altitude, deviation);
    return result;
}

double EngineLibrary::DensityRatio(double altitude, double temperature) {
    double result = 0.0;
    Bound(density_ratio_, "ORVAN_calc_density_ratio")(altitude, temperature, &result);
    return result;
}

double EngineLibrary::DensityAltitude(double altitude, double deviation) {
    double result = 0.0;
    Bound(density_alt_, "ORVAN_calc_density_alt")(altitude, deviation, &result);
    return result;
}

double EngineLibrary::StatuteToNauticalMiles(double statute_miles) {
    double result = 0.0;
    Bound(statute_to_nautical_, "ORVAN_statute_mile_to_nautical_mile")(statute_miles, &result);
    return result;
}

double EngineLibrary::NauticalToStatuteMiles(double nautical_miles) {
    double result = 0.0;
    Bound(nautical_to_statute_, "ORVAN_nautical_mile_to_statute_mile")(nautical_miles, &result);
    return result;
}

}  // namespace sidecalc
