/*
 * Folds and compares keys by ASCII letters alone, through one shared helper, so both functions
 * agree on equality; other bytes, such as those of accented letters, must match exactly.
 */
#include "keyed_list.h"

namespace sheetwright {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string FoldedKey(std::string_view key) {
    std::string folded(key);
    for (char& c : folded) {
        c = LowerAscii(c);
    }
    return folded;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace sheetwright
