// A model directory through the engine's C interface: the sample model's
// five files with one of them replaced by the input, then everything a
// caller does with a model: initialise, list, open, calculate every mode
// with its default inputs, read outputs, errors and warnings, close.
#include "engine_exercise.h"
#include "fuzz_targets.h"

namespace orvan_fuzz {

int ModelDirectory(const std::uint8_t* data, std::size_t size) {
    // The sample model's files, in the order the input's first byte picks them.
    static const std::vector<std::string> files{"sample.fpx", "sample.plm", "sample.pnx",
                                                "sample.pxf", "sample.pyf"};
    return ExerciseDirectoryWithOneFileReplaced(files, data, size);
}

}  // namespace orvan_fuzz
