// The engine's lock: held by every export that reads or changes the engine's
// state (the aircraft, the registry, the list table and the air-data block
// behind it) for its whole call, so that calls from several threads follow
// one another whole. Recursive: an export may run another, and a plug-in may
// call back into the engine from inside a calculation.
//
// What a plain mutex would not do:
// - Exit. Once the process exits, the exiting thread closes the lock for
//   good: it waits for a call running on another thread to return and then
//   holds the lock, for itself alone, while the process tears down. Any other
//   thread is refused at once, waiting or not, so that an exit handler that
//   joins a thread calling the engine is never kept waiting.
// - Fork. A fork never waits for the lock: it takes the lock only when the
//   lock is free (or its own thread holds it), so that the child starts with
//   the engine whole. When another thread is inside a call, the fork goes on
//   without it, and in the child, which has no such thread to finish the
//   call, the engine refuses every call at once.
//
// The lock is a word with trivial destruction: it answers a thread that
// calls while the process's static objects go.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace orvan {

// What asking for the engine answered.
enum class Entry : std::uint8_t {
    entered,
    // The process is exiting and this is not the thread that exits.
    exiting,
    // This process is a child forked while another thread was inside a call.
    forked_mid_call,
};

class EngineLock {
  public:
    constexpr EngineLock() = default;

    // Waits while another thread holds the lock; answers at once, without
    // it, once the lock is closed to this thread.
    Entry enter();
    // Gives back one entry of the holding thread.
    void leave();

    // At process exit (or the library's unloading): from now on no thread
    // but this one enters. Waits for a call running on another thread to
    // return and holds the lock for good; again on the same thread it only
    // holds it once more. False, holding nothing, where no running call can
    // return (a child forked during another thread's call) or another thread
    // closed it first.
    bool close_for_good();

    // The fork handlers.
    void before_fork();
    void after_fork_in_parent();
    void after_fork_in_child();

  private:
    static constexpr std::uint32_t kHeld = 1;
    static constexpr std::uint32_t kClosed = 2;
    static constexpr std::uint32_t kForkedMidCall = 4;

    // Takes the lock when it is free, for this thread; false when it is held.
    bool take_if_free(std::uint32_t& seen);
    void take(pthread_t self);

    // kHeld, kClosed and kForkedMidCall; waiters wait on its changes.
    std::atomic<std::uint32_t> state_{0};
    // The holding thread; written only by the thread taking or giving back
    // the lock, so a thread reading itself there holds it.
    std::atomic<pthread_t> owner_{0};
    // The holder's entries; touched only by the holder.
    std::uint32_t depth_ = 0;
};

// The one lock of the process's engine.
EngineLock& engine_lock();

}  // namespace orvan
