/*
 * Finds entries of the current mode in the engine's record by id, and keeps the record's fixed
 * error and warning slots in order. Reads and writes of values share one search, which reports a
 * missing id instead of creating an entry. Error texts are cut into slot-sized pieces, and the
 * last error slot is reserved for the notice that the record is full. Counts are set back to 0
 * when found negative, since they index the slots directly.
 */
#include "record_access.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "plugin_values.h"

namespace tessily {

namespace {

bool is_current(const PluginModeEntry& mode, const PluginBlock& block) {
    // The cast compares ids as signed 16-bit values, so an unsigned id of 40000 would compare as
    // -25536.
    return static_cast<std::int16_t>(mode.mode_id) == block.current_mode_id;
}

// Walks every mode of the current id in order, then its entries, and
// returns the first entry whose id matches.
template <typename Entry, typename Id>
Entry* find_entry(const PluginBlock* block, std::uint16_t id, Entry* PluginModeEntry::*entries,
                  std::int16_t PluginModeEntry::*count, Id Entry::*entry_id) {
    if (block == nullptr || block->modes == nullptr) return nullptr;
    for (std::int16_t m = 0; m < block->mode_count; ++m) {
        PluginModeEntry& mode = block->modes[m];
        // A matching mode without this kind of entry is passed over, not taken as the end: a later
        // mode with the same id may still hold the entry.
        if (!is_current(mode, *block) || mode.*entries == nullptr) continue;
        for (std::int16_t i = 0; i < mode.*count; ++i) {
            Entry& entry = (mode.*entries)[i];
            if (entry.*entry_id == id) return &entry;
        }
    }
    return nullptr;
}

// White space, the 32 printable 7-bit punctuation characters, or the end.
bool is_break(char c) {
    // Plain char may be signed, so bytes from 0x80 up could look negative. As unsigned values they
    // fail the test below and are not breaks, which keeps a cut from being placed at a byte of a
    // multi-byte character by this test.
    const auto u = static_cast<unsigned char>(c);
    if (u == 0) return true;
    if (u >= 0x80) return false;
    const bool alphanumeric =
        (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    return u == ' ' || (u >= '\t' && u <= '\r') || (u > ' ' && u < 0x7F && !alphanumeric);
}

void copy_text(char* field, std::size_t size, const char* text) {
    // Zeroing first clears the slot's earlier text and supplies the terminator, since strncpy
    // writes at most size - 1 bytes. A null text leaves the field empty.
    std::memset(field, 0, size);
    if (text != nullptr) std::strncpy(field, text, size - 1);
}

}  // namespace

PluginModeEntry* CurrentModeEntry(PluginBlock* block) {
    if (block == nullptr || block->modes == nullptr) return nullptr;
    for (std::int16_t m = 0; m < block->mode_count; ++m) {
        if (is_current(block->modes[m], *block)) return &block->modes[m];
    }
    return nullptr;
}

double GetInputValue(std::uint16_t id, const PluginBlock* block) {
    const PluginInputEntry* input =
        find_entry(block, id, &PluginModeEntry::inputs, &PluginModeEntry::input_count,
                   &PluginInputEntry::input_id);
    return input != nullptr ? input->value : kUndefined;
}

std::int16_t SetOutputValue(std::uint16_t id, double value, PluginBlock* block) {
    PluginOutputEntry* output =
        find_entry(block, id, &PluginModeEntry::outputs, &PluginModeEntry::output_count,
                   &PluginOutputEntry::output_id);
    if (output == nullptr) return -1;
    output->value = value;
    return 0;
}

void SetOutputValues(std::initializer_list<OutputValue> outputs, PluginBlock* block) {
    // An id the mode lacks is skipped and its -1 dropped, so one list can serve modes with
    // different outputs.
    for (const OutputValue& output : outputs) SetOutputValue(output.id, output.value, block);
}

void TakeTextPiece(char* text, char* piece, std::int16_t max) {
    const std::size_t length = std::strlen(text);
    const std::size_t limit = max > 0 ? static_cast<std::size_t>(max) : 0;
    const std::size_t n = std::min(length, limit);
    std::memset(piece, 0, limit + 1);
    if (n <= 1) {
        std::memcpy(piece, text, n);
        text[0] = '\0';
        return;
    }
    std::size_t cut = limit;
    // The search runs backwards from text[n], one past the longest piece, so a text that fits ends
    // at its terminator and is taken whole. With max 7, "alpha beta" breaks at index 5, giving
    // "alpha" and leaving "beta". A break at index 1 is ignored and the piece is cut at the limit.
    // Punctuation at the cut starts the next piece.
    for (std::size_t j = n; j >= 1; --j) {
        if (!is_break(text[j])) continue;
        if (j >= 2) cut = j;
        break;
    }
    cut = std::min(cut, length);
    std::memcpy(piece, text, cut);
    std::size_t rest = cut;
    while (text[rest] == ' ') ++rest;
    // The extra byte moves the terminator along with the rest.
    std::memmove(text, text + rest, length - rest + 1);
}

std::int16_t AddErrorText(const char* text, PluginBlock* block) {
    if (block == nullptr) return -1;
    if (block->error_count < 0) block->error_count = 0;
    if (block->error_count >= ORVAN_PLUGIN_MAX_ERRORS) return -1;
    if (text == nullptr || text[0] == '\0') return 0;

    std::string working = kErrorPrefix;
    working += text;
    std::replace(working.begin(), working.end(), '\n', ' ');
    char piece[kErrorPieceLength + 1];
    while (true) {
        if (block->error_count >= ORVAN_PLUGIN_MAX_ERRORS - 1) {
            // Only a record the engine wrote into reaches here; keep the
            // invariant that the last slot says the record is full.
            copy_text(block->errors[ORVAN_PLUGIN_MAX_ERRORS - 1], ORVAN_PLUGIN_ERROR_SIZE,
                      kErrorsFullText);
            block->error_count = ORVAN_PLUGIN_MAX_ERRORS;
            return -1;
        }
        TakeTextPiece(working.data(), piece, kErrorPieceLength);
        // TakeTextPiece shortened the characters in place, but the string still has its old
        // length; without this resize, empty() would never end the loop.
        working.resize(std::strlen(working.c_str()));
        copy_text(block->errors[block->error_count], ORVAN_PLUGIN_ERROR_SIZE, piece);
        block->error_count = static_cast<std::int16_t>(block->error_count + 1);
        // Filling the last free slot closes the record at once, so this returns -1 even if the
        // text was stored completely.
        if (block->error_count == ORVAN_PLUGIN_MAX_ERRORS - 1) {
            copy_text(block->errors[ORVAN_PLUGIN_MAX_ERRORS - 1], ORVAN_PLUGIN_ERROR_SIZE,
                      kErrorsFullText);
            block->error_count = ORVAN_PLUGIN_MAX_ERRORS;
            return -1;
        }
        if (working.empty()) return 0;
    }
}

std::int16_t AddWarning(std::int32_t kind, const char* text, double operand1, std::int32_t relation,
                        double operand2, PluginBlock* block) {
    if (block == nullptr) return -1;
    if (block->warning_count < 0) block->warning_count = 0;
    if (block->warning_count >= ORVAN_PLUGIN_MAX_WARNINGS) return -1;
    PluginWarning& warning = block->warnings[block->warning_count];
    warning.kind = kind;
    copy_text(warning.text, sizeof warning.text, text);
    warning.first_value = operand1;
    warning.relation = relation;
    warning.second_value = operand2;
    block->warning_count = static_cast<std::int16_t>(block->warning_count + 1);
    return 0;
}

void ClearMessages(PluginBlock* block) {
    if (block == nullptr) return;
    block->error_count = 0;
    block->warning_count = 0;
    std::memset(block->errors, 0, sizeof block->errors);
    std::memset(block->warnings, 0, sizeof block->warnings);
}

void TakeBackErrors(std::int16_t count, PluginBlock* block) {
    if (block == nullptr || count < 0) return;
    // The full-record notice lies in this range too, so it goes with the errors and the record can
    // take new ones. With 5 errors and count 2, slots 2 to 4 are zeroed.
    for (std::int16_t i = count; i < block->error_count && i < ORVAN_PLUGIN_MAX_ERRORS; ++i) {
        std::memset(block->errors[i], 0, sizeof block->errors[i]);
    }
    if (block->error_count > count) block->error_count = count;
}

}  // namespace tessily
