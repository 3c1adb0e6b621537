// What a caller does with a model directory: initialise the engine on it,
// list the models, open each, calculate every mode with its default inputs
// (and, if asked, with hostile ones), read what came back, close and tear
// down. Shared by the fuzz targets that feed the engine model files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvan_fuzz {

// What each mode is calculated with: its default inputs, or those and then
// rounds of hostile values (0, negative, huge, NaN, infinities, integer
// edges) in every input.
enum class InputValues { defaults, defaults_then_hostile };

// A scratch model directory holding the named sample files, file `replaced`
// of them replaced by the given bytes, then everything a caller does with it.
// Returns 0.
int ExerciseDirectory(const std::vector<std::string>& sample_files, std::size_t replaced,
                      const std::uint8_t* bytes, std::size_t size, InputValues values);

// The same with the file the input's first byte picks (modulo their count)
// replaced by the rest of the input, every mode at its defaults.
int ExerciseDirectoryWithOneFileReplaced(const std::vector<std::string>& sample_files,
                                         const std::uint8_t* data, std::size_t size);

}  // namespace orvan_fuzz
