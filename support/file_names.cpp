/*
 * Rewrites, merges and splits file names, and opens, closes and probes files through stdio. The
 * functions in orvan do the text work on string views and return new strings. The FIL_ functions
 * wrap them for callers with C buffers: they turn null input into a refusal or an empty view,
 * compute the whole result first, and then copy it out through copy_bounded.
 */
#include "support/file_names.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "support/str.h"

namespace {

constexpr std::size_t kExtensionWindow = 4;  // characters at the end that may hold an extension
constexpr std::size_t kFirstDotIndex = 1;    // a leading dot marks a hidden name, not an extension
constexpr char kDiskMessage[] = "FIL_disk_exists is NOT supported for this operating system";

// Copies text into a buffer of capacity bytes, cut to fit, always terminated.
void copy_bounded(char* buffer, std::size_t capacity, std::string_view text) {
    // Capacity 0 must leave here, because capacity - 1 would wrap to a huge unsigned value below.
    if (buffer == nullptr || capacity == 0) return;
    const std::size_t length = std::min(text.size(), capacity - 1);
    text.copy(buffer, length);
    buffer[length] = '\0';
}

std::string_view view_of(const char* text) {
    return text == nullptr ? std::string_view{} : text;
}

}  // namespace

namespace orvan {

std::string set_extension(std::string_view name, std::string_view extension) {
    std::string result(trim_blanks(name));
    const auto dot = result.rfind('.');
    // The window counts the dot itself: in "REPORT.TXT" 6 + 4 >= 10 finds an extension, while in
    // "data.json" 4 + 4 < 9 does not, so the new one is appended after ".json".
    const bool has_extension = dot != std::string::npos && dot >= kFirstDotIndex &&
                               dot + kExtensionWindow >= result.size();
    if (has_extension) result.erase(dot);
    result += extension;
    // Pads back to the incoming length, so a blank-padded fixed-width name does not shrink.
    if (result.size() < name.size()) result.resize(name.size(), ' ');
    return result;
}

// Pattern and name advance in step: "AB*" with "abcdef" gives "ABcdef". A '*' ends the merge, so
// pattern text after it is ignored, and so does a '?' beyond the end of the name.
std::string merge_wildcard(std::string_view pattern, std::string_view name) {
    std::string merged;
    for (std::size_t position = 0; position < pattern.size(); ++position) {
        const char c = pattern[position];
        if (c == '*') {
            if (position < name.size()) merged += name.substr(position);
            return merged;
        }
        if (c == '?') {
            if (position >= name.size()) return merged;
            merged += name[position];
        } else {
            merged += c;
        }
    }
    return merged;
}

PathParts split_path(std::string_view path) {
    const std::filesystem::path whole(path);
    const std::string file_name = whole.filename().string();
    PathParts parts;
    // Cutting the file name off the original text keeps the trailing separator: "/a/b.TXT" gives
    // "/a/", "b" and ".txt".
    parts.directory = std::string(path.substr(0, path.size() - file_name.size()));
    parts.base_name = whole.stem().string();
    std::string extension(trim_blanks(whole.extension().string()));
    for (char& c : extension) c = static_cast<char>(STR_tolower(c));
    parts.extension = std::move(extension);
    return parts;
}

}  // namespace orvan

std::FILE* FIL_open(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    return std::fopen(path, mode);
}

void FIL_close(std::FILE* stream) {
    if (stream != nullptr) std::fclose(stream);
}

// Tests by opening for reading, so a file the process may not read counts as absent.
bool FIL_exists(const char* path) {
    std::FILE* stream = FIL_open(path, "rb");
    if (stream == nullptr) return false;
    FIL_close(stream);
    return true;
}

bool FIL_set_extension(char* name, std::size_t capacity, const char* extension) {
    if (name == nullptr || extension == nullptr) return false;
    // Only the part of the buffer the caller vouches for is read.
    const void* terminator = std::memchr(name, '\0', capacity);
    if (terminator == nullptr) return false;
    const std::string_view entry(name, static_cast<const char*>(terminator) - name);
    const std::string result = orvan::set_extension(entry, extension);
    // The extra 1 is the terminator. A result that does not fit leaves the name unchanged.
    if (result.size() + 1 > capacity) return false;
    copy_bounded(name, capacity, result);
    return true;
}

// Returns the bytes stored including the terminator: "abc" with n = 10 gives 4. A merge that is
// cut to fit returns n.
std::int16_t FIL_merge_wildcard(char* output, const char* pattern, const char* name,
                                std::int16_t n) {
    if (output == nullptr || n < 1) return 0;
    const std::string merged = orvan::merge_wildcard(view_of(pattern), view_of(name));
    const auto limit = static_cast<std::size_t>(n);
    copy_bounded(output, limit, merged);
    if (merged.size() >= limit) return n;
    return static_cast<std::int16_t>(merged.size() + 1);
}

void FIL_get_extension(const char* path, char* drive, std::size_t drive_capacity, char* directory,
                       std::size_t directory_capacity, char* base_name,
                       std::size_t base_name_capacity, char* extension,
                       std::size_t extension_capacity) {
    const orvan::PathParts parts = orvan::split_path(view_of(path));
    copy_bounded(drive, drive_capacity, parts.drive);
    copy_bounded(directory, directory_capacity, parts.directory);
    copy_bounded(base_name, base_name_capacity, parts.base_name);
    copy_bounded(extension, extension_capacity, parts.extension);
}

bool FIL_disk_exists(const char* /*disk*/) {
    std::fputs(kDiskMessage, stdout);
    return false;
}
