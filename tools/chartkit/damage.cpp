/*
 * Makes damaged copies of a byte vector and leaves the input unchanged: one function cuts off the
 * tail, the other XORs bytes at pseudo-random positions.
 */
#include "chartkit/damage.h"

#include <algorithm>
#include <random>

namespace chartkit {

namespace {
constexpr std::uint32_t kNonZeroMasks = 255;  // XOR masks 1 to 255 always change a byte
}  // namespace

std::vector<std::uint8_t> truncated(const std::vector<std::uint8_t>& bytes, std::size_t length) {
    const std::size_t kept = std::min(length, bytes.size());
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept)};
}

std::vector<std::uint8_t> corrupted(const std::vector<std::uint8_t>& bytes, std::size_t count,
                                    std::uint32_t seed) {
    std::vector<std::uint8_t> out = bytes;
    // An empty copy has no position to draw, and the modulo below would divide by zero.
    if (out.empty()) return out;
    std::mt19937 engine(seed);
    for (std::size_t i = 0; i < count; ++i) {
        // Position and mask are drawn in separate statements, which fixes their order for a given
        // seed.
        const std::size_t at = engine() % out.size();
        const auto mask = static_cast<std::uint8_t>(1 + engine() % kNonZeroMasks);
        out[at] ^= mask;
    }
    return out;
}

}  // namespace chartkit
