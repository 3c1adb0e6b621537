// Writes a chart collection description as a ".col" file in the formats of
// any writable creator letter (see byte_emitter.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "chartkit/chart_description.h"

namespace chartkit {

inline constexpr std::string_view kMakerTag = "DORVIK";
// From this file version on, the header carries the supplement texts and
// every chart its Linear flag.
inline constexpr std::int16_t kVersionWithSupplement = 19;

// The file version a header gives: 0 without the maker tag, else the
// leading decimal integer of the version text (blanks skipped, optional
// sign, 0 without digits), kept as a 16-bit number.
std::int16_t file_version(const Header& header);

// The whole file. std::invalid_argument for a letter that cannot be written,
// for a description the format cannot hold (a count that does not match,
// a header without the maker tag whose TO name is the tag), and for a text
// the letter cannot encode; std::length_error for a text longer than its
// field; std::range_error for a number outside the letter's format.
std::vector<std::uint8_t> collection_bytes(const Collection& collection, char creator);

// Writes the file at path; std::runtime_error when it cannot be written.
void write_collection(const Collection& collection, const std::filesystem::path& path,
                      char creator);

// Writes bytes as they are (for damaged copies); std::runtime_error on failure.
void write_bytes(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path);

}  // namespace chartkit
