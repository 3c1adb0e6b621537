// What a header or footer prints, read by the format's own rules rather
// than by the library's; shared by the tests and the fuzz targets.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace workbook_test {

// The character a text spells with the format's escape "_xHHHH_" at at, as
// UTF-8 (basic plane only); empty when no escape starts there.
inline std::string EscapedCharacter(const std::string& text, std::size_t at) {
    if (text.compare(at, 2, "_x") != 0 || at + 7 > text.size() || text[at + 6] != '_') {
        return {};
    }
    unsigned code = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return {};
        }
        code = code * 16 + static_cast<unsigned>(digit);
    }
    std::string utf8;
    if (code < 0x80u) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800u) {
        utf8 += static_cast<char>(0xC0u | (code >> 6));
        utf8 += static_cast<char>(0x80u | (code & 0x3Fu));
    } else {
        utf8 += static_cast<char>(0xE0u | (code >> 12));
        utf8 += static_cast<char>(0x80u | ((code >> 6) & 0x3Fu));
        utf8 += static_cast<char>(0x80u | (code & 0x3Fu));
    }
    return utf8;
}

// The left, centre and right sections a header or footer prints: "&&" is
// one "&", "&L", "&C" and "&R" start a section (text before any of them is
// centred), "&D" and "&T" print the date and time (here "{date}" and
// "{time}"), other codes (font switches, sizes) print nothing; "_xHHHH_"
// prints the character U+HHHH.
inline std::array<std::string, 3> Printed(const std::string& spelled) {
    std::array<std::string, 3> sections;
    std::size_t section = 1;
    for (std::size_t i = 0; i < spelled.size(); ++i) {
        if (const std::string escaped = EscapedCharacter(spelled, i); !escaped.empty()) {
            sections[section] += escaped;
            i += 6;
            continue;
        }
        if (spelled[i] != '&' || i + 1 == spelled.size()) {
            sections[section] += spelled[i];
            continue;
        }
        const char code = spelled[++i];
        switch (code) {
            case '&': sections[section] += '&'; break;
            case 'L': section = 0; break;
            case 'C': section = 1; break;
            case 'R': section = 2; break;
            case 'D': sections[section] += "{date}"; break;
            case 'T': sections[section] += "{time}"; break;
            default:
                while (i + 1 < spelled.size() && spelled[i + 1] >= '0' && spelled[i + 1] <= '9') {
                    ++i;
                }
        }
    }
    return sections;
}

// The length of a UTF-8 text in the format's characters (UTF-16 units).
inline std::size_t FormatLength(const std::string& text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        length += (byte & 0xC0u) != 0x80u ? 1 : 0;
        length += byte >= 0xF0u ? 1 : 0;
    }
    return length;
}

}  // namespace workbook_test
