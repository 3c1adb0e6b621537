// What every calculator shares: the texts of its boxes, the checks a box
// makes when it is left, and what an action reports back to the window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sidecalc {

inline constexpr char kNotNumericMessage[] = "Input must be numeric";
inline constexpr char kDeviationRangeMessage[] = "Valid inputs are from -60 to 60";
inline constexpr char kTemperatureRangeMessage[] = "Valid inputs are from -100 to 100";
inline constexpr char kRatioRangeMessage[] = "Valid inputs are from greater than 0 to 2";

// Results are shown with at most five decimals, the point always written.
inline constexpr char kFiveDecimals[] = "0.#####";
// Shown in a result box in place of a value that cannot be computed.
inline constexpr char kErrorText[] = "Error";

// A message for the user and the box (by its control name) that gets the
// focus afterwards.
struct Refusal {
    std::string message;
    std::string box;
};

// What an action reports besides the texts it wrote.
struct Outcome {
    std::optional<Refusal> refusal;
    long evaluations = 0;  // engine evaluations of a search
};

// Whether a text is empty less its blanks.
bool IsBlank(std::string_view text);
// "0" for a blank text, else the text itself.
std::string ZeroIfEmpty(std::string_view text);

// x read back from its 15-significant-digit text; x itself when it is not a
// finite number.
double Kept15(double x);

// x laid out by pattern, or "Error" when x is not a finite number; with the
// user's decimal separator, reading back as x when the user leaves it in
// the box (ShownNumberText).
std::string ResultText(double x, std::string_view pattern = kFiveDecimals);

// NumberText of x as a box shows it, reading back as x (ShownNumberText).
std::string BoxText(double x);

// What a box says of a text that does not read as a number: why, where
// its points, commas, blanks or apostrophes make no number in the user's
// locale ("1,000.5" where the comma is the point), else "Input must be
// numeric".
std::string NotNumericMessage(std::string_view text);

// What an entry box with a range takes: its bounds, its message for a
// value beyond them, and the range in words for other messages.
struct BoxRange {
    double low;
    double high;
    bool above_low;  // low itself is refused (a ratio of 0 is none)
    const char* message;
    const char* words;
};
inline constexpr BoxRange kDeviationRange{-60, 60, false, kDeviationRangeMessage,
                                          "from -60 to 60"};
inline constexpr BoxRange kTemperatureRange{-100, 100, false, kTemperatureRangeMessage,
                                            "from -100 to 100"};
inline constexpr BoxRange kRatioRange{0, 2, true, kRatioRangeMessage, "from greater than 0 to 2"};

// The text after a box's check when it is left, and the message that sends
// the focus back when it fails.
struct BoxCheck {
    std::string text;
    std::optional<std::string> message;
};

// Box texts are read by the one reading of typed numbers, in the user's
// locale: where its decimal separator is a comma, "2,5" is 2.5; elsewhere
// it is no number (never 25). A box has no unit: its whole text is the
// number.

// Whether the box's text reads as a number.
bool IsBoxNumber(std::string_view text);

// An empty text becomes "0"; a text that does not read as a number fails.
BoxCheck NumericBoxCheck(std::string_view text);
// NumericBoxCheck, then a value outside the range fails with its message.
BoxCheck RangeBoxCheck(std::string_view text, const BoxRange& range);
// NumericBoxCheck, then a value below low or above high fails with message.
BoxCheck RangeBoxCheck(std::string_view text, double low, double high, std::string_view message);
// NumericBoxCheck, then a ratio not greater than 0 or greater than 2 fails.
BoxCheck RatioBoxCheck(std::string_view text);

// The number a box's text reads as; 0 for an empty text, which a box makes
// "0", and not a number when it reads as none.
double BoxNumber(std::string_view text);

// The value of box text after an action made an empty text "0", or a refusal
// naming the box when the text does not read as a number.
std::optional<Refusal> ReadNumber(std::string& text, const char* box, double& value);

// An entry box that a calculation writes its result into.
struct ResultBox {
    const char* label;  // as the window shows it
    std::optional<BoxRange> range;  // none: any number
};

// Writes result into text when the box's own check would take it when left.
// Otherwise text stays as it was, and the refusal, naming refused_box for
// the focus, says that no value the box takes gives the answer: what names
// that answer ("The density ratio at this altitude and temperature").
std::optional<Refusal> PutResult(std::string& text, const std::string& result, const ResultBox& box,
                                 std::string_view what, const char* refused_box);

}  // namespace sidecalc
