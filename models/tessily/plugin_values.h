// The value the whole plug-in uses for one not set or not computed.
#pragma once

namespace tessily {

// Marks a value that was not set or not computed.
inline constexpr double kUndefined = -9999.99;

inline bool is_undefined(double value) {
    return value == kUndefined;
}

}  // namespace tessily
