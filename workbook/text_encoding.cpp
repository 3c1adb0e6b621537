/*
 * Converts, measures and filters text held as UTF-8 bytes. The two converters size a buffer for
 * the worst case, write through a moving pointer and then shrink the string to what was written.
 * The UTF-16 functions share Utf16Units, which charges a character's whole cost to its first byte.
 */
#include "text_encoding.h"

#include <cstdint>

namespace sheetwright {

std::string AsUtf8(std::string_view text) {
    // A Latin-1 byte takes at most two bytes in UTF-8, so twice the length is enough.
    std::string converted(2 * text.size(), '\0');
    converted.resize(static_cast<std::size_t>(
        textconv::WriteAsUtf8(text, converted.data(), false) - converted.data()));
    return converted;
}

std::string Latin1AsUtf8(std::string_view text) {
    std::string converted(2 * text.size(), '\0');
    char* end = converted.data();
    for (const char c : text) {
        end = textconv::WriteLatin1AsUtf8(static_cast<unsigned char>(c), end);
    }
    converted.resize(static_cast<std::size_t>(end - converted.data()));
    return converted;
}

namespace {

// The UTF-16 units of the character a UTF-8 byte starts; 0 for a byte that
// continues one.
std::size_t Utf16Units(char byte) {
    return IsUtf8Continuation(byte) ? 0 : (static_cast<unsigned char>(byte) >= 0xF0u ? 2 : 1);
}

}  // namespace

std::size_t Utf16Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += Utf16Units(c);
    }
    return count;
}

std::string Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t end = 0;
    for (std::size_t used = 0; end < text.size(); ++end) {
        // Continuation bytes add 0, so the limit is passed only at a character's first byte and no
        // character is split. With units 2, "a" and a four-byte character count 1 + 2 = 3, and
        // only "a" is kept.
        used += Utf16Units(text[end]);
        if (used > units) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

bool IsXmlCharacter(char32_t c) {
    if (c < 0x20u) {
        return c == '\t' || c == '\n' || c == '\r';
    }
    return c != 0xFFFEu && c != 0xFFFFu;
}

std::string ReplacedCharacters(std::string_view text, bool (*keep)(char32_t),
                               std::string_view replacement) {
    std::string replaced;
    replaced.reserve(text.size());
    char32_t character = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = textconv::Utf8SequenceLength(text, i, character);
        if (length == 0) {
            // A length of 1 also keeps the loop moving; IsXmlCharacter, for one, rejects 0xFFFF.
            length = 1;  // a byte outside UTF-8 is no character to keep
            character = 0xFFFFu;
        }
        if (keep(character)) {
            replaced.append(text.substr(i, length));
        } else {
            replaced.append(replacement);
        }
        i += length;
    }
    return replaced;
}

}  // namespace sheetwright
