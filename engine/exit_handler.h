// The one handler that closes the aircraft a client leaves open when the
// process ends, before the static objects of the plug-in libraries they came
// from are destroyed.
//
// The C library runs exit handlers in the reverse order of their
// registration, interleaved with the destructors of static objects, which a
// library registers as it loads and as it first uses them. So the handler
// must come after the newest plug-in library was loaded and opened, and a
// plug-in library is loaded afresh whenever an aircraft of it opens after the
// last one closed. One handler registered at every opening piled up, never
// released, each walked again at every unloading. So at most one is
// registered at any time: arming drops the one there (the C library frees
// its entry) and registers it again, on top; disarming drops it.
#pragma once

#include <cstddef>

namespace orvan::exit_handler {

// Registers close_all to run at process exit, on top of every handler and
// static destructor registered so far, in place of the one registered before.
void arm(void (*close_all)());
// Drops the registered handler without running it.
void disarm();
// How many handlers the engine has registered and not dropped: 0 or 1.
std::size_t registered();

}  // namespace orvan::exit_handler
