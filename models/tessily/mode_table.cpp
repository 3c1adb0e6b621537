#include "mode_table.h"

#include <string>

#include "descent.h"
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
    if (text.size() > kInvalidModeTextSize - 1) text.resize(kInvalidModeTextSize - 1);
    AddErrorText(text.c_str(), block);
    return kInvalidMode;
}

}  // namespace

// In the order the dispatch searches it.
const ModeTableEntry kModeTable[kModeTableCount] = {
    {5075, HandleMode5075},
    {5076, HandleMode5076},
    {5025, ComputeTakeoffMode5025},
    {5059, ComputeTakeoffMode5059},
    {2058, nullptr},
    {2150, nullptr},
    {2149, nullptr},
    {2124, nullptr},
    {2148, nullptr},
    {2147, nullptr},
    {3145, nullptr},
    {3199, nullptr},
    {3196, nullptr},
    {3121, nullptr},
    {3191, nullptr},
    {3209, nullptr},
    {3188, nullptr},
    {3047, nullptr},
    {3208, nullptr},
    {4031, HandleMode4031},
    {4042, HandleMode4042},
    {4079, HandleMode4079},
    {4002, HandleMode4002},
    {6019, ComputeLandingMode6019},
    {6005, ComputeLandingMode6005},
    {7175, ComputeUtilityMode7175},
    {7197, ComputeUtilityMode7197},
    {7182, ComputeUtilityMode7182},
    {7223, ComputeUtilityMode7223},
    {7240, ComputeUtilityMode7240},
    {7277, ComputeUtilityMode7277},
    {7260, ComputeUtilityMode7260},
    {7280, nullptr},
    {7279, nullptr},
    {7278, nullptr},
    {7244, ComputeUtilityMode7244},
    {7281, ComputeUtilityMode7281},
    {7282, ComputeUtilityMode7282},
    {7283, ComputeUtilityMode7283},
};

std::int16_t DispatchMode(PluginBlock* block, const ModeTableEntry* table, std::int16_t count) {
    const std::int16_t mode = block->current_mode_id;
    if (CurrentModeEntry(block) == nullptr) return invalid_mode(mode, block);
    for (std::int16_t i = 0; i < count; ++i) {
        if (static_cast<std::int16_t>(table[i].mode_id & 0xFFFF) != mode) continue;
        if (table[i].handler == nullptr) break;
        return table[i].handler(block);
    }
    return invalid_mode(mode, block);
}

}  // namespace tessily
