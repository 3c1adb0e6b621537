// Finding files by parts of their names: the regular files of a directory
// whose names contain given texts, without regard to ASCII case.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orvan {

// The names of the regular files directly in directory, sorted by byte
// order. A missing or unreadable directory gives no names.
std::vector<std::string> regular_file_names(const std::filesystem::path& directory);

// For each substring in order, up to the first empty one, every name that
// contains it (ASCII case ignored), in the order given. A name that contains
// two substrings comes once for each. Names keep their own case.
std::vector<std::string> names_containing(const std::vector<std::string>& names,
                                          const std::vector<std::string>& substrings);

// names_containing(regular_file_names(directory), substrings).
std::vector<std::string> scan_directory(const std::filesystem::path& directory,
                                        const std::vector<std::string>& substrings);

}  // namespace orvan
