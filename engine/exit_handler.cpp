#include "exit_handler.h"

#include <cxxabi.h>

#include "engine_lock.h"

// This library's own handle: what is registered under it runs at process exit
// or when the library is unloaded, whichever comes first.
extern "C" [[gnu::visibility("hidden")]] void* __dso_handle;  // NOLINT: the runtime's name

namespace orvan::exit_handler {

namespace {

// The closing handler's registrations are made under this object's address
// in place of a library's handle, so that they can be dropped on their own:
// the C library drops every entry made under a handle when it finalises it.
char registration_handle;

// Written with the engine held: by arm and disarm in a call, and at exit.
void (*armed_close)() = nullptr;
std::size_t registrations = 0;

bool holding_registered = false;

// Set while disarm drops the closing handler, which the C library then runs:
// that run closes nothing. The thread's own, so that it is read without the
// engine held.
thread_local bool dropping = false;

// Never given back: the process is ending.
void hold_engine_for_good(void* /*unused*/) {
    engine_lock().close_for_good();
}

// Runs at exit, or when disarm() finalises the handle: then nothing is armed.
void at_exit(void* /*unused*/) {
    if (dropping) return;
    // The hold first: another thread's call may be arming or disarming.
    if (!engine_lock().close_for_good()) return;
    void (*const close_all)() = armed_close;
    armed_close = nullptr;
    registrations = 0;
    if (close_all != nullptr) close_all();
}

}  // namespace

void hold_engine_at_exit() {
    if (holding_registered) return;
    const ExitListChange change;
    holding_registered = abi::__cxa_atexit(hold_engine_for_good, nullptr, &__dso_handle) == 0;
}

void arm(void (*close_all)()) {
    const ExitListChange change;
    disarm();
    if (abi::__cxa_atexit(at_exit, nullptr, &registration_handle) != 0) return;
    armed_close = close_all;
    registrations = 1;
}

void disarm() {
    if (registrations == 0) return;
    const ExitListChange change;
    armed_close = nullptr;
    dropping = true;
    abi::__cxa_finalize(&registration_handle);
    dropping = false;
    registrations = 0;
}

std::size_t registered() {
    return registrations;
}

}  // namespace orvan::exit_handler
