/*
 * Trims, folds and searches C strings, and checks short identifiers. Case folding covers only the
 * letters A to Z, whatever the locale, and other characters pass through unchanged. The STR_
 * functions that take pointers handle null themselves, then work in place or hand over to the
 * string_view helpers.
 */
#include "support/str.h"

#include <cstring>

namespace {

constexpr char kBlank = ' ';
constexpr std::size_t kMaxNameLength = 8;  // characters of a short identifier
constexpr int kCaseOffset = 'a' - 'A';

bool is_upper_letter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

namespace orvan {

std::string_view trim_blanks(std::string_view text) {
    const auto last = text.find_last_not_of(kBlank);
    if (last == std::string_view::npos) return {};
    // The tail is cut first; a non-blank is known to exist, so the search for the first one cannot
    // fail. Tabs are not blanks here.
    text = text.substr(0, last + 1);
    return text.substr(text.find_first_not_of(kBlank));
}

bool is_valid_name(std::string_view name) {
    // The length is taken before trimming, so blanks count toward the eight.
    if (name.size() > kMaxNameLength) return false;
    std::string folded(trim_blanks(name));
    if (folded.empty()) return false;
    for (char& c : folded) c = static_cast<char>(STR_toupper(static_cast<unsigned char>(c)));
    if (!is_upper_letter(folded.front())) return false;
    // An underscore may stand only inside: A_1 passes, A_ does not.
    if (!is_upper_letter(folded.back()) && !is_digit(folded.back())) return false;
    for (char c : folded) {
        if (!is_upper_letter(c) && !is_digit(c) && c != '_') return false;
    }
    return true;
}

}  // namespace orvan

void STR_trim(char* text) {
    if (text == nullptr) return;
    const std::string_view kept = orvan::trim_blanks(text);
    // Source and destination overlap, hence memmove; an all-blank text yields an empty view and
    // only the terminator is written.
    if (!kept.empty()) std::memmove(text, kept.data(), kept.size());
    text[kept.size()] = '\0';
}

void STR_upper(char* text) {
    if (text == nullptr) return;
    for (; *text != '\0'; ++text) *text = static_cast<char>(STR_toupper(*text));
}

void STR_lower(char* text) {
    if (text == nullptr) return;
    for (; *text != '\0'; ++text) *text = static_cast<char>(STR_tolower(*text));
}

int STR_toupper(int character) {
    return (character >= 'a' && character <= 'z') ? character - kCaseOffset : character;
}

int STR_tolower(int character) {
    return (character >= 'A' && character <= 'Z') ? character + kCaseOffset : character;
}

const char* STR_find(const char* text, const char* part) {
    if (text == nullptr || part == nullptr) return nullptr;
    return std::strstr(text, part);
}

char* STR_find(char* text, const char* part) {
    if (text == nullptr || part == nullptr) return nullptr;
    return std::strstr(text, part);
}

bool STR_is_valid_name(const char* name) {
    // The null test must come first, as a string_view cannot be built from a null pointer.
    return name != nullptr && orvan::is_valid_name(name);
}
