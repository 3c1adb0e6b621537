// Numbers as a user types them into a box or a cell of the desktop programs,
// and as those programs show them. Unlike the rest of this library this
// looks at the process locale, which a desktop program takes from the
// user's environment when it starts: where the decimal separator is a
// comma, numbers are shown with one and the comma the user types is the
// decimal point. A point is one too, but for one form: where the locale
// groups thousands with a point, "2.500" is two thousand five hundred to
// the user and two and a half to the program, so a number whose points
// could only group thousands is refused (never taken as a decimal, a
// thousandfold error); before a decimal comma such points group thousands
// ("1.000,5" is 1000.5). Shown numbers group nothing, so that each reads
// back as itself.
#pragma once

#include <string>
#include <string_view>

namespace textconv {

// The mark a locale groups thousands with. A blank stands for the space,
// the no-break space and the narrow no-break space alike, an apostrophe for
// the typewriter one and the right single quotation mark alike: a user
// types either for the other.
enum class GroupMark { None, Point, Comma, Blank, Apostrophe };

// How a locale writes a number: its decimal separator ('.' or ',') and the
// mark it groups thousands with.
struct NumberMarks {
    char decimal = '.';
    GroupMark group = GroupMark::None;
};

// The marks of the process's numeric locale.
NumberMarks LocaleNumberMarks();

// The decimal separator of the process's numeric locale: ',' where it is a
// comma, else '.'.
char LocaleDecimalSeparator();

// Why a typed text is no number.
enum class TypedFault {
    None,
    Empty,     // nothing but blanks
    NoNumber,  // no number at its start
    Marks,     // its points, commas, blanks or apostrophes make no number here
    Trailing,  // something other than the unit follows the number
    Range,     // beyond the range of a double
};

// A typed text read as one number.
struct TypedNumber {
    TypedFault fault = TypedFault::None;
    double value = 0;    // the number; a zero is never negative
    std::string number;  // its classic text, as typed less group marks and unit ("-2.50")
    std::string reason;  // why the text is refused, in words for the user
    bool read() const { return fault == TypedFault::None; }
};

// The one reading of a number a user types (UTF-8): the whole text is one
// number, with nothing after it but blanks and, at most, unit (in any case
// of its letters). Leading blanks and a sign, digits, a decimal separator,
// an exponent ("1e3"). Where marks.decimal is ',', the comma is the decimal
// point and so is a point that groups nothing ("2.5"); where it is '.', a
// comma only groups. Group marks stand before the decimal separator, each
// before exactly three digits after a first group of one to three digits
// without a leading zero ("0,500" is no thousand); a comma groups where the
// point is the separator, and so does the locale's own mark (its blank or
// its apostrophe, "1 000,5" in French, "1'000.5" in Swiss German). Where
// the point groups thousands, a number whose points could only group them
// ("2.500", "2.500 ft") is refused, and before a decimal comma they group
// ("1.000,5"). Anything else is refused with the reason: a mark the locale
// does not group with, a mark after the decimal separator ("1,000.5" where
// the comma is the point), a word that is not the unit ("760 m" in FT), an
// empty text. The reason quotes the text with plain blanks and apostrophes,
// so that it reads as well in an 8-bit message.
TypedNumber ReadTypedNumber(std::string_view typed, std::string_view unit,
                            const NumberMarks& marks);

// ReadTypedNumber in the process's locale.
TypedNumber ReadTypedNumber(std::string_view typed, std::string_view unit = {});

// The number a shown text starts with (the windows' own cells and lists) in
// the process's locale, what follows it passed over: 0 when it starts with
// none, as LeadingNumber; not a number when its marks make none there.
double TypedLeadingNumber(std::string_view shown);

// A number's classic text (NumberText, PatternText) as the windows and the
// printed report show it: its point the decimal separator of the process's
// locale ("1,125" where that is a comma), no thousands grouped, so that
// what is shown reads back as the number it is when typed back. Files keep
// the classic text.
std::string ShownNumberText(std::string classic);

}  // namespace textconv
