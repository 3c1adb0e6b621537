/*
 * Turns what a calculation found into warning records appended to the aircraft's list. The public
 * checks decide whether there is something to say and word it, and one private method stores the
 * record. The current mode is looked up on each call, because it supplies the names and decides
 * whether a quantity is reported by id or by value. Without a mode, a passed limit becomes a note
 * with fallback names.
 */
#include "parametric/bridge_warnings.h"

#include <algorithm>

#include "aircraft_record.h"
#include "orvan_warnings.h"
#include "parametric/parametric_constants.h"
#include "records.h"
#include "step_variables.h"

namespace orvan {

namespace {

constexpr std::string_view kAboveText = " ABOVE ";
constexpr std::string_view kNotComputedText = " NOT COMPUTED: ";
constexpr std::string_view kBelowMinimumText = " BELOW DECLARED MINIMUM";
constexpr std::string_view kAboveMaximumText = " ABOVE DECLARED MAXIMUM";

// Gives the first entry with the id, or null. The pointer leads into the list itself, so it holds
// only until the list changes.
template <typename Entry>
const Entry* find_in(const std::vector<Entry>& list, std::int16_t id) {
    const auto found = std::find_if(list.begin(), list.end(), [id](const Entry& e) {
        // The cast compares ids as unsigned 16-bit numbers: an id of -1 is looked up as 65535.
        return e.id == static_cast<std::uint16_t>(id);
    });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

// The name is returned as a copy, so it does not depend on the mode's list afterwards.
std::string BridgeWarnings::input_name(std::int16_t id, std::string_view fallback) const {
    const FlightMode* mode = rec_.mode();
    const InputDefinitionEntry* entry = mode != nullptr ? find_in(mode->inputs, id) : nullptr;
    return std::string(entry != nullptr ? entry->definition.name.view() : fallback);
}

std::string BridgeWarnings::output_name(std::int16_t id, std::string_view fallback) const {
    const FlightMode* mode = rec_.mode();
    const OutputDefinitionEntry* entry = mode != nullptr ? find_in(mode->outputs, id) : nullptr;
    return std::string(entry != nullptr ? entry->definition.name.view() : fallback);
}

bool BridgeWarnings::lists(const LimitOperand& operand) const {
    const FlightMode* mode = rec_.mode();
    // Id 0 marks a bare threshold, so it is not looked up even when a mode is present.
    if (operand.id == 0 || mode == nullptr) return false;
    return operand.side == LimitOperand::Side::input ? find_in(mode->inputs, operand.id) != nullptr
                                                     : find_in(mode->outputs, operand.id) != nullptr;
}

// Stores first and second unchecked; the caller must pass ids or values as the kind requires.
void BridgeWarnings::add(std::int32_t kind, const std::string& text, double first,
                         std::int32_t relation, double second) {
    rec_.warnings.push_back(ModelWarning{.kind = kind,
                                         .text = FixedText<ModelWarning::kTextWidth>(text),
                                         .first_value = first,
                                         .relation = relation,
                                         .second_value = second});
}

void BridgeWarnings::above(const LimitOperand& quantity, const LimitOperand& limit) {
    if (apx_undefined(quantity.value) || apx_undefined(limit.value)) return;
    // Equal values give no warning, and neither does a NaN, since the comparison is then false.
    if (!(quantity.value > limit.value)) return;
    const auto name = [this](const LimitOperand& o) {
        return o.side == LimitOperand::Side::input ? input_name(o.id, o.words)
                                                   : output_name(o.id, o.words);
    };
    const std::string text = name(quantity).append(kAboveText).append(name(limit));
    // A quantity the mode does not show can only be told by its values.
    if (!lists(quantity)) {
        add(ORVAN_WARNING_NOTE, text, quantity.value, ORVAN_RELATION_GREATER, limit.value);
        return;
    }
    const bool input = quantity.side == LimitOperand::Side::input;
    const bool limit_shown = lists(limit);
    // Starts from a threshold and moves to an id-to-id kind only when the mode lists the limit. An
    // output held against a listed input stays a threshold, so that limit is given by its value.
    std::int32_t kind = input ? ORVAN_WARNING_INPUT_THRESHOLD : ORVAN_WARNING_OUTPUT_THRESHOLD;
    if (limit_shown && limit.side == LimitOperand::Side::output) {
        kind = input ? ORVAN_WARNING_INPUT_OUTPUT : ORVAN_WARNING_OUTPUT_OUTPUT;
    } else if (limit_shown && input) {
        kind = ORVAN_WARNING_INPUT_INPUT;
    }
    const bool limit_by_id = kind != ORVAN_WARNING_INPUT_THRESHOLD &&
                             kind != ORVAN_WARNING_OUTPUT_THRESHOLD;
    // For input 1090 at 150 against a limit of 140, the values are 1090 and 1765 if the limit is
    // listed output 1765, or 1090 and 140 if it is not listed.
    add(kind, text, quantity.id, ORVAN_RELATION_GREATER, limit_by_id ? limit.id : limit.value);
}

void BridgeWarnings::not_computed(std::int16_t output_id, std::string_view why, double first,
                                  std::int32_t relation, double second) {
    const FlightMode* mode = rec_.mode();
    const OutputDefinitionEntry* entry =
        mode != nullptr ? find_in(mode->outputs, output_id) : nullptr;
    // An output the mode does not list is dropped silently, so callers may report an id without
    // checking the mode first.
    if (entry == nullptr) return;
    const std::string text =
        std::string(entry->definition.name.view()).append(kNotComputedText).append(why);
    add(ORVAN_WARNING_NOTE, text, first, relation, second);
}

void BridgeWarnings::note(std::string_view text) {
    // A plain note has nothing to compare, so its relation and both values are zero.
    add(ORVAN_WARNING_NOTE, std::string(text), 0.0, 0, 0.0);
}

void BridgeWarnings::beyond_declared_limits() {
    const FlightMode* mode = rec_.mode();
    if (mode == nullptr) return;
    for (const InputDefinitionEntry& entry : mode->inputs) {
        const InputDefinition& d = entry.definition;
        // Inputs of other types are skipped because the limits compared below are the real ones.
        if (d.type != static_cast<std::int16_t>(InputType::real)) continue;
        const auto id = static_cast<std::int16_t>(entry.id);
        const double value = ACFT_get_input_value(&rec_, id);
        if (apx_undefined(value)) continue;
        const std::string name(d.name.view());
        // The limits themselves are allowed: with a range of 0 to 100, a value of 100 passes and
        // 100.5 is reported as above the maximum. The warning carries the id and the limit, not
        // the input's value.
        if (value < d.real_minimum) {
            add(ORVAN_WARNING_INPUT_THRESHOLD, name + std::string(kBelowMinimumText), id,
                ORVAN_RELATION_LESS, d.real_minimum);
        } else if (value > d.real_maximum) {
            add(ORVAN_WARNING_INPUT_THRESHOLD, name + std::string(kAboveMaximumText), id,
                ORVAN_RELATION_GREATER, d.real_maximum);
        }
    }
}

}  // namespace orvan
