// Fixtures of the plug-in's tests: records built from small descriptions,
// model directories written by the kits, and a chart backend whose answers
// a test scripts.
#pragma once

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation_record.h"
#include "chart_backend.h"
#include "common/temp_path.h"
#include "tessily/tessily_charts.h"
#include "tessily/tessily_model.h"
#include "tessilykit/description_writer.h"

namespace tessily_test {

namespace fs = std::filesystem;

// A directory of its own for one test, removed with everything in it.
class TempDirectory {
  public:
    TempDirectory() : path_(test_support::unique_temp_path("tessily", "")) {
        fs::create_directories(path_);
    }
    ~TempDirectory() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const fs::path& path() const { return path_; }
    // The directory as the plug-in is given it, with its separator.
    std::string with_separator() const { return path_.string() + "/"; }

  private:
    fs::path path_;
};

// Writes Tessily.mdl and Tessily.col of the variant.
inline void write_model_directory(
    const fs::path& directory, tessily_data::ChartVariant variant,
    const tessilykit::Description& description = tessily_data::tessily_description()) {
    tessilykit::write_description(description, directory / "Tessily.mdl");
    tessily_data::write_tessily_charts(directory, variant);
}

// The model's description with the runway surface condition (input 1016)
// declared as a list of real choices, as a file may declare it, offering the
// given codes besides its own.
inline tessilykit::Description surface_codes_offered(const std::vector<double>& codes) {
    tessilykit::Description d = tessily_data::tessily_description();
    for (tessilykit::Mode& mode : d.modes) {
        for (tessilykit::Input& input : mode.inputs) {
            if (input.id != 1016) continue;
            input.type = tessilykit::kChoiceValues;
            for (double code : codes) input.choices.push_back({code, "OFFERED"});
        }
    }
    return d;
}

// The model's chart collection of one variant, written and open (current)
// for as long as the object lives.
class OpenCollection {
  public:
    explicit OpenCollection(tessily_data::ChartVariant variant) {
        write_model_directory(dir_.path(), variant);
        EXPECT_EQ(CHT_OpenChartLibrary((dir_.path() / "Tessily.col").c_str(), &id_), 0);
    }
    ~OpenCollection() { CHT_CloseChartLibrary(id_); }
    OpenCollection(const OpenCollection&) = delete;
    OpenCollection& operator=(const OpenCollection&) = delete;

  private:
    TempDirectory dir_;
    ChartLibraryId id_ = -1;
};

inline tessily::InputDescription range_input(std::uint16_t id, const std::string& name,
                                             double value, double minimum, double maximum) {
    tessily::InputDescription input;
    input.id = id;
    input.name = name;
    input.units = "U";
    input.type = ORVAN_PLUGIN_TYPE_REAL;
    input.items = {{"", value}, {"", minimum}, {"", maximum}};
    return input;
}

inline tessily::InputDescription list_input(std::uint16_t id, const std::string& name,
                                            double default_value,
                                            const std::vector<double>& choices) {
    tessily::InputDescription input;
    input.id = id;
    input.name = name;
    input.type = ORVAN_PLUGIN_TYPE_ENUM_VALUE;
    input.items.push_back({tessily::kDefaultIndexLabel, default_value});
    for (double choice : choices) input.items.push_back({"CHOICE", choice});
    return input;
}

inline tessily::OutputDescription output(std::uint16_t id) {
    tessily::OutputDescription out;
    out.id = id;
    out.name = "OUT";
    return out;
}

// A record of one current mode with the given inputs (each holding its
// default as its value) and outputs.
class TestRecord {
  public:
    TestRecord(std::vector<tessily::InputDescription> inputs,
               std::vector<tessily::OutputDescription> outputs, std::uint16_t mode_id = 7000) {
        block_ = tessily::NewCalculationRecord();
        tessily::ModeDescription mode;
        mode.id = mode_id;
        mode.name = "TEST MODE";
        mode.switched_on = true;
        mode.inputs = std::move(inputs);
        mode.outputs = std::move(outputs);
        EXPECT_TRUE(tessily::FillModes(*block_, {mode}));
        block_->current_mode_id = static_cast<std::int16_t>(mode_id);
        for (std::int16_t i = 0; i < block_->modes[0].input_count; ++i) {
            PluginInputEntry& input = block_->modes[0].inputs[i];
            if (input.item_count > 0) input.value = input.items[0].value;
        }
    }
    ~TestRecord() { tessily::FreeCalculationRecord(block_); }
    TestRecord(const TestRecord&) = delete;
    TestRecord& operator=(const TestRecord&) = delete;

    PluginBlock* get() { return block_; }
    PluginBlock& operator*() { return *block_; }
    PluginBlock* operator->() { return block_; }

    void set(std::uint16_t input_id, double value) {
        PluginModeEntry& mode = block_->modes[0];
        for (std::int16_t i = 0; i < mode.input_count; ++i) {
            if (mode.inputs[i].input_id == input_id) mode.inputs[i].value = value;
        }
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (std::int16_t i = 0; i < block_->error_count; ++i)
            texts.emplace_back(block_->errors[i]);
        return texts;
    }

  private:
    PluginBlock* block_ = nullptr;
};

// A scripted answer of one chart evaluation, written as the chart library
// writes its answers (the message with its length plus one).
struct ScriptedAnswer {
    CHT_status status = 0;
    double first = 0.0;
    double second = 0.0;
    double limit = CHT_UNDEFINED;
    std::string message;
};

// Answers every chart evaluation with a function of its chart and inputs;
// every other call goes to the chart library.
class ScriptedCharts : public tessily::ChartBackend {
  public:
    using Script = std::function<ScriptedAnswer(char solve, ChartId chart, double in1, double in2)>;

    explicit ScriptedCharts(Script script) : script_(std::move(script)) {
        tessily::InstallChartBackend(this);
    }
    ~ScriptedCharts() override { tessily::InstallChartBackend(nullptr); }
    ScriptedCharts(const ScriptedCharts&) = delete;
    ScriptedCharts& operator=(const ScriptedCharts&) = delete;

    CHT_status evaluate_y(ChartId id, double x, double z, double* y1, double* y2, double* limit,
                          char* buffer, std::int16_t* length) override {
        return answer('y', id, x, z, y1, y2, limit, buffer, length);
    }
    CHT_status evaluate_x(ChartId id, double y, double z, double* x1, double* x2, double* limit,
                          char* buffer, std::int16_t* length) override {
        return answer('x', id, y, z, x1, x2, limit, buffer, length);
    }
    CHT_status evaluate_z(ChartId id, double x, double y, double* z1, double* z2, double* limit,
                          char* buffer, std::int16_t* length) override {
        return answer('z', id, x, y, z1, z2, limit, buffer, length);
    }
    CHT_status single_point(ChartId id, double input, double* x_answer, double* y_answer,
                            char* buffer, std::int16_t* length) override {
        double limit = 0.0;
        return answer('s', id, input, 0.0, x_answer, y_answer, &limit, buffer, length);
    }

    // The length word each evaluation found on entry.
    std::vector<std::int16_t> lengths_on_entry;
    int evaluations = 0;

  private:
    CHT_status answer(char solve, ChartId id, double in1, double in2, double* r1, double* r2,
                      double* limit, char* buffer, std::int16_t* length) {
        ++evaluations;
        lengths_on_entry.push_back(*length);
        const ScriptedAnswer a = script_(solve, id, in1, in2);
        *r1 = a.first;
        *r2 = a.second;
        *limit = a.limit;
        if (a.status != 0) {
            std::strncpy(buffer, a.message.c_str(), static_cast<std::size_t>(*length) - 1);
            *length = static_cast<std::int16_t>(a.message.size() + 1);
        }
        return a.status;
    }

    Script script_;
};

}  // namespace tessily_test
