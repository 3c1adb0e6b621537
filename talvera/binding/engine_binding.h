// The engine interface over the real libraries: liborvan32.so and libchart.so
// are loaded by name when a function of theirs is first called, and each
// function is bound by its exported name on its own first call. A library or
// function that cannot be found throws LibraryUnavailable from that call.
#pragma once

#include <memory>
#include <string>

#include "binding/engine_api.h"

namespace orvan {
class DynamicLibrary;
}

namespace talvera {

class EngineBinding final : public EngineApi {
  public:
    // The libraries' file names; the loader's search path finds them (the
    // program's run path names the folders they are built into).
    explicit EngineBinding(std::string engine_library = "liborvan32.so",
                           std::string chart_library = "libchart.so");
    ~EngineBinding() override;

    short is_initialized() override;
    short init(const std::string& directory) override;
    short kill() override;
    double icd_version() override;
    short get_number_of_models() override;
    short get_nth_model_id(short n) override;
    short get_model_info(short model_id, std::string& title, std::string& line1,
                         std::string& line2) override;
    short show_version_info(short model_id, double& model_version, double& data_version,
                            std::string& model_date, std::string& data_date) override;
    short open_aircraft(short model_id, short which) override;
    short set_current_aircraft(short aircraft_id) override;
    short get_current_aircraft() override;
    short close_aircraft(short aircraft_id) override;
    short get_number_of_modes(short category, int mask) override;
    short get_nth_mode_id(short category, int mask, short n) override;
    short get_mode_info(short mode_id, std::string& name, short& mask) override;
    short set_flight_mode(short mode_id) override;
    short get_number_of_inputs() override;
    short get_nth_input_id(short n) override;
    short get_input_info(short input_id, short& type, std::string& name,
                         std::string& units) override;
    short get_double_input_info(short input_id, double& minimum, double& maximum,
                                double& default_value) override;
    short get_int_input_info(short input_id, short& minimum, short& maximum,
                             short& default_value) override;
    short get_input_enum_info(short input_id, short& count, short& default_position) override;
    short get_nth_input_enum_item_id(short input_id, short n) override;
    short get_input_enum_item_info(short input_id, short item_id, std::string& label) override;
    double get_nth_input_enum_double_item_id(short input_id, short n) override;
    short get_input_enum_double_item_info(short input_id, double item_value,
                                          std::string& label) override;
    short set_input(short input_id, double value) override;
    short calc() override;
    short get_number_of_outputs() override;
    short get_nth_output_id(short n) override;
    short get_output_info(short output_id, short& type, std::string& name,
                          std::string& units) override;
    void read_output(short output_id, double& value, short& type) override;
    short get_output(short output_id, double& value) override;
    short get_output_enum_item_info(short output_id, short item_id, std::string& label) override;
    short get_output_enum_double_item_info(short output_id, double item_value,
                                           std::string& label) override;
    short get_number_of_errors() override;
    short get_nth_error_string(short n, std::string& text) override;
    short get_number_of_warnings() override;
    short get_nth_warning(short n, int& kind, std::string& text, double& first_value,
                          int& relation, double& second_value) override;
    double chart_library_version() override;

    // One loaded library and the entry points bound in it so far.
    class Library;

  private:
    std::unique_ptr<Library> engine_;
    std::unique_ptr<Library> chart_;
};

}  // namespace talvera
