// The model date the plug-in reports: its build date and time as
// "Www Mmm dd hh:mm:ss yyyy".
#pragma once

#include <cstdint>

namespace tessily {

inline constexpr int kBuildDateLength = 24;

// date as "Mmm dd yyyy" (a blank before a one-digit day), time as
// "hh:mm:ss"; destination holds kBuildDateLength + 1 bytes. Always 0.
std::int16_t FormatBuildDate(char* destination, const char* date, const char* time);

}  // namespace tessily
