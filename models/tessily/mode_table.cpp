/*
 * Binds mode ids to the functions that compute them and runs the one that fits the block's current
 * mode. DispatchMode first makes sure the record has an entry for the mode, then searches the
 * table, refuses non-finite inputs and finally hands over to the handler, whose status it returns
 * unchanged. Both ways of not finding a computation end in invalid_mode, so they give the same
 * text and status.
 */
#include "mode_table.h"

#include <string>

#include "climb.h"
#include "cruise.h"
#include "descent.h"
#include "gross_weight.h"
#include "input_checks.h"
#include "landing.h"
#include "other_takeoff.h"
#include "record_access.h"
#include "support/classic_format.h"
#include "takeoff.h"
#include "utility_modes.h"

namespace tessily {

namespace {

constexpr std::size_t kInvalidModeTextSize = 80;

std::int16_t invalid_mode(std::int16_t mode, PluginBlock* block) {
    std::string text = format_classic("Invalid mode '%hd' in ORVAN_calculate\n", mode);
    // Keeps at most 79 characters, which with the terminator fill 80 bytes.
    if (text.size() > kInvalidModeTextSize - 1) text.resize(kInvalidModeTextSize - 1);
    AddErrorText(text.c_str(), block);
    return kInvalidMode;
}

}  // namespace

// In the order the dispatch searches it.
const ModeTableEntry kModeTable[kModeTableCount] = {
    {5075, HandleMode5075},         {5076, HandleMode5076},         {5025, ComputeTakeoffMode5025},
    {5059, ComputeTakeoffMode5059}, {2058, HandleMode2058},         {2150, HandleMode2150},
    {2149, HandleMode2149},         {2124, HandleMode2124},         {2148, HandleMode2148},
    {2147, HandleMode2147},         {3145, HandleMode3145},         {3199, HandleMode3199},
    {3196, HandleMode3196},         {3121, HandleMode3121},         {3191, HandleMode3191},
    {3209, HandleMode3209},         {3188, HandleMode3188},         {3047, HandleMode3047},
    {3208, HandleMode3208},         {4031, HandleMode4031},         {4042, HandleMode4042},
    {4079, HandleMode4079},         {4002, HandleMode4002},         {6019, ComputeLandingMode6019},
    {6005, ComputeLandingMode6005}, {7175, ComputeUtilityMode7175}, {7197, ComputeUtilityMode7197},
    {7182, ComputeUtilityMode7182}, {7223, ComputeUtilityMode7223}, {7240, ComputeUtilityMode7240},
    {7277, ComputeUtilityMode7277}, {7260, ComputeUtilityMode7260}, {7280, ComputeUtilityMode7280},
    {7279, ComputeUtilityMode7279}, {7278, ComputeUtilityMode7278}, {7244, ComputeUtilityMode7244},
    {7281, ComputeUtilityMode7281}, {7282, ComputeUtilityMode7282}, {7283, ComputeUtilityMode7283},
};

// The caller must pass a count no larger than the table, since the loop has no other bound.
std::int16_t DispatchMode(PluginBlock* block, const ModeTableEntry* table, std::int16_t count) {
    const std::int16_t mode = block->current_mode_id;
    if (CurrentModeEntry(block) == nullptr) return invalid_mode(mode, block);
    for (std::int16_t i = 0; i < count; ++i) {
        // Compares the low 16 bits of the table's 32-bit id, so an entry of 70611 (65536 + 5075)
        // would also answer to mode 5075. The first match wins.
        if (static_cast<std::int16_t>(table[i].mode_id & 0xFFFF) != mode) continue;
        // Leaves the loop, so a mode listed without a handler is reported like an unlisted one.
        if (table[i].handler == nullptr) break;
        // Must come before the handler, whose comparisons would let NaN through. The mode is known
        // here, hence -1 and not kInvalidMode.
        if (RefuseNonFiniteInputs(block) != 0) return -1;
        return table[i].handler(block);
    }
    return invalid_mode(mode, block);
}

}  // namespace tessily
