/*
 * Copies mode descriptions into the nested arrays of a plug-in record and releases them again.
 * RecordBuilder works down from modes to inputs and outputs to their items, storing each count and
 * pointer as it goes and stopping at the first failure. FillModes then has free_modes release
 * whatever was built. That clean-up depends on entries not yet reached holding null pointers, and
 * so on MEM_alloc returning zeroed memory.
 */
#include "calculation_record.h"

#include <cstring>
#include <limits>

#include "support/mem.h"

namespace tessily {

namespace {

// Record counts are signed 16-bit, so 32767 is the largest; a loop index of the same type can
// still step up to it without overflow.
constexpr std::size_t kMaxCount = std::numeric_limits<std::int16_t>::max();

// Null means either no elements or no memory, so callers look at the count to tell them apart.
template <typename T>
T* allocate(std::size_t count) {
    if (count == 0) return nullptr;
    return static_cast<T*>(MEM_alloc(static_cast<std::uint32_t>(count * sizeof(T))));
}

// Clearing the field first keeps its last byte zero. A longer text is cut to N - 1 bytes, so
// "abcdef" in a 4-byte field becomes "abc".
template <std::size_t N>
void set_field(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size() < N - 1 ? text.size() : N - 1);
}

// Builds the arrays of one record; what it made so far is freed with the
// record when a step fails.
class RecordBuilder {
  public:
    explicit RecordBuilder(PluginBlock& block) : block_(block) {}

    bool build(const std::vector<ModeDescription>& modes) {
        if (modes.size() > kMaxCount) return false;
        block_.mode_count = static_cast<std::int16_t>(modes.size());
        if (modes.empty()) return true;
        // The record must not own modes yet, since this overwrites the pointer to them.
        block_.modes = allocate<PluginModeEntry>(modes.size());
        if (block_.modes == nullptr) return false;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            if (!build_mode(block_.modes[m], modes[m])) return false;
        }
        return true;
    }

  private:
    static bool build_items(PluginValueEntry*& items, std::int16_t& count,
                            const std::vector<ValueItem>& source) {
        if (source.size() > kMaxCount) return false;
        count = static_cast<std::int16_t>(source.size());
        if (source.empty()) return true;
        items = allocate<PluginValueEntry>(source.size());
        if (items == nullptr) return false;
        for (std::size_t i = 0; i < source.size(); ++i) {
            set_field(items[i].label, source[i].label);
            items[i].value = source[i].value;
        }
        return true;
    }

    // An input or output entry: its texts, id, type and items.
    template <typename Entry, typename Source>
    static bool build_entry(Entry& entry, std::uint16_t Entry::*id, const Source& source) {
        set_field(entry.name, source.name);
        set_field(entry.units, source.units);
        // The id comes through a member pointer because input and output entries name that field
        // differently.
        entry.*id = source.id;
        entry.type = source.type;
        return build_items(entry.items, entry.item_count, source.items);
    }

    static bool build_mode(PluginModeEntry& entry, const ModeDescription& mode) {
        if (mode.inputs.size() > kMaxCount || mode.outputs.size() > kMaxCount) return false;
        entry.mode_id = mode.id;
        entry.category = mode.category;
        set_field(entry.name, mode.name);
        entry.type_mask = mode.type_mask;
        entry.enabled = mode.switched_on ? 1 : 0;
        entry.input_count = static_cast<std::int16_t>(mode.inputs.size());
        entry.output_count = static_cast<std::int16_t>(mode.outputs.size());
        // Both arrays are stored in the entry before either is tested, so if one allocation fails,
        // free_modes still finds the other.
        entry.inputs = allocate<PluginInputEntry>(mode.inputs.size());
        entry.outputs = allocate<PluginOutputEntry>(mode.outputs.size());
        if ((entry.inputs == nullptr && !mode.inputs.empty()) ||
            (entry.outputs == nullptr && !mode.outputs.empty())) {
            return false;
        }
        for (std::size_t i = 0; i < mode.inputs.size(); ++i) {
            if (!build_entry(entry.inputs[i], &PluginInputEntry::input_id, mode.inputs[i])) {
                return false;
            }
        }
        for (std::size_t i = 0; i < mode.outputs.size(); ++i) {
            if (!build_entry(entry.outputs[i], &PluginOutputEntry::output_id, mode.outputs[i])) {
                return false;
            }
        }
        return true;
    }

    PluginBlock& block_;
};

// Works from the inside out, because the item pointers sit in the arrays that are freed after
// them. An array can be null although its count is set, when its allocation failed.
void free_modes(PluginBlock& block) {
    if (block.modes != nullptr) {
        for (std::int16_t m = 0; m < block.mode_count; ++m) {
            PluginModeEntry& mode = block.modes[m];
            for (std::int16_t i = 0; mode.inputs != nullptr && i < mode.input_count; ++i) {
                MEM_free(mode.inputs[i].items);
            }
            for (std::int16_t i = 0; mode.outputs != nullptr && i < mode.output_count; ++i) {
                MEM_free(mode.outputs[i].items);
            }
            MEM_free(mode.inputs);
            MEM_free(mode.outputs);
        }
        MEM_free(block.modes);
    }
    // Resetting both lets FreeCalculationRecord run after a failed FillModes without freeing the
    // modes twice.
    block.modes = nullptr;
    block.mode_count = 0;
}

}  // namespace

PluginBlock* NewCalculationRecord() {
    return allocate<PluginBlock>(1);
}

bool FillModes(PluginBlock& block, const std::vector<ModeDescription>& modes) {
    if (RecordBuilder(block).build(modes)) return true;
    free_modes(block);
    return false;
}

void FreeCalculationRecord(PluginBlock* block) {
    if (block == nullptr) return;
    free_modes(*block);
    MEM_free(block);
}

// An empty directory becomes "/".
std::string DirectoryWithSeparator(const std::string& directory) {
    if (!directory.empty() && (directory.back() == '/' || directory.back() == '\\')) {
        return directory;
    }
    return directory + "/";
}

}  // namespace tessily
