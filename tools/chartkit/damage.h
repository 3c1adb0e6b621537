// Damaged copies of a file's bytes for refusal tests: cut short, or with
// bytes changed at places drawn from a fixed seed, so every run damages the
// same way on every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chartkit {

// The first length bytes (all of them when length is larger).
std::vector<std::uint8_t> truncated(const std::vector<std::uint8_t>& bytes, std::size_t length);

// A copy in which count bytes, at positions drawn from seed, each take a
// different value (a position may be drawn twice). Positions and values come
// straight from the 32-bit Mersenne Twister, whose sequence the language
// fixes, so the damage does not depend on the standard library.
std::vector<std::uint8_t> corrupted(const std::vector<std::uint8_t>& bytes, std::size_t count,
                                    std::uint32_t seed);

}  // namespace chartkit
