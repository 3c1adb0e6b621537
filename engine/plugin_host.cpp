#include "plugin_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "input_check.h"
#include "orvan32.h"
#include "stepped_search.h"
#include "support/narrowing.h"

namespace orvan {

namespace {

// A count the plug-in wrote, read as 0 to limit: the record cannot hold
// more, and a negative count means none.
std::size_t clamp_count(std::int16_t count, std::size_t limit) {
    if (count <= 0) return 0;
    return std::min(static_cast<std::size_t>(count), limit);
}

// A table the plug-in allocated: only its own count says how long it is.
template <typename T>
std::span<T> plugin_table(T* first, std::int16_t count) {
    if (first == nullptr || count <= 0) return {};
    return std::span<T>(first, static_cast<std::size_t>(count));
}

template <typename Entry, typename Id>
std::optional<std::size_t> position_of(std::span<Entry> entries, Id Entry::*field,
                                       std::int16_t id) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (static_cast<std::int16_t>(entries[i].*field) == id) return i;
    }
    return std::nullopt;
}

bool has_all_entry_points(PluginLibrary& library) {
    for (const char* name : {ORVAN_PLUGIN_INFO_NAME, ORVAN_PLUGIN_OPEN_NAME,
                             ORVAN_PLUGIN_CALCULATE_NAME, ORVAN_PLUGIN_CLOSE_NAME}) {
        if (library.symbol(name) == nullptr) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Discovery

PluginProbe probe_plugin(const std::string& library_path, const std::string& model_directory) {
    PluginProbe probe;
    PluginLibrary library(library_path);
    if (!library.loaded()) {
        probe.status = PluginProbeStatus::not_loadable;
        probe.message = library.error();
        return probe;
    }
    if (!has_all_entry_points(library)) {
        probe.status = PluginProbeStatus::entry_point_missing;
        probe.message = library.error();
        return probe;
    }
    const auto info = library.entry_point<ORVAN_info_fn>(ORVAN_PLUGIN_INFO_NAME);

    // The plug-in fills buffers of the contract's sizes; they start zeroed
    // and are read back only up to their ends.
    std::int16_t model_id = 0;
    char title[ORVAN_PLUGIN_NAME_SIZE] = {};
    char line1[ORVAN_PLUGIN_DESCRIPTION_SIZE] = {};
    char line2[ORVAN_PLUGIN_DESCRIPTION_SIZE] = {};
    char model_date[ORVAN_PLUGIN_DATE_SIZE] = {};
    char data_date[ORVAN_PLUGIN_DATE_SIZE] = {};
    double model_version = 0.0;
    double data_version = 0.0;
    const std::int16_t answer = info(model_directory.c_str(), &model_id, title, line1, line2,
                                     &model_version, model_date, &data_version, data_date);
    if (answer == kPluginInfoRefused) {
        probe.status = PluginProbeStatus::refused;
        return probe;
    }
    probe.status = PluginProbeStatus::accepted;
    probe.info.model_id = model_id;
    probe.info.title.assign(field_text(title));
    probe.info.line1.assign(field_text(line1));
    probe.info.line2.assign(field_text(line2));
    probe.info.model_version = model_version;
    probe.info.model_date.assign(field_text(model_date));
    probe.info.data_version = data_version;
    probe.info.data_date.assign(field_text(data_date));
    return probe;
}

// ---------------------------------------------------------------------------
// Record access

std::span<PluginModeEntry> plugin_modes(PluginBlock& block) {
    return plugin_table(block.modes, block.mode_count);
}

std::span<PluginInputEntry> plugin_inputs(PluginModeEntry& mode) {
    return plugin_table(mode.inputs, mode.input_count);
}

std::span<PluginOutputEntry> plugin_outputs(PluginModeEntry& mode) {
    return plugin_table(mode.outputs, mode.output_count);
}

std::span<PluginValueEntry> plugin_items(PluginInputEntry& input) {
    return plugin_table(input.items, input.item_count);
}

std::span<PluginValueEntry> plugin_choices(PluginInputEntry& input) {
    const std::span<PluginValueEntry> items = plugin_items(input);
    if (items.empty()) return {};
    return items.subspan(1);  // item 0 is the default
}

std::span<PluginValueEntry> plugin_choices(PluginOutputEntry& output) {
    return plugin_table(output.items, output.item_count);
}

std::optional<std::size_t> plugin_mode_position(PluginBlock& block, std::int16_t mode_id) {
    if (mode_id == ORVAN_PLUGIN_NO_MODE) return std::nullopt;
    return position_of(plugin_modes(block), &PluginModeEntry::mode_id, mode_id);
}

PluginModeEntry* plugin_find_mode(PluginBlock& block, std::int16_t mode_id) {
    const auto position = plugin_mode_position(block, mode_id);
    return position ? &block.modes[*position] : nullptr;
}

PluginModeEntry* plugin_current_mode(PluginBlock& block) {
    return plugin_find_mode(block, block.current_mode_id);
}

std::optional<std::size_t> plugin_input_position(PluginModeEntry& mode, std::int16_t input_id) {
    return position_of(plugin_inputs(mode), &PluginInputEntry::input_id, input_id);
}

PluginInputEntry* plugin_find_input(PluginModeEntry& mode, std::int16_t input_id) {
    const auto position = plugin_input_position(mode, input_id);
    return position ? &mode.inputs[*position] : nullptr;
}

PluginInputEntry* plugin_find_input(PluginBlock& block, std::int16_t input_id) {
    PluginModeEntry* mode = plugin_current_mode(block);
    return mode != nullptr ? plugin_find_input(*mode, input_id) : nullptr;
}

PluginOutputEntry* plugin_find_output(PluginBlock& block, std::int16_t output_id) {
    PluginModeEntry* mode = plugin_current_mode(block);
    if (mode == nullptr) return nullptr;
    const std::span<PluginOutputEntry> outputs = plugin_outputs(*mode);
    const auto position = position_of(outputs, &PluginOutputEntry::output_id, output_id);
    return position ? &outputs[*position] : nullptr;
}

std::int16_t plugin_item_id(const PluginValueEntry& item) {
    return narrowing::low16(item.value);
}

PluginValueEntry* plugin_find_choice(std::span<PluginValueEntry> choices, std::int16_t item_id) {
    for (PluginValueEntry& choice : choices) {
        if (plugin_item_id(choice) == item_id) return &choice;
    }
    return nullptr;
}

PluginValueEntry* plugin_find_choice(std::span<PluginValueEntry> choices, double item_value) {
    for (PluginValueEntry& choice : choices) {
        if (choice.value == item_value) return &choice;
    }
    return nullptr;
}

std::size_t plugin_error_count(const PluginBlock& block) {
    return clamp_count(block.error_count, ORVAN_PLUGIN_MAX_ERRORS);
}

std::string_view plugin_error_text(const PluginBlock& block, std::size_t n) {
    if (n >= plugin_error_count(block)) return {};
    return field_text(block.errors[n]);
}

std::span<const PluginWarning> plugin_warnings(const PluginBlock& block) {
    return std::span<const PluginWarning>(
        block.warnings, clamp_count(block.warning_count, ORVAN_PLUGIN_MAX_WARNINGS));
}

// ---------------------------------------------------------------------------
// One open aircraft

PluginAircraft::PluginAircraft(PluginLibrary library, PluginBlock* block)
    : library_(std::move(library)), block_(block) {
    if (block_ == nullptr) return;
    const std::span<PluginModeEntry> modes = plugin_modes(*block_);
    if (modes.empty()) return;  // no modes, no slot table
    slots_.emplace();
    slots_->reserve(modes.size());
    for (PluginModeEntry& mode : modes) {
        slots_->emplace_back(plugin_inputs(mode).size());
    }
}

std::unique_ptr<PluginAircraft> PluginAircraft::open(const std::string& library_path,
                                                     const std::string& model_directory,
                                                     std::int16_t which) {
    PluginLibrary library(library_path);
    if (!library.loaded()) return nullptr;
    const auto open_entry = library.entry_point<ORVAN_open_fn>(ORVAN_PLUGIN_OPEN_NAME);
    if (open_entry == nullptr) return nullptr;
    PluginBlock* block = nullptr;
    if (open_entry(model_directory.c_str(), which, &block) != 0) return nullptr;
    return std::unique_ptr<PluginAircraft>(new PluginAircraft(std::move(library), block));
}

PluginAircraft::~PluginAircraft() {
    if (library_.loaded()) close_and_unload();
}

void PluginAircraft::close_and_unload() {
    if (!library_.loaded()) return;
    const auto close_entry = library_.entry_point<ORVAN_close_fn>(ORVAN_PLUGIN_CLOSE_NAME);
    if (close_entry != nullptr) close_entry(&block_);
    forget();
}

void PluginAircraft::forget() {
    block_ = nullptr;
    slots_.reset();
    library_.unload();
}

namespace {

// Empties the record's error texts and warnings before a run of the
// calculate entry point, so that the run is judged by what it reported
// itself and a success shows its own warnings. Outputs stay: they are the
// plug-in's to write.
void empty_texts(PluginBlock& block) {
    block.error_count = 0;
    std::memset(block.errors, 0, sizeof block.errors);
    block.warning_count = 0;
    std::memset(block.warnings, 0, sizeof block.warnings);
}

// Refuses a success with an output of the current mode that is no finite
// number, one text each. True when any was refused.
bool refuse_non_finite_outputs(PluginBlock& block, ErrorList& errors) {
    PluginModeEntry* mode = plugin_current_mode(block);
    if (mode == nullptr) return false;
    bool refused = false;
    for (const PluginOutputEntry& output : plugin_outputs(*mode)) {
        if (std::isfinite(output.value)) continue;
        refused = true;
        errors.add(
            ORVAN_OUTPUT_NOT_FINITE,
            not_finite_text("Output", output.value, static_cast<std::int16_t>(output.output_id),
                            field_text(output.name)));
    }
    return refused;
}

// What the engine makes of an answer of the calculate entry point: a success
// (0 or more) that left an error text in the record, or an output that is no
// finite number, is a failure; one text of the engine's names each such
// output. Warnings alone leave a success as it is.
std::int16_t checked_answer(std::int16_t answer, PluginBlock& block, ErrorList& errors) {
    if (answer < 0) return answer;
    if (refuse_non_finite_outputs(block, errors)) return ORVAN_OUTPUT_NOT_FINITE;
    return plugin_error_count(block) > 0 ? std::int16_t{ORVAN_MODEL_REPORTED_ERROR} : answer;
}

// The current mode's inputs as the input check sees them: an integer's
// limits are its items 1 and 2, an enumeration's items its choices. What a
// record that breaks the contract lacks (limit items, choices) is not
// checked: the plug-in judges such an input itself.
std::vector<CheckedInput> checked_inputs(PluginModeEntry& mode) {
    constexpr std::size_t kMinimumItem = 1;
    constexpr std::size_t kMaximumItem = 2;
    std::vector<CheckedInput> inputs;
    for (PluginInputEntry& entry : plugin_inputs(mode)) {
        CheckedInput input;
        input.id = static_cast<std::int16_t>(entry.input_id);
        input.name = field_text(entry.name);
        input.type = static_cast<InputType>(entry.type);
        input.value = &entry.value;
        input.minimum = -HUGE_VAL;
        input.maximum = HUGE_VAL;
        const std::span<PluginValueEntry> items = plugin_items(entry);
        if (input.type == InputType::integer && items.size() > kMaximumItem) {
            input.minimum = items[kMinimumItem].value;
            input.maximum = items[kMaximumItem].value;
        }
        for (const PluginValueEntry& choice : plugin_choices(entry)) {
            input.choices.push_back(input.type == InputType::enum_int ? plugin_item_id(choice)
                                                                      : choice.value);
        }
        const bool listed = input.type == InputType::enum_int || input.type == InputType::enum_real;
        if (listed && input.choices.empty()) input.type = InputType::real;
        inputs.push_back(std::move(input));
    }
    return inputs;
}

// Refuses the inputs the plug-in must not see (input_check.h) before it is
// called, one text of the engine's each. As on a data-driven aircraft,
// nothing of an earlier calculation stays: the record's texts and warnings
// are emptied and the mode's outputs undefined. True when any was refused.
bool refuse_inputs(PluginBlock& block, PluginModeEntry& mode, ErrorList& errors) {
    const std::vector<std::string> texts =
        check_inputs(checked_inputs(mode), InputRules::strict);
    if (texts.empty()) return false;
    block.error_count = 0;
    block.warning_count = 0;
    for (PluginOutputEntry& output : plugin_outputs(mode)) output.value = ORVAN_UNDEFINED;
    for (const std::string& text : texts) errors.add(ORVAN_INPUT_NOT_FINITE, text);
    return true;
}

}  // namespace

std::vector<IteratorSlot>* PluginAircraft::current_slots() {
    if (!slots_ || block_ == nullptr) return nullptr;
    const auto position = plugin_mode_position(*block_, block_->current_mode_id);
    if (!position || *position >= slots_->size()) return nullptr;
    return &(*slots_)[*position];
}

void PluginAircraft::say_why(std::string_view text, std::int16_t code) {
    if (plugin_error_count(*block_) == 0 && engine_errors_.count() == 0) {
        engine_errors_.add(code, text);
    }
}

Calculation PluginAircraft::calculate() {
    using Kind = Calculation::Kind;
    constexpr Calculation kRefused{.kind = Kind::refused, .status = AircraftStatus::failure};
    engine_errors_.clear();
    if (block_ == nullptr || !library_.loaded()) return kRefused;
    empty_texts(*block_);  // a calculation that does not run shows no texts of an earlier one
    const std::int16_t mode_id = block_->current_mode_id;
    PluginModeEntry* mode = plugin_current_mode(*block_);
    if (mode == nullptr || mode->enabled == 0) {
        say_why(plugin_mode_not_calculated_text(mode_id, mode != nullptr), ORVAN_FAILURE);
        return kRefused;
    }
    const auto calculate_entry =
        library_.entry_point<ORVAN_calculate_fn>(ORVAN_PLUGIN_CALCULATE_NAME);
    if (calculate_entry == nullptr) {
        say_why(plugin_no_calculate_entry_text(), ORVAN_FAILURE);
        return kRefused;
    }

    // Every run, each stepped trial too, starts with no texts; the engine's
    // texts are those of the last run. Only the plug-in's own
    // failures (below 0) start the stepping.
    constexpr Calculation kInputRefused{.kind = Kind::model_answer,
                                        .answer = ORVAN_INPUT_NOT_FINITE};
    if (refuse_inputs(*block_, *mode, engine_errors_)) return kInputRefused;
    std::int16_t plugin_answer = 0;
    const auto run = [&] {
        engine_errors_.clear();
        empty_texts(*block_);
        plugin_answer = calculate_entry(block_);
        return checked_answer(plugin_answer, *block_, engine_errors_);
    };
    const std::int16_t first = run();
    if (plugin_answer >= 0) return {.kind = Kind::model_answer, .answer = first};

    // The slots are those of the mode the first run left current, in input
    // order. A run may change the current mode, and each mode holds its own
    // values: every trial steps its input, and is checked, in the mode it
    // will compute.
    std::vector<OrderedInput> iterated;
    if (const std::vector<IteratorSlot>* slots = current_slots()) {
        for (const IteratorSlot& slot : *slots) {
            if (slot.input_id == 0) continue;
            const auto input_id = static_cast<std::int16_t>(slot.input_id);
            const auto place = [this, input_id]() -> double* {
                PluginInputEntry* input = plugin_find_input(*block_, input_id);
                return input == nullptr ? nullptr : &input->value;
            };
            iterated.push_back({slot.order, {place, slot.step, slot.count}});
        }
    }
    if (iterated.empty()) {
        say_why(plugin_silent_failure_text(mode_id, first), first);
        return {.kind = Kind::model_answer, .answer = first};
    }

    // Each input is stepped on its own, the others at their starting values;
    // a stepped value the input check refuses is a failed trial, and so is
    // a trial whose mode is switched off.
    const bool solved = search_by_stepping(in_stepping_order(std::move(iterated)), [&] {
        engine_errors_.clear();
        PluginModeEntry* trial_mode = plugin_current_mode(*block_);
        if (trial_mode == nullptr || trial_mode->enabled == 0) return false;
        if (refuse_inputs(*block_, *trial_mode, engine_errors_)) return false;
        return run() == 0;
    });
    if (solved) return {.kind = Kind::solved_by_stepping};
    say_why(plugin_no_stepped_solution_text(mode_id), ORVAN_NO_ITERATED_SOLUTION);
    return {.kind = Kind::no_stepped_solution};
}

AircraftStatus PluginAircraft::set_slot(std::int16_t input_id, const IteratorSlot& slot) {
    if (!slots_ || block_ == nullptr) return AircraftStatus::failure;
    if (block_->current_mode_id == ORVAN_PLUGIN_NO_MODE) return AircraftStatus::no_mode;
    const auto mode_position = plugin_mode_position(*block_, block_->current_mode_id);
    if (!mode_position || *mode_position >= slots_->size()) return AircraftStatus::unknown_id;
    std::vector<IteratorSlot>& slots = (*slots_)[*mode_position];
    const auto input_position = plugin_input_position(block_->modes[*mode_position], input_id);
    if (!input_position || *input_position >= slots.size()) return AircraftStatus::bad_index;
    slots[*input_position] = slot;
    return AircraftStatus::ok;
}

AircraftStatus PluginAircraft::iterator_on(std::int16_t input_id, std::int16_t order, double step,
                                           std::int16_t count) {
    return set_slot(input_id,
                    IteratorSlot{static_cast<std::uint16_t>(input_id), order, step, count});
}

AircraftStatus PluginAircraft::iterator_off(std::int16_t input_id) {
    return set_slot(input_id, IteratorSlot{});
}

const IteratorSlot* PluginAircraft::iterator_slot(std::int16_t input_id) {
    std::vector<IteratorSlot>* slots = current_slots();
    if (slots == nullptr) return nullptr;
    const auto position = plugin_input_position(*plugin_current_mode(*block_), input_id);
    if (!position || *position >= slots->size()) return nullptr;
    return &(*slots)[*position];
}

std::size_t PluginAircraft::iterated_input_count() {
    const std::vector<IteratorSlot>* slots = current_slots();
    if (slots == nullptr) return 0;
    return static_cast<std::size_t>(std::count_if(
        slots->begin(), slots->end(), [](const IteratorSlot& slot) { return slot.input_id > 0; }));
}

}  // namespace orvan
