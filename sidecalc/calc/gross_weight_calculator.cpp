/*
 * Divides the weight by the cosine of the bank angle, rounding on the way: angle to float, cosine
 * to five decimals, load factor to float. For 1000 at 60 degrees the cosine is 0.5, the factor 2
 * and the result 2000.
 */
#include "gross_weight_calculator.h"

#include <cmath>

#include "textconv/text_conversions.h"

namespace sidecalc {

namespace {

constexpr double kPi = 3.14159265358979;

}  // namespace

Outcome CalculateEffectiveGrossWeight(GrossWeightBoxes& boxes) {
    boxes.gross_weight = ZeroIfEmpty(boxes.gross_weight);
    boxes.bank_angle = ZeroIfEmpty(boxes.bank_angle);
    double gross_weight = 0.0;
    double bank_angle = 0.0;
    if (auto r = ReadNumber(boxes.gross_weight, "NormGwt", gross_weight)) return {r};
    if (auto r = ReadNumber(boxes.bank_angle, "EgwBa", bank_angle)) return {r};

    const double radians_per_degree = kPi / 180;
    const float angle = static_cast<float>(radians_per_degree * bank_angle);
    const double cosine = std::cos(static_cast<double>(angle));
    const float rounded =
        static_cast<float>(textconv::LeadingNumber(textconv::PatternText(cosine, kFiveDecimals)));
    // Testing the rounded cosine also stops angles just short of 90: at 89.9999 degrees it is
    // already 0, which would make the division infinite.
    if (rounded <= 0) {
        boxes.effective = kErrorText;
        return {};
    }
    const float load_factor = 1 / rounded;
    boxes.effective = ResultText(gross_weight * static_cast<double>(load_factor));
    return {};
}

}  // namespace sidecalc
