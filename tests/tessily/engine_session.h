// The plug-in driven through the engine library's exported interface: a
// model directory with tessily.so and its data, one open aircraft, and
// helpers to set a mode's inputs, calculate and read what came back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orvan32.h"
#include "tessily_fixtures.h"

namespace tessily_test {

struct Warning {
    std::int32_t kind = 0;
    std::string text;
    double first = 0.0;
    std::int32_t relation = 0;
    double second = 0.0;
};

// A list's default is the position of its default choice, counted from 0:
// the value is that choice's id or value, as a user's front end takes it.
inline double default_item(std::int16_t id, std::int16_t type) {
    std::int16_t count = 0;
    std::int16_t position = 0;
    ORVAN_get_input_enum_info(id, &count, &position);
    if (type == ORVAN_ENUM_INT) return ORVAN_get_nth_input_enum_item_id(id, position);
    return ORVAN_get_nth_input_enum_double_item_id(id, position);
}

// Sets every input of the current mode to its default as a front end reads it.
inline void set_defaults() {
    for (std::int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
        const std::int16_t id = ORVAN_get_nth_input_id(n);
        std::int16_t type = 0;
        char name[41] = {};
        char units[21] = {};
        ORVAN_get_input_info(id, &type, name, units);
        double value = 0.0;
        if (type == ORVAN_REAL) {
            double minimum = 0.0;
            double maximum = 0.0;
            ORVAN_get_double_input_info(id, &minimum, &maximum, &value);
        } else {
            value = default_item(id, type);
        }
        ASSERT_EQ(ORVAN_set_input(id, value), 0) << id;
    }
}

class EngineSession {
  public:
    explicit EngineSession(
        tessily_data::ChartVariant variant,
        const tessilykit::Description& description = tessily_data::tessily_description()) {
        write_model_directory(dir_.path(), variant, description);
        fs::copy_file(TESSILY_PLUGIN, dir_.path() / "tessily.so");
        EXPECT_EQ(ORVAN_init(dir_.with_separator().c_str()), 0);
        aircraft_ = ORVAN_open_aircraft(165, 0);
        EXPECT_GT(aircraft_, 0);
        EXPECT_EQ(ORVAN_set_current_aircraft(aircraft_), 0);
    }
    ~EngineSession() {
        if (aircraft_ > 0) ORVAN_close_aircraft(aircraft_);
        ORVAN_kill();
    }
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    // Selects the mode with every input at its default.
    void mode(std::int16_t mode_id) {
        ASSERT_EQ(ORVAN_set_flight_mode(mode_id), 0);
        set_defaults();
    }
    void set(std::int16_t input_id, double value) {
        ASSERT_EQ(ORVAN_set_input(input_id, value), 0);
    }
    std::int16_t calc() { return ORVAN_calc(); }
    double out(std::int16_t output_id) {
        double value = 0.0;
        EXPECT_EQ(ORVAN_get_output(output_id, &value), 0) << output_id;
        return value;
    }
    std::vector<std::string> errors() {
        std::vector<std::string> texts;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_errors(); ++n) {
            char text[81] = {};
            ORVAN_get_nth_error_string(n, text);
            texts.emplace_back(text);
        }
        return texts;
    }
    std::vector<Warning> warnings() {
        std::vector<Warning> list;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_warnings(); ++n) {
            Warning w;
            char text[81] = {};
            ORVAN_get_nth_warning(n, &w.kind, text, &w.first, &w.relation, &w.second);
            w.text = text;
            list.push_back(w);
        }
        return list;
    }
    std::vector<std::string> warning_texts() {
        std::vector<std::string> texts;
        for (const Warning& w : warnings()) texts.push_back(w.text);
        return texts;
    }
    // Every output of the current mode by id.
    std::map<std::int16_t, double> outputs() {
        std::map<std::int16_t, double> values;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_output_id(n);
            values[id] = out(id);
        }
        return values;
    }

  private:
    TempDirectory dir_;
    std::int16_t aircraft_ = -1;
};

}  // namespace tessily_test
