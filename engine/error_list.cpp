/*
 * Keeps an aircraft's bounded list of messages and words the engine's own messages. The ACFT_
 * routines take a record or look one up by id through ACFT_find, then hand the work to the
 * record's ErrorList. The functions that build texts only return strings and touch no list, so
 * adding the result is left to the caller.
 */
#include "error_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "aircraft_list.h"
#include "aircraft_record.h"
#include "support/classic_format.h"

namespace orvan {

void ErrorList::add(std::int16_t code, std::string_view text) {
    if (texts_.size() >= kCapacity) return;  // a full list loses the message unseen
    last_code_ = code;
    texts_.emplace_back(text);  // cut to the field's width
}

void ErrorList::pop() {
    if (texts_.empty()) return;
    texts_.pop_back();
    // Codes are not kept per message: after adding codes 5 and 7, one pop leaves 7 as the last
    // code and the second returns it to 0.
    if (texts_.empty()) last_code_ = 0;
}

void ErrorList::clear() {
    texts_.clear();
    last_code_ = 0;
}

const ErrorList::Text* ErrorList::text(std::int16_t n) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer
    // returned holds only until the list next changes.
    if (n < 0 || n >= count()) return nullptr;
    return &texts_[static_cast<std::size_t>(n)];
}

std::string not_finite_text(std::string_view what, double value, std::int16_t id,
                            std::string_view name) {
    // A NaN's sign means nothing: the text says "nan" whatever it is.
    const double shown = std::isnan(value) ? std::fabs(value) : value;
    // A string_view need not end in a null, so its length goes along as the precision, which
    // printf takes as an int.
    return format_classic("%.*s value of %f out of range for ID %d - %.*s",
                          static_cast<int>(what.size()), what.data(), shown, id,
                          static_cast<int>(name.size()), name.data());
}

namespace {

// The value as given: the shortest digits that read back as the same number,
// in the classic form whatever the locale (2 plus one ulp is not "2").
std::string as_given(double value) {
    // The shortest form of a double takes at most 24 characters, so the conversion fits. to_chars
    // writes no terminator, so the string is built up to the end pointer.
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

// "Input value of <value> <what> for ID <id> - <name>".
std::string input_text(double value, const char* what, std::int16_t id, std::string_view name) {
    const std::string shown = as_given(value);
    // With 2.5, ID 7 and the name Flap, not_whole_text gives "Input value of 2.5 is not a whole
    // number for ID 7 - Flap".
    return format_classic("Input value of %s %s for ID %d - %.*s", shown.c_str(), what, id,
                          static_cast<int>(name.size()), name.data());
}

}  // namespace

std::string not_whole_text(double value, std::int16_t id, std::string_view name) {
    return input_text(value, "is not a whole number", id, name);
}

std::string out_of_limits_text(double value, std::int16_t id, std::string_view name) {
    return input_text(value, "out of range", id, name);
}

std::string not_an_item_text(double value, std::int16_t id, std::string_view name) {
    return input_text(value, "is not an item", id, name);
}

void ACFT_add_error(AircraftRecord* record, std::int16_t code, const char* format, ...) {
    if (record == nullptr || format == nullptr) return;
    std::va_list arguments;
    va_start(arguments, format);
    const std::string message = vformat_classic(format, arguments);
    va_end(arguments);
    record->errors.add(code, message);
}

void ACFT_pop_error(AircraftRecord* record) {
    if (record != nullptr) record->errors.pop();
}

std::int16_t ACFT_error_count(std::int16_t aircraft_id) {
    const AircraftRecord* record = ACFT_find(aircraft_id);
    // -1 keeps an unknown aircraft apart from an empty list, which answers 0.
    return record == nullptr ? std::int16_t{-1} : record->errors.count();
}

std::int16_t ACFT_error_text(std::int16_t aircraft_id, std::int16_t n, char* buffer) {
    const AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr || buffer == nullptr) return -1;
    const ErrorList::Text* text = record->errors.text(n);
    if (text == nullptr) return -1;
    // Copies 80 bytes however short the message is, so a buffer sized to the text alone would be
    // overrun.
    std::memcpy(buffer, text->data(), ErrorList::kTextWidth + 1);
    return 0;
}

std::int16_t ACFT_add_error_for_id(std::int16_t aircraft_id, std::int16_t code, const char* text) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    // The null test must come before add, whose string_view parameter cannot be made from a null
    // pointer.
    if (record == nullptr || text == nullptr) return -1;
    record->errors.add(code, text);
    return 0;
}

void ACFT_clear_errors_for_id(std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record != nullptr) record->errors.clear();
}

std::string plugin_silent_failure_text(std::int16_t mode_id, std::int16_t status) {
    return format_classic("Mode %d failed with status %d and gave no reason", mode_id, status);
}

std::string plugin_no_stepped_solution_text(std::int16_t mode_id) {
    return format_classic("No stepped input value solved mode %d, and the model gave no reason",
                          mode_id);
}

std::string plugin_mode_not_calculated_text(std::int16_t mode_id, bool turned_off) {
    // Tested first, so -1 gives this text whatever turned_off says.
    if (mode_id == -1) return "No flight mode is selected: nothing was calculated";
    if (turned_off) return format_classic("Mode %d is turned off and was not calculated", mode_id);
    return format_classic("Mode %d is not a mode of this aircraft: nothing was calculated",
                          mode_id);
}

std::string plugin_no_calculate_entry_text() {
    // At 78 characters this just fits ErrorList::kTextWidth; a wording two characters longer would
    // lose its end when added to a list.
    return "The model's library has no ORVAN_calculate entry point: nothing was calculated";
}

}  // namespace orvan
