// Initialisation and use count.
#include "exports/shell.h"

using namespace orvan;

namespace {

// The cast is right only while the StartResult enumerators carry the same numbers as the ORVAN_
// status codes.
std::int16_t start_status(StartResult result) {
    return static_cast<std::int16_t>(result);
}

}  // namespace

int16_t ORVAN_is_initialized(void) {
    // serialised rather than guarded, so that asking leaves the last-status word as it was.
    return shell::serialised([]() -> std::int16_t { return engine().initialized ? 1 : 0; },
                             std::int16_t{0});
}

ORVAN_status ORVAN_init(const char* directory) {
    return shell::guarded([&]() -> std::int16_t {
        // Set by hand because shell::begin() would refuse an engine that is not yet initialised.
        engine().last_status = ORVAN_FAILURE;
        if (engine().initialized) return ORVAN_ALREADY_INITIALIZED;
        if (directory == nullptr) return ORVAN_BAD_ARGUMENT;
        const std::string path(directory);
        const std::int16_t status = start_status(ENG_start(path));
        if (status != ORVAN_OK) return status;
        // Reached only after a successful start, so a failed one adds no user and leaves the flag
        // unset.
        engine().directory = path;
        engine().users.change(UseCount::kAdd);
        engine().initialized = true;
        return ORVAN_OK;
    });
}

ORVAN_status ORVAN_kill(void) {
    return shell::guarded([]() -> std::int16_t {
        engine().last_status = ORVAN_FAILURE;
        // One user goes in every case; the last one tears down.
        if (engine().users.change(UseCount::kRemove) != 0) return ORVAN_FAILURE;
        // With two users the first call stops above, answering ORVAN_FAILURE; the second brings
        // the count to 0 and gets here.
        if (!engine().initialized) return ORVAN_NOT_INITIALIZED;
        ENG_stop();
        return ORVAN_OK;
    });
}

int16_t ORVAN_Init_Count(int16_t change) {
    return shell::serialised([&] { return engine().users.change(change); },
                             std::int16_t{ORVAN_FAILURE});
}
