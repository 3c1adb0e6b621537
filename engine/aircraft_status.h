// The typed answers of the operations on an open aircraft (its views and the
// plug-in host), apart from the codes the exports turn them into.
#pragma once

#include <cstdint>

namespace orvan {

// What an operation on an open aircraft answers. Each failure becomes one
// exported code; the shells map them in one place (exports/status_codes.cpp).
enum class AircraftStatus : std::int8_t {
    ok,
    failure,            // a record refused, or no calculation record
    no_aircraft,        // there is no current aircraft
    no_mode,            // the aircraft has no current mode
    unknown_model,      // the aircraft's model is not in the registry
    unknown_mode,       // no mode of that id (or old id)
    unknown_id,         // no mode, input or output of that id
    bad_index,          // a position outside 0 to count - 1
    wrong_input_type,   // the input is not of the type the call needs
    wrong_output_type,  // the output is not of the type the call needs
    unknown_item,       // no enumeration item with that id or value
};

// A count or an id, or the failure in its place.
struct AircraftNumber {
    AircraftNumber(std::int16_t number) : value(number) {}       // NOLINT: a number is an answer
    AircraftNumber(AircraftStatus failure) : status(failure) {}  // NOLINT: so is a failure
    AircraftStatus status = AircraftStatus::ok;
    std::int16_t value = 0;
};

// What a calculation answers: the model's own answer passed on, or what the
// search over iterated inputs made of it, or a failure before any run.
struct Calculation {
    enum class Kind : std::int8_t {
        model_answer,         // answer holds the model's own result
        solved_by_stepping,   // a stepped input value gave a solution
        no_stepped_solution,  // no stepped input value gave one
        model_answered_106,   // the model answered 106 and nothing changed that
        refused,              // no run: status says why
    };
    Kind kind = Kind::model_answer;
    std::int16_t answer = 0;
    AircraftStatus status = AircraftStatus::ok;

    // Whether the caller is told of a success: a solution by stepping, or a
    // model's answer of 0 or more.
    bool answers_success() const {
        return kind == Kind::solved_by_stepping || (kind == Kind::model_answer && answer >= 0);
    }
};

}  // namespace orvan
