// The sample aircraft as a front end sees them through the engine library's
// exported interface: their modes read back with every input's type, limits
// and choices and every output's name and units, one calculation with its
// outputs and texts, and a fixture that opens every aircraft of the sample
// model directory the build writes. Shared by the tests over the sample
// aircraft.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/engine_release.h"
#include "orvan32.h"

namespace sample_access {

// The limits are filled only for real and integer inputs; a list input leaves both at 0 and fills
// choices instead. default_value is in the form ORVAN_set_input takes, so for a list it is the
// chosen item itself, not its position.
struct Input {
    std::int16_t id = 0;
    std::int16_t type = ORVAN_REAL;
    std::string name;
    double minimum = 0.0;
    double maximum = 0.0;
    double default_value = 0.0;
    std::string units;
    std::vector<double> choices;  // of a list input
};

struct Output {
    std::int16_t id = 0;
    std::string name;
    std::string units;
};

// A snapshot taken by read_modes, so tests can loop over inputs and outputs without asking the
// engine again. Its ids mean something only while the aircraft it was read from is current.
struct Mode {
    std::int16_t id = 0;
    std::string name;
    std::vector<Input> inputs;
    std::vector<Output> outputs;
};

// A warning record as the engine hands it out.
struct Warning {
    std::int32_t kind = 0;
    std::string text;
    double first = 0.0;
    std::int32_t relation = 0;
    double second = 0.0;
};

// What one calculation gave.
struct Result {
    std::int16_t status = 0;
    std::map<std::int16_t, double> outputs;
    // Errors come first, so when errors is above 0 the front text is an error; tests that check
    // the first text rely on this.
    std::vector<std::string> texts;  // errors, then warnings
    std::vector<Warning> warning_records;
    int errors = 0;
    int warnings = 0;

    // Gives the names, in the mode's own order, of the outputs left at ORVAN_UNDEFINED. The mode
    // must be the one that was calculated: an output id missing from the map makes at() throw.
    std::vector<std::string> undefined(const Mode& mode) const {
        std::vector<std::string> names;
        for (const Output& output : mode.outputs) {
            // An exact comparison with the marker value. A NaN equals nothing, so it is not
            // counted as undefined here and needs its own test for finiteness.
            if (outputs.at(output.id) == ORVAN_UNDEFINED) names.push_back(output.name);
        }
        return names;
    }
};

inline std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    // The separator depends on what has been gathered so far: "a" and "b" give "a; b", and no
    // texts give an empty string.
    for (const std::string& text : texts) all.append(all.empty() ? "" : "; ").append(text);
    return all;
}

// A list's default is the position of its default choice, whose id or value
// a front end sends, as Talvera does.
inline double enum_default(std::int16_t id, std::int16_t type) {
    std::int16_t count = 0;
    std::int16_t position = 0;
    EXPECT_EQ(ORVAN_get_input_enum_info(id, &count, &position), ORVAN_OK) << id;
    // With items 10, 20 and 30 and position 1 this returns 20, not 1. The engine has separate
    // calls for integer and real items, so the type picks the call; an integer id is widened to
    // double.
    if (type == ORVAN_ENUM_INT) return ORVAN_get_nth_input_enum_item_id(id, position);
    return ORVAN_get_nth_input_enum_double_item_id(id, position);
}

// Every choice of a list input of the current mode, as a front end sends it.
inline std::vector<double> enum_choices(std::int16_t id, std::int16_t type) {
    std::int16_t count = 0;
    std::int16_t position = 0;
    EXPECT_EQ(ORVAN_get_input_enum_info(id, &count, &position), ORVAN_OK) << id;
    std::vector<double> choices;
    for (std::int16_t n = 0; n < count; ++n) {
        choices.push_back(type == ORVAN_ENUM_INT ? ORVAN_get_nth_input_enum_item_id(id, n)
                                                 : ORVAN_get_nth_input_enum_double_item_id(id, n));
    }
    return choices;
}

// Turns the engine's three kinds of input description into one record. Failed calls are reported
// but do not stop the reading, so the fields and buffers start from known values.
inline Input read_input(std::int16_t id) {
    Input input;
    input.id = id;
    char name[ORVAN_NAME_SIZE] = {};
    char units[ORVAN_UNITS_SIZE] = {};
    EXPECT_EQ(ORVAN_get_input_info(id, &input.type, name, units), ORVAN_OK) << id;
    input.name = std::string(name);
    input.units = std::string(units);
    if (input.type == ORVAN_REAL) {
        EXPECT_EQ(
            ORVAN_get_double_input_info(id, &input.minimum, &input.maximum, &input.default_value),
            ORVAN_OK);
    } else if (input.type == ORVAN_INTEGER) {
        // The engine writes 16-bit integers through these pointers, so they cannot point at the
        // double fields of Input; the values are widened afterwards.
        std::int16_t minimum = 0, maximum = 0, default_value = 0;
        EXPECT_EQ(ORVAN_get_int_input_info(id, &minimum, &maximum, &default_value), ORVAN_OK);
        input.minimum = minimum;
        input.maximum = maximum;
        input.default_value = default_value;
    } else {
        input.default_value = enum_default(id, input.type);
        input.choices = enum_choices(id, input.type);
    }
    return input;
}

// The current aircraft's modes, each read after selecting it.
inline std::vector<Mode> read_modes() {
    std::vector<Mode> modes;
    for (std::int16_t category = ORVAN_CLIMB; category <= ORVAN_LOITER; ++category) {
        const std::int16_t count = ORVAN_get_number_of_modes(category, ORVAN_ALL_MODES);
        for (std::int16_t n = 0; n < count; ++n) {
            Mode mode;
            mode.id = ORVAN_get_nth_mode_id(category, ORVAN_ALL_MODES, n);
            char name[ORVAN_NAME_SIZE] = {};
            std::int16_t mask = 0;
            EXPECT_EQ(ORVAN_get_mode_info(mode.id, name, &mask), ORVAN_OK) << mode.id;
            mode.name = std::string(name);
            // The input and output queries below take no mode argument and answer for the selected
            // mode, so this must come before them. After the function returns, the last mode read
            // stays selected.
            EXPECT_EQ(ORVAN_set_flight_mode(mode.id), ORVAN_OK) << mode.id;
            for (std::int16_t i = 0; i < ORVAN_get_number_of_inputs(); ++i) {
                mode.inputs.push_back(read_input(ORVAN_get_nth_input_id(i)));
            }
            for (std::int16_t i = 0; i < ORVAN_get_number_of_outputs(); ++i) {
                Output output;
                output.id = ORVAN_get_nth_output_id(i);
                std::int16_t type = 0;
                char units[ORVAN_UNITS_SIZE] = {};
                // The name buffer is reused for each output, which is harmless because mode.name
                // was already copied into its own string.
                EXPECT_EQ(ORVAN_get_output_info(output.id, &type, name, units), ORVAN_OK);
                output.name = std::string(name);
                output.units = std::string(units);
                mode.outputs.push_back(output);
            }
            modes.push_back(mode);
        }
    }
    return modes;
}

// Selects the mode afresh, sends every input (its default unless changed)
// and calculates.
inline Result calculate(const Mode& mode, const std::map<std::int16_t, double>& changes = {}) {
    Result result;
    EXPECT_EQ(ORVAN_set_flight_mode(mode.id), ORVAN_OK) << mode.id;
    for (const Input& input : mode.inputs) {
        const auto changed = changes.find(input.id);
        // Changes are looked up by input id: {{730, 120000}} sends 120000 for input 730 and the
        // default for every other. An id the mode does not have is ignored without a failure.
        const double value = changed == changes.end() ? input.default_value : changed->second;
        // Even a value outside the declared limits is expected to be accepted at this step; tests
        // look for its refusal in the status of ORVAN_calc.
        EXPECT_EQ(ORVAN_set_input(input.id, value), ORVAN_OK) << input.id;
    }
    // The status is kept and not checked, because some tests calculate points that are meant to be
    // refused.
    result.status = ORVAN_calc();
    for (const Output& output : mode.outputs) {
        // Preset to the marker so that a read which fails without writing counts as undefined
        // instead of as a number.
        double value = ORVAN_UNDEFINED;
        EXPECT_EQ(ORVAN_get_output(output.id, &value), ORVAN_OK) << output.id;
        // Each listed output gets an entry even when the calculation failed, which is what lets
        // callers use at() on any output of the mode.
        result.outputs[output.id] = value;
    }
    result.errors = ORVAN_get_number_of_errors();
    result.warnings = ORVAN_get_number_of_warnings();
    for (std::int16_t n = 0; n < ORVAN_get_number_of_errors(); ++n) {
        char text[ORVAN_ERROR_SIZE] = {};
        EXPECT_EQ(ORVAN_get_nth_error_string(n, text), ORVAN_OK);
        result.texts.push_back(std::string(text));
    }
    for (std::int16_t n = 0; n < ORVAN_get_number_of_warnings(); ++n) {
        Warning warning;
        char text[ORVAN_WARNING_SIZE] = {};
        EXPECT_EQ(ORVAN_get_nth_warning(n, &warning.kind, text, &warning.first, &warning.relation,
                                        &warning.second),
                  ORVAN_OK);
        warning.text = std::string(text);
        // A warning's text goes into both lists: texts for messages and searches, warning_records
        // for the numbers that belong to it.
        result.texts.push_back(warning.text);
        result.warning_records.push_back(warning);
    }
    return result;
}

// Labels a failure message with the mode and only the inputs in the point, so an empty point gives
// just the mode's id and name. Values have six decimals: 3 shows as 3.000000, and 1e-7 as
// 0.000000.
inline std::string describe(const Mode& mode, const std::map<std::int16_t, double>& point) {
    std::string text = std::to_string(mode.id) + " " + mode.name;
    for (const auto& [id, value] : point) {
        for (const Input& input : mode.inputs) {
            // An id that no input of the mode carries adds no name, and its value then follows the
            // preceding text directly.
            if (input.id == id) text.append(", ").append(input.name);
        }
        text.append(" = ").append(std::to_string(value));
    }
    return text;
}

struct Aircraft {
    std::int16_t model_id = 0;
    std::string title;
    std::vector<Mode> modes;
};

// The engine on the sample model directory with every sample aircraft open.
class SampleAircraft : public ::testing::Test {
  protected:
    // Runs once for each suite, not for each test, and again for a suite derived from this
    // fixture. A failed ASSERT leaves the function early, with only the aircraft read so far in
    // the lists.
    static void SetUpTestSuite() {
        ASSERT_EQ(ORVAN_init(ORVAN_SAMPLE_MODEL_DIR "/"), ORVAN_OK);
        for (std::int16_t n = 0; n < ORVAN_get_number_of_models(); ++n) {
            Aircraft aircraft;
            aircraft.model_id = ORVAN_get_nth_model_id(n);
            char title[ORVAN_NAME_SIZE] = {};
            char line1[ORVAN_DESCRIPTION_SIZE] = {};
            char line2[ORVAN_DESCRIPTION_SIZE] = {};
            EXPECT_EQ(ORVAN_get_model_info(aircraft.model_id, title, line1, line2), ORVAN_OK);
            aircraft.title = std::string(title);
            const std::int16_t id = ORVAN_open_aircraft(aircraft.model_id, 0);
            ASSERT_GT(id, 0) << aircraft.model_id;
            // Recorded before the next check, so that the teardown still closes this aircraft if
            // making it current fails.
            ids_[aircraft.model_id] = id;
            // read_modes takes no aircraft and reads the current one, so this has to come first.
            ASSERT_EQ(ORVAN_set_current_aircraft(id), ORVAN_OK);
            aircraft.modes = read_modes();
            aircraft_.push_back(aircraft);
        }
    }
    static void TearDownTestSuite() {
        for (const auto& [model, id] : ids_) ORVAN_close_aircraft(id);
        // The static members outlive the suite and are shared with derived fixtures; without
        // clearing, the next setup would append to old aircraft and keep closed ids.
        ids_.clear();
        aircraft_.clear();
        test_support::release_engine();
    }

    // Needed before calculate whenever the aircraft changes, since setup leaves the last one
    // opened as current. A failed ASSERT here returns only from this helper, so the calling test
    // goes on. A model that was never opened makes at() throw.
    static void make_current(const Aircraft& aircraft) {
        ASSERT_EQ(ORVAN_set_current_aircraft(ids_.at(aircraft.model_id)), ORVAN_OK);
    }

    // Filled only during setup and then left unchanged, so tests may hold pointers and references
    // to its elements until the teardown.
    static inline std::vector<Aircraft> aircraft_;
    static inline std::map<std::int16_t, std::int16_t> ids_;  // model id to aircraft id
};

}  // namespace sample_access
