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
//   call, the engine refuses every call at once, from every thread: the
//   child's new threads too, although the C library may give one of them the
//   vanished holder's name (its pthread_t), so the child's lock has no owner.
//   Nothing of the engine is torn down in such a child (process_object.h).
// - A fork waits only for the short changes of the C library's list of exit
//   functions that the engine makes (ExitListChange below), never for a call.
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

    // Whether this process is a child forked while another thread was inside
    // a call: its engine may be half changed, and stays refused.
    bool forked_mid_call() const;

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

// A change of the C library's list of exit functions that the engine makes
// on a thread: a plug-in library loaded or unloaded (its static objects'
// destructors registered or run, the C library's own handlers of it dropped)
// and the engine's exit handler registered or dropped. The C library makes
// such a change under a lock of its own that a fork does not give back in
// the child: a child forked during it on another thread would wait for that
// lock for ever in exit. So, for as long as the object lives, a fork on
// another thread waits (the change is short), and the change itself waits to
// begin while a fork is under way. (The C library runs fork handlers without
// its lock of fork handlers, which unloading a library takes, so the wait
// cannot close a circle.) Nests on a thread; a fork on the changing thread
// itself (a library's constructor that forks) does not wait for it.
class ExitListChange {
  public:
    ExitListChange();
    ~ExitListChange();
    ExitListChange(const ExitListChange&) = delete;
    ExitListChange& operator=(const ExitListChange&) = delete;
};

}  // namespace orvan
