// The files beside a model file (its four table files, its user copy, the
// parametric model's data and configuration files) are named by a prefix from
// the model's information and an extension. Model data come from systems whose
// file names ignore case, so one look-up here finds them on a case-sensitive
// file system too.
#pragma once

#include <filesystem>
#include <string_view>

namespace orvan {

// The path of prefix (trimmed of blanks) + extension in directory. A file whose
// name matches without regard to ASCII case is taken: the exact spelling when
// it exists, else the first match in byte order of the names. Without a match
// the name is joined as spelled, which is where a writer would create it.
std::filesystem::path find_side_file(const std::filesystem::path& directory,
                                     std::string_view prefix, std::string_view extension);

}  // namespace orvan
