// Worksheet names: the shortened forms of a value's full title, made into
// names the file format accepts and that differ regardless of letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sheetwright {

// Counted as the format counts characters, in UTF-16 units.
inline constexpr std::size_t kMaximumSheetNameLength = 31;

// caption, value and label joined by blanks; when longer than 31
// characters, caption and value; when that too is, the value alone.
std::string ShortenedSheetName(std::string_view caption, std::string_view value,
                               std::string_view label);

// The names to use for the wanted ones, in order: characters the format
// forbids, control characters and characters no XML document holds become
// "_", leading and trailing apostrophes too, an empty name
// becomes "Sheet", names are cut to 31 characters, and a name already
// taken (regardless of case) gets " (2)", " (3)", ... within the 31.
std::vector<std::string> ValidSheetNames(const std::vector<std::string>& wanted);

}  // namespace sheetwright
