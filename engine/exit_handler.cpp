#include "exit_handler.h"

#include <cxxabi.h>

namespace orvan::exit_handler {

namespace {

// The handler's registrations are made under this object's address in place
// of a library's handle, so that they can be dropped on their own: the C
// library drops every entry made under a handle when it finalises it.
char registration_handle;

void (*armed_close)() = nullptr;
std::size_t registrations = 0;

// Runs at exit, or when disarm() finalises the handle: then nothing is armed.
void at_exit(void* /*unused*/) {
    void (*const close_all)() = armed_close;
    armed_close = nullptr;
    registrations = 0;
    if (close_all != nullptr) close_all();
}

}  // namespace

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
