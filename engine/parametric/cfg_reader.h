// The reader of a parametric aircraft's ".cfg" configuration file: comma-
// separated numbers, one item per line, in one of two layouts (a "[specific]"
// first line, or a first line of two counts that may ask for three extended
// items), filling the condition block and the request flags of every mode.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "parametric/parametric_model.h"

namespace orvan {

// One read takes at most this many characters of a line; a longer line is
// taken as two or more lines.
inline constexpr std::size_t kCfgLineChars = 498;
inline constexpr std::string_view kSpecificLayoutMark = "[specific]";

// Field n (from 0) of the line: the characters up to the next comma, line
// feed or end of text, without the separator; empty when the line has fewer
// fields. Blanks belong to the field.
std::string APX_get_field(std::int16_t n, std::string_view line);

// Whole-number and real conversions of a field: leading blanks skipped, an
// optional sign, the number up to the first other character; 0 when there is
// none. Whole numbers keep their low bits in the narrower destination.
std::int64_t APX_field_integer(std::string_view field);
double APX_field_real(std::string_view field);

// Reads the file into the model's blocks (the per-entry flag arrays must be
// set up for the data's list counts). False, with nothing changed, when the
// file cannot be opened. Lines past the end of the file read as empty.
bool APX_read_cfg(const std::filesystem::path& path, ParametricModel& model);

}  // namespace orvan
