// Scratch files and directories of a fuzz run: one per process, under the
// system's temporary directory, reused for every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvan_fuzz {

// A directory of this process, created on first use.
const std::filesystem::path& ScratchDirectory();

// Writes the bytes as the file at path, replacing it.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// The whole file at path; empty when it cannot be read.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace orvan_fuzz
