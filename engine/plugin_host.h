// The engine's side of plug-in models: probing a library at discovery,
// opening an aircraft from it, calculating its current mode with stepped
// iterated inputs, closing it, and safe access to the calculation record the
// plug-in owns.
//
// The record is the plug-in's memory: every accessor here bounds what it
// reads by the record's own tables (error and warning counts clamped to 0 to
// 64, negative mode, input, output and item counts read as none, a null
// array as empty) and every text view stops at its field's end. Nothing here
// throws into or out of a plug-in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "aircraft_status.h"
#include "error_list.h"
#include "fixed_text.h"
#include "orvan_plugin.h"
#include "plugin_library.h"

namespace orvan {

// The platform's file name ending of a plug-in library.
inline constexpr std::string_view kPluginSuffix = ".so";

// The status ORVAN_info gives for a model it refuses.
inline constexpr std::int16_t kPluginInfoRefused = -1;

// ---------------------------------------------------------------------------
// Discovery

// What a plug-in's info entry point says about its model.
struct PluginModelInfo {
    std::int16_t model_id = 0;
    FixedText<40> title;
    FixedText<80> line1;
    FixedText<80> line2;
    double model_version = 0.0;
    FixedText<26> model_date;
    double data_version = 0.0;
    FixedText<26> data_date;
};

enum class PluginProbeStatus {
    accepted,             // all four entry points, and info did not refuse
    not_loadable,         // the loader refused the file
    entry_point_missing,  // one of the four names does not resolve
    refused,              // info answered -1
};

struct PluginProbe {
    PluginProbeStatus status = PluginProbeStatus::not_loadable;
    PluginModelInfo info;  // filled when accepted
    std::string message;   // the loader's text when not loadable or an entry point is missing
};

// Loads the library at path, checks the four entry points, asks info with the
// model directory, and unloads it again in every case.
PluginProbe probe_plugin(const std::string& library_path, const std::string& model_directory);

// ---------------------------------------------------------------------------
// Record access

// A text field's characters up to its terminator or its end.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != '\0') ++n;
    return std::string_view(field, n);
}

// Stores at most N - 1 characters of text and zero-fills the rest, so the
// field always ends in a terminator.
template <std::size_t N>
void set_field_text(char (&field)[N], std::string_view text) {
    std::size_t n = 0;
    for (; n < N - 1 && n < text.size(); ++n) field[n] = text[n];
    for (; n < N; ++n) field[n] = '\0';
}

std::span<PluginModeEntry> plugin_modes(PluginBlock& block);
std::span<PluginInputEntry> plugin_inputs(PluginModeEntry& mode);
std::span<PluginOutputEntry> plugin_outputs(PluginModeEntry& mode);
// All items: for real and integer inputs default, minimum, maximum; for
// enumerated inputs the default, then the choices.
std::span<PluginValueEntry> plugin_items(PluginInputEntry& input);
// The choices of an enumerated input (its items after the default).
std::span<PluginValueEntry> plugin_choices(PluginInputEntry& input);
// The choices of an enumerated output (all its items).
std::span<PluginValueEntry> plugin_choices(PluginOutputEntry& output);

// The mode with mode_id; none for -1 or an id no entry has.
PluginModeEntry* plugin_find_mode(PluginBlock& block, std::int16_t mode_id);
std::optional<std::size_t> plugin_mode_position(PluginBlock& block, std::int16_t mode_id);
// The mode named by the record's current-mode field, if any.
PluginModeEntry* plugin_current_mode(PluginBlock& block);

// Input and output lookups: the first entry with the id in the mode given,
// or in the current mode (none without one).
PluginInputEntry* plugin_find_input(PluginModeEntry& mode, std::int16_t input_id);
std::optional<std::size_t> plugin_input_position(PluginModeEntry& mode, std::int16_t input_id);
PluginInputEntry* plugin_find_input(PluginBlock& block, std::int16_t input_id);
PluginOutputEntry* plugin_find_output(PluginBlock& block, std::int16_t output_id);

// First choice whose value truncated to 16 bits is item_id (type 1), or
// whose value equals item_value exactly (type 3).
PluginValueEntry* plugin_find_choice(std::span<PluginValueEntry> choices, std::int16_t item_id);
PluginValueEntry* plugin_find_choice(std::span<PluginValueEntry> choices, double item_value);
// A type-1 item's id (and an integer limit): its value's low 16 bits.
std::int16_t plugin_item_id(const PluginValueEntry& item);

// Error texts and warning records of the last calculation, clamped to the
// record's tables.
std::size_t plugin_error_count(const PluginBlock& block);
// The n-th error text; empty past the count.
std::string_view plugin_error_text(const PluginBlock& block, std::size_t n);
std::span<const PluginWarning> plugin_warnings(const PluginBlock& block);

// ---------------------------------------------------------------------------
// One open aircraft of a plug-in model

// The stepping set for one input; engine-side only.
struct IteratorSlot {
    std::uint16_t input_id = 0;  // 0: iteration off
    std::int16_t order = -1;     // -1 when off
    double step = 0.0;
    std::int16_t count = 0;
};

class PluginAircraft {
  public:
    // Loads the library at library_path (a load of its own, even when
    // another aircraft of the model holds one), calls its open entry point
    // with the model directory and which, and sets up one iterator slot per
    // input of every mode, all off. Null when the library does not load,
    // lacks the open entry point or its open answers anything but 0; the
    // library is then unloaded again. An open that answers 0 without giving
    // a record still makes an aircraft, on which everything answers -1.
    static std::unique_ptr<PluginAircraft> open(const std::string& library_path,
                                                const std::string& model_directory,
                                                std::int16_t which);

    // Closes as close_and_unload() would, unless that or forget() ran.
    ~PluginAircraft();
    PluginAircraft(const PluginAircraft&) = delete;
    PluginAircraft& operator=(const PluginAircraft&) = delete;

    // The calculation record; null once closed or forgotten.
    PluginBlock* block() { return block_; }

    // Calls the close entry point with this aircraft's record when the
    // library has it (its result is not used), then unloads. For every
    // aircraft at its close, and at kill.
    void close_and_unload();
    // Drops this aircraft's hold on the library without calling close.
    void forget();

    // Calculates the current mode: the calculate entry point, looked up
    // afresh, unless an input of the mode is refused (input_check.h: -39,
    // one text of the engine's each, the record's texts and warnings
    // emptied and the mode's outputs undefined); on a negative answer, each
    // iterated input of the mode the run left current, in ascending order,
    // is stepped on its own until an answer is exactly 0 with every output
    // of the mode a finite number and no error text in the record. A run may
    // change the current mode: each trial sets its input in the mode it will
    // compute and is checked against that mode as the first run's inputs
    // are (a mode without the input ends that input's trials, a mode
    // switched off fails the trial). Answers the plug-in's answer
    // when 0 or more, or when no input of the mode is iterated;
    // solved_by_stepping when a stepped value solved it (the input keeps
    // that value); no_stepped_solution when none did (every input back at
    // its starting value); refused with failure without a record, an
    // enabled current mode, or the entry point. An answer of 0 or more with
    // an output that is no finite number becomes -40, with an error text of
    // the engine's naming each such output; else one with an error text in
    // the record becomes -41.
    //
    // Each run (the first and every stepped trial) is judged by what it
    // reported itself: before it the record's error texts and warnings are
    // emptied (its outputs are not touched). A failure that leaves no text,
    // the plug-in's or the engine's, gets one of the engine's that says what
    // failed.
    Calculation calculate();
    // The error texts the engine adds after the plug-in's own for the last
    // calculation.
    const ErrorList& engine_errors() const { return engine_errors_; }

    // Iteration settings of the current mode's inputs: ok; failure when no
    // mode has a slot table; no_mode without a current mode (id -1);
    // unknown_id when the current mode id names no entry; bad_index when
    // input_id is not an input of the current mode.
    AircraftStatus iterator_on(std::int16_t input_id, std::int16_t order, double step,
                               std::int16_t count);
    AircraftStatus iterator_off(std::int16_t input_id);
    // The slot of input_id in the current mode, or null (for tests and the
    // exports).
    const IteratorSlot* iterator_slot(std::int16_t input_id);
    // The number of iterated inputs of the current mode (0 without one).
    std::size_t iterated_input_count();

  private:
    PluginAircraft(PluginLibrary library, PluginBlock* block);
    std::vector<IteratorSlot>* current_slots();
    AircraftStatus set_slot(std::int16_t input_id, const IteratorSlot& slot);
    // Adds text under code to the engine's texts when the calculation has
    // no text at all.
    void say_why(std::string_view text, std::int16_t code);

    PluginLibrary library_;
    PluginBlock* block_ = nullptr;
    // One array per mode of the record, as long as the mode's input count;
    // none when the record has no modes.
    std::optional<std::vector<std::vector<IteratorSlot>>> slots_;
    ErrorList engine_errors_;
};

}  // namespace orvan
