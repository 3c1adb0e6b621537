// Texts reach the workbook as UTF-8: table files and client texts that are
// not valid UTF-8 are taken as Latin-1, the 8-bit form engine texts have.
#pragma once

#include <string>
#include <string_view>

#include <textconv/utf8.h>

namespace sheetwright {

using textconv::IsControlCharacter;
using textconv::IsUtf8Continuation;
using textconv::IsValidUtf8;

// text unchanged when it is valid UTF-8, else each byte read as Latin-1.
std::string AsUtf8(std::string_view text);
// text, each byte read as Latin-1.
std::string Latin1AsUtf8(std::string_view text);

// The length of a valid UTF-8 text in UTF-16 units, as the file format
// counts characters: those outside the basic plane count twice.
std::size_t Utf16Length(std::string_view text);

// The longest beginning of a valid UTF-8 text, at a whole character, that
// takes at most units UTF-16 units.
std::string Utf16Prefix(std::string_view text, std::size_t units);

// Whether an XML document can hold a character at all, escaped or not.
bool IsXmlCharacter(char32_t c);

// A valid UTF-8 text with each character for which keep is false replaced
// by replacement.
std::string ReplacedCharacters(std::string_view text, bool (*keep)(char32_t),
                               std::string_view replacement);

}  // namespace sheetwright
