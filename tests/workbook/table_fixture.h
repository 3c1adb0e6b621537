// Tables built in code for the workbook tests, and a folder of their own
// for what a build writes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/temp_path.h"
#include "performance_table.h"

namespace workbook_test {

using sheetwright::PerformanceTable;
using sheetwright::Value;

struct InputSpec {
    std::string caption;
    std::string units;
    std::vector<Value> values;
};

inline void AddInputs(sheetwright::TableInputCollection& inputs,
                      const std::vector<InputSpec>& specs) {
    for (const InputSpec& spec : specs) {
        std::shared_ptr<sheetwright::CTableInput> input;
        ASSERT_TRUE(inputs.Add(spec.caption, 1, spec.units, "", input).Succeeded());
        std::shared_ptr<sheetwright::ValueList> values;
        input->get_Values(values);
        for (const Value& value : spec.values) {
            values->Add(value);
        }
    }
}

inline void AddOutputs(PerformanceTable& table, const std::vector<std::string>& captions,
                       const std::string& units = "kias") {
    for (const std::string& caption : captions) {
        std::shared_ptr<sheetwright::CTableOutput> output;
        ASSERT_TRUE(table.Outputs().Add(caption, 1, units, "", output).Succeeded());
    }
}

// count values 1, 2, ... of an input.
inline std::vector<Value> Numbers(int count) {
    std::vector<Value> values;
    for (int i = 1; i <= count; ++i) {
        values.emplace_back(static_cast<double>(i));
    }
    return values;
}

// Appends results 1, 2, ... up to count.
inline void AddResults(PerformanceTable& table, std::int32_t count) {
    for (std::int32_t i = 1; i <= count; ++i) {
        table.CalculatedValues().Add(static_cast<double>(i));
    }
}

// piece count times over.
inline std::string Repeated(const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += piece;
    }
    return text;
}

// The names of the files in folder, hidden ones included.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// A file's whole content.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// contents as a file's whole content, its folders made where missing.
inline void WriteFile(const std::filesystem::path& path, const std::string& contents) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// An empty folder of the test's own, removed afterwards.
class TempFolder {
  public:
    TempFolder() : path_(test_support::unique_temp_path("workbooks", "")) {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

    // The names of the files in the folder, hidden ones included.
    std::vector<std::string> Files() const { return FilesIn(path_); }

  private:
    std::filesystem::path path_;
};

// The Progress events a table raised.
struct ProgressLog {
    std::vector<std::pair<std::int16_t, std::string>> events;

    void Subscribe(sheetwright::CTable& table) {
        table.AdviseProgress([this](std::int16_t& value, std::string& information) {
            events.emplace_back(value, information);
        });
    }
};

}  // namespace workbook_test
