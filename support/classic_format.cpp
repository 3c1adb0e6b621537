/*
 * Builds a string from a printf-style format under the classic locale, measuring the length first
 * and then writing into a buffer of that size. The variadic form hands its arguments to the
 * va_list form.
 */
#include "support/classic_format.h"

#include "support/classic_locale.h"

#include <cstdio>
#include <vector>

std::string vformat_classic(const char* format, std::va_list arguments) {
    ClassicLocaleScope scope;
    // Measuring consumes a va_list, so it works on a copy and leaves the original for the second
    // pass.
    std::va_list measure;
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A formatting failure and an empty result both give an empty string.
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string format_classic(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = vformat_classic(format, arguments);
    va_end(arguments);
    return text;
}
