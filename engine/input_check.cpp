#include "input_check.h"

#include <algorithm>
#include <cmath>

#include "error_list.h"
#include "orvan32.h"

namespace orvan {

namespace {

// The text for an input the model must not see, or empty. -0.0 equals the
// item or limit 0, as every comparison a model makes takes it.
std::string refusal(const CheckedInput& input, InputRules rules) {
    if (!std::isfinite(input.value)) {
        return not_finite_text("Input", input.value, input.id, input.name);
    }
    if (rules == InputRules::parametric && input.value == ORVAN_UNDEFINED) return {};
    switch (input.type) {
        case InputType::real:
            return {};
        case InputType::integer:
            if (rules == InputRules::strict && input.value != std::nearbyint(input.value)) {
                return not_whole_text(input.value, input.id, input.name);
            }
            if (input.value < input.minimum || input.value > input.maximum) {
                return out_of_limits_text(input.value, input.id, input.name);
            }
            return {};
        case InputType::enum_int:
        case InputType::enum_real:
            if (std::find(input.choices.begin(), input.choices.end(), input.value) ==
                input.choices.end()) {
                return not_an_item_text(input.value, input.id, input.name);
            }
            return {};
    }
    return {};  // a type the check does not know is the model's to judge
}

}  // namespace

std::vector<std::string> refused_input_texts(std::span<const CheckedInput> inputs,
                                             InputRules rules) {
    std::vector<std::string> texts;
    for (const CheckedInput& input : inputs) {
        std::string text = refusal(input, rules);
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace orvan
