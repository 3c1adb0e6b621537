#include "textconv/utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace textconv {

bool IsUtf8Continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i, char32_t& character) {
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
    if (code < minimum || code > 0x10FFFFu || (code >= 0xD800u && code <= 0xDFFFu)) {
        return 0;
    }
    character = code;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    char32_t character = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i, character);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

char* WriteLatin1AsUtf8(unsigned char byte, char* out) {
    if (byte < 0x80u) {
        *out++ = static_cast<char>(byte);
    } else {
        *out++ = static_cast<char>(0xC0u | (byte >> 6));
        *out++ = static_cast<char>(0x80u | (byte & 0x3Fu));
    }
    return out;
}

bool IsCutCharacter(std::string_view text) {
    constexpr std::size_t kLongest = 4;
    if (text.empty() || text.size() >= kLongest) return false;
    for (const char filler : {'\x80', '\xBF'}) {
        std::string whole(text);
        whole.resize(kLongest, filler);
        char32_t code = 0;
        if (Utf8SequenceLength(whole, 0, code) > text.size()) return true;
    }
    return false;
}

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80u; });
}

// The one rule for a UTF-8 character a cut divides. kept is a text up to a
// cut; where the cut divides a character of a text that is UTF-8 up to it,
// answers where that character starts, else npos. after holds the bytes that
// followed the cut where they are known: then they must complete the
// character. Where they are lost (a fixed field cut them off), the start of
// a character beyond ASCII at the end is taken as cut, but a lone lead byte
// after ASCII alone is as likely a Latin-1 letter, and a lost letter is
// worse than an odd one.
std::size_t DividedCharacterStart(std::string_view kept, const std::string_view* after) {
    constexpr std::size_t kNone = std::string_view::npos;
    // The last character's start: a lead byte at most three bytes back.
    std::size_t start = kept.size();
    while (start > 0 && kept.size() - start < 3 && IsUtf8Continuation(kept[start - 1])) {
        --start;
    }
    start = start > 0 ? start - 1 : 0;
    const std::string_view rest = kept.substr(0, start);
    const std::string_view part = kept.substr(start);
    if (!IsCutCharacter(part) || !IsValidUtf8(rest)) return kNone;
    if (after != nullptr) {
        std::size_t more = 0;
        while (more < after->size() && IsUtf8Continuation((*after)[more])) ++more;
        const std::string whole = std::string(part) + std::string(after->substr(0, more));
        char32_t code = 0;
        return Utf8SequenceLength(whole, 0, code) == whole.size() ? start : kNone;
    }
    const bool lone = part.size() == 1;
    return !lone || !IsAscii(rest) ? start : kNone;
}

}  // namespace

std::string_view CutUtf8(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size()) return text;
    const std::string_view kept = text.substr(0, bytes);
    const std::string_view after = text.substr(bytes);
    const std::size_t start = DividedCharacterStart(kept, &after);
    return start == std::string_view::npos ? kept : kept.substr(0, start);
}

char* WriteAsUtf8(std::string_view text, char* out, bool cut) {
    std::string_view utf8 = text;
    if (cut && !IsValidUtf8(text)) {
        const std::size_t start = DividedCharacterStart(text, nullptr);
        if (start != std::string_view::npos) utf8 = text.substr(0, start);
    }
    if (IsValidUtf8(utf8)) {
        return std::copy(utf8.begin(), utf8.end(), out);
    }
    for (const char c : text) {
        out = WriteLatin1AsUtf8(static_cast<unsigned char>(c), out);
    }
    return out;
}

bool IsControlCharacter(char32_t c) {
    return c < 0x20u || (c >= 0x7Fu && c <= 0x9Fu);
}

}  // namespace textconv
