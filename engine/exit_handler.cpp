#include "exit_handler.h"

#include <cxxabi.h>

#include "engine_state.h"

// This library's own handle: what is registered under it runs at process exit
// or when the library is unloaded, whichever comes first.
extern "C" [[gnu::visibility("hidden")]] void* __dso_handle;  // NOLINT: the runtime's name

namespace orvan::exit_handler {

namespace {

// The closing handler's registrations are made under this object's address
// in place of a library's handle, so that they can be dropped on their own:
// the C library drops every entry made under a handle when it finalises it.
char registration_handle;

void (*armed_close)() = nullptr;
std::size_t registrations = 0;

bool holding_registered = false;

// Never released: the process is ending.
void hold_engine_for_good(void* /*unused*/) {
    engine().calls.lock();
}

// Runs at exit, or when disarm() finalises the handle: then nothing is armed.
void at_exit(void* /*unused*/) {
    void (*const close_all)() = armed_close;
    armed_close = nullptr;
    registrations = 0;
    if (close_all == nullptr) return;
    hold_engine_for_good(nullptr);
    close_all();
}

}  // namespace

void hold_engine_at_exit() {
    if (holding_registered) return;
    holding_registered = abi::__cxa_atexit(hold_engine_for_good, nullptr, &__dso_handle) == 0;
}

void arm(void (*close_all)()) {
    disarm();
    if (abi::__cxa_atexit(at_exit, nullptr, &registration_handle) != 0) return;
    armed_close = close_all;
    registrations = 1;
}

void disarm() {
    if (registrations == 0) return;
    armed_close = nullptr;
    abi::__cxa_finalize(&registration_handle);
    registrations = 0;
}

std::size_t registered() {
    return registrations;
}

}  // namespace orvan::exit_handler
