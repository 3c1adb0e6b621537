// Aircraft: opening, closing, the list of open aircraft and the current one.
#include "aircraft_manager.h"
#include "exports/shell.h"

using namespace orvan;

namespace {

AircraftManager& manager() {
    return AircraftManager::instance();
}

// Runs call on an initialised engine.
template <typename Call>
std::int16_t when_initialized(Call&& call) {
    return shell::guarded([&]() -> std::int16_t {
        // Any nonzero status from begin() becomes the answer of the whole call and the manager is
        // not reached. The functions below that return an id or a count hand that status back
        // through the same int16_t.
        if (const std::int16_t status = shell::begin()) return status;
        return call();
    });
}

}  // namespace

int16_t ORVAN_open_aircraft(int16_t model_id, int16_t which) {
    // The directory is read inside the lambda, so only once begin() has answered zero; passing it
    // in from outside would read the engine's state before that check.
    return when_initialized([&] { return manager().open(engine().directory, model_id, which); });
}

ORVAN_status ORVAN_close_aircraft(int16_t aircraft_id) {
    return when_initialized([&] { return manager().close(engine().directory, aircraft_id); });
}

int16_t ORVAN_get_number_of_aircraft(void) {
    return when_initialized([] { return manager().count(); });
}

int16_t ORVAN_get_nth_aircraft(int16_t n) {
    return when_initialized([&] { return manager().id_at(n); });
}

int16_t ORVAN_get_aircraft_model_id(int16_t aircraft_id) {
    return when_initialized([&] { return manager().model_id(aircraft_id); });
}

int16_t ORVAN_get_current_aircraft(void) {
    return when_initialized([] { return manager().current_id(); });
}

ORVAN_status ORVAN_set_current_aircraft(int16_t aircraft_id) {
    return when_initialized([&] { return manager().set_current(aircraft_id); });
}
