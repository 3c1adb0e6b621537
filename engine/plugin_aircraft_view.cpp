// The aircraft-level operations on a plug-in aircraft: its calculation record,
// read and written in place.
#include "plugin_aircraft_view.h"

#include <span>

#include "orvan32.h"
#include "plugin_host.h"
#include "view_lookups.h"

namespace orvan {

namespace {

// The upper half of a caller's mask never takes part: a mask of 0x10001 selects as 0x0001 does,
// and 0x10000 selects nothing.
constexpr std::int32_t kLowFlagMask = 0xFFFF;  // the mask's low 16 bits are used
// Items of real and integer inputs.
constexpr std::size_t kDefaultItem = 0;
// The record keeps the default first, then the limits, while the limit methods below take minimum,
// maximum, default, so these names rather than parameter positions must pick the item.
constexpr std::size_t kMinimumItem = 1;
constexpr std::size_t kMaximumItem = 2;
// The smallest item count for which all three indices above can be read.
constexpr std::size_t kLimitItems = 3;

// The plug-in numbers its types as the engine does.
static_assert(ORVAN_PLUGIN_TYPE_REAL == static_cast<int>(InputType::real));
// info() hands an entry's type number to the caller untranslated, so a difference between the two
// numberings has to stop the build rather than mislabel an input.
static_assert(ORVAN_PLUGIN_TYPE_ENUM_ID == static_cast<int>(InputType::enum_int));
static_assert(ORVAN_PLUGIN_TYPE_INTEGER == static_cast<int>(InputType::integer));
static_assert(ORVAN_PLUGIN_TYPE_ENUM_VALUE == static_cast<int>(InputType::enum_real));

// A mode counts only if it is of the category, is enabled and shares at least one low flag with
// the mask. With type_mask 6, a mask of 2 passes and a mask of 1 does not; a mask of 0 passes no
// mode, so it cannot serve as "any type".
bool passes(const PluginModeEntry& mode, std::int16_t category, std::int32_t mask) {
    return mode.category == category && mode.enabled != 0 &&
           (static_cast<std::int32_t>(mode.type_mask) & mask & kLowFlagMask) != 0;
}

// Status is written only on failure, which is why callers start it at ok and read it only after a
// null result. The pointer is to the plug-in's own entry, so writing through it changes the
// record.
PluginInputEntry* find_input(PluginBlock& block, std::int16_t id, AircraftStatus& status) {
    PluginModeEntry* mode = plugin_current_mode(block);
    if (mode == nullptr) {
        status = AircraftStatus::no_mode;
        return nullptr;
    }
    // Inputs are looked up within the current mode, so the same id can be known in one mode and
    // unknown in another.
    PluginInputEntry* input = plugin_find_input(*mode, id);
    if (input == nullptr) status = AircraftStatus::unknown_id;
    return input;
}

// The output look-up takes the whole block and not a mode, so the mode is tested first just to
// tell no_mode apart from unknown_id.
PluginOutputEntry* find_output(PluginBlock& block, std::int16_t id, AircraftStatus& status) {
    if (plugin_current_mode(block) == nullptr) {
        status = AircraftStatus::no_mode;
        return nullptr;
    }
    PluginOutputEntry* output = plugin_find_output(block, id);
    if (output == nullptr) status = AircraftStatus::unknown_id;
    return output;
}

// The current mode's input and output entries, for the look-ups both views
// share.
struct Entries {
    using Item = PluginValueEntry;

    // The shared look-up templates reach a view's entries through these member names and
    // signatures, so they must stay in step with those templates.
    PluginInputEntry* input(std::int16_t id, AircraftStatus& status) const {
        return find_input(block, id, status);
    }
    PluginOutputEntry* output(std::int16_t id, AircraftStatus& status) const {
        return find_output(block, id, status);
    }
    // A template because input and output entries are separate types that both carry choices. The
    // key says which of its two fields is meaningful: the value when by_value is set, the id
    // otherwise.
    template <typename Entry>
    static PluginValueEntry* choice(Entry& entry, const ItemKey& key) {
        const std::span<PluginValueEntry> choices = plugin_choices(entry);
        return key.by_value ? plugin_find_choice(choices, key.value)
                            : plugin_find_choice(choices, key.id);
    }

    // Being a reference, it lets the const methods above still return writable entries, and the
    // block must outlive this object. The callers build one for a single look-up and drop it.
    PluginBlock& block;
};

// Default, minimum and maximum of a real or integer input; empty, with the
// status set, otherwise. A record with fewer than three items has no limits
// to give: the plug-in broke the contract.
std::span<PluginValueEntry> limit_items(PluginBlock& block, std::int16_t id, InputType type,
                                        AircraftStatus& status) {
    // The type must match as well as the id, because the limit items have this meaning only for
    // real and integer inputs.
    PluginInputEntry* input = typed_input(Entries{block}, id, type, status);
    if (input == nullptr) return {};
    const std::span<PluginValueEntry> items = plugin_items(*input);
    // The callers index items 0 to 2 without a test of their own, so this check is what keeps them
    // inside the record. Two items give failure; three or more are returned whole.
    if (items.size() < kLimitItems) {
        status = AircraftStatus::failure;
        return {};
    }
    return items;
}

}  // namespace

// The block is dereferenced here once for all later calls, so plugin must already have a block
// when the view is made, and must outlive the view.
PluginView::PluginView(PluginAircraft& plugin) : plugin_(plugin), block_(*plugin.block()) {}

AircraftNumber PluginView::mode_count(std::int16_t category, std::int32_t mask) {
    std::int16_t n = 0;
    for (const PluginModeEntry& mode : plugin_modes(block_)) {
        if (passes(mode, category, mask)) ++n;
    }
    return n;
}

// The index n is zero-based and counts only the modes that pass, using the same filter as
// mode_count, so 0 to mode_count - 1 are valid for the same category and mask. Enabling or
// disabling a mode between calls shifts the numbering.
AircraftNumber PluginView::nth_mode_id(std::int16_t category, std::int32_t mask, std::int16_t n) {
    std::int16_t seen = 0;
    for (const PluginModeEntry& mode : plugin_modes(block_)) {
        if (!passes(mode, category, mask)) continue;
        // The count is compared before it is raised, and only for passing modes. If the first and
        // third modes pass and the second does not, n = 1 skips the second and returns the third
        // mode's id.
        if (seen++ == n) return static_cast<std::int16_t>(mode.mode_id);
    }
    // Reached when n is negative or past the last passing mode; the answer is unknown_id, not the
    // bad_index of the other indexed look-ups.
    return AircraftStatus::unknown_id;
}

// Finds the mode by id whether or not it is enabled or current. The name is a view and not a copy,
// so it should be used before the text behind it changes.
AircraftStatus PluginView::mode_info(std::int16_t mode_id, std::string_view& name,
                                     std::int16_t& mask) {
    const PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    name = field_text(mode->name);
    mask = static_cast<std::int16_t>(mode->type_mask);
    return AircraftStatus::ok;
}

// Ids carry over unchanged, and the id is not looked up in the mode table, so a result here does
// not show that the mode exists.
AircraftNumber PluginView::new_mode_id(std::int16_t old_mode_id) {
    return old_mode_id;
}

AircraftStatus PluginView::set_mode_name(std::int16_t mode_id, std::string_view name) {
    PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    set_field_text(mode->name, name);
    return AircraftStatus::ok;
}

// The flag decides whether the mode is listed by mode_count and nth_mode_id and whether set_mode
// accepts it. Disabling the current mode leaves it current, since current_mode_id is not touched.
AircraftStatus PluginView::set_mode_enabled(std::int16_t mode_id, bool enabled) {
    PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    mode->enabled = enabled ? 1 : 0;
    return AircraftStatus::ok;
}

// Returns the stored id as it is; whether it names a mode in the table is found out only by the
// calls that resolve it, which answer no_mode if not.
AircraftNumber PluginView::current_mode() {
    return block_.current_mode_id;
}

// The id is stored only after both tests, so a refused call leaves the former mode current. An
// absent mode gives unknown_id, a disabled one failure.
AircraftStatus PluginView::set_mode(std::int16_t mode_id) {
    const PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
    if (mode == nullptr) return AircraftStatus::unknown_id;
    if (mode->enabled == 0) return AircraftStatus::failure;
    block_.current_mode_id = mode_id;
    return AircraftStatus::ok;
}

// Counts belong to the current mode, so they must be asked for again after set_mode.
AircraftNumber PluginView::count(Side side) {
    PluginModeEntry* mode = plugin_current_mode(block_);
    if (mode == nullptr) return AircraftStatus::no_mode;
    const std::size_t n =
        side == Side::input ? plugin_inputs(*mode).size() : plugin_outputs(*mode).size();
    return static_cast<std::int16_t>(n);
}

AircraftNumber PluginView::nth_id(Side side, std::int16_t n) {
    PluginModeEntry* mode = plugin_current_mode(block_);
    if (mode == nullptr) return AircraftStatus::no_mode;
    if (side == Side::input) {
        const std::span<PluginInputEntry> inputs = plugin_inputs(*mode);
        // The range test has to come before the cast to std::size_t, which would turn a negative n
        // into a huge index.
        if (!within(n, inputs.size())) return AircraftStatus::bad_index;
        return static_cast<std::int16_t>(inputs[static_cast<std::size_t>(n)].input_id);
    }
    const std::span<PluginOutputEntry> outputs = plugin_outputs(*mode);
    if (!within(n, outputs.size())) return AircraftStatus::bad_index;
    return static_cast<std::int16_t>(outputs[static_cast<std::size_t>(n)].output_id);
}

// The lambda is generic because it is run on either an input or an output entry. The three results
// are assigned only inside it, so they keep their old contents when no entry is found.
AircraftStatus PluginView::info(Side side, std::int16_t id, std::int16_t& type,
                                std::string_view& name, std::string_view& units) {
    return on_input_or_output(Entries{block_}, side, id, [&](const auto& entry) {
        type = entry.type;
        name = field_text(entry.name);
        units = field_text(entry.units);
    });
}

AircraftStatus PluginView::set_name(Side side, std::int16_t id, std::string_view name) {
    // Taking the entry by non-const reference makes the new name land in the record itself.
    return on_input_or_output(Entries{block_}, side, id,
                              [&](auto& entry) { set_field_text(entry.name, name); });
}

// Reads the number now stored in the record and starts no calculation, so an output shows what was
// last written there.
AircraftStatus PluginView::value(Side side, std::int16_t id, double& value) {
    AircraftStatus status = AircraftStatus::ok;
    if (side == Side::input) {
        const PluginInputEntry* input = find_input(block_, id, status);
        if (input == nullptr) return status;
        value = input->value;
    } else {
        const PluginOutputEntry* output = find_output(block_, id, status);
        if (output == nullptr) return status;
        value = output->value;
    }
    return AircraftStatus::ok;
}

// The value is stored as given, for an input of any type and without consulting its limits;
// calculate() is a separate step for the caller.
AircraftStatus PluginView::set_input(std::int16_t id, double value) {
    AircraftStatus status = AircraftStatus::ok;
    PluginInputEntry* input = find_input(block_, id, status);
    if (input == nullptr) return status;
    input->value = value;
    return AircraftStatus::ok;
}

AircraftStatus PluginView::real_limits(std::int16_t id, double& minimum, double& maximum,
                                       double& default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const std::span<PluginValueEntry> items = limit_items(block_, id, InputType::real, status);
    // An empty span stands for failure, with the reason already in status; the three results are
    // then left untouched.
    if (items.empty()) return status;
    // With items holding 5, 0, 10, the minimum is 0, the maximum 10 and the default 5.
    minimum = items[kMinimumItem].value;
    maximum = items[kMaximumItem].value;
    default_value = items[kDefaultItem].value;
    return AircraftStatus::ok;
}

AircraftStatus PluginView::set_real_limits(std::int16_t id, double minimum, double maximum,
                                           double default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const std::span<PluginValueEntry> items = limit_items(block_, id, InputType::real, status);
    if (items.empty()) return status;
    // The span refers to the plug-in's entries, so these assignments change the record. The order
    // of the three values is not compared.
    items[kMinimumItem].value = minimum;
    items[kMaximumItem].value = maximum;
    items[kDefaultItem].value = default_value;
    return AircraftStatus::ok;
}

AircraftStatus PluginView::integer_limits(std::int16_t id, std::int16_t& minimum,
                                          std::int16_t& maximum, std::int16_t& default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const std::span<PluginValueEntry> items = limit_items(block_, id, InputType::integer, status);
    if (items.empty()) return status;
    // Integer limits sit in the same value field that real inputs use, so reading them goes
    // through plugin_item_id to get a 16-bit number.
    minimum = plugin_item_id(items[kMinimumItem]);
    maximum = plugin_item_id(items[kMaximumItem]);
    default_value = plugin_item_id(items[kDefaultItem]);
    return AircraftStatus::ok;
}

AircraftStatus PluginView::set_integer_limits(std::int16_t id, std::int16_t minimum,
                                              std::int16_t maximum, std::int16_t default_value) {
    AircraftStatus status = AircraftStatus::ok;
    const std::span<PluginValueEntry> items = limit_items(block_, id, InputType::integer, status);
    if (items.empty()) return status;
    // The 16-bit numbers are stored in the shared value field, where integer_limits reads them
    // back.
    items[kMinimumItem].value = minimum;
    items[kMaximumItem].value = maximum;
    items[kDefaultItem].value = default_value;
    return AircraftStatus::ok;
}

AircraftStatus PluginView::enum_info(std::int16_t id, std::int16_t& count,
                                     std::int16_t& default_value) {
    AircraftStatus status = AircraftStatus::ok;
    PluginInputEntry* input = enum_input(Entries{block_}, id, status);
    if (input == nullptr) return status;
    const std::span<PluginValueEntry> items = plugin_items(*input);
    if (items.empty()) return AircraftStatus::failure;  // no default item to read
    // The count is taken from the choices and not from items, because the item at index 0 is read
    // as the default.
    count = static_cast<std::int16_t>(plugin_choices(*input).size());
    default_value = plugin_item_id(items[kDefaultItem]);
    return AircraftStatus::ok;
}

AircraftStatus PluginView::set_enum_default(std::int16_t id, std::int16_t default_value) {
    AircraftStatus status = AircraftStatus::ok;
    PluginInputEntry* input = enum_input(Entries{block_}, id, status);
    if (input == nullptr) return status;
    const std::span<PluginValueEntry> items = plugin_items(*input);
    if (items.empty()) return AircraftStatus::failure;
    // Only the default item changes; the number is not matched against the input's choices, and
    // the input's current value stays as it was.
    items[kDefaultItem].value = default_value;
    return AircraftStatus::ok;
}

// Serves only enumerations whose choices are integers; those with real choices go through
// nth_item_value. The index n is a zero-based position among the choices, not an id.
AircraftNumber PluginView::nth_item_id(std::int16_t id, std::int16_t n) {
    AircraftStatus status = AircraftStatus::ok;
    PluginInputEntry* input = typed_input(Entries{block_}, id, InputType::enum_int, status);
    if (input == nullptr) return status;
    const std::span<PluginValueEntry> choices = plugin_choices(*input);
    if (!within(n, choices.size())) return AircraftStatus::bad_index;
    return plugin_item_id(choices[static_cast<std::size_t>(n)]);
}

// The counterpart of nth_item_id for real choices, returning the value unconverted. On any failure
// value is left untouched.
AircraftStatus PluginView::nth_item_value(std::int16_t id, std::int16_t n, double& value) {
    AircraftStatus status = AircraftStatus::ok;
    PluginInputEntry* input = typed_input(Entries{block_}, id, InputType::enum_real, status);
    if (input == nullptr) return status;
    const std::span<PluginValueEntry> choices = plugin_choices(*input);
    if (!within(n, choices.size())) return AircraftStatus::bad_index;
    value = choices[static_cast<std::size_t>(n)].value;
    return AircraftStatus::ok;
}

AircraftStatus PluginView::item_label(Side side, std::int16_t id, const ItemKey& key,
                                      std::string_view& label) {
    AircraftStatus status = AircraftStatus::ok;
    // The key picks the choice by id or by value, and status tells why none was found.
    const PluginValueEntry* item = item_of(Entries{block_}, side, id, key, status);
    if (item == nullptr) return status;
    label = field_text(item->label);
    return AircraftStatus::ok;
}

AircraftStatus PluginView::set_item_label(Side side, std::int16_t id, const ItemKey& key,
                                          std::string_view label) {
    AircraftStatus status = AircraftStatus::ok;
    PluginValueEntry* item = item_of(Entries{block_}, side, id, key, status);
    if (item == nullptr) return status;
    set_field_text(item->label, label);
    return AircraftStatus::ok;
}

// Iteration and calculation are passed to the plug-in aircraft, unlike the other operations, which
// work directly on the record.
AircraftStatus PluginView::iterator_on(std::int16_t id, std::int16_t order, double step,
                                       std::int16_t count) {
    return plugin_.iterator_on(id, order, step, count);
}

AircraftStatus PluginView::iterator_off(std::int16_t id) {
    return plugin_.iterator_off(id);
}

Calculation PluginView::calculate() {
    return plugin_.calculate();
}

// The plug-in's own texts, then the engine's.
AircraftNumber PluginView::error_count() {
    // Both lists are counted as one run of numbers, in the order error_text walks them, so an
    // index below this total can be handed to it.
    return static_cast<std::int16_t>(plugin_error_count(block_) +
                                     static_cast<std::size_t>(plugin_.engine_errors().count()));
}

AircraftStatus PluginView::error_text(std::int16_t n, std::string_view& text) {
    // At most 64 of the plug-in's own.
    const auto own = static_cast<std::int16_t>(plugin_error_count(block_));
    // Must precede the next test: a negative n is also below own and would become a huge index in
    // the cast.
    if (n < 0) return AircraftStatus::bad_index;
    if (n < own) {
        text = plugin_error_text(block_, static_cast<std::size_t>(n));
        return AircraftStatus::ok;
    }
    // Indices past the plug-in's own texts are shifted to start at zero in the engine's list. With
    // two of its own, n = 3 asks for engine text 1.
    const ErrorList::Text* added = plugin_.engine_errors().text(static_cast<std::int16_t>(n - own));
    if (added == nullptr) return AircraftStatus::bad_index;
    // A view and not a copy, so it depends on the engine's list staying as it is.
    text = added->view();
    return AircraftStatus::ok;
}

AircraftNumber PluginView::warning_count() {
    return static_cast<std::int16_t>(plugin_warnings(block_).size());
}

// Warnings come from the plug-in's record alone, so no shifting is needed. The result is replaced
// as a whole, and only once the index is known to be in range.
AircraftStatus PluginView::warning(std::int16_t n, WarningRecord& warning) {
    const std::span<const PluginWarning> warnings = plugin_warnings(block_);
    if (!within(n, warnings.size())) return AircraftStatus::bad_index;
    const PluginWarning& record = warnings[static_cast<std::size_t>(n)];
    warning = WarningRecord{.kind = record.kind,
                            .text = field_text(record.text),
                            .first_value = record.first_value,
                            .relation = record.relation,
                            .second_value = record.second_value};
    return AircraftStatus::ok;
}

}  // namespace orvan
