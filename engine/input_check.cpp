#include "input_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "error_list.h"
#include "orvan32.h"

namespace orvan {

namespace {

// The significant digits a front end keeps of a real item.
constexpr int kShownDigits = 15;

// A finite value written as %.15g writes it in the classic locale.
std::string fifteen_digits(double value) {
    char digits[32];
    const std::to_chars_result written = std::to_chars(
        digits, digits + sizeof digits, value, std::chars_format::general, kShownDigits);
    return std::string(digits, written.ptr);
}

// The item the value is (see the header), or none.
std::optional<double> item_of(double value, const std::vector<double>& choices) {
    const auto exact = std::find(choices.begin(), choices.end(), value);
    if (exact != choices.end()) return *exact;
    const std::string shown = fifteen_digits(value);
    const auto same = std::find_if(choices.begin(), choices.end(), [&shown](double choice) {
        return std::isfinite(choice) && fifteen_digits(choice) == shown;
    });
    if (same != choices.end()) return *same;
    return std::nullopt;
}

// The text for an input the model must not see, or empty. -0.0 equals the
// item or limit 0, as every comparison a model makes takes it.
std::string refusal(const CheckedInput& input, InputRules rules) {
    const double value = *input.value;
    if (!std::isfinite(value)) {
        return not_finite_text("Input", value, input.id, input.name);
    }
    if (rules == InputRules::parametric && value == ORVAN_UNDEFINED) return {};
    switch (input.type) {
        case InputType::real:
            return {};
        case InputType::integer:
            if (rules == InputRules::strict && value != std::nearbyint(value)) {
                return not_whole_text(value, input.id, input.name);
            }
            if (value < input.minimum || value > input.maximum) {
                return out_of_limits_text(value, input.id, input.name);
            }
            return {};
        case InputType::enum_int:
        case InputType::enum_real:
            if (const std::optional<double> item = item_of(value, input.choices)) {
                *input.value = *item;
                return {};
            }
            return not_an_item_text(value, input.id, input.name);
    }
    return {};  // a type the check does not know is the model's to judge
}

}  // namespace

std::vector<std::string> check_inputs(std::span<const CheckedInput> inputs,
                                      InputRules rules) {
    std::vector<std::string> texts;
    for (const CheckedInput& input : inputs) {
        std::string text = refusal(input, rules);
        if (!text.empty()) texts.push_back(std::move(text));
    }
    return texts;
}

}  // namespace orvan
