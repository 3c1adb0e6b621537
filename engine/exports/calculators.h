// What the calculator shells share: the units they take and give, the
// conversions into the support routines' single-precision and integer
// arguments, and the one shell every calculator runs its body in.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "exports/shell.h"
#include "orvan32.h"

namespace orvan::calculators {

using shell::CallLock;

// The answer of a calculator that has no failure of its own.
inline constexpr ORVAN_status kNoStatus = ORVAN_OK;

// Holds the engine's state for the rest of the calculator's call (the
// air-data block is the engine's, and calculations use it too), and makes
// sure the block exists without adding a user on every call: a user is
// added only when there is no block yet (or the one there lost its
// signature), so the count stays bounded however often calculators run.
// A refused hold (shell.h) makes nothing: the calculator answers its refusal.
[[nodiscard]] CallLock hold_air_data();

// What a calculator's body works with: the air-data block, under the
// engine's hold, or nothing shared at all, so it runs at once on any thread.
enum class Works { in_air_data, alone };

// A success holds only finite numbers: where the arguments lie beyond what
// the calculation can give a number for, the calculator fails as out of
// range and its outputs read undefined. Any other answer stands as it is.
template <typename... Outputs>
ORVAN_status finite_answer(ORVAN_status status, Outputs*... outputs) {
    if (status != ORVAN_OK || (std::isfinite(*outputs) && ...)) return status;
    ((*outputs = ORVAN_UNDEFINED), ...);
    return ORVAN_CALC_OUT_OF_RANGE;
}

// What an argument of a calculator can hold. A calculator names the domain
// of each argument that has one; one table (calculators.cpp) says where each
// domain lies and what a calculator answers for a value outside it.
enum class Domain {
    latitude,      // -90 to 90 degrees
    speed,         // an airspeed, a ground speed or a Mach number: not negative
    wind_speed,    // not negative; refused as a value out of order
    dme_distance,  // not negative; refused as a plain failure
    magnitude,     // a fuel flow or amount, a specific range, a time, a pressure: not negative
};

// One argument and its domain.
struct Argument {
    Domain domain;
    double value;
};
using Arguments = std::initializer_list<Argument>;

// The status the first argument outside its domain answers; ORVAN_OK when
// every one lies inside. No domain refuses a value that is not a number: the
// check for finite outputs answers for it.
ORVAN_status refusal_of(Arguments arguments) noexcept;

// The shell of every calculator: a null output refused before anything is
// done; an argument outside its domain refused next, nothing written and
// nothing made; the body run, with the air-data block held when it works
// there (a refused hold answers its refusal, the body not run); its success
// checked for finite outputs; nothing thrown across the library's boundary.
template <Works works, typename Body, typename... Outputs>
ORVAN_status calculate(Arguments arguments, Body&& body, Outputs*... outputs) noexcept {
    if (shell::any_null(outputs...)) return ORVAN_BAD_ARGUMENT;
    if (const ORVAN_status refused = refusal_of(arguments); refused != ORVAN_OK) return refused;
    try {
        const auto answer = [&]() -> ORVAN_status { return finite_answer(body(), outputs...); };
        if constexpr (works == Works::in_air_data) return shell::under_hold(hold_air_data, answer);
        return answer();
    } catch (...) {
        return ORVAN_FAILURE;
    }
}

// The shell of a calculator none of whose arguments has a domain.
template <Works works, typename Body, typename... Outputs>
ORVAN_status calculate(Body&& body, Outputs*... outputs) noexcept {
    return calculate<works>(Arguments{}, std::forward<Body>(body), outputs...);
}

// The value rounded to single precision, as the support routines take it.
inline float f32(double value) {
    return static_cast<float>(value);
}

// Whole degrees of variation as tenths, cut to 16 bits.
std::int16_t tenths_of(std::int16_t degrees);
// Degrees of variation times ten, truncated toward zero and cut to 16 bits.
std::int16_t tenths_of(double degrees);

using shell::any_null;

}  // namespace orvan::calculators
