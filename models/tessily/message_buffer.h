// The 512-byte message buffer with its 16-bit length word that every chart
// evaluation writes its refusal into. Each family of computations owns one.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace tessily {

inline constexpr std::int16_t kMessageCapacity = 512;

struct MessageBuffer {
    char text[kMessageCapacity] = {};
    std::int16_t length = kMessageCapacity;

    // All 512 bytes zeroed; the length word back at the capacity.
    void clear() {
        std::memset(text, 0, sizeof text);
        length = kMessageCapacity;
    }
    // Set before every chart call: the chart library reads it as the capacity.
    void ready() { length = kMessageCapacity; }
    std::string_view view() const { return {text, ::strnlen(text, sizeof text)}; }
    // Appends as much of more as fits, always terminated.
    void append(std::string_view more) {
        const std::size_t used = view().size();
        const std::size_t room = sizeof text - 1 - used;
        const std::size_t n = more.size() < room ? more.size() : room;
        std::memcpy(text + used, more.data(), n);
        text[used + n] = '\0';
    }
    // Replaces the content with text (cut to fit).
    void assign(std::string_view replacement) {
        clear();
        append(replacement);
    }
};

}  // namespace tessily
