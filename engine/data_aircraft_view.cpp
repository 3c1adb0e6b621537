// The aircraft-level operations on a data-driven (step-programmed or
// parametric) aircraft.
#include "data_aircraft_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "aircraft_record.h"
#include "input_check.h"
#include "model_registry.h"
#include "orvan32.h"
#include "parametric/parametric_model.h"
#include "step_interpreter.h"
#include "stepped_search.h"
#include "view_lookups.h"

namespace orvan {

namespace {

// What a model run answers besides its own codes: success, a failure that
// no stepping can mend, and 106.
constexpr std::int16_t kModelSucceeded = 0;
constexpr std::int16_t kModelFailed = -108;
constexpr std::int16_t kModelAnswered106 = 106;
constexpr std::int16_t kLowFlagMask = 0xFFFF;  // the mask's low 16 bits are used

// Ids are compared as 16-bit numbers and values by exact equality with no tolerance, so a key
// computed as 0.1 + 0.2 does not find an item of 0.3. The first match wins among duplicates. The
// pointer goes into the caller's vector and holds only until that vector is resized.
EnumItem* find_item(std::vector<EnumItem>& items, const ItemKey& key) {
    const auto it = std::find_if(items.begin(), items.end(), [&key](const EnumItem& item) {
        return key.by_value ? item.value == key.value
                            : static_cast<std::int16_t>(item.id) == key.id;
    });
    return it == items.end() ? nullptr : &*it;
}

// The mode must share at least one flag with the mask, so a mask of 0 passes nothing. With
// type_mask 6, a mask of 4 leaves 4 and passes, while a mask of 1 leaves 0 and does not. A mask of
// 0x10000 passes nothing either, as its only flag is cut away.
bool passes(const FlightMode& mode, std::int16_t category, std::int32_t mask) {
    return mode.descriptor.category == category && mode.descriptor.enabled &&
           (mode.descriptor.type_mask & mask & kLowFlagMask) != 0;
}

void undefine_outputs(AircraftRecord& record) {
    for (OutputValue& output : record.outputs) output.value = ORVAN_UNDEFINED;
}

// One text for each of the values (inputs or outputs, what says which)
// that holds no finite number, naming it by its definition in the current
// mode.
template <typename Value, typename Entry>
std::vector<std::string> non_finite_texts(AircraftRecord& record, const std::vector<Value>& values,
                                          std::vector<Entry> FlightMode::*entries,
                                          std::string_view what) {
    std::vector<std::string> texts;
    FlightMode* mode = record.mode();
    for (const Value& value : values) {
        if (std::isfinite(value.value)) continue;
        const auto id = static_cast<std::int16_t>(value.id);
        // The member pointer picks the definition list that belongs to the values. A value without
        // a definition, or a record without a mode, is still reported, only with an empty name.
        const Entry* entry = mode == nullptr ? nullptr : find_by_id(mode->*entries, id);
        texts.push_back(
            not_finite_text(what, value.value, id,
                            entry == nullptr ? std::string_view() : entry->definition.name.view()));
    }
    return texts;
}

// The current mode's inputs with their values, as the input check sees them
// (and sets an item it takes to).
std::vector<CheckedInput> checked_inputs(AircraftRecord& record) {
    std::vector<CheckedInput> inputs;
    FlightMode* mode = record.mode();
    for (InputValue& value : record.inputs) {
        const auto id = static_cast<std::int16_t>(value.id);
        const InputDefinitionEntry* entry =
            mode == nullptr ? nullptr : find_by_id(mode->inputs, id);
        CheckedInput input;
        input.id = id;
        // This points at the record's own value, not at a copy, so an item the check takes lands
        // in the input itself. The list must therefore be used up before record.inputs is resized
        // or replaced.
        input.value = &value.value;
        if (entry != nullptr) {
            const InputDefinition& definition = entry->definition;
            input.name = definition.name.view();
            input.type = static_cast<InputType>(definition.type);
            input.minimum = definition.integer_minimum;
            input.maximum = definition.integer_maximum;
            // The choices are in the terms the input value itself uses. Items with ids 1 and 2 and
            // values 0.5 and 0.7 give the choices 1 and 2 for an enum_int input, but 0.5 and 0.7
            // for an enum_real one.
            for (const EnumItem& item : definition.items) {
                input.choices.push_back(
                    input.type == InputType::enum_int
                        ? static_cast<double>(static_cast<std::int16_t>(item.id))
                        : item.value);
            }
        }
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// Refuses the inputs the model must not see (input_check.h), one error text
// each in place of the last run's. Checked before the first run and before
// every stepped one. True when any was refused.
bool refuse_inputs(AircraftRecord& record, InputRules rules) {
    const std::vector<std::string> texts = check_inputs(checked_inputs(record), rules);
    // The error list is cleared only when there is something to refuse, so a check that passes
    // leaves the texts already there.
    if (texts.empty()) return false;
    record.errors.clear();
    for (const std::string& text : texts) record.errors.add(ORVAN_INPUT_NOT_FINITE, text);
    return true;
}

// Refuses a run that succeeded with an output that is no finite number (an
// extreme input can carry a table or an equation there), one error text
// each after the model's own. True when any was refused.
bool refuse_non_finite_outputs(AircraftRecord& record) {
    const std::vector<std::string> texts =
        non_finite_texts(record, record.outputs, &FlightMode::outputs, "Output");
    for (const std::string& text : texts) record.errors.add(ORVAN_OUTPUT_NOT_FINITE, text);
    return !texts.empty();
}

// The definition of that id in the current mode's list: null, with the
// status, without a mode or without such an entry.
template <typename Entry>
auto* definition_of(AircraftRecord& record, std::vector<Entry> FlightMode::*entries,
                    std::int16_t id, AircraftStatus& status) {
    using Definition = decltype(Entry::definition);
    // The status is written only on failure, so callers start it at ok and read it only after a
    // null answer.
    FlightMode* mode = record.mode();
    if (mode == nullptr) {
        status = AircraftStatus::no_mode;
        // The cast gives this return the same pointer type as the last one; a bare nullptr would
        // not let the return type be deduced.
        return static_cast<Definition*>(nullptr);
    }
    Entry* entry = find_by_id(mode->*entries, id);
    if (entry == nullptr) {
        status = AircraftStatus::unknown_id;
        return static_cast<Definition*>(nullptr);
    }
    return &entry->definition;
}

// The current flight mode's input and output definitions, for the look-ups
// both views share.
struct Definitions {
    using Item = EnumItem;

    // A const method can still hand out a definition that may be changed, because const does not
    // reach through the reference member. The setters of the view rely on that.
    InputDefinition* input(std::int16_t id, AircraftStatus& status) const {
        return definition_of(record, &FlightMode::inputs, id, status);
    }
    OutputDefinition* output(std::int16_t id, AircraftStatus& status) const {
        return definition_of(record, &FlightMode::outputs, id, status);
    }
    template <typename Definition>
    static EnumItem* choice(Definition& definition, const ItemKey& key) {
        return find_item(definition.items, key);
    }

    AircraftRecord& record;
};

// The iterated inputs of the current mode under their orders, in input
// order.
std::vector<OrderedInput> iterated_inputs(AircraftRecord& record) {
    std::vector<OrderedInput> iterated;
    FlightMode* mode = record.mode();
    if (mode == nullptr) return iterated;
    for (InputValue& value : record.inputs) {
        const InputDefinitionEntry* entry =
            find_by_id(mode->inputs, static_cast<std::int16_t>(value.id));
        // An input is stepped only when its definition has iteration switched on; one without a
        // definition is passed over.
        if (entry == nullptr || !entry->definition.iterate) continue;
        const InputDefinition& definition = entry->definition;
        // The lambda below keeps this address, so each step reads and writes the record's own
        // input. It stays good only while record.inputs is neither resized nor replaced, so no
        // mode may be set up during a search.
        double* place = &value.value;  // one value per input, whatever mode a run jumps to
        iterated.push_back({definition.iterate_order,
                            {[place] { return place; }, definition.iterate_step,
                             definition.iterate_count}});
    }
    return iterated;
}

}  // namespace

// Uses the same test as nth_mode_id, so each position from 0 to this count - 1 finds a mode there,
// as long as no mode is enabled or disabled in between.
AircraftNumber DataView::mode_count(std::int16_t category, std::int32_t mask) {
    return static_cast<std::int16_t>(
        std::count_if(record_.modes.begin(), record_.modes.end(),
                      [&](const FlightMode& mode) { return passes(mode, category, mask); }));
}

AircraftNumber DataView::nth_mode_id(std::int16_t category, std::int32_t mask, std::int16_t n) {
    // An aircraft without modes answers unknown_mode; one whose modes all fail the test answers
    // bad_index below.
    if (record_.modes.empty()) return AircraftStatus::unknown_mode;
    std::int16_t seen = 0;
    for (const FlightMode& mode : record_.modes) {
        if (!passes(mode, category, mask)) continue;
        // Positions count only the modes that pass. With modes 10, 20 and 30 where 20 is disabled,
        // n = 0 gives 10 and n = 1 gives 30. A negative n matches none and ends in bad_index.
        if (seen++ == n) return static_cast<std::int16_t>(mode.id);
    }
    return AircraftStatus::bad_index;
}

AircraftStatus DataView::mode_info(std::int16_t mode_id, std::string_view& name,
                                   std::int16_t& mask) {
    const FlightMode* mode = find_by_id(record_.modes, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    // This is a view and not a copy, so the caller must take what it needs before the name is
    // assigned again or the record goes away. A disabled mode is described here like an enabled
    // one.
    name = mode->descriptor.name.view();
    mask = mode->descriptor.type_mask;
    return AircraftStatus::ok;
}

AircraftNumber DataView::new_mode_id(std::int16_t old_mode_id) {
    for (const FlightMode& mode : record_.modes) {
        // The first mode in list order wins when several carry the same old id. Category, flags
        // and the enabled state play no part.
        if (mode.descriptor.old_mode_id == old_mode_id) {
            return static_cast<std::int16_t>(mode.id);
        }
    }
    return AircraftStatus::unknown_mode;
}

AircraftStatus DataView::set_mode_name(std::int16_t mode_id, std::string_view name) {
    FlightMode* mode = find_by_id(record_.modes, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    mode->descriptor.name.assign(name);
    return AircraftStatus::ok;
}

AircraftStatus DataView::set_mode_enabled(std::int16_t mode_id, bool enabled) {
    FlightMode* mode = find_by_id(record_.modes, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    // The flag counts when modes are listed (passes) or chosen (set_mode). A current mode that is
    // disabled stays current, and calculate does not look at the flag.
    mode->descriptor.enabled = enabled;
    return AircraftStatus::ok;
}

AircraftNumber DataView::current_mode() {
    const FlightMode* mode = record_.mode();
    // The failure is wrapped by hand because a status and a 16-bit number have no common type for
    // the two arms of the conditional.
    return mode == nullptr ? AircraftNumber(AircraftStatus::no_mode)
                           : static_cast<std::int16_t>(mode->id);
}

AircraftStatus DataView::set_mode(std::int16_t mode_id) {
    // This comes before the id is checked, so a refused change also leaves the old mode current
    // with undefined outputs, while its inputs keep their values.
    if (record_.mode() != nullptr) undefine_outputs(record_);
    const FlightMode* mode = find_by_id(record_.modes, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    if (!mode->descriptor.enabled) return AircraftStatus::failure;
    // The setup replaces the input and output values with undefined ones, even when the mode was
    // already current, so inputs have to be set after this call.
    return ACFT_setup_mode(aircraft_id_, mode_id) == 0 ? AircraftStatus::ok
                                                       : AircraftStatus::failure;
}

AircraftNumber DataView::count(Side side) {
    const FlightMode* mode = record_.mode();
    if (mode == nullptr) return AircraftStatus::no_mode;
    // The number comes from the definitions while nth_id reads the value lists; positions match
    // only because the two are kept in step.
    const std::size_t n = side == Side::input ? mode->inputs.size() : mode->outputs.size();
    return static_cast<std::int16_t>(n);
}

// The values hold exactly the current mode's inputs and outputs.
AircraftNumber DataView::nth_id(Side side, std::int16_t n) {
    const std::size_t size = side == Side::input ? record_.inputs.size() : record_.outputs.size();
    // Before a mode is set up the value lists are empty, so the answer here is bad_index where
    // count says no_mode.
    if (!within(n, size)) return AircraftStatus::bad_index;
    const auto k = static_cast<std::size_t>(n);
    return static_cast<std::int16_t>(side == Side::input ? record_.inputs[k].id
                                                         : record_.outputs[k].id);
}

AircraftStatus DataView::info(Side side, std::int16_t id, std::int16_t& type,
                              std::string_view& name, std::string_view& units) {
    // The lambda is generic because inputs and outputs have different definition types. The
    // out-parameters are written only inside it, so a failed look-up leaves them untouched.
    return on_input_or_output(Definitions{record_}, side, id, [&](const auto& definition) {
        type = definition.type;
        name = definition.name.view();
        units = definition.units.view();
    });
}

AircraftStatus DataView::set_name(Side side, std::int16_t id, std::string_view name) {
    // The new name also appears in later error texts, since the checks of inputs and outputs take
    // the name from the definition.
    return on_input_or_output(Definitions{record_}, side, id,
                              [&](auto& definition) { definition.name.assign(name); });
}

AircraftStatus DataView::real_limits(std::int16_t id, double& minimum, double& maximum,
                                     double& default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const InputDefinition* input = typed_input(Definitions{record_}, id, InputType::real, status);
    // A null input means the look-up has put its reason in status; the limits are then left
    // unwritten. The other typed getters and setters follow the same pattern.
    if (input == nullptr) return status;
    minimum = input->real_minimum;
    maximum = input->real_maximum;
    default_value = input->real_default;
    return AircraftStatus::ok;
}

AircraftStatus DataView::set_real_limits(std::int16_t id, double minimum, double maximum,
                                         double default_value) {
    AircraftStatus status = AircraftStatus::ok;
    InputDefinition* input = typed_input(Definitions{record_}, id, InputType::real, status);
    if (input == nullptr) return status;
    // Only the definition changes, not the value the input holds now. The input check is handed
    // the integer limits alone, so a change here does not alter what refuse_inputs turns away.
    input->real_minimum = minimum;
    input->real_maximum = maximum;
    input->real_default = default_value;
    return AircraftStatus::ok;
}

AircraftStatus DataView::integer_limits(std::int16_t id, std::int16_t& minimum,
                                        std::int16_t& maximum, std::int16_t& default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const InputDefinition* input =
        typed_input(Definitions{record_}, id, InputType::integer, status);
    if (input == nullptr) return status;
    minimum = input->integer_minimum;
    maximum = input->integer_maximum;
    default_value = input->integer_default;
    return AircraftStatus::ok;
}

AircraftStatus DataView::set_integer_limits(std::int16_t id, std::int16_t minimum,
                                            std::int16_t maximum, std::int16_t default_value) {
    AircraftStatus status = AircraftStatus::ok;
    InputDefinition* input = typed_input(Definitions{record_}, id, InputType::integer, status);
    if (input == nullptr) return status;
    // These two limits do reach the input check by way of checked_inputs, so a change counts from
    // the next run on, stepped runs included. The input's present value stays as it is.
    input->integer_minimum = minimum;
    input->integer_maximum = maximum;
    input->integer_default = default_value;
    return AircraftStatus::ok;
}

AircraftStatus DataView::enum_info(std::int16_t id, std::int16_t& count,
                                   std::int16_t& default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const InputDefinition* input = enum_input(Definitions{record_}, id, status);
    if (input == nullptr) return status;
    count = static_cast<std::int16_t>(input->items.size());
    default_value = input->enum_default;
    return AircraftStatus::ok;
}

AircraftStatus DataView::set_enum_default(std::int16_t id, std::int16_t default_value) {
    AircraftStatus status = AircraftStatus::ok;
    InputDefinition* input = enum_input(Definitions{record_}, id, status);
    if (input == nullptr) return status;
    // Sets the default alone; the value the input holds now does not follow it.
    input->enum_default = default_value;
    return AircraftStatus::ok;
}

AircraftNumber DataView::nth_item_id(std::int16_t id, std::int16_t n) {
    AircraftStatus status = AircraftStatus::ok;
    const InputDefinition* input =
        typed_input(Definitions{record_}, id, InputType::enum_int, status);
    if (input == nullptr) return status;
    if (!within(n, input->items.size())) return AircraftStatus::bad_index;
    // A position is not an id: with items of ids 3 and 7, n = 1 gives 7. Items of an enum_real
    // input are read through nth_item_value instead.
    return static_cast<std::int16_t>(input->items[static_cast<std::size_t>(n)].id);
}

AircraftStatus DataView::nth_item_value(std::int16_t id, std::int16_t n, double& value) {
    AircraftStatus status = AircraftStatus::ok;
    const InputDefinition* input =
        typed_input(Definitions{record_}, id, InputType::enum_real, status);
    if (input == nullptr) return status;
    if (!within(n, input->items.size())) return AircraftStatus::bad_index;
    value = input->items[static_cast<std::size_t>(n)].value;
    return AircraftStatus::ok;
}

AircraftStatus DataView::item_label(Side side, std::int16_t id, const ItemKey& key,
                                    std::string_view& label) {
    AircraftStatus status = AircraftStatus::ok;
    const EnumItem* item = item_of(Definitions{record_}, side, id, key, status);
    if (item == nullptr) return status;
    label = item->label.view();
    return AircraftStatus::ok;
}

AircraftStatus DataView::set_item_label(Side side, std::int16_t id, const ItemKey& key,
                                        std::string_view label) {
    AircraftStatus status = AircraftStatus::ok;
    EnumItem* item = item_of(Definitions{record_}, side, id, key, status);
    if (item == nullptr) return status;
    item->label.assign(label);
    return AircraftStatus::ok;
}

AircraftStatus DataView::iterator_on(std::int16_t id, std::int16_t order, double step,
                                     std::int16_t count) {
    AircraftStatus status = AircraftStatus::ok;
    InputDefinition* input = Definitions{record_}.input(id, status);
    if (input == nullptr) return status;
    // The settings take effect in calculate_mode, and only after a plain run that neither
    // succeeded nor answered -108. They are kept in the mode's definition and not with the value,
    // so setting up another mode and coming back does not lose them.
    input->iterate = true;
    input->iterate_order = order;
    input->iterate_step = step;
    input->iterate_count = count;
    return AircraftStatus::ok;
}

AircraftStatus DataView::iterator_off(std::int16_t id) {
    AircraftStatus status = AircraftStatus::ok;
    InputDefinition* input = Definitions{record_}.input(id, status);
    if (input == nullptr) return status;
    // Clearing this flag alone takes the input out of the search; the other fields are reset so
    // that no old settings stay in the definition.
    input->iterate = false;
    input->iterate_order = 0;
    input->iterate_step = 0.0;
    input->iterate_count = 0;
    return AircraftStatus::ok;
}

AircraftNumber DataView::error_count() {
    // The list holds the model's own texts together with those that refuse_inputs and
    // refuse_non_finite_outputs add.
    return record_.errors.count();
}

AircraftStatus DataView::error_text(std::int16_t n, std::string_view& text) {
    const ErrorList::Text* message = record_.errors.text(n);
    if (message == nullptr) return AircraftStatus::bad_index;
    text = message->view();
    return AircraftStatus::ok;
}

AircraftNumber DataView::warning_count() {
    return static_cast<std::int16_t>(record_.warnings.size());
}

// Past the model's warnings (a step-programmed model gives none):
// placeholders that say so.
AircraftStatus DataView::warning(std::int16_t n, WarningRecord& warning) {
    // With two warnings held, n = 0 and n = 1 are answered here; n = 2 and n = -1 get the
    // placeholder below.
    if (n >= 0 && static_cast<std::size_t>(n) < record_.warnings.size()) {
        const ModelWarning& held = record_.warnings[static_cast<std::size_t>(n)];
        warning = WarningRecord{.kind = held.kind,
                                .text = held.text.view(),
                                .first_value = held.first_value,
                                .relation = held.relation,
                                .second_value = held.second_value};
        return AircraftStatus::ok;
    }
    // The record is filled on failure too, so a caller that reads it anyway finds marked values
    // and not the leftovers of an earlier call.
    warning = WarningRecord{.kind = -1,
                            .text = std::string_view(),
                            .first_value = ORVAN_UNDEFINED,
                            .relation = -1,
                            .second_value = ORVAN_UNDEFINED,
                            .placeholder = true};
    return AircraftStatus::failure;
}

std::int16_t DataView::run_model(bool parametric) {
    // One kind of model is started by aircraft id and the other on the record, but calculate_mode
    // reads both answers by the same codes.
    return parametric ? APX_calc(aircraft_id_) : STEP_run(record_);
}

Calculation DataView::calculate() {
    // Cleared before anything can refuse, so a calculation that never runs does not show the
    // warnings of an earlier one.
    record_.warnings.clear();
    const Calculation calculation = calculate_mode();
    // This is the only output check for a first run that succeeded; a solution by stepping has
    // already passed the same check in its trial. A failed calculation skips it, so its error list
    // gets no further texts about outputs.
    if (calculation.answers_success() && refuse_non_finite_outputs(record_)) {
        return {.kind = Calculation::Kind::model_answer, .answer = ORVAN_OUTPUT_NOT_FINITE};
    }
    return calculation;
}

Calculation DataView::calculate_mode() {
    using Kind = Calculation::Kind;
    const ModelDescriptor* entry = ModelRegistry::instance().find_model(record_.model_id);
    // Both refusals come before any value is touched, so the outputs of an earlier run survive
    // them. The model is looked up first, so unknown_model wins when the mode is missing too.
    if (entry == nullptr) return {.kind = Kind::refused, .status = AircraftStatus::unknown_model};
    if (record_.mode() == nullptr)
        return {.kind = Kind::refused, .status = AircraftStatus::no_mode};
    const bool parametric = entry->kind() == ModelKind::parametric;

    // The same rules serve the first run and each stepped trial, so a value refused in one would
    // be refused in the other.
    const InputRules rules = parametric ? InputRules::parametric : InputRules::strict;

    // Wiped before the input check, so that a refusal cannot leave the last run's results to be
    // read as new ones.
    undefine_outputs(record_);
    if (refuse_inputs(record_, rules)) {
        // Given as a model's answer and not as refused, because the caller needs this code itself
        // and a refused calculation carries only a status.
        return {.kind = Kind::model_answer, .answer = ORVAN_INPUT_NOT_FINITE};
    }
    const std::int16_t result = run_model(parametric);
    // Only 0 and -108 end the calculation here. Any other answer, such as -5 or 106, goes on to
    // the search if an input is iterated. A first run that answers 0 with a non-finite output is
    // not stepped; calculate turns it into a failure.
    if (result == kModelSucceeded || result == kModelFailed) {
        return {.kind = Kind::model_answer, .answer = result};
    }
    // The answer to give when there is nothing to step. 106 needs its own kind because
    // answers_success takes a model answer of 0 or more as a success, and 106 would pass as one.
    const Calculation unsolved = result == kModelAnswered106
                                     ? Calculation{.kind = Kind::model_answered_106}
                                     : Calculation{.kind = Kind::model_answer, .answer = result};

    // Each input is tried on its own, in stepping order; a run changes
    // values, never the set of input values. A stepped value is checked as
    // the first run's were, and a trial solves only with finite outputs.
    const std::vector<SteppedInput> stepped = in_stepping_order(iterated_inputs(record_));
    if (stepped.empty()) return unsolved;
    const bool solved = search_by_stepping(stepped, [&] {
        // The order of the three tests matters: the model must not run on a refused input, and the
        // outputs mean something only after a run that answered 0. A trial that answers 5 solves
        // nothing, although a first run with 5 and no iterated input counts as a success.
        return !refuse_inputs(record_, rules) && run_model(parametric) == kModelSucceeded &&
               !refuse_non_finite_outputs(record_);
    });
    // Once inputs have been stepped, the first run's answer is dropped: the caller learns only
    // whether a solution was found. The inputs are not put back here.
    return {.kind = solved ? Kind::solved_by_stepping : Kind::no_stepped_solution};
}

}  // namespace orvan
