// What every ORVAN_ shell shares: the last-status word, the engine check,
// null checks, the view of the current aircraft, bounded copies into the
// caller's fixed text fields, and the boundary that nothing is thrown across.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "current_view.h"
#include "engine_lock.h"
#include "engine_state.h"
#include "exit_handler.h"
#include "exports/status_codes.h"
#include "orvan32.h"

namespace orvan::shell {

// The engine's state held for one whole call, or the call refused at once
// (the process is exiting, or this is a child forked during another
// thread's call: engine_lock.h).
class CallLock {
  public:
    CallLock() : entry_(engine_lock().enter()) {}
    CallLock(CallLock&& other) noexcept : entry_(other.entry_) { other.entry_ = Entry::exiting; }
    CallLock(const CallLock&) = delete;
    CallLock& operator=(const CallLock&) = delete;
    CallLock& operator=(CallLock&&) = delete;
    ~CallLock() {
        if (entry_ == Entry::entered) engine_lock().leave();
    }

    explicit operator bool() const { return entry_ == Entry::entered; }
    // The status a refused call answers.
    std::int16_t refusal() const {
        return entry_ == Entry::forked_mid_call ? std::int16_t{ORVAN_FORKED_MID_CALL}
                                                : std::int16_t{ORVAN_EXITING};
    }

  private:
    Entry entry_;
};

// The first call also registers the holding at exit, after every object of
// the engine was made (with the library), so that it runs before they go.
[[nodiscard]] inline CallLock hold_engine() {
    CallLock held;
    if (held) exit_handler::hold_engine_at_exit();
    return held;
}

// Runs body under the hold that hold takes (hold_engine, or a hold that also
// prepares what the body works in) and answers what it answers; the refusal,
// the body not run, when the engine takes no call. The one place where a
// call the exit or a fork closed the engine to is answered.
template <typename Hold, typename Body, typename Result = std::invoke_result_t<Body&>>
Result under_hold(Hold&& hold, Body&& body) {
    const CallLock held = hold();
    if (!held) return static_cast<Result>(held.refusal());
    return body();
}

// Runs body with the engine's state held and answers what it answers; the
// refusal when the engine takes no call, and refused when anything is
// thrown, never crossing the library's boundary.
template <typename Body, typename Result = std::invoke_result_t<Body&>>
Result serialised(Body&& body, Result refused) noexcept {
    try {
        return under_hold(hold_engine, body);
    } catch (...) {
        return refused;
    }
}

// Starts a call: the last-status word becomes -1; -104 when the engine is not
// initialised, else 0.
inline std::int16_t begin() {
    EngineState& state = engine();
    state.last_status = ORVAN_FAILURE;
    return state.initialized ? std::int16_t{ORVAN_OK} : std::int16_t{ORVAN_NOT_INITIALIZED};
}
// Ends a call: the result goes into the last-status word and is returned.
inline std::int16_t finish(std::int16_t status) {
    engine().last_status = status;
    return status;
}

template <typename... Pointers>
bool any_null(const Pointers*... pointers) {
    return ((pointers == nullptr) || ...);
}

// Copies at most chars characters of text into buffer and a terminator after
// them, at position chars at the latest; the buffer holds chars + 1 bytes.
void copy_text(char* buffer, std::size_t chars, std::string_view text);
// The caller's text, or an empty one for null.
std::string_view caller_text(const char* text);

// The type, name and units of an input or output of the view; copied into
// the caller's fields only when the view knows the id.
template <typename View>
AircraftStatus copy_info(View& view, Side side, std::int16_t id, std::int16_t* type, char* name,
                         char* units) {
    std::int16_t held_type = 0;
    std::string_view name_text;
    std::string_view units_text;
    const AircraftStatus status = view.info(side, id, held_type, name_text, units_text);
    if (status != AircraftStatus::ok) return status;
    *type = held_type;
    copy_text(name, ORVAN_NAME_CHARS, name_text);
    copy_text(units, ORVAN_UNITS_CHARS, units_text);
    return status;
}

// Runs body with the engine's state held and stores its result as the last
// status; anything thrown ends as a general failure, never crossing the
// library's boundary.
template <typename Body>
std::int16_t guarded(Body&& body) noexcept {
    return serialised(
        [&]() -> std::int16_t {
            try {
                return finish(body());
            } catch (...) {
                return finish(ORVAN_FAILURE);
            }
        },
        std::int16_t{ORVAN_FAILURE});
}

// The common preamble of the aircraft-level exports: engine, then the
// required pointers, then the current aircraft, then one call on its view
// (call takes either kind of view).
template <typename Call, typename... Pointers>
std::int16_t on_aircraft(Call&& call, const Pointers*... required) noexcept {
    return guarded([&]() -> std::int16_t {
        if (const std::int16_t status = begin()) return status;
        if (any_null(required...)) return ORVAN_BAD_ARGUMENT;
        return with_current_view([&](auto& view) { return code_of(call(view)); },
                                 [](AircraftStatus refused) { return code_of(refused); });
    });
}

}  // namespace orvan::shell
