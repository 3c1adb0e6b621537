#include "engine_lock.h"

#include <type_traits>

namespace orvan {

namespace {

constinit EngineLock the_lock;
static_assert(std::is_trivially_destructible_v<EngineLock>);

// Whether the fork under way took the lock; each forking thread its own.
thread_local bool taken_for_fork = false;

// This thread's nesting of exit-list changes.
thread_local std::uint32_t changes_on_this_thread = 0;

// The exit-list changes under way and the forks under way, one word:
// a fork waits while another thread's change is under way, a change waits
// to begin while a fork is.
class ForkGate {
  public:
    void begin_change() {
        if (changes_on_this_thread++ > 0) return;
        std::uint32_t seen = state_.load(std::memory_order_acquire);
        for (;;) {
            if ((seen & kForks) != 0) {
                state_.wait(seen, std::memory_order_relaxed);
                seen = state_.load(std::memory_order_acquire);
            } else if (state_.compare_exchange_weak(seen, seen + 1, std::memory_order_acquire,
                                                    std::memory_order_acquire)) {
                return;
            }
        }
    }

    void end_change() {
        if (--changes_on_this_thread > 0) return;
        state_.fetch_sub(1, std::memory_order_release);
        state_.notify_all();
    }

    void before_fork() {
        // This thread's own change cannot end before its fork does.
        const std::uint32_t own = changes_on_this_thread > 0 ? 1 : 0;
        std::uint32_t seen = state_.fetch_add(kOneFork, std::memory_order_acq_rel) + kOneFork;
        while ((seen & kChanges) > own) {
            state_.wait(seen, std::memory_order_relaxed);
            seen = state_.load(std::memory_order_acquire);
        }
    }

    void after_fork_in_parent() {
        state_.fetch_sub(kOneFork, std::memory_order_release);
        state_.notify_all();
    }

    void after_fork_in_child() {
        // The child's one thread: no fork under way, and no change but its own.
        state_.store(changes_on_this_thread > 0 ? 1 : 0, std::memory_order_relaxed);
    }

  private:
    static constexpr std::uint32_t kChanges = 0xFFFF;
    static constexpr std::uint32_t kOneFork = 0x10000;
    static constexpr std::uint32_t kForks = ~kChanges;

    std::atomic<std::uint32_t> state_{0};
};

constinit ForkGate the_gate;
static_assert(std::is_trivially_destructible_v<ForkGate>);

// The gate first: once no change is under way on another thread, the
// lock is taken if it is free.
void lock_before_fork() {
    the_gate.before_fork();
    the_lock.before_fork();
}

void lock_after_fork_in_parent() {
    the_lock.after_fork_in_parent();
    the_gate.after_fork_in_parent();
}

void lock_after_fork_in_child() {
    the_lock.after_fork_in_child();
    the_gate.after_fork_in_child();
}

// Registered as the library loads, under this library, so that unloading it
// drops them.
[[maybe_unused]] const int fork_handlers_registered =
    pthread_atfork(lock_before_fork, lock_after_fork_in_parent, lock_after_fork_in_child);

}  // namespace

EngineLock& engine_lock() {
    return the_lock;
}

ExitListChange::ExitListChange() {
    the_gate.begin_change();
}

ExitListChange::~ExitListChange() {
    the_gate.end_change();
}

bool EngineLock::forked_mid_call() const {
    return (state_.load(std::memory_order_acquire) & kForkedMidCall) != 0;
}

bool EngineLock::take_if_free(std::uint32_t& seen) {
    while ((seen & kHeld) == 0) {
        if (state_.compare_exchange_weak(seen, seen | kHeld, std::memory_order_acquire,
                                         std::memory_order_relaxed)) {
            return true;
        }
    }
    return false;
}

void EngineLock::take(pthread_t self) {
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
}

Entry EngineLock::enter() {
    const pthread_t self = pthread_self();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return Entry::entered;
    }
    std::uint32_t seen = state_.load(std::memory_order_acquire);
    for (;;) {
        if ((seen & kForkedMidCall) != 0) return Entry::forked_mid_call;
        if ((seen & kClosed) != 0) return Entry::exiting;
        if (take_if_free(seen)) break;
        // Held, as last seen: waits for a change, woken when the lock is
        // given back and when it closes (unless it had closed already).
        if ((seen & (kClosed | kForkedMidCall)) == 0) {
            state_.wait(seen, std::memory_order_relaxed);
        }
        seen = state_.load(std::memory_order_acquire);
    }
    take(self);
    return Entry::entered;
}

void EngineLock::leave() {
    if (--depth_ > 0) return;
    owner_.store(0, std::memory_order_relaxed);
    state_.fetch_and(~kHeld, std::memory_order_release);
    state_.notify_all();
}

bool EngineLock::close_for_good() {
    const pthread_t self = pthread_self();
    std::uint32_t seen = state_.fetch_or(kClosed, std::memory_order_acq_rel);
    // Waiting threads are refused now.
    state_.notify_all();
    if (owner_.load(std::memory_order_relaxed) == self) {
        // Exit from inside a call: that call is this thread's, and the lock
        // is never given back.
        ++depth_;
        return true;
    }
    if ((seen & (kClosed | kForkedMidCall)) != 0) return false;
    seen |= kClosed;
    while (!take_if_free(seen)) {
        state_.wait(seen, std::memory_order_relaxed);
        seen = state_.load(std::memory_order_acquire);
    }
    take(self);
    return true;
}

void EngineLock::before_fork() {
    const pthread_t self = pthread_self();
    taken_for_fork = true;
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return;
    }
    std::uint32_t seen = state_.load(std::memory_order_acquire);
    if ((seen & kForkedMidCall) == 0 && take_if_free(seen)) {
        take(self);
        return;
    }
    // Another thread is inside a call: the fork does not wait for it.
    taken_for_fork = false;
}

void EngineLock::after_fork_in_parent() {
    if (taken_for_fork) leave();
}

void EngineLock::after_fork_in_child() {
    // The forking thread is the child's one thread, under the same name.
    if (taken_for_fork) {
        leave();
        return;
    }
    // The thread inside the call is not in the child: its call never ends
    // here, and what it was changing stays half changed. Nobody owns the
    // lock: a new thread of the child may bear the vanished owner's name.
    owner_.store(0, std::memory_order_relaxed);
    state_.fetch_or(kHeld | kForkedMidCall, std::memory_order_relaxed);
}

}  // namespace orvan
