// A model directory through the engine's C interface: the sample model's
// five files with one of them replaced by the input, then everything a
// caller does with a model: initialise, list, open, calculate every mode
// with its default inputs, read outputs, errors and warnings, close.
#include "engine_exercise.h"
#include "fuzz_targets.h"

namespace orvan_fuzz {

int ModelDirectory(const std::uint8_t* data, std::size_t size) {
    // The sample model's files, in the order the input's first byte picks them.
    static const std::vector<const char*> files{"sample.fpx", "sample.plm", "sample.pnx",
                                                "sample.pxf", "sample.pyf"};
    return ExerciseDirectoryWithOneFileReplaced(files, data, size);
}

int ParametricDirectory(const std::uint8_t* data, std::size_t size) {
    // The twin rotorcraft's files, in the order the input's first byte picks them.
    static const std::vector<const char*> files{"rotor2.xpt", "rotor2.cfg", "rotor2.apx",
                                                "rotor2.pxf", "rotor2.pyf", "rotor2.pnx",
                                                "rotor2.plm"};
    return ExerciseDirectoryWithOneFileReplaced(files, data, size);
}

}  // namespace orvan_fuzz
