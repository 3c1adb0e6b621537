#include "worksheet_names.h"

#include <unordered_map>
#include <unordered_set>

#include "keyed_list.h"
#include "text_encoding.h"

namespace sheetwright {

namespace {

constexpr std::string_view kForbiddenCharacters = "[]:*?/\\";

// Controls and what no XML document holds would make the workbook
// unreadable: they become "_" as the forbidden characters do.
bool IsNameCharacter(char32_t c) {
    return IsXmlCharacter(c) && !IsControlCharacter(c);
}

std::string AllowedName(std::string_view wanted) {
    std::string name = ReplacedCharacters(AsUtf8(wanted), IsNameCharacter, "_");
    for (char& c : name) {
        if (kForbiddenCharacters.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    if (name.empty()) {
        return "Sheet";
    }
    name = Utf16Prefix(name, kMaximumSheetNameLength);
    if (name.front() == '\'') {
        name.front() = '_';
    }
    if (name.back() == '\'') {
        name.back() = '_';
    }
    return name;
}

// The names given so far, regardless of case, and for each form of a
// numbered name, its text before the number and the number's digit count,
// the next number to try: every lower number of that form is taken, so each
// name is found in a few look-ups however many names are alike.
class NameRegister {
  public:
    bool IsTaken(const std::string& name) const { return taken_.count(FoldedKey(name)) != 0; }

    void Take(const std::string& name) { taken_.insert(FoldedKey(name)); }

    // name, or name cut and numbered " (2)", " (3)", ... until not taken.
    std::string Unique(const std::string& name) {
        if (!IsTaken(name)) {
            Take(name);
            return name;
        }
        for (std::size_t serial = 2;;) {
            const std::string suffix = " (" + std::to_string(serial) + ")";
            const std::string stem = Utf16Prefix(name, kMaximumSheetNameLength - suffix.size());
            std::size_t& next = nextSerial_[FoldedKey(stem) + '\0' + std::to_string(suffix.size())];
            if (next > serial) {
                serial = next;
                continue;
            }
            next = serial + 1;
            const std::string numbered = stem + suffix;
            if (!IsTaken(numbered)) {
                Take(numbered);
                return numbered;
            }
            ++serial;
        }
    }

  private:
    std::unordered_set<std::string> taken_;
    std::unordered_map<std::string, std::size_t> nextSerial_;
};

}  // namespace

std::string ShortenedSheetName(std::string_view caption, std::string_view value,
                               std::string_view label) {
    std::string name = std::string(caption) + " " + std::string(value);
    const std::string full = name + " " + std::string(label);
    if (Utf16Length(AsUtf8(full)) <= kMaximumSheetNameLength) {
        return full;
    }
    if (Utf16Length(AsUtf8(name)) <= kMaximumSheetNameLength) {
        return name;
    }
    return std::string(value);
}

std::vector<std::string> ValidSheetNames(const std::vector<std::string>& wanted) {
    std::vector<std::string> names;
    names.reserve(wanted.size());
    NameRegister taken;
    for (const std::string& want : wanted) {
        names.push_back(taken.Unique(AllowedName(want)));
    }
    return names;
}

}  // namespace sheetwright
