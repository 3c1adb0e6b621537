// Reading inputs from, and writing outputs, error texts and warnings into,
// the calculation record the engine hands to a calculation.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "orvan_plugin.h"

namespace tessily {

// Error-text constants.
inline constexpr char kErrorPrefix[] = "Error : ";
inline constexpr std::int16_t kErrorPieceLength = 79;
inline constexpr char kErrorsFullText[] =
    "Maximum Number of Errors in buffer -- No more ERRORS Recorded";

// The mode entry whose id is the record's current mode, or null.
PluginModeEntry* CurrentModeEntry(PluginBlock* block);

// The value of input id of the current mode; kUndefined when there is none.
double GetInputValue(std::uint16_t id, const PluginBlock* block);

// Stores value in output id of the current mode; -1 when there is none.
std::int16_t SetOutputValue(std::uint16_t id, double value, PluginBlock* block);

struct OutputValue {
    std::uint16_t id;
    double value;
};

// Stores each value, in order, as SetOutputValue does.
void SetOutputValues(std::initializer_list<OutputValue> outputs, PluginBlock* block);

// Adds "Error : " and text, line feeds as blanks, in pieces of at most 79
// characters. 0 when stored (or nothing to store); -1 when the record is or
// became full, the last slot then holding kErrorsFullText.
std::int16_t AddErrorText(const char* text, PluginBlock* block);

// Moves the leading piece of text (at most max characters, cut at a break
// where there is one) into piece, which holds max + 1 bytes; text keeps the
// rest, leading blanks dropped.
void TakeTextPiece(char* text, char* piece, std::int16_t max);

// Appends one warning; -1 for a null record or one already holding 64.
std::int16_t AddWarning(std::int32_t kind, const char* text, double operand1, std::int32_t relation,
                        double operand2, PluginBlock* block);

// Empties the record's errors and warnings: counts 0, every slot zeroed.
void ClearMessages(PluginBlock* block);

// Takes back the error texts added after the record held count of them:
// their slots zeroed, the count back at count.
void TakeBackErrors(std::int16_t count, PluginBlock* block);

}  // namespace tessily
