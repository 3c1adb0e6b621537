// The sample rotorcraft through the engine's C interface: one rotorcraft's
// seven files with one of them replaced by the input, then everything a
// caller does with it, every mode calculated at its defaults and then with
// a round of hostile input values that the input's length picks.
#include <array>

#include "engine_exercise.h"
#include "fuzz_targets.h"

namespace orvan_fuzz {

namespace {

// Each rotorcraft's files, in the order the input's first byte picks them.
constexpr std::array<const char*, 4> kRotorcraft{"rotor1", "rotor2", "rotorh", "rotorl"};
constexpr std::array<const char*, 7> kExtensions{".xpt", ".cfg", ".apx", ".pxf",
                                                 ".pyf", ".pnx", ".plm"};

std::vector<std::vector<std::string>> RotorcraftFiles() {
    std::vector<std::vector<std::string>> files;
    for (const char* name : kRotorcraft) {
        std::vector<std::string>& own = files.emplace_back();
        for (const char* extension : kExtensions) own.push_back(std::string(name) + extension);
    }
    return files;
}

}  // namespace

int ParametricDirectory(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::vector<std::string>> files = RotorcraftFiles();
    if (size == 0) return 0;
    const std::size_t pick = data[0] % (kRotorcraft.size() * kExtensions.size());
    const InputValues values{size % kHostileRounds};
    return ExerciseDirectory(files[pick / kExtensions.size()], pick % kExtensions.size(), data + 1,
                             size - 1, values);
}

}  // namespace orvan_fuzz
