// Numbers as a user types them into a box or a cell of the desktop programs.
// Unlike the rest of this library this looks at the process locale, which a
// desktop program takes from the user's environment when it starts: where
// the decimal separator is a comma, the comma the user types (the German
// keypad's decimal key types one) is the decimal point. Numbers are shown
// and written with a point everywhere, so a point is always one too, but
// for one form: where the locale groups thousands with a point, "2.500" is
// two thousand five hundred to the user and two and a half to the program,
// so a text whose points could only group thousands is refused (never taken
// as a decimal, a thousandfold error) and ThousandsPointReason says why.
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
// Where decimal_separator is ',', one comma stands for the point: "2,5"
// gives "2.5". Elsewhere a comma may only group the digits before the point
// by threes, "12,500.5" giving "12500.5". A text without a comma comes back
// unchanged. Nothing when the commas are neither ("2,5" or "0,500" where the
// point is the separator, a comma beside a point or another comma where it
// is a comma): read at all, such a text would be some other number.
// Where point_groups_thousands, a text without a comma whose points each
// stand before exactly three digits after a first group of one to three
// digits without a leading zero ("2.500", "-10.000", "1.234.567") is
// refused too; "2.5", "2.50", "0.500" and "1000.500" are decimals.
std::optional<std::string> TypedNumberText(std::string_view typed, char decimal_separator,
                                           bool point_groups_thousands = false);

// TypedNumberText in the process's locale.
std::optional<std::string> TypedNumberText(std::string_view typed);

// Whether the typed text reads as a number in the process's locale
// (IsNumericText of its classic form).
bool IsTypedNumber(std::string_view typed);

// LeadingNumber of the typed text's classic form in the process's locale;
// not a number when its commas or points are refused.
double TypedLeadingNumber(std::string_view typed);

// Why the typed text is refused in the process's locale, in words for the
// user, when its points group thousands there; nothing for any other text.
std::optional<std::string> ThousandsPointReason(std::string_view typed);

// A number's classic text as the program writes it into a box or a cell
// the user may edit: with a fourth decimal "0" where its three decimals
// would read as thousands in the process's locale ("1.1250", never
// "1.125"), so that what the program wrote reads back as the number it is;
// any other text unchanged.
std::string EditableNumberText(std::string classic);

}  // namespace textconv
