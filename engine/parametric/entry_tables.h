// The per-entry run modes 7023 and 7024 share over one of the model's named
// lists: for each entry a value with one unit counted, a pair of results from
// it with one unit, and the same pair with two units; with one unit the
// two-unit pair copies the one-unit pair, whatever the flags. A result whose
// flag is 0 holds the undefined value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "parametric/condition_block.h"
#include "parametric/parametric_constants.h"

namespace orvan {

using ApxEntryFlagArrays = std::array<std::vector<std::int16_t>, kEntryFlagArrays>;
using ApxEntryResultArrays = std::array<std::vector<double>, kEntryResultArrays>;

inline bool APX_entry_on(const std::vector<std::int16_t>& flags, std::size_t i) {
    return i < flags.size() && flags[i] != 0;
}

// Entry supplies: begin(i), the records set up for entry i with one unit;
// value(), result 0; pair(units, value), results 1 and 3 (one unit) or 2 and 4
// (two units) from result 0 as stored; two_units(), the records switched to
// two units.
template <typename Entry>
void APX_tabulate_entries(std::size_t count, bool twin, const ApxEntryFlagArrays& flags,
                          ApxEntryResultArrays& out, Entry&& entry) {
    for (std::size_t i = 0; i < count && i < out[0].size(); ++i) {
        entry.begin(i);
        out[0][i] = APX_entry_on(flags[0], i) ? entry.value() : kApxUndefined;
        if (APX_entry_on(flags[1], i)) {
            std::tie(out[1][i], out[3][i]) = entry.pair(1, out[0][i]);
        } else {
            out[1][i] = kApxUndefined;
            out[3][i] = kApxUndefined;
        }
        if (twin) {
            entry.two_units();
            if (APX_entry_on(flags[2], i)) {
                std::tie(out[2][i], out[4][i]) = entry.pair(2, out[0][i]);
            } else {
                out[2][i] = kApxUndefined;
                out[4][i] = kApxUndefined;
            }
        } else {
            out[2][i] = out[1][i];
            out[4][i] = out[3][i];
        }
    }
}

}  // namespace orvan
