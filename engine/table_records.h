// The numbered records of a step-programmed model's four table files, as the
// table evaluation reads them: equations, polyindexes, two-dimensional index
// tables and limit curves. Every field is held in file order; a
// value-initialised record is the all-zero record that stands for "no record".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "fixed_text.h"

namespace orvan {

inline constexpr std::size_t kEquationCoefficients = 20;      // coefficients 1 to 20
inline constexpr std::size_t kContinuationCoefficients = 30;  // coefficients 21 to 50
inline constexpr std::size_t kPolyindexStages = 5;
inline constexpr std::size_t kPolyindexNameWidth = 49;  // characters
inline constexpr std::size_t kIndexRows = 40;           // first-index values
inline constexpr std::size_t kIndexColumns = 16;        // second-index values
inline constexpr std::size_t kLimitPoints = 16;

// Record types of the equation file.
inline constexpr std::int16_t kEquationTypeEquation = 1;
inline constexpr std::int16_t kEquationTypeContinuation = 2;

// One record of the equation file. A type-1 record fills the fields from
// `link` to `coefficients`; a type-2 record only `continuation`, which holds
// coefficients 21 to 50 of the equation numbered one less.
struct Equation {
    std::int16_t type = 0;
    std::int16_t link = 0;  // equation tried next outside this one's ranges; 0 none
    std::int16_t unused_1 = 0;
    std::int16_t unused_2 = 0;
    std::int16_t scale_a = 0;       // input a is multiplied by 10 to this power
    std::int16_t scale_b = 0;       // input b likewise
    std::int16_t scale_answer = 0;  // the answer is divided by 10 to this power
    std::int16_t form = 0;          // final operation on the polynomial, 1 to 17
    std::int16_t swap = 0;          // non-zero: a from the second argument, b from the first
    std::int16_t powers_a = 0;      // terms a^0 .. a^(powers_a - 1)
    std::int16_t powers_b = 0;
    float lowest_a = 0.0f;
    float highest_a = 0.0f;
    float lowest_b = 0.0f;
    float highest_b = 0.0f;
    std::array<float, kEquationCoefficients> coefficients{};
    std::array<float, kContinuationCoefficients> continuation{};
};

// One record of the polyindex file: either an index table to look up through
// or a chain of up to five equation stages, each followed by limit curves.
struct Polyindex {
    std::int16_t unused_1 = 0;
    std::int16_t unused_2 = 0;
    std::int16_t index = 0;  // index table number; 0 or less for none
    std::array<std::int16_t, kPolyindexStages> equations{};  // 0 or less: no equation
    std::array<std::int16_t, kPolyindexStages> limits{};     // first limit; 0 or less: none
    FixedText<kPolyindexNameWidth> name;                     // used in messages
};

// One record of the index file: a grid of polyindex numbers over two ascending
// axes, of which the first `first_count` and `second_count` values are used.
struct Index {
    std::int16_t unused_1 = 0;
    std::int16_t unused_2 = 0;
    std::array<std::array<std::int16_t, kIndexColumns>, kIndexRows> grid{};
    std::int16_t first_count = 0;
    std::int16_t second_count = 0;
    std::array<float, kIndexRows> first_values{};
    std::array<float, kIndexColumns> second_values{};
};

// One record of the limit file: bounds of a tested value along an ascending
// abscissa, of which the first `point_count` points are used.
struct Limit {
    std::int16_t next = 0;  // limit checked after this one; 0 none
    std::int16_t unused_1 = 0;
    std::int16_t unused_2 = 0;
    std::int16_t point_count = 0;
    std::int16_t kind = 0;  // 0 to 5: which values are abscissa and tested value
    std::array<float, kLimitPoints> abscissae{};
    std::array<float, kLimitPoints> lower{};
    std::array<float, kLimitPoints> upper{};
};

}  // namespace orvan
