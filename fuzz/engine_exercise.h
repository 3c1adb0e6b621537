// What a caller does with a model directory: initialise the engine on it,
// list the models, open each, calculate every mode with its default inputs
// (and, if asked, with hostile ones), read what came back, close and tear
// down. Shared by the fuzz targets that feed the engine model files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

namespace orvan_fuzz {

// Rounds of hostile values (0, negative, huge, NaN, infinities, integer
// edges): in round r, input i gets value (r + i) modulo their count, so over
// the rounds every input meets every value.
inline constexpr std::size_t kHostileRounds = 14;

// What each mode is calculated with: its default inputs, then, when asked,
// one round of hostile values in every input (one round keeps a run short).
struct InputValues {
    std::optional<std::size_t> hostile_round;
    static const InputValues defaults;
};
inline const InputValues InputValues::defaults{};

// The user-copy switch each aircraft is opened with.
enum class UserCopy : std::int16_t { none = 0, written = 1 };

// Everything a caller does with the model directory as it stands: initialise
// the engine on it, list the models, open each, calculate every mode, read
// what came back, close and tear down. Returns how many aircraft opened.
int ExerciseEngine(const std::filesystem::path& directory, InputValues values, UserCopy user_copy);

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
