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

// The number a text starts with, split: the leading blanks and sign, the
// run of digits, points and commas after them, and the rest.
struct NumberRun {
    std::string_view lead;
    std::string_view run;
    std::string_view rest;
};

NumberRun SplitRun(std::string_view typed) {
    std::size_t i = typed.find_first_not_of(' ');
    if (i == std::string_view::npos) i = typed.size();
    if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) ++i;
    std::size_t end = i;
    while (end < typed.size() && (IsDigit(typed[end]) || typed[end] == '.' || typed[end] == ','))
        ++end;
    return {typed.substr(0, i), typed.substr(i, end - i), typed.substr(end)};
}

// The digits at the start of run grouped by mark: a first group of one to
// three digits without a leading zero ("0,500" is a decimal comma), every
// later one a mark and three digits. Gives the digits without the marks
// and where the groups end; nothing when a group is not so. No mark at all
// is grouping too.
std::optional<std::size_t> GroupedDigits(std::string_view run, char mark, std::string& digits) {
    std::size_t i = 0;
    while (i < run.size() && IsDigit(run[i])) ++i;
    if (i == 0 || i > 3 || run[0] == '0') return std::nullopt;
    digits.assign(run.substr(0, i));
    while (i < run.size() && run[i] == mark) {
        const std::size_t group = i + 1;
        std::size_t end = group;
        while (end < run.size() && IsDigit(run[end])) ++end;
        if (end - group != 3) return std::nullopt;
        digits.append(run.substr(group, 3));
        i = end;
    }
    return i;
}

// Whether the run is a number whose points could only group thousands:
// one to three digits without a leading zero, then one or more groups of
// a point and exactly three digits.
bool IsThousandsPointRun(std::string_view run) {
    std::string digits;
    const std::optional<std::size_t> end = GroupedDigits(run, '.', digits);
    return end && *end == run.size() && run.find('.') != std::string_view::npos;
}

// The run of digits, points and commas in the classic form, or nothing.
std::optional<std::string> ClassicRun(std::string_view run, char separator, bool point_groups) {
    const auto commas = std::count(run.begin(), run.end(), ',');
    const auto points = std::count(run.begin(), run.end(), '.');
    if (commas == 0) {
        // Where the point groups thousands, "2.500" and "1.000.5" are no
        // decimals: the user may have meant either.
        if (point_groups && (points > 1 || IsThousandsPointRun(run))) return std::nullopt;
        return std::string(run);
    }
    if (separator != ',') {
        std::string digits;
        const std::optional<std::size_t> end = GroupedDigits(run, ',', digits);
        if (!end || run.find(',', *end) != std::string_view::npos) return std::nullopt;
        return digits + std::string(run.substr(*end));
    }
    const std::size_t comma = run.find(',');
    if (commas > 1 || run.find('.', comma) != std::string_view::npos) return std::nullopt;
    std::string whole(run.substr(0, comma));
    if (points > 0) {
        // Points before the decimal comma group thousands, where the locale
        // groups with them; elsewhere a comma beside a point is in doubt.
        std::string digits;
        const std::optional<std::size_t> end = GroupedDigits(whole, '.', digits);
        if (!point_groups || !end || *end != whole.size()) return std::nullopt;
        whole = digits;
    }
    return whole + "." + std::string(run.substr(comma + 1));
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
    const NumberRun number = SplitRun(typed);
    const std::optional<std::string> run =
        ClassicRun(number.run, decimal_separator, point_groups_thousands);
    if (!run) return std::nullopt;
    return std::string(number.lead) + *run + std::string(number.rest);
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
    const NumberRun number = SplitRun(typed);
    if (!LocaleGroupsWithAPoint() || !IsThousandsPointRun(number.run)) return std::nullopt;
    const std::string text = Trimmed(std::string(number.lead) + std::string(number.run));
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

std::string ShownNumberText(std::string classic) {
    const char separator = LocaleDecimalSeparator();
    if (separator != '.') std::replace(classic.begin(), classic.end(), '.', separator);
    return classic;
}

}  // namespace textconv
