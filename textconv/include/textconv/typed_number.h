// Numbers as a user types them into a box or a cell of the desktop programs,
// and as those programs show them. Unlike the rest of this library this
// looks at the process locale, which a desktop program takes from the
// user's environment when it starts: where the decimal separator is a
// comma, numbers are shown with one and the comma the user types is the
// decimal point. A point is one too, but for one form: where the locale
// groups thousands with a point, "2.500" is two thousand five hundred to
// the user and two and a half to the program, so a number whose points
// could only group thousands is refused (never taken as a decimal, a
// thousandfold error) and ThousandsPointReason says why; before a decimal
// comma such points group thousands ("1.000,5" is 1000.5). Shown numbers
// group nothing, so that each reads back as itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace textconv {

// The decimal separator of the process's numeric locale: ',' where it is a
// comma, else '.'.
char LocaleDecimalSeparator();

// Whether the process's numeric locale groups thousands with a point.
bool LocaleGroupsWithAPoint();

// The typed text in the classic form LeadingNumber and IsNumericText read.
// Only the number the text starts with is looked at: its digits, points and
// commas after the leading blanks and sign (what follows them, an exponent
// or words, comes back unchanged). Where decimal_separator is ',', one
// comma stands for the point: "2,5" gives "2.5". Elsewhere a comma may only
// group the digits before the point by threes, "12,500.5" giving "12500.5".
// A number without a comma comes back unchanged. Nothing when the commas
// are neither ("2,5" or "0,500" where the point is the separator, a second
// comma where it is a comma): read at all, such a text would be some other
// number.
// Where point_groups_thousands, points group by threes the digits before a
// decimal comma ("1.000,5" gives "1000.5", "1.00,5" is refused); without a
// comma, a number whose points each stand before exactly three digits after
// a first group of one to three digits without a leading zero ("2.500",
// "-10.000", "1.234.567", "2.500 ft") is refused, and so is one of two or
// more points that do not ("1.000.5"); "2.5", "2.50", "0.500" and
// "1000.500" are decimals. Where the comma is the separator and the point
// groups nothing, a comma beside a point is refused.
std::optional<std::string> TypedNumberText(std::string_view typed, char decimal_separator,
                                           bool point_groups_thousands = false);

// TypedNumberText in the process's locale.
std::optional<std::string> TypedNumberText(std::string_view typed);

// Whether the typed text reads as a number in the process's locale
// (IsNumericText of its classic form).
bool IsTypedNumber(std::string_view typed);

// LeadingNumber of the typed text's classic form in the process's locale;
// not a number when its commas or points are refused ("2.500 ft" where the
// point groups thousands, never 2.5).
double TypedLeadingNumber(std::string_view typed);

// Why the typed text is refused in the process's locale, in words for the
// user, when the points of the number it starts with group thousands there;
// nothing for any other text.
std::optional<std::string> ThousandsPointReason(std::string_view typed);

// A number's classic text (NumberText, PatternText) as the windows and the
// printed report show it: its point the decimal separator of the process's
// locale ("1,125" where that is a comma), no thousands grouped, so that
// what is shown reads back as the number it is when typed back. Files keep
// the classic text.
std::string ShownNumberText(std::string classic);

}  // namespace textconv
