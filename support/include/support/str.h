// In-place edits of zero-terminated texts: blank trimming and ASCII case
// folding of the fixed text fields read from data files, substring search and
// the short-identifier check. Case folding never depends on the process
// locale: only a-z and A-Z change.
#pragma once

#include <string>
#include <string_view>

namespace orvan {

// The text without leading and trailing blanks; only the blank 0x20 counts.
std::string_view trim_blanks(std::string_view text);

// True for a short identifier of at most 8 characters: after trimming and
// upper-casing, a letter first, letters, digits and underscores inside, and a
// letter or digit last.
bool is_valid_name(std::string_view name);

}  // namespace orvan

// Removes trailing, then leading blanks, moving the rest to the front.
void STR_trim(char* text);

// Folds every character of text to upper or lower case.
void STR_upper(char* text);
void STR_lower(char* text);

// One character folded: only a-z (upper) or A-Z (lower) change.
int STR_toupper(int character);
int STR_tolower(int character);

// The first occurrence of part in text, or null.
const char* STR_find(const char* text, const char* part);
char* STR_find(char* text, const char* part);

// See orvan::is_valid_name; the length limit applies to name as given.
bool STR_is_valid_name(const char* name);
