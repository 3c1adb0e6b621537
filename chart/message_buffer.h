// The copy of a message or property text into a caller's buffer: lines longer
// than 80 columns are broken at a blank or tab first, then the text is cut to
// the buffer's capacity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace chartlib {

// Columns of one line of a text handed to a caller.
inline constexpr std::size_t kWrapColumns = 80;

// text with every line longer than kWrapColumns broken: the nearest blank or
// tab at or before column 80 becomes a newline, and what follows counts as a
// new line. A line with no blank or tab in reach is broken at the first blank
// or tab after it instead, so no word is split. The result has the length of
// text; nothing is added or removed.
std::string WrapLines(std::string_view text);

// Copies the wrapped text, terminated, into destination. *length holds the
// capacity in bytes on entry; when the whole text fits it becomes the text's
// length plus 1, otherwise the text is cut to capacity - 1 characters and
// *length is left as it was. A capacity of 0 or less writes nothing.
void CopyWrappedToBuffer(char* destination, std::int16_t* length, const char* text);
void CopyWrappedToBuffer(char* destination, std::int16_t* length, const std::string& text);

}  // namespace chartlib
