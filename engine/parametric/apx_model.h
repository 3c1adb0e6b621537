// The built-in parametric model's data and services, as far as opening,
// calculating and closing an aircraft of that model needs them. Its data are
// process-wide: one parametric aircraft is open at a time.
//
// Until the model's readers and computations exist, its data files are not
// read and a calculation computes nothing: every output stays undefined.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orvan {

// One named entry of the model data's two lists.
struct ApxListEntry {
    std::string name;
};

struct ApxModelData {
    std::vector<ApxListEntry> list1;
    std::vector<ApxListEntry> list2;
    std::string list1_names;  // the entries' names joined by ","
    std::string list2_names;
};

// The conditions the configuration file sets, named by the data line (counted
// from 1 after the "[specific]" line) and the value within it (from 0).
struct ConditionBlock {
    double second_real = 0.0;  // no data line sets it
    double line3_value1 = 0.0;
    std::array<std::uint8_t, 4> line4{};  // one-byte conditions, values 0 to 3
    std::array<std::uint8_t, 4> line5{};
    std::array<double, 3> line7{};  // values 0 to 2
    std::array<double, 3> line9{};  // values 0 to 2
};

// Result values and request flags of modes 7023 and 7024: one array per list,
// one element per list entry.
struct ListArrays {
    std::array<std::vector<double>, 2> results_7023;
    std::array<std::vector<double>, 2> results_7024;
    std::array<std::vector<std::int16_t>, 2> flags_7023;
    std::array<std::vector<std::int16_t>, 2> flags_7024;
};

// Everything the parametric model keeps for its one open aircraft.
struct ParametricModel {
    ApxModelData data;
    std::int16_t companion = 0;  // the data record's 2-byte companion block
    ConditionBlock conditions;
    ListArrays lists;
};

struct XptStreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using XptStream = std::unique_ptr<std::FILE, XptStreamCloser>;

// A fresh, empty process-wide model, replacing any earlier one.
ParametricModel& APX_make_model();
// The process-wide model, or null when no parametric aircraft is open.
ParametricModel* APX_model();

// Reads the ".xpt" data file into data; the stream is closed on return.
void APX_read_xpt(XptStream stream, ApxModelData& data);
// The names of a list's entries in list order, separated by ",".
std::string APX_join_list1_names(const ApxModelData& data);
std::string APX_join_list2_names(const ApxModelData& data);
// Rebuilds both joined texts and sizes the per-entry arrays to the lists,
// dropping those of an earlier set-up.
void APX_setup_list_arrays(ParametricModel& model);
// Reads the ".cfg" configuration file into the model's blocks; a file that
// cannot be read leaves them as they were.
void APX_read_cfg(const std::filesystem::path& path, ParametricModel& model);
// Calculates the current mode of aircraft aircraft_id: empties its error list
// and returns 0; -1 for an unknown aircraft.
std::int16_t APX_calc(std::int16_t aircraft_id);
// Frees what the readers and the list set-up made inside the model.
void APX_free_model_data(ParametricModel& model);
// Forgets the process-wide model.
void APX_free_model();

}  // namespace orvan
