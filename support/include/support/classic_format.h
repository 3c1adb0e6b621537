// printf-style formatting that always uses the classic "C" locale, whatever
// locale the process runs in (a desktop toolkit sets it from the environment,
// which would turn decimal points into commas in messages).
#pragma once

#include <cstdarg>
#include <string>

std::string format_classic(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat_classic(const char* format, std::va_list arguments);
