#include "textconv/typed_number.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <iterator>
#include <limits>

#include "textconv/text_conversions.h"

namespace textconv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text less the commas that group the digits before the point by
// threes: they follow the leading blanks and sign, the first group has one
// to three digits and no leading zero ("0,500" is a decimal comma), every
// later one three. Nothing when any comma is not such a separator.
std::optional<std::string> WithoutGroupCommas(std::string_view typed) {
    std::size_t i = typed.find_first_not_of(' ');
    if (i == std::string_view::npos) i = typed.size();
    if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < typed.size() && IsDigit(typed[i])) ++i;
    const std::size_t lead = i - first;
    if (lead == 0 || lead > 3 || typed[first] == '0') return std::nullopt;
    std::string out(typed.substr(0, i));
    while (i < typed.size() && typed[i] == ',') {
        const std::size_t group = i + 1;
        std::size_t end = group;
        while (end < typed.size() && IsDigit(typed[end])) ++end;
        if (end - group != 3) return std::nullopt;
        out.append(typed.substr(group, 3));
        i = end;
    }
    const std::string_view rest = typed.substr(i);
    if (rest.find(',') != std::string_view::npos) return std::nullopt;
    out.append(rest);
    return out;
}

// Whether the text, less the blanks around it, is a number whose points
// could only group thousands: a sign, one to three digits without a
// leading zero, then one or more groups of a point and exactly three
// digits, and no exponent or further point after them.
bool IsThousandsPointText(std::string_view typed) {
    const std::string text = Trimmed(typed);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == first || i - first > 3 || text[first] == '0') return false;
    std::size_t groups = 0;
    while (i < text.size() && text[i] == '.') {
        std::size_t end = i + 1;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (end - i != 4) return false;
        i = end;
        ++groups;
    }
    return groups > 0 && i == text.size();
}

}  // namespace

bool LocaleGroupsWithAPoint() {
    const std::lconv* conventions = std::localeconv();
    const char* group = conventions != nullptr ? conventions->thousands_sep : nullptr;
    return group != nullptr && std::strcmp(group, ".") == 0;
}

char LocaleDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    return point != nullptr && std::strcmp(point, ",") == 0 ? ',' : '.';
}

std::optional<std::string> TypedNumberText(std::string_view typed, char decimal_separator,
                                           bool point_groups_thousands) {
    const std::size_t comma = typed.find(',');
    if (comma == std::string_view::npos) {
        if (point_groups_thousands && IsThousandsPointText(typed)) return std::nullopt;
        return std::string(typed);
    }
    if (decimal_separator != ',') return WithoutGroupCommas(typed);
    // One decimal mark in all: a second one, either kind, leaves the number
    // in doubt ("1.234,5" groups by the German rule, which shows no number).
    const auto marks =
        std::count_if(typed.begin(), typed.end(), [](char c) { return c == ',' || c == '.'; });
    if (marks != 1) return std::nullopt;
    std::string out(typed);
    out[comma] = '.';
    return out;
}

std::optional<std::string> TypedNumberText(std::string_view typed) {
    return TypedNumberText(typed, LocaleDecimalSeparator(), LocaleGroupsWithAPoint());
}

bool IsTypedNumber(std::string_view typed) {
    const std::optional<std::string> classic = TypedNumberText(typed);
    return classic && IsNumericText(*classic);
}

double TypedLeadingNumber(std::string_view typed) {
    const std::optional<std::string> classic = TypedNumberText(typed);
    return classic ? LeadingNumber(*classic) : std::numeric_limits<double>::quiet_NaN();
}

std::optional<std::string> ThousandsPointReason(std::string_view typed) {
    if (typed.find(',') != std::string_view::npos || !LocaleGroupsWithAPoint() ||
        !IsThousandsPointText(typed)) {
        return std::nullopt;
    }
    const std::string text = Trimmed(typed);
    std::string whole;
    std::copy_if(text.begin(), text.end(), std::back_inserter(whole),
                 [](char c) { return c != '.'; });
    const bool one_point = std::count(text.begin(), text.end(), '.') == 1;
    std::string reason = "\"" + text +
                         "\" is no number here: a point before three digits groups "
                         "thousands. Type " +
                         whole + (one_point ? " without the point" : " without the points");
    if (one_point) {
        std::string decimal = text;
        decimal[decimal.find('.')] = ',';
        reason += ", or " + decimal + " with the decimal comma";
    }
    return reason + ".";
}

std::string EditableNumberText(std::string classic) {
    if (LocaleGroupsWithAPoint() && IsThousandsPointText(classic)) classic += '0';
    return classic;
}

}  // namespace textconv
