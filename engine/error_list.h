// The messages a data-driven aircraft's calculation reports, in words and
// codes, and the ACFT_ routines over an aircraft's list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fixed_text.h"

namespace orvan {

struct AircraftRecord;

// At most kCapacity messages of at most kTextWidth characters each, kept in the
// order added, and the code given with the newest accepted one.
class ErrorList {
  public:
    static constexpr std::size_t kCapacity = 20;   // messages
    static constexpr std::size_t kTextWidth = 79;  // characters per message
    using Text = FixedText<kTextWidth>;

    // Appends the text, cut to kTextWidth characters, and makes code the last
    // error code. A full list drops the message and keeps its last code.
    void add(std::int16_t code, std::string_view text);
    // Removes the newest message; the last code returns to 0 when that empties
    // the list. An empty list stays as it is.
    void pop();
    // Removes every message and sets the last code to 0.
    void clear();

    std::int16_t count() const { return static_cast<std::int16_t>(texts_.size()); }
    std::int16_t last_code() const { return last_code_; }
    // A step that carries its own error code fails without a message.
    void set_last_code(std::int16_t code) { last_code_ = code; }
    // Message n (0-based), or null outside 0 to count - 1.
    const Text* text(std::int16_t n) const;

  private:
    std::vector<Text> texts_;
    std::int16_t last_code_ = 0;
};

// A warning a data-driven aircraft's model gives with a calculation, in the
// kinds and relations of orvan_warnings.h.
struct ModelWarning {
    static constexpr std::size_t kTextWidth = 80;  // characters
    std::int32_t kind = 0;
    FixedText<kTextWidth> text;
    double first_value = 0.0;
    std::int32_t relation = 0;
    double second_value = 0.0;
};

// The message that names an input or output (what: "Input" or "Output")
// holding no finite number, in the words of a value out of range.
std::string not_finite_text(std::string_view what, double value, std::int16_t id,
                            std::string_view name);
// The messages that name an input holding a finite number its type refuses,
// the number as given: an integer input's that is not whole or lies outside
// its limits, an enumeration's that is none of its items.
std::string not_whole_text(double value, std::int16_t id, std::string_view name);
std::string out_of_limits_text(double value, std::int16_t id, std::string_view name);
std::string not_an_item_text(double value, std::int16_t id, std::string_view name);

// Formats the message printf-style, always in the classic locale, and adds it
// to the aircraft's list. Nothing for a null record.
[[gnu::format(printf, 3, 4)]] void ACFT_add_error(AircraftRecord* record, std::int16_t code,
                                                  const char* format, ...);
// Removes the newest message of the aircraft's list. Nothing for a null record.
void ACFT_pop_error(AircraftRecord* record);

// By aircraft id:
// The number of messages, or -1 for an unknown aircraft.
std::int16_t ACFT_error_count(std::int16_t aircraft_id);
// Copies message n and its terminator into buffer (at least
// ErrorList::kTextWidth + 1 bytes) and returns 0; -1, with the buffer
// untouched, for an unknown aircraft, a null buffer or n outside 0 to count - 1.
std::int16_t ACFT_error_text(std::int16_t aircraft_id, std::int16_t n, char* buffer);
// Adds text as it stands (it is not a format: a '%' in it is kept) and
// returns 0; -1 and nothing added for an unknown aircraft or a null text.
std::int16_t ACFT_add_error_for_id(std::int16_t aircraft_id, std::int16_t code, const char* text);
// Empties the aircraft's list; nothing for an unknown aircraft.
void ACFT_clear_errors_for_id(std::int16_t aircraft_id);

// The engine's own words for a plug-in calculation that fails without an
// error text of the plug-in's: each failure says why.
// The plug-in answered status for the mode and left no text.
std::string plugin_silent_failure_text(std::int16_t mode_id, std::int16_t status);
// No stepped input value solved the mode, and the last trial left no text.
std::string plugin_no_stepped_solution_text(std::int16_t mode_id);
// The mode was not calculated: none is selected (-1), the record has no
// mode of the id, or it is turned off.
std::string plugin_mode_not_calculated_text(std::int16_t mode_id, bool turned_off);
// The model's library lacks the calculate entry point.
std::string plugin_no_calculate_entry_text();

}  // namespace orvan
