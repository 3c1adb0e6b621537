/*
 * Brings the engine's parts up in a fixed order and takes them down in the opposite one. ENG_start
 * walks a table of start-up and undo pairs, stops at the first result other than started, and
 * returns it after undoing the earlier steps. ENG_stop makes the same undo calls directly and
 * clears the initialised flag, which ENG_start itself does not set.
 */
#include "engine_state.h"

#include <array>
#include <functional>
#include <limits>

#include "aircraft_manager.h"
#include "model_registry.h"
#include "support/air_data.h"
#include "support/lists.h"

namespace orvan {

namespace {

// One start-up: what it does (its result), and what undoes it.
struct StartUp {
    std::function<StartResult()> start;
    std::function<void()> undo;
};

StartResult always_started(const std::function<void()>& action) {
    action();
    return StartResult::started;
}

StartResult scan_directory(const std::string& directory) {
    switch (REG_scan(directory)) {
        case ScanResult::scanned:
            return StartResult::started;
        case ScanResult::no_list:
            return StartResult::no_scan_list;
        case ScanResult::no_candidates:
            break;
    }
    // Reached for no_candidates and for a value outside the enumeration.
    return StartResult::no_candidates;
}

StartResult run_guarded(const StartUp& start_up) {
    // An exception becomes an ordinary failure, so that ENG_start's loop still undoes the steps
    // before it.
    try {
        return start_up.start();
    } catch (...) {
        return StartResult::failure;
    }
}

}  // namespace

ProcessObject<EngineState> the_engine;

std::int16_t UseCount::change(std::int16_t request) {
    // Stops at 32767, so a further add cannot wrap the count to a negative number.
    if (request == kAdd && count_ < std::numeric_limits<std::int16_t>::max()) ++count_;
    if (request == kRemove && count_ > 0) --count_;
    return count_;
}

StartResult ENG_start(const std::string& directory) {
    const std::array<StartUp, 5> start_ups{{
        {[] { return CLC_init() == 0 ? StartResult::started : StartResult::no_air_data; },
         [] { CLC_term(); }},
        {[] { return always_started(LST_init); }, [] { LST_term(); }},
        {[] { return always_started([] { ModelRegistry::instance().create(); }); },
         [] { ModelRegistry::instance().destroy(); }},
        {[] { return always_started([] { AircraftManager::instance().set_up(); }); },
         [] { AircraftManager::instance().tear_down(); }},
        // What a failed scan registered goes with the registry.
        {[&] { return scan_directory(directory); }, [] {}},
    }};

    // The failing step itself is not undone: a failed scan, n = 4, undoes steps 3, 2, 1 and 0.
    for (std::size_t n = 0; n < start_ups.size(); ++n) {
        const StartResult result = run_guarded(start_ups[n]);
        if (result == StartResult::started) continue;
        // Whatever had started is undone, in reverse.
        for (std::size_t k = n; k-- > 0;) start_ups[k].undo();
        return result;
    }
    return StartResult::started;
}

// A start-up added to ENG_start's table needs its undo here as well, in reverse order.
void ENG_stop() {
    // Aircraft first: they borrow their model information from the registry.
    AircraftManager::instance().tear_down();
    ModelRegistry::instance().destroy();
    LST_term();
    CLC_term();
    engine().initialized = false;
}

}  // namespace orvan
