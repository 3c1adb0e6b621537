// What the windows need of the engine library and of the chart library: one
// small interface, implemented over the real libraries by EngineBinding and by
// a scripted fake in the tests. No window includes the libraries' headers.
//
// Texts follow the engine text field convention: the caller's field is filled
// with blanks, the engine writes a terminated text into it, and the caller
// keeps the part before the terminator, trimmed. Every text out-argument
// receives that trimmed text, also when the call fails (then usually "").
#pragma once

#include <stdexcept>
#include <string>

namespace talvera {

// The engine's undefined value: an output the calculation did not set.
inline constexpr double kUndefinedValue = -9999.99;

// A library or one of its functions that cannot be bound: the platform's
// run-time error of a missing library or entry point.
class LibraryUnavailable : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class EngineApi {
  public:
    virtual ~EngineApi() = default;

    // Engine life.
    virtual short is_initialized() = 0;
    virtual short init(const std::string& directory) = 0;
    virtual short kill() = 0;
    virtual double icd_version() = 0;

    // Models.
    virtual short get_number_of_models() = 0;
    virtual short get_nth_model_id(short n) = 0;
    virtual short get_model_info(short model_id, std::string& title, std::string& line1,
                                 std::string& line2) = 0;
    virtual short show_version_info(short model_id, double& model_version, double& data_version,
                                    std::string& model_date, std::string& data_date) = 0;

    // Aircraft.
    virtual short open_aircraft(short model_id, short which) = 0;
    virtual short set_current_aircraft(short aircraft_id) = 0;
    virtual short get_current_aircraft() = 0;
    virtual short close_aircraft(short aircraft_id) = 0;

    // Flight modes of the current aircraft.
    virtual short get_number_of_modes(short category, int mask) = 0;
    virtual short get_nth_mode_id(short category, int mask, short n) = 0;
    virtual short get_mode_info(short mode_id, std::string& name, short& mask) = 0;
    virtual short set_flight_mode(short mode_id) = 0;

    // Inputs of the current mode.
    virtual short get_number_of_inputs() = 0;
    virtual short get_nth_input_id(short n) = 0;
    virtual short get_input_info(short input_id, short& type, std::string& name,
                                 std::string& units) = 0;
    virtual short get_double_input_info(short input_id, double& minimum, double& maximum,
                                        double& default_value) = 0;
    virtual short get_int_input_info(short input_id, short& minimum, short& maximum,
                                     short& default_value) = 0;
    virtual short get_input_enum_info(short input_id, short& count, short& default_position) = 0;
    virtual short get_nth_input_enum_item_id(short input_id, short n) = 0;
    virtual short get_input_enum_item_info(short input_id, short item_id, std::string& label) = 0;
    virtual double get_nth_input_enum_double_item_id(short input_id, short n) = 0;
    virtual short get_input_enum_double_item_info(short input_id, double item_value,
                                                  std::string& label) = 0;
    virtual short set_input(short input_id, double value) = 0;

    // Calculation and outputs.
    virtual short calc() = 0;
    virtual short get_number_of_outputs() = 0;
    virtual short get_nth_output_id(short n) = 0;
    virtual short get_output_info(short output_id, short& type, std::string& name,
                                  std::string& units) = 0;
    virtual short get_output(short output_id, double& value) = 0;
    // get_output, then get_output_info for the type alone: what a table run
    // asks for every value it writes. The statuses are not kept.
    virtual void read_output(short output_id, double& value, short& type) {
        get_output(output_id, value);
        std::string name, units;
        get_output_info(output_id, type, name, units);
    }
    virtual short get_output_enum_item_info(short output_id, short item_id,
                                            std::string& label) = 0;
    virtual short get_output_enum_double_item_info(short output_id, double item_value,
                                                   std::string& label) = 0;

    // Errors and warnings of the last calculation.
    virtual short get_number_of_errors() = 0;
    virtual short get_nth_error_string(short n, std::string& text) = 0;
    virtual short get_number_of_warnings() = 0;
    virtual short get_nth_warning(short n, int& kind, std::string& text, double& first_value,
                                  int& relation, double& second_value) = 0;

    // The chart library's version; throws LibraryUnavailable when the chart
    // library or its function cannot be bound.
    virtual double chart_library_version() = 0;
};

}  // namespace talvera
