// What every ORVAN_ shell shares: the last-status word, the engine check,
// null checks, the view of the current aircraft, bounded copies into the
// caller's fixed text fields, and the boundary that nothing is thrown across.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aircraft_view.h"
#include "engine_state.h"
#include "exports/status_codes.h"
#include "orvan32.h"

namespace orvan::shell {

// Starts a call: the last-status word becomes -1; -104 when the engine is not
// initialised, else 0.
std::int16_t begin();
// Ends a call: the result goes into the last-status word and is returned.
std::int16_t finish(std::int16_t status);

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
AircraftStatus copy_info(AircraftView& view, Side side, std::int16_t id, std::int16_t* type,
                         char* name, char* units);

// Runs body and stores its result as the last status; anything thrown ends
// as a general failure, never crossing the library's boundary.
template <typename Body>
std::int16_t guarded(Body&& body) noexcept {
    try {
        return finish(body());
    } catch (...) {
        return finish(ORVAN_FAILURE);
    }
}

// The common preamble of the aircraft-level exports: engine, then the
// required pointers, then the current aircraft, then one call on its view.
template <typename Call, typename... Pointers>
std::int16_t on_aircraft(Call&& call, const Pointers*... required) noexcept {
    return guarded([&]() -> std::int16_t {
        if (const std::int16_t status = begin()) return status;
        if (any_null(required...)) return ORVAN_BAD_ARGUMENT;
        ViewSlot view;
        const AircraftStatus found = view_of_current_aircraft(view);
        if (found != AircraftStatus::ok) return code_of(found);
        return code_of(call(*view));
    });
}

}  // namespace orvan::shell
