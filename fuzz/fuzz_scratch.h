// Scratch files and directories of a fuzz run: one per process, under the
// system's temporary directory, reused for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace orvan_fuzz {

// A directory of this process, created on first use.
const std::filesystem::path& ScratchDirectory();

// Writes the bytes as the file at path, replacing it.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace orvan_fuzz
