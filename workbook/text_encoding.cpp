#include "text_encoding.h"

#include <cstdint>

namespace sheetwright {

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

namespace {

// The length of the well-formed sequence starting at text[i], or 0;
// character receives what it encodes.
std::size_t SequenceLength(std::string_view text, std::size_t i, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    std::uint32_t code = 0;
    if (lead < 0x80u) {
        character = lead;
        return 1;
    } else if ((lead & 0xE0u) == 0xC0u) {
        length = 2, minimum = 0x80u, code = lead & 0x1Fu;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3, minimum = 0x800u, code = lead & 0x0Fu;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4, minimum = 0x10000u, code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (!IsUtf8Continuation(text[i + k])) {
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[i + k]);
        code = (code << 6) | (byte & 0x3Fu);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if (code < minimum || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) {
        return 0;
    }
    character = code;
    return length;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    char32_t character = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = SequenceLength(text, i, character);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string AsUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string converted;
    converted.reserve(text.size() + text.size() / 4);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80u) {
            converted.push_back(c);
        } else {
            converted.push_back(static_cast<char>(0xC0u | (byte >> 6)));
            converted.push_back(static_cast<char>(0x80u | (byte & 0x3Fu)));
        }
    }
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
        used += Utf16Units(text[end]);
        if (used > units) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

bool IsControlCharacter(char32_t c) {
    return c < 0x20u || (c >= 0x7Fu && c <= 0x9Fu);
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
        std::size_t length = SequenceLength(text, i, character);
        if (length == 0) {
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
