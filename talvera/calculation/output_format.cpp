/*
 * Chooses how many decimals a computed value gets and builds the texts shown for values, versions
 * and warnings. One step function maps a value's size to an index in a constant table, and both
 * pattern getters use it, so the pattern text and its parsed form agree. The functions keep no
 * state and depend only on their arguments and the user's number format.
 */
#include "calculation/output_format.h"

#include <array>
#include <cmath>

#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

namespace talvera {

short RoundToInteger(double value) {
    const double rounded = std::nearbyint(value);
    // Written as a negation because every comparison with a NaN is false. Both bounds are tested
    // after rounding, so 32767.5, which rounds to 32768, saturates instead of reaching a cast that
    // could not hold it.
    if (!(rounded >= -32768.0)) return -32768;  // also not a number
    if (rounded > 32767.0) return 32767;
    return static_cast<short>(rounded);
}

namespace {

struct LadderStep {
    const char* text;
    textconv::NumberPattern pattern;
};

// The pointer is kept in the table and handed out by OutputPattern, so the text must be a literal
// that lives as long as the program.
constexpr LadderStep Step(const char* text) { return {text, textconv::NumberPattern(text)}; }

// Full decimals first, then the limited ones from the largest values down.
constexpr std::array<LadderStep, 8> kOutputPatterns = {
    Step("######0.0######"), Step("######0"),         Step("######0.0"),
    Step("######0.0#"),      Step("######0.0##"),     Step("######0.0###"),
    Step("######0.0####"),   Step("######0.0#####"),
};

// The result indexes kOutputPatterns, so the thresholds and the table's order must change
// together. With limiting, 5000 gives m = 50 and step 1, no decimals; 250 gives 2.5 and step 2,
// one decimal; 0.5 gives 0.005 and step 5, up to four.
std::size_t OutputPatternStep(double value, bool limit_decimals) {
    if (!limit_decimals) return 0;
    const double m = std::fabs(value * 0.01);
    if (m > 10) return 1;
    if (m > 1) return 2;
    if (m > 0.1) return 3;
    if (m > 0.01) return 4;
    if (m > 0.001) return 5;
    if (m > 0.0001) return 6;
    if (m > 0.00001) return 7;
    // Zero, a NaN and values too small for the last threshold get the full pattern.
    return 0;
}

}  // namespace

const char* OutputPattern(double value, bool limit_decimals) {
    return kOutputPatterns[OutputPatternStep(value, limit_decimals)].text;
}

const textconv::NumberPattern& OutputNumberPattern(double value, bool limit_decimals) {
    return kOutputPatterns[OutputPatternStep(value, limit_decimals)].pattern;
}

std::string OutputValueText(double value, bool limit_decimals) {
    // The pattern is chosen from the number as its text reads back, not from the raw value, so
    // digits that NumberText drops cannot influence the step.
    const double shown = textconv::LeadingNumber(textconv::NumberText(value));
    return textconv::ShownNumberText(textconv::PatternText(shown, OutputNumberPattern(shown, limit_decimals)));
}

std::string VersionText(double version) {
    return textconv::ShownNumberText(textconv::PatternText(version, "0.0000"));
}

// Kind 2 with relation 4 gives "Output ", the first value, " > ", "Threshold " and the second
// value. An unknown kind or relation leaves its words empty, but both values are still written.
std::string WarningDetailLine(int kind, double first_value, int relation, double second_value) {
    const char* first_word = "";
    const char* second_word = "";
    switch (kind) {
        case 1: first_word = "Output "; second_word = "Output "; break;
        case 2: first_word = "Output "; second_word = "Threshold "; break;
        case 3: first_word = "Input "; second_word = "Output "; break;
        case 4: first_word = "Input "; second_word = "Threshold "; break;
        case 5: first_word = "Input "; second_word = "Input "; break;
        default: break;
    }
    const char* operator_text = "";
    const char* tail = "";
    switch (relation) {
        case 1: operator_text = " < "; break;
        case 2: operator_text = " <= "; break;
        case 3: operator_text = " = "; break;
        case 4: operator_text = " > "; break;
        case 5: operator_text = " >= "; break;
        case 6: operator_text = " <> "; break;
        // Relations 7 and 8 set no operator, so the second word follows the first value directly
        // and the remark ends the line.
        case 7: tail = " Operand 1 = N/C"; break;
        case 8: tail = " Operand 2 = N/C"; break;
        default: break;
    }
    auto shown = [](double value) {
        return textconv::ShownNumberText(textconv::Trimmed(textconv::SignedNumberText(value)));
    };
    return std::string("     ") + first_word + shown(first_value) + operator_text + second_word +
           shown(second_value) + tail;
}

}  // namespace talvera
