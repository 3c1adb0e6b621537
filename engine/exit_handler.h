// What the engine does when the process ends: it holds its state for good,
// and closes the aircraft a client leaves open before the static objects of
// the plug-in libraries they came from are destroyed.
//
// Holding. At exit another thread may be inside an engine call, or start one
// while the process tears down the open aircraft, the plug-ins and the
// engine's own objects. So the first thing the engine does at exit is to
// close its lock for good (engine_lock.h): a running call returns first,
// and every later call of another thread is refused at once, so that an exit
// handler may join a thread that calls the engine. The exiting thread keeps
// the engine. The engine's objects are all made with the library, so a
// handler registered at the first call runs before any of them goes.
//
// Closing. The C library runs exit handlers in the reverse order of their
// registration, interleaved with the destructors of static objects, which a
// library registers as it loads and as it first uses them. So the closing
// handler must come after the newest plug-in library was loaded and opened,
// and a plug-in library is loaded afresh whenever an aircraft of it opens
// after the last one closed. One handler registered at every opening piled
// up, never released, each walked again at every unloading. So at most one is
// registered at any time: arming drops the one there (the C library frees
// its entry) and registers it again, on top; disarming drops it. It holds the
// engine before it reads what is armed or closes anything.
//
// Fork. Registering and dropping change the C library's list of exit
// functions under its lock, which a child forked meanwhile would inherit
// held: each is an exit-list change that a fork waits for (engine_lock.h).
#pragma once

#include <cstddef>

namespace orvan::exit_handler {

// Registers, once for each loading of the library, the holding at process
// exit (or at the library's unloading, which must wait for a running call
// just as well). Called with the engine held.
void hold_engine_at_exit();

// Registers close_all to run at process exit, on top of every handler and
// static destructor registered so far, in place of the one registered before.
void arm(void (*close_all)());
// Drops the registered handler without running it.
void disarm();
// How many closing handlers the engine has registered and not dropped: 0 or 1.
std::size_t registered();

}  // namespace orvan::exit_handler
