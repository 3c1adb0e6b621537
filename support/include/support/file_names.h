// Opening and closing data files, and the file-name helpers: replacing or
// adding an extension, merging a wildcard pattern with a name, and splitting
// a path into its parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace orvan {

// name trimmed of blanks, with its extension replaced (when its last dot, at
// index 1 or later, lies within the last four characters) or extension
// appended otherwise, then padded with blanks to name's original length.
std::string set_extension(std::string_view name, std::string_view extension);

// pattern with each "?" taken from name's character at the same position and
// a "*" standing for the rest of name; a position past name's end ends it.
std::string merge_wildcard(std::string_view pattern, std::string_view name);

struct PathParts {
    std::string drive;      // always empty on this platform
    std::string directory;  // up to and including the last separator
    std::string base_name;  // the file name without its extension
    std::string extension;  // with its dot, lower-cased and trimmed of blanks
};

PathParts split_path(std::string_view path);

}  // namespace orvan

// A standard-library stream on path in mode ("rb" or "wb" for data files), or
// null when it cannot be opened.
std::FILE* FIL_open(const char* path, const char* mode);

// Closes a stream from FIL_open; a null stream is ignored.
void FIL_close(std::FILE* stream);

// True when path can be opened for reading.
bool FIL_exists(const char* path);

// Sets the extension of the name in a buffer of capacity bytes (see
// orvan::set_extension). Refuses, leaving name unchanged, when the result and
// its terminator do not fit, name is not terminated within capacity or an
// argument is null.
bool FIL_set_extension(char* name, std::size_t capacity, const char* extension);

// Writes orvan::merge_wildcard(pattern, name) into output, at most n bytes
// with the terminator. Returns the bytes written with the terminator, or n
// when the text was cut to n - 1 characters. Nothing is written when n < 1.
std::int16_t FIL_merge_wildcard(char* output, const char* pattern, const char* name,
                                std::int16_t n);

// Splits path (see orvan::split_path) into the caller's buffers, each given
// with its capacity in bytes; every part is cut to fit and terminated. A null
// buffer or a capacity of 0 skips that part.
void FIL_get_extension(const char* path, char* drive, std::size_t drive_capacity, char* directory,
                       std::size_t directory_capacity, char* base_name,
                       std::size_t base_name_capacity, char* extension,
                       std::size_t extension_capacity);

// Disks cannot be queried on this platform: says so on standard output and
// returns false.
bool FIL_disk_exists(const char* disk);
