#include "box_texts.h"

#include <cmath>

#include "textconv/text_conversions.h"

namespace sidecalc {

std::string ZeroIfEmpty(std::string_view text) {
    if (textconv::Trimmed(text).empty()) return "0";
    return std::string(text);
}

double Kept15(double x) {
    if (!std::isfinite(x)) return x;  // its text would read back as a number
    return textconv::LeadingNumber(textconv::NumberText(x));
}

std::string ResultText(double x, std::string_view pattern) {
    if (!std::isfinite(x)) return kErrorText;
    return textconv::PatternText(x, pattern);
}

BoxCheck NumericBoxCheck(std::string_view text) {
    BoxCheck check{ZeroIfEmpty(text), std::nullopt};
    if (!textconv::IsNumericText(check.text)) check.message = kNotNumericMessage;
    return check;
}

BoxCheck RangeBoxCheck(std::string_view text, double low, double high, std::string_view message) {
    BoxCheck check = NumericBoxCheck(text);
    if (check.message) return check;
    const double value = textconv::LeadingNumber(check.text);
    if (value < low || value > high) check.message = std::string(message);
    return check;
}

BoxCheck RatioBoxCheck(std::string_view text) {
    BoxCheck check = NumericBoxCheck(text);
    if (check.message) return check;
    const double value = textconv::LeadingNumber(check.text);
    if (!(value > 0) || value > 2) check.message = kRatioRangeMessage;
    return check;
}

std::optional<Refusal> ReadNumber(std::string& text, const char* box, double& value) {
    text = ZeroIfEmpty(text);
    if (!textconv::IsNumericText(text)) return Refusal{kNotNumericMessage, box};
    value = textconv::LeadingNumber(text);
    return std::nullopt;
}

}  // namespace sidecalc
