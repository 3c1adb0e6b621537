/*
 * Moves text across the C interface: copy_text bounds what goes out, caller_text makes a null
 * coming in an empty text.
 */
#include "exports/shell.h"

#include <algorithm>

namespace orvan::shell {

void copy_text(char* buffer, std::size_t chars, std::string_view text) {
    // With chars 4 and text "ABCDEF", n is 4 and the terminator lands in buffer[4].
    const std::size_t n = std::min(chars, text.size());
    std::copy_n(text.data(), n, buffer);
    buffer[n] = '\0';
}

std::string_view caller_text(const char* text) {
    return text == nullptr ? std::string_view() : std::string_view(text);
}

}  // namespace orvan::shell
