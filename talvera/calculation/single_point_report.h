// The single-point report: a plain-text page laid out from the single-point
// tab as it stands, and its printing in a fixed-pitch font.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace talvera {

// One data row of a grid as the report reads it.
struct ReportRow {
    std::string id_cell;     // column 0
    std::string name_cell;   // column 1
    std::string value_cell;  // the value column
    std::string units_cell;  // the units column
    short type = 0;          // the engine's type of the input or output
};

struct ReportData {
    std::string aircraft_name;
    std::string mode_name;
    std::string mode_class_name;
    std::tm printed_at{};
    double model_version = 0;
    std::string model_date;
    double data_version = 0;
    std::string data_date;
    std::vector<ReportRow> inputs;
    std::vector<ReportRow> outputs;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// The report text; every line ends with CR LF.
std::string SingleReport(const ReportData& data);

// The date and time of the report's first line: "m/d/yy hh:mm am/pm".
std::string ReportDateTime(const std::tm& when);

}  // namespace talvera
