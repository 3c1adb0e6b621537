// ASCII to EBCDIC for the texts of collections written under the creator
// letter B. Only the characters that a reader's EBCDIC-to-ASCII table turns
// back into themselves are encodable.
#pragma once

#include <cstdint>
#include <optional>

namespace chartkit {

// The EBCDIC byte that reads back as c, or nothing when no byte does (for
// example the circumflex, and every byte above 0x7F).
std::optional<std::uint8_t> ebcdic_byte(char c);

}  // namespace chartkit
