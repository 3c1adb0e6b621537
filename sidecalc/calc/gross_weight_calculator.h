// The "Effect GWT" tab: the gross weight divided by the cosine of the bank
// angle, with the cosine taken to five decimals and the load factor to
// single precision.
#pragma once

#include <string>

#include "box_texts.h"

namespace sidecalc {

struct GrossWeightBoxes {
    std::string gross_weight;  // NormGwt, any weight unit
    std::string bank_angle;    // EgwBa, degrees
    std::string effective;     // EffGwt, or "Error"
};

// "Calc". A bank angle whose rounded cosine is 0 or less shows "Error".
Outcome CalculateEffectiveGrossWeight(GrossWeightBoxes& boxes);

}  // namespace sidecalc
