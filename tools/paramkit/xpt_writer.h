// The bytes of a parametric model's ".xpt" data file and the text of its
// ".cfg" configuration file, from the kit's descriptions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "paramkit/xpt_description.h"

namespace paramkit {

// Fields in file order, those the description's version has; little-endian.
// std::invalid_argument for a description the format cannot hold (ragged
// series, a pass with the wrong number of blocks, per-entry arrays that do not
// match list 1).
std::vector<std::uint8_t> xpt_bytes(const XptData& data);

// Lines ending in a line feed.
std::string cfg_text(const CfgData& cfg);

}  // namespace paramkit
