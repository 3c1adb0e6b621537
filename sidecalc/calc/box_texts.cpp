/*
 * Turns box texts into numbers and numbers into box texts, both through textconv. The checks build
 * on each other: a blank becomes "0", the text must read as a number, and then a range may apply.
 * PutResult runs these same checks on a computed result before it overwrites a box, so a failed
 * calculation leaves the old text standing.
 */
#include "box_texts.h"

#include <cmath>

#include "textconv/text_conversions.h"
#include "textconv/typed_number.h"

namespace sidecalc {

bool IsBlank(std::string_view text) { return textconv::Trimmed(text).empty(); }

std::string ZeroIfEmpty(std::string_view text) {
    if (IsBlank(text)) return "0";
    return std::string(text);
}

// The trip through text drops binary rounding noise: 0.1 + 0.2, held as 0.30000000000000004, comes
// back as 0.3.
double Kept15(double x) {
    if (!std::isfinite(x)) return x;  // its text would read back as a number
    return textconv::LeadingNumber(textconv::NumberText(x));
}

std::string ResultText(double x, std::string_view pattern) {
    if (!std::isfinite(x)) return kErrorText;
    return textconv::ShownNumberText(textconv::PatternText(x, pattern));
}

std::string BoxText(double x) { return textconv::ShownNumberText(textconv::NumberText(x)); }

std::string NotNumericMessage(std::string_view text) {
    // Marks the locale cannot read as one number get their reason; any other
    // text is simply no number.
    const textconv::TypedNumber read = textconv::ReadTypedNumber(text);
    return read.fault == textconv::TypedFault::Marks ? read.reason : kNotNumericMessage;
}

bool IsBoxNumber(std::string_view text) { return textconv::ReadTypedNumber(text).read(); }

BoxCheck NumericBoxCheck(std::string_view text) {
    BoxCheck check{ZeroIfEmpty(text), std::nullopt};
    if (!IsBoxNumber(check.text)) check.message = NotNumericMessage(check.text);
    return check;
}

BoxCheck RangeBoxCheck(std::string_view text, const BoxRange& range) {
    BoxCheck check = NumericBoxCheck(text);
    if (check.message) return check;
    const double value = BoxNumber(check.text);
    // With above_low the bound itself fails. In the ratio range 2 passes but 0 does not, so a
    // blank box, already turned into "0", is refused as well.
    const bool low_passed = range.above_low ? value > range.low : value >= range.low;
    if (!low_passed || value > range.high) check.message = range.message;
    return check;
}

BoxCheck RangeBoxCheck(std::string_view text, double low, double high, std::string_view message) {
    // BoxRange holds a bare pointer, so this copy supplies a terminated string that lives through
    // the call; the message is copied into the check before it goes.
    const std::string owned(message);
    return RangeBoxCheck(text, BoxRange{low, high, false, owned.c_str(), ""});
}

BoxCheck RatioBoxCheck(std::string_view text) { return RangeBoxCheck(text, kRatioRange); }

double BoxNumber(std::string_view text) {
    if (IsBlank(text)) return 0;  // as the boxes make an empty text "0"
    return textconv::ReadTypedNumber(text).value;
}

std::optional<Refusal> ReadNumber(std::string& text, const char* box, double& value) {
    // A blank entry is rewritten as "0" in the caller's text; value is assigned only on success.
    text = ZeroIfEmpty(text);
    if (!IsBoxNumber(text)) return Refusal{NotNumericMessage(text), box};
    value = BoxNumber(text);
    return std::nullopt;
}

std::optional<Refusal> PutResult(std::string& text, const std::string& result, const ResultBox& box,
                                 std::string_view what, const char* refused_box) {
    const BoxCheck check = box.range ? RangeBoxCheck(result, *box.range) : NumericBoxCheck(result);
    if (!check.message) {
        text = result;
        return std::nullopt;
    }
    const std::string label(box.label);
    std::string message(what);
    // A numeric result that got here failed the range, so it is quoted: 120 for a box of -100 to
    // 100. "Error" reads as no number and takes the other branch.
    if (box.range && IsBoxNumber(result)) {
        message += " is " + BoxText(BoxNumber(result)) + "; " + label +
                   " takes values " + box.range->words + ", and none of them gives this answer.";
    } else {
        message += " cannot be computed.";
    }
    return Refusal{message + " " + label + " is left as it was.", refused_box};
}

}  // namespace sidecalc
