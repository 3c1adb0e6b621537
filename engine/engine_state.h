// The engine's process-wide state: whether it is initialised, the model
// directory it was initialised with, its use count and the last-status word;
// and the ordered start-up and tear-down that ORVAN_init and ORVAN_kill run.
#pragma once

#include <cstdint>
#include <string>

#include "process_object.h"

namespace orvan {

// How many clients use the engine. Never below zero: removing a user that
// was never added leaves the count at zero.
class UseCount {
  public:
    static constexpr std::int16_t kRemove = 0;
    static constexpr std::int16_t kAdd = 1;

    // kAdd raises the count, kRemove lowers it (not below zero), any other
    // value changes nothing; the count after the change.
    std::int16_t change(std::int16_t request);
    std::int16_t value() const { return count_; }
    void reset() { count_ = 0; }

  private:
    std::int16_t count_ = 0;
};

// Read and changed only with the engine's lock held (engine_lock.h).
struct EngineState {
    bool initialized = false;
    // A plain prefix: every path is the directory immediately followed by a
    // file name, so callers give the trailing separator. Kept whole.
    std::string directory;
    UseCount users;
    std::int16_t last_status = -1;
};

// The one engine of the process, set up with the library rather than on
// first use: every export reads and writes it, and a first-use check in each
// would cost more than the access.
extern ProcessObject<EngineState> the_engine;
inline EngineState& engine() {
    return *the_engine;
}

// What starting the engine answered.
enum class StartResult : std::int16_t {
    started = 0,
    no_air_data = -101,
    no_scan_list = -105,
    no_candidates = -100,
    failure = -1,
};

// Runs the start-ups in order (air-data block, list table, model registry,
// aircraft manager, directory scan). A failure undoes, in reverse, every
// start-up that had already run, so nothing of a failed start stays behind.
StartResult ENG_start(const std::string& directory);
// Tears down what ENG_start built: open aircraft, registry, list table,
// air-data block; the initialised flag becomes false.
void ENG_stop();

}  // namespace orvan
