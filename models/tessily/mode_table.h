// The table that binds each of the model's 39 flight modes to its
// computation, and the dispatch of one calculation through it.
#pragma once

#include <cstdint>

#include "orvan_plugin.h"

namespace tessily {

using ModeHandler = std::int16_t (*)(PluginBlock*);

struct ModeTableEntry {
    std::int32_t mode_id;
    ModeHandler handler;  // null: a mode without a computation
};

inline constexpr std::int16_t kModeTableCount = 39;
extern const ModeTableEntry kModeTable[kModeTableCount];

inline constexpr std::int16_t kInvalidMode = -19;

// Calls the handler of the record's current mode and returns its status;
// kInvalidMode, with one error text, when the record or the table lacks it.
std::int16_t DispatchMode(PluginBlock* block, const ModeTableEntry* table, std::int16_t count);

}  // namespace tessily
