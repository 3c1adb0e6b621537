#include "message_buffer.h"

#include <algorithm>
#include <cassert>

namespace chartlib {
namespace {

bool IsBreakable(char c) {
    return c == ' ' || c == '\t';
}

// The blank or tab nearest before or at last, not before first; npos for none.
std::size_t FindBreakBackward(const std::string& text, std::size_t first, std::size_t last) {
    for (std::size_t i = last + 1; i-- > first;) {
        if (IsBreakable(text[i])) return i;
    }
    return std::string::npos;
}

// The first blank or tab at or after from, before the line's end; npos for none.
std::size_t FindBreakForward(const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < text.size() && text[i] != '\n'; ++i) {
        if (IsBreakable(text[i])) return i;
    }
    return std::string::npos;
}

}  // namespace

std::string WrapLines(std::string_view text) {
    std::string wrapped(text);
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < wrapped.size()) {
        if (wrapped[i] == '\n') {
            lineStart = ++i;
            continue;
        }
        if (i - lineStart < kWrapColumns) {
            ++i;
            continue;
        }
        // The 81st character of its line. The text's very first character is
        // never a break: that would leave an empty first line.
        const std::size_t first = lineStart == 0 ? 1 : lineStart;
        std::size_t at = FindBreakBackward(wrapped, first, i);
        if (at == std::string::npos) at = FindBreakForward(wrapped, i + 1);
        if (at == std::string::npos) {
            // One unbreakable run up to the line's end: keep it whole.
            while (i < wrapped.size() && wrapped[i] != '\n') ++i;
            continue;
        }
        wrapped[at] = '\n';
        lineStart = i = at + 1;
    }
    return wrapped;
}

void CopyWrappedToBuffer(char* destination, std::int16_t* length, const char* text) {
    assert(length != nullptr && "NULL length parameter in CopyWrappedToBuffer");
    const std::int32_t capacity = *length;
    if (capacity <= 0) return;  // nothing fits, not even the terminator
    assert(destination != nullptr && "NULL destination parameter in CopyWrappedToBuffer");
    const std::string wrapped = WrapLines(text == nullptr ? std::string_view() : text);
    const std::size_t needed = wrapped.size() + 1;  // with the terminator
    if (needed > static_cast<std::size_t>(capacity)) {
        const auto kept = static_cast<std::size_t>(capacity - 1);
        std::copy_n(wrapped.data(), kept, destination);
        destination[kept] = '\0';
        return;
    }
    std::copy_n(wrapped.c_str(), needed, destination);
    *length = static_cast<std::int16_t>(needed);
}

void CopyWrappedToBuffer(char* destination, std::int16_t* length, const std::string& text) {
    CopyWrappedToBuffer(destination, length, text.c_str());
}

}  // namespace chartlib
