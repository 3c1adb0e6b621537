#include "textconv/typed_number.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "textconv/text_conversions.h"

namespace textconv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsDigit);
}

// The length in bytes of the blank at text[i] (the space, the no-break space
// or the narrow no-break space in UTF-8), or 0.
std::size_t BlankAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    if (text[i] == ' ') return 1;
    if (text.substr(i, 2) == "\xC2\xA0") return 2;
    if (text.substr(i, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}

// The length in bytes of the apostrophe at text[i] (the typewriter one or
// the right single quotation mark), or 0.
std::size_t ApostropheAt(std::string_view text, std::size_t i) {
    if (i >= text.size()) return 0;
    if (text[i] == '\'') return 1;
    if (text.substr(i, 3) == "\xE2\x80\x99") return 3;
    return 0;
}

// The text with plain blanks and apostrophes, trimmed: as a reason quotes it.
std::string Plain(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t blank = BlankAt(text, i)) {
            plain += ' ';
            i += blank;
        } else if (const std::size_t apostrophe = ApostropheAt(text, i)) {
            plain += '\'';
            i += apostrophe;
        } else {
            plain += text[i++];
        }
    }
    return Trimmed(plain);
}

// The number a text starts with, split: its sign, its run of digits and
// marks (each blank or apostrophe as its plain one), its exponent, and the
// text before and after it.
struct NumberScan {
    std::string_view typed;  // the sign, the run and the exponent as typed
    bool negative = false;
    std::string run;
    std::string exponent;
    std::string_view rest;
};

NumberScan ScanNumber(std::string_view text) {
    NumberScan scan;
    std::size_t i = 0;
    while (const std::size_t blank = BlankAt(text, i)) i += blank;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) scan.negative = text[i++] == '-';
    while (i < text.size()) {
        const char c = text[i];
        if (IsDigit(c) || c == '.' || c == ',') {
            scan.run += c;
            ++i;
            continue;
        }
        // A blank or an apostrophe is a mark between two digits only: after
        // the number a blank parts it from its unit.
        const std::size_t blank = BlankAt(text, i);
        const std::size_t mark = blank != 0 ? blank : ApostropheAt(text, i);
        const bool between_digits = !scan.run.empty() && IsDigit(scan.run.back()) &&
                                    i + mark < text.size() && IsDigit(text[i + mark]);
        if (mark == 0 || !between_digits) break;
        scan.run += blank != 0 ? ' ' : '\'';
        i += mark;
    }
    if (HasDigit(scan.run) && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t end = j;
        while (end < text.size() && IsDigit(text[end])) ++end;
        if (end > j) {  // a dangling "e" is no exponent
            scan.exponent = std::string(text.substr(i, end - i));
            i = end;
        }
    }
    scan.typed = text.substr(start, i - start);
    scan.rest = text.substr(i);
    return scan;
}

// The digits at the start of run grouped by mark: a first group of one to
// three digits without a leading zero ("0,500" is a decimal comma), every
// later one a mark and three digits. Gives the digits without the marks
// and where the groups end; nothing when a group is not so.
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

char PlainMark(GroupMark group) {
    switch (group) {
        case GroupMark::Point: return '.';
        case GroupMark::Comma: return ',';
        case GroupMark::Blank: return ' ';
        case GroupMark::Apostrophe: return '\'';
        case GroupMark::None: break;
    }
    return '\0';
}

const char* MarkName(char mark) {
    switch (mark) {
        case '.': return "a point";
        case ',': return "a comma";
        case ' ': return "a blank";
        default: return "an apostrophe";
    }
}

std::string NoNumberHere(const std::string& quoted) {
    return "\"" + quoted + "\" is no number here: ";
}

std::string ThousandsPointReason(const std::string& quoted) {
    std::string whole;
    std::copy_if(quoted.begin(), quoted.end(), std::back_inserter(whole),
                 [](char c) { return c != '.'; });
    const bool one_point = std::count(quoted.begin(), quoted.end(), '.') == 1;
    std::string reason = NoNumberHere(quoted) +
                         "a point before three digits groups thousands. Type " + whole +
                         (one_point ? " without the point" : " without the points");
    if (one_point) {
        std::string decimal = quoted;
        decimal[decimal.find('.')] = ',';
        reason += ", or " + decimal + " with the decimal comma";
    }
    return reason + ".";
}

// The number's classic digits: the whole part without its group marks, and
// the decimals after the separator when there is one.
struct ClassicDigits {
    std::string whole;
    bool separator = false;
    std::string decimals;
};

// Reads the run (which holds a digit) by the marks into digits; gives why
// it is no number there, or nothing. quoted is the number as the reason
// quotes it.
std::optional<std::string> ReadRun(const std::string& run, const NumberMarks& marks,
                                   const std::string& quoted, ClassicDigits& digits) {
    const bool comma_is_point = marks.decimal == ',';
    const char own = PlainMark(marks.group);
    const bool point_groups = comma_is_point && own == '.';
    // Where the comma is the point, a point is one too unless it groups;
    // elsewhere a comma groups, and so does the locale's blank or apostrophe.
    auto groups = [&](char mark) {
        if (comma_is_point) return mark == own;
        return mark == ',' || ((own == ' ' || own == '\'') && mark == own);
    };
    std::size_t separator = std::string::npos;
    if (comma_is_point) {
        separator = run.find(',');
        if (separator == std::string::npos) {
            const auto points = std::count(run.begin(), run.end(), '.');
            // "2.500" is two thousand five hundred to the user, 2.5 read
            // as a decimal: it cannot be read at all.
            if (point_groups && IsThousandsPointRun(run)) return ThousandsPointReason(quoted);
            if (!point_groups || points == 1) separator = run.find('.');
        }
    } else {
        separator = run.find('.');
    }
    const std::string whole = run.substr(0, separator);
    if (separator != std::string::npos) {
        digits.separator = true;
        digits.decimals = run.substr(separator + 1);
        const std::size_t mark = digits.decimals.find_first_not_of("0123456789");
        if (mark != std::string::npos) {
            return NoNumberHere(quoted) + MarkName(digits.decimals[mark]) +
                   " cannot follow the decimal " + (run[separator] == '.' ? "point." : "comma.");
        }
    }
    const std::size_t first = whole.find_first_not_of("0123456789");
    if (first == std::string::npos) {
        digits.whole = whole;
        return std::nullopt;
    }
    const char mark = whole[first];
    for (const char c : whole) {
        if (!IsDigit(c) && !groups(c))
            return NoNumberHere(quoted) + "your locale groups no digits with " + MarkName(c) + ".";
        if (!IsDigit(c) && c != mark) {
            return NoNumberHere(quoted) + MarkName(mark) + " and " + MarkName(c) +
                   " cannot both group the digits of one number.";
        }
    }
    const std::optional<std::size_t> end = GroupedDigits(whole, mark, digits.whole);
    if (!end || *end != whole.size()) {
        return NoNumberHere(quoted) + MarkName(mark) +
               " groups digits by threes, and the decimal separator is " +
               (comma_is_point ? "a comma." : "a point.");
    }
    return std::nullopt;
}

std::string ClassicText(bool negative, const ClassicDigits& digits, const std::string& exponent) {
    std::string text = negative ? "-" : "";
    text += digits.whole;
    if (digits.separator) text += "." + digits.decimals;
    return text + exponent;
}

bool SameUnit(std::string_view typed, std::string_view unit) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return typed.size() == unit.size() &&
           std::equal(typed.begin(), typed.end(), unit.begin(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

TypedNumber Refused(TypedFault fault, std::string reason) {
    TypedNumber refused;
    refused.fault = fault;
    refused.value = std::numeric_limits<double>::quiet_NaN();
    refused.reason = std::move(reason);
    return refused;
}

GroupMark GroupOf(std::string_view separator) {
    if (separator == ".") return GroupMark::Point;
    if (separator == ",") return GroupMark::Comma;
    // The blanks in UTF-8, and the no-break space of an 8-bit locale.
    if (separator == "\xA0" || (!separator.empty() && BlankAt(separator, 0) == separator.size()))
        return GroupMark::Blank;
    if (!separator.empty() && ApostropheAt(separator, 0) == separator.size())
        return GroupMark::Apostrophe;
    return GroupMark::None;
}

}  // namespace

NumberMarks LocaleNumberMarks() {
    NumberMarks marks;
    marks.decimal = LocaleDecimalSeparator();
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->thousands_sep != nullptr)
        marks.group = GroupOf(conventions->thousands_sep);
    return marks;
}

char LocaleDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr ? conventions->decimal_point : nullptr;
    return point != nullptr && std::strcmp(point, ",") == 0 ? ',' : '.';
}

TypedNumber ReadTypedNumber(std::string_view typed, std::string_view unit,
                            const NumberMarks& marks) {
    const std::string text = Plain(typed);
    if (text.empty()) return Refused(TypedFault::Empty, "No number was typed.");
    const NumberScan scan = ScanNumber(typed);
    if (!HasDigit(scan.run)) return Refused(TypedFault::NoNumber, "\"" + text + "\" is no number.");
    const std::string quoted = Plain(scan.typed);
    ClassicDigits digits;
    if (auto reason = ReadRun(scan.run, marks, quoted, digits))
        return Refused(TypedFault::Marks, std::move(*reason));
    TypedNumber read;
    read.number = ClassicText(scan.negative, digits, scan.exponent);
    read.value = LeadingNumber(read.number);
    if (!std::isfinite(read.value)) {
        return Refused(TypedFault::Range,
                       "\"" + quoted + "\" is beyond the largest number the program can hold.");
    }
    if (read.value == 0) read.value = 0;  // "-0" is zero, shown and sent without a sign
    const std::string rest = Plain(scan.rest);
    const std::string own_unit = Trimmed(unit);
    if (rest.empty() || (!own_unit.empty() && SameUnit(rest, own_unit))) return read;
    // A word after the number names a unit, another than the input's.
    const auto first = static_cast<unsigned char>(rest[0]);
    const bool word =
        (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || first >= 0x80;
    if (word && !own_unit.empty()) {
        return Refused(TypedFault::Trailing, "\"" + text + "\" is not in " + own_unit +
                                                 ": type the number alone, or followed by " +
                                                 own_unit + ".");
    }
    return Refused(TypedFault::Trailing, "\"" + text + "\" is no number: nothing but blanks" +
                                             (own_unit.empty() ? "" : " and " + own_unit) +
                                             " may follow " + quoted + ".");
}

TypedNumber ReadTypedNumber(std::string_view typed, std::string_view unit) {
    return ReadTypedNumber(typed, unit, LocaleNumberMarks());
}

double TypedLeadingNumber(std::string_view shown) {
    const NumberScan scan = ScanNumber(shown);
    if (!HasDigit(scan.run)) return 0;
    ClassicDigits digits;
    if (ReadRun(scan.run, LocaleNumberMarks(), Plain(scan.typed), digits))
        return std::numeric_limits<double>::quiet_NaN();
    return LeadingNumber(ClassicText(scan.negative, digits, scan.exponent));
}

std::string ShownNumberText(std::string classic) {
    const char separator = LocaleDecimalSeparator();
    if (separator != '.') std::replace(classic.begin(), classic.end(), '.', separator);
    return classic;
}

}  // namespace textconv
