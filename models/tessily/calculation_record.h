// The calculation record as the plug-in builds and frees it: a typed
// description of its modes, the builder that turns one into the record's
// arrays, and the release of everything the record owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvan_plugin.h"

namespace tessily {

inline constexpr char kDefaultIndexLabel[] = "Default Index";

struct ValueItem {
    std::string label;
    double value = 0.0;
};

struct InputDescription {
    std::uint16_t id = 0;
    std::string name;
    std::string units;
    std::int16_t type = ORVAN_PLUGIN_TYPE_REAL;
    std::vector<ValueItem> items;  // as the record stores them
};

struct OutputDescription {
    std::uint16_t id = 0;
    std::string name;
    std::string units;
    std::int16_t type = ORVAN_PLUGIN_TYPE_REAL;
    std::vector<ValueItem> items;  // list types only
};

struct ModeDescription {
    std::uint16_t id = 0;
    std::int16_t category = 0;
    std::string name;
    std::uint16_t type_mask = 0;
    bool switched_on = false;
    std::vector<InputDescription> inputs;
    std::vector<OutputDescription> outputs;
};

// A zero-filled record with no modes, or null when memory is short.
PluginBlock* NewCalculationRecord();

// Gives a record without modes the described modes, all or nothing: false,
// the record left without modes, when memory is short or a count does not
// fit the record's 16-bit fields.
bool FillModes(PluginBlock& block, const std::vector<ModeDescription>& modes);

// Frees every array the record owns, then the record.
void FreeCalculationRecord(PluginBlock* block);

// The directory with "/" appended unless it ends in "/" or "\".
std::string DirectoryWithSeparator(const std::string& directory);

}  // namespace tessily
