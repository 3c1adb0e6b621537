#include "worksheet_names.h"

#include "keyed_list.h"
#include "text_encoding.h"

namespace sheetwright {

namespace {

constexpr std::string_view kForbiddenCharacters = "[]:*?/\\";

std::string AllowedName(std::string_view wanted) {
    std::string name = AsUtf8(wanted);
    for (char& c : name) {
        if (kForbiddenCharacters.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    if (name.empty()) {
        return "Sheet";
    }
    name = Utf8Prefix(name, kMaximumSheetNameLength);
    if (name.front() == '\'') {
        name.front() = '_';
    }
    if (name.back() == '\'') {
        name.back() = '_';
    }
    return name;
}

bool IsTaken(const std::vector<std::string>& names, std::string_view name) {
    for (const std::string& taken : names) {
        if (SameKey(taken, name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ShortenedSheetName(std::string_view caption, std::string_view value,
                               std::string_view label) {
    std::string name = std::string(caption) + " " + std::string(value);
    const std::string full = name + " " + std::string(label);
    if (Utf8Length(AsUtf8(full)) <= kMaximumSheetNameLength) {
        return full;
    }
    if (Utf8Length(AsUtf8(name)) <= kMaximumSheetNameLength) {
        return name;
    }
    return std::string(value);
}

std::vector<std::string> ValidSheetNames(const std::vector<std::string>& wanted) {
    std::vector<std::string> names;
    names.reserve(wanted.size());
    for (const std::string& want : wanted) {
        std::string name = AllowedName(want);
        for (int serial = 2; IsTaken(names, name); ++serial) {
            const std::string suffix = " (" + std::to_string(serial) + ")";
            name = Utf8Prefix(AllowedName(want), kMaximumSheetNameLength - suffix.size()) + suffix;
        }
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace sheetwright
