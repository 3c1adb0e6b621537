// What a caller does with a model directory: initialise the engine on it,
// list the models, open each, calculate every mode with its default inputs,
// read what came back, close and tear down. Shared by the fuzz targets that
// feed the engine model files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvan_fuzz {

// A scratch model directory holding the named sample files, the one the
// input's first byte picks (modulo their count) replaced by the rest of the
// input, then everything a caller does with it. Returns 0.
int ExerciseDirectoryWithOneFileReplaced(const std::vector<const char*>& sample_files,
                                         const std::uint8_t* data, std::size_t size);

}  // namespace orvan_fuzz
