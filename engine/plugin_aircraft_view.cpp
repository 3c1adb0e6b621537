// The aircraft-level operations on a plug-in aircraft: its calculation record,
// read and written in place.
#include <span>

#include "aircraft_view.h"
#include "orvan32.h"
#include "plugin_host.h"

namespace orvan {

namespace {

constexpr std::int32_t kLowFlagMask = 0xFFFF;  // the mask's low 16 bits are used
// Items of real and integer inputs.
constexpr std::size_t kDefaultItem = 0;
constexpr std::size_t kMinimumItem = 1;
constexpr std::size_t kMaximumItem = 2;
constexpr std::size_t kLimitItems = 3;

bool is_enum(std::int16_t type) {
    return type == ORVAN_PLUGIN_TYPE_ENUM_ID || type == ORVAN_PLUGIN_TYPE_ENUM_VALUE;
}

std::int16_t wrong_type(Side side) {
    return side == Side::input ? ORVAN_WRONG_INPUT_TYPE : ORVAN_WRONG_OUTPUT_TYPE;
}

class PluginView final : public AircraftView {
  public:
    explicit PluginView(PluginAircraft& plugin) : plugin_(plugin), block_(*plugin.block()) {}

    std::int16_t mode_count(std::int16_t category, std::int32_t mask) override {
        std::int16_t n = 0;
        for (const PluginModeEntry& mode : plugin_modes(block_)) {
            if (passes(mode, category, mask)) ++n;
        }
        return n;
    }

    std::int16_t nth_mode_id(std::int16_t category, std::int32_t mask, std::int16_t n) override {
        std::int16_t seen = 0;
        for (const PluginModeEntry& mode : plugin_modes(block_)) {
            if (!passes(mode, category, mask)) continue;
            if (seen++ == n) return static_cast<std::int16_t>(mode.mode_id);
        }
        return ORVAN_UNKNOWN_ID;
    }

    std::int16_t mode_info(std::int16_t mode_id, std::string_view& name,
                           std::int16_t& mask) override {
        const PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
        if (mode == nullptr) return ORVAN_UNKNOWN_ID;
        name = field_text(mode->name);
        mask = static_cast<std::int16_t>(mode->type_mask);
        return ORVAN_OK;
    }

    std::int16_t new_mode_id(std::int16_t old_mode_id) override { return old_mode_id; }

    std::int16_t set_mode_name(std::int16_t mode_id, std::string_view name) override {
        PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
        if (mode == nullptr) return ORVAN_UNKNOWN_ID;
        set_field_text(mode->name, name);
        return ORVAN_OK;
    }

    std::int16_t set_mode_enabled(std::int16_t mode_id, bool enabled) override {
        PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
        if (mode == nullptr) return ORVAN_UNKNOWN_ID;
        mode->enabled = enabled ? 1 : 0;
        return ORVAN_OK;
    }

    std::int16_t current_mode() override { return block_.current_mode_id; }

    std::int16_t set_mode(std::int16_t mode_id) override {
        const PluginModeEntry* mode = plugin_find_mode(block_, mode_id);
        if (mode == nullptr) return ORVAN_UNKNOWN_ID;
        if (mode->enabled == 0) return ORVAN_FAILURE;
        block_.current_mode_id = mode_id;
        return ORVAN_OK;
    }

    std::int16_t count(Side side) override {
        PluginModeEntry* mode = plugin_current_mode(block_);
        if (mode == nullptr) return ORVAN_NO_MODE;
        const std::size_t n =
            side == Side::input ? plugin_inputs(*mode).size() : plugin_outputs(*mode).size();
        return static_cast<std::int16_t>(n);
    }

    std::int16_t nth_id(Side side, std::int16_t n) override {
        PluginModeEntry* mode = plugin_current_mode(block_);
        if (mode == nullptr) return ORVAN_NO_MODE;
        if (side == Side::input) {
            const std::span<PluginInputEntry> inputs = plugin_inputs(*mode);
            if (!within(n, inputs.size())) return ORVAN_BAD_INDEX;
            return static_cast<std::int16_t>(inputs[static_cast<std::size_t>(n)].input_id);
        }
        const std::span<PluginOutputEntry> outputs = plugin_outputs(*mode);
        if (!within(n, outputs.size())) return ORVAN_BAD_INDEX;
        return static_cast<std::int16_t>(outputs[static_cast<std::size_t>(n)].output_id);
    }

    std::int16_t info(Side side, std::int16_t id, std::int16_t& type, std::string_view& name,
                      std::string_view& units) override {
        return on_entry(side, id, [&](const auto& entry) {
            type = entry.type;
            name = field_text(entry.name);
            units = field_text(entry.units);
        });
    }

    std::int16_t set_name(Side side, std::int16_t id, std::string_view name) override {
        return on_entry(side, id, [&](auto& entry) { set_field_text(entry.name, name); });
    }

    std::int16_t value(Side side, std::int16_t id, double& value) override {
        std::int16_t status = ORVAN_OK;
        if (side == Side::input) {
            const PluginInputEntry* input = find_input(id, status);
            if (input == nullptr) return status;
            value = input->value;
        } else {
            const PluginOutputEntry* output = find_output(id, status);
            if (output == nullptr) return status;
            value = output->value;
        }
        return ORVAN_OK;
    }

    std::int16_t set_input(std::int16_t id, double value) override {
        std::int16_t status = ORVAN_OK;
        PluginInputEntry* input = find_input(id, status);
        if (input == nullptr) return status;
        input->value = value;
        return ORVAN_OK;
    }

    std::int16_t real_limits(std::int16_t id, double& minimum, double& maximum,
                             double& default_value) override {
        std::int16_t status = ORVAN_OK;
        const std::span<PluginValueEntry> items = limit_items(id, ORVAN_PLUGIN_TYPE_REAL, status);
        if (items.empty()) return status;
        minimum = items[kMinimumItem].value;
        maximum = items[kMaximumItem].value;
        default_value = items[kDefaultItem].value;
        return ORVAN_OK;
    }

    std::int16_t set_real_limits(std::int16_t id, double minimum, double maximum,
                                 double default_value) override {
        std::int16_t status = ORVAN_OK;
        const std::span<PluginValueEntry> items = limit_items(id, ORVAN_PLUGIN_TYPE_REAL, status);
        if (items.empty()) return status;
        items[kMinimumItem].value = minimum;
        items[kMaximumItem].value = maximum;
        items[kDefaultItem].value = default_value;
        return ORVAN_OK;
    }

    std::int16_t integer_limits(std::int16_t id, std::int16_t& minimum, std::int16_t& maximum,
                                std::int16_t& default_value) override {
        std::int16_t status = ORVAN_OK;
        const std::span<PluginValueEntry> items =
            limit_items(id, ORVAN_PLUGIN_TYPE_INTEGER, status);
        if (items.empty()) return status;
        minimum = plugin_item_id(items[kMinimumItem]);
        maximum = plugin_item_id(items[kMaximumItem]);
        default_value = plugin_item_id(items[kDefaultItem]);
        return ORVAN_OK;
    }

    std::int16_t set_integer_limits(std::int16_t id, std::int16_t minimum, std::int16_t maximum,
                                    std::int16_t default_value) override {
        std::int16_t status = ORVAN_OK;
        const std::span<PluginValueEntry> items =
            limit_items(id, ORVAN_PLUGIN_TYPE_INTEGER, status);
        if (items.empty()) return status;
        items[kMinimumItem].value = minimum;
        items[kMaximumItem].value = maximum;
        items[kDefaultItem].value = default_value;
        return ORVAN_OK;
    }

    std::int16_t enum_info(std::int16_t id, std::int16_t& count,
                           std::int16_t& default_value) override {
        std::int16_t status = ORVAN_OK;
        PluginInputEntry* input = enum_input(id, status);
        if (input == nullptr) return status;
        const std::span<PluginValueEntry> items = plugin_items(*input);
        if (items.empty()) return ORVAN_FAILURE;  // no default item to read
        count = static_cast<std::int16_t>(plugin_choices(*input).size());
        default_value = plugin_item_id(items[kDefaultItem]);
        return ORVAN_OK;
    }

    std::int16_t set_enum_default(std::int16_t id, std::int16_t default_value) override {
        std::int16_t status = ORVAN_OK;
        PluginInputEntry* input = enum_input(id, status);
        if (input == nullptr) return status;
        const std::span<PluginValueEntry> items = plugin_items(*input);
        if (items.empty()) return ORVAN_FAILURE;
        items[kDefaultItem].value = default_value;
        return ORVAN_OK;
    }

    std::int16_t nth_item_id(std::int16_t id, std::int16_t n) override {
        std::int16_t status = ORVAN_OK;
        PluginInputEntry* input = typed_input(id, ORVAN_PLUGIN_TYPE_ENUM_ID, status);
        if (input == nullptr) return status;
        const std::span<PluginValueEntry> choices = plugin_choices(*input);
        if (!within(n, choices.size())) return ORVAN_BAD_INDEX;
        return plugin_item_id(choices[static_cast<std::size_t>(n)]);
    }

    std::int16_t nth_item_value(std::int16_t id, std::int16_t n, double& value) override {
        std::int16_t status = ORVAN_OK;
        PluginInputEntry* input = typed_input(id, ORVAN_PLUGIN_TYPE_ENUM_VALUE, status);
        if (input == nullptr) return status;
        const std::span<PluginValueEntry> choices = plugin_choices(*input);
        if (!within(n, choices.size())) return ORVAN_BAD_INDEX;
        value = choices[static_cast<std::size_t>(n)].value;
        return ORVAN_OK;
    }

    std::int16_t item_label(Side side, std::int16_t id, const ItemKey& key,
                            std::string_view& label) override {
        std::int16_t status = ORVAN_OK;
        const PluginValueEntry* item = find_item(side, id, key, status);
        if (item == nullptr) return status;
        label = field_text(item->label);
        return ORVAN_OK;
    }

    std::int16_t set_item_label(Side side, std::int16_t id, const ItemKey& key,
                                std::string_view label) override {
        std::int16_t status = ORVAN_OK;
        PluginValueEntry* item = find_item(side, id, key, status);
        if (item == nullptr) return status;
        set_field_text(item->label, label);
        return ORVAN_OK;
    }

    std::int16_t iterator_on(std::int16_t id, std::int16_t order, double step,
                             std::int16_t count) override {
        return plugin_.iterator_on(id, order, step, count);
    }

    std::int16_t iterator_off(std::int16_t id) override { return plugin_.iterator_off(id); }

    std::int16_t calculate() override { return plugin_.calculate(); }

    std::int16_t error_count() override {
        return static_cast<std::int16_t>(plugin_error_count(block_));
    }

    std::int16_t error_text(std::int16_t n, std::string_view& text) override {
        if (!within(n, plugin_error_count(block_))) return ORVAN_BAD_INDEX;
        text = plugin_error_text(block_, static_cast<std::size_t>(n));
        return ORVAN_OK;
    }

    std::int16_t warning_count() override {
        return static_cast<std::int16_t>(plugin_warnings(block_).size());
    }

    std::int16_t warning(std::int16_t n, WarningRecord& warning) override {
        const std::span<const PluginWarning> warnings = plugin_warnings(block_);
        if (!within(n, warnings.size())) return ORVAN_BAD_INDEX;
        const PluginWarning& record = warnings[static_cast<std::size_t>(n)];
        warning = WarningRecord{.kind = record.kind,
                                .text = field_text(record.text),
                                .first_value = record.first_value,
                                .relation = record.relation,
                                .second_value = record.second_value};
        return ORVAN_OK;
    }

  private:
    static bool within(std::int16_t n, std::size_t size) {
        return n >= 0 && static_cast<std::size_t>(n) < size;
    }

    static bool passes(const PluginModeEntry& mode, std::int16_t category, std::int32_t mask) {
        return mode.category == category && mode.enabled != 0 &&
               (static_cast<std::int32_t>(mode.type_mask) & mask & kLowFlagMask) != 0;
    }

    PluginInputEntry* find_input(std::int16_t id, std::int16_t& status) {
        PluginModeEntry* mode = plugin_current_mode(block_);
        if (mode == nullptr) {
            status = ORVAN_NO_MODE;
            return nullptr;
        }
        PluginInputEntry* input = plugin_find_input(*mode, id);
        if (input == nullptr) status = ORVAN_UNKNOWN_ID;
        return input;
    }

    PluginOutputEntry* find_output(std::int16_t id, std::int16_t& status) {
        if (plugin_current_mode(block_) == nullptr) {
            status = ORVAN_NO_MODE;
            return nullptr;
        }
        PluginOutputEntry* output = plugin_find_output(block_, id);
        if (output == nullptr) status = ORVAN_UNKNOWN_ID;
        return output;
    }

    // Runs use on the input or output entry of that id; the lookup's status
    // when there is none.
    template <typename Use>
    std::int16_t on_entry(Side side, std::int16_t id, Use&& use) {
        std::int16_t status = ORVAN_OK;
        if (side == Side::input) {
            PluginInputEntry* input = find_input(id, status);
            if (input == nullptr) return status;
            use(*input);
        } else {
            PluginOutputEntry* output = find_output(id, status);
            if (output == nullptr) return status;
            use(*output);
        }
        return ORVAN_OK;
    }

    // The input of that id when accept takes its type; else null, with the
    // wrong-type status.
    template <typename Accept>
    PluginInputEntry* input_of_type(std::int16_t id, std::int16_t& status, Accept accept) {
        PluginInputEntry* input = find_input(id, status);
        if (input != nullptr && !accept(input->type)) {
            status = ORVAN_WRONG_INPUT_TYPE;
            return nullptr;
        }
        return input;
    }

    PluginInputEntry* typed_input(std::int16_t id, std::int16_t type, std::int16_t& status) {
        return input_of_type(id, status, [&](auto held) { return held == type; });
    }

    PluginInputEntry* enum_input(std::int16_t id, std::int16_t& status) {
        return input_of_type(id, status, [](auto held) { return is_enum(held); });
    }

    // Default, minimum and maximum of a real or integer input; empty, with
    // the status set, otherwise. A record with fewer than three items has no
    // limits to give: the plug-in broke the contract.
    std::span<PluginValueEntry> limit_items(std::int16_t id, std::int16_t type,
                                            std::int16_t& status) {
        PluginInputEntry* input = typed_input(id, type, status);
        if (input == nullptr) return {};
        const std::span<PluginValueEntry> items = plugin_items(*input);
        if (items.size() < kLimitItems) {
            status = ORVAN_FAILURE;
            return {};
        }
        return items;
    }

    PluginValueEntry* find_item(Side side, std::int16_t id, const ItemKey& key,
                                std::int16_t& status) {
        const std::int16_t wanted =
            key.by_value ? ORVAN_PLUGIN_TYPE_ENUM_VALUE : ORVAN_PLUGIN_TYPE_ENUM_ID;
        std::span<PluginValueEntry> choices;
        std::int16_t type = 0;
        if (side == Side::input) {
            PluginInputEntry* input = find_input(id, status);
            if (input == nullptr) return nullptr;
            type = input->type;
            choices = plugin_choices(*input);
        } else {
            PluginOutputEntry* output = find_output(id, status);
            if (output == nullptr) return nullptr;
            type = output->type;
            choices = plugin_choices(*output);
        }
        if (type != wanted) {
            status = wrong_type(side);
            return nullptr;
        }
        PluginValueEntry* item = key.by_value ? plugin_find_choice(choices, key.value)
                                              : plugin_find_choice(choices, key.id);
        if (item == nullptr) status = ORVAN_UNKNOWN_ITEM;
        return item;
    }

    PluginAircraft& plugin_;
    PluginBlock& block_;
};

}  // namespace

std::unique_ptr<AircraftView> make_plugin_view(PluginAircraft& plugin) {
    return std::make_unique<PluginView>(plugin);
}

}  // namespace orvan
