// The inputs a calculation refuses before its model sees them, for every kind
// of aircraft: a value that is no finite number, an enumeration value that is
// none of its items, an integer outside its limits and, where the model does
// not take the integer part, an integer that is not whole. No table limit or
// equation of a model would catch these: a NaN passes every comparison, and
// a value between two items, or beyond the items, computes as a success.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records.h"

namespace orvan {

// One input of the current mode as the check sees it.
struct CheckedInput {
    std::int16_t id = 0;
    std::string_view name;
    InputType type = InputType::real;
    double* value = nullptr;  // where the model reads it; never null
    double minimum = 0.0;     // an integer input's limits
    double maximum = 0.0;
    std::vector<double> choices;  // an enumeration's items, as values an input holds
};

// What a model makes of an input by rules of its own. A parametric model
// takes the integer part of a fraction inside an integer's limits, and keeps
// the field's earlier value for an input left undefined (ORVAN_UNDEFINED);
// a step-programmed or plug-in model has no such rules and would compute
// with either as it stands.
enum class InputRules : bool { strict, parametric };

// An enumeration value is the item it equals, or else the first item that
// reads the same written with 15 significant digits (%.15g in the classic
// locale): a front end keeps a chosen item as the text of its number at
// that precision and sends that text's number back, so 1/3 comes back as
// 0.333333333333333. Such a value is replaced by the item's own value, which
// is what the model is given.
//
// One error text for each refused input, in input order; empty when every
// input is taken.
std::vector<std::string> check_inputs(std::span<const CheckedInput> inputs,
                                      InputRules rules);

}  // namespace orvan
