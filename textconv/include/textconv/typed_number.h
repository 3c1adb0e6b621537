// Numbers as a user types them into a box or a cell of the desktop programs.
// Unlike the rest of this library this looks at the process locale, which a
// desktop program takes from the user's environment when it starts: where
// the decimal separator is a comma, the comma the user types (the German
// keypad's decimal key types one) is the decimal point. Numbers are shown
// and written with a point everywhere, so a point is always one too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace textconv {

// The decimal separator of the process's numeric locale: ',' where it is a
// comma, else '.'.
char LocaleDecimalSeparator();

// The typed text in the classic form LeadingNumber and IsNumericText read.
// Where decimal_separator is ',', one comma stands for the point: "2,5"
// gives "2.5". Elsewhere a comma may only group the digits before the point
// by threes, "12,500.5" giving "12500.5". A text without a comma comes back
// unchanged. Nothing when the commas are neither ("2,5" or "0,500" where the
// point is the separator, a comma beside a point or another comma where it
// is a comma): read at all, such a text would be some other number.
std::optional<std::string> TypedNumberText(std::string_view typed, char decimal_separator);

// TypedNumberText in the process's locale.
std::optional<std::string> TypedNumberText(std::string_view typed);

// Whether the typed text reads as a number in the process's locale
// (IsNumericText of its classic form).
bool IsTypedNumber(std::string_view typed);

// LeadingNumber of the typed text's classic form in the process's locale;
// not a number when its commas are refused.
double TypedLeadingNumber(std::string_view typed);

}  // namespace textconv
