// The model computed in this process: a record read from a written model
// directory, its chart collection open, modes dispatched as the plug-in
// dispatches them. A scripted chart backend can stand in for any chart.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "description_file.h"
#include "mode_table.h"
#include "plugin_values.h"
#include "record_access.h"
#include "tessily_fixtures.h"

namespace tessily_test {

class ModelSession {
  public:
    explicit ModelSession(
        tessily_data::ChartVariant variant,
        const tessilykit::Description& description = tessily_data::tessily_description()) {
        write_model_directory(dir_.path(), variant, description);
        EXPECT_EQ(
            tessily::ReadModelDescription("Tessily", dir_.with_separator().c_str(), 0, &block_), 0);
        EXPECT_EQ(CHT_OpenChartLibrary((dir_.path() / "Tessily.col").c_str(), &library_), 0);
    }
    ~ModelSession() {
        CHT_CloseChartLibrary(library_);
        tessily::ReleaseCalculationRecord(&block_, dir_.with_separator(), tessily::UserCopy::skip);
    }
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;

    // Selects the mode with every input at its default.
    void mode(std::int16_t mode_id) {
        block_->current_mode_id = mode_id;
        PluginModeEntry* mode = tessily::CurrentModeEntry(block_);
        ASSERT_NE(mode, nullptr) << mode_id;
        for (std::int16_t i = 0; i < mode->input_count; ++i) {
            PluginInputEntry& input = mode->inputs[i];
            input.value = default_value(input);
        }
        for (std::int16_t i = 0; i < mode->output_count; ++i) mode->outputs[i].value = 0.0;
    }
    void set(std::uint16_t input_id, double value) {
        PluginModeEntry* mode = tessily::CurrentModeEntry(block_);
        for (std::int16_t i = 0; i < mode->input_count; ++i) {
            if (mode->inputs[i].input_id == input_id) {
                mode->inputs[i].value = value;
                return;
            }
        }
        ADD_FAILURE() << "no input " << input_id;
    }
    std::int16_t calc() {
        CHT_SetCurrentChartLibrary(library_);
        return tessily::DispatchMode(block_, tessily::kModeTable, tessily::kModeTableCount);
    }
    double out(std::uint16_t output_id) {
        PluginModeEntry* mode = tessily::CurrentModeEntry(block_);
        for (std::int16_t i = 0; i < mode->output_count; ++i) {
            if (mode->outputs[i].output_id == output_id) return mode->outputs[i].value;
        }
        ADD_FAILURE() << "no output " << output_id;
        return 0.0;
    }
    // An output a case worked by hand expects, within its tolerance.
    struct Expected {
        std::uint16_t output;
        double value;
        double tolerance = 1e-9;
    };
    void expect_outputs(const std::vector<Expected>& expected) {
        for (const Expected& e : expected) {
            EXPECT_NEAR(out(e.output), e.value, e.tolerance) << "output " << e.output;
        }
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (std::int16_t i = 0; i < block_->error_count; ++i)
            texts.emplace_back(block_->errors[i]);
        return texts;
    }
    // The error texts joined back into the messages they were cut from.
    std::string error_text() const {
        std::string text;
        for (const std::string& piece : errors()) text += piece + "|";
        return text;
    }
    std::vector<std::string> warning_texts() const {
        std::vector<std::string> texts;
        for (std::int16_t i = 0; i < block_->warning_count; ++i) {
            texts.emplace_back(block_->warnings[i].text);
        }
        return texts;
    }
    const PluginWarning* warning(const std::string& text) const {
        for (std::int16_t i = 0; i < block_->warning_count; ++i) {
            if (text == block_->warnings[i].text) return &block_->warnings[i];
        }
        return nullptr;
    }
    // What a test expects of a warning's fields; a field left empty is not
    // checked.
    struct ExpectedWarning {
        std::optional<std::int32_t> kind = std::nullopt;
        std::optional<double> first_value = std::nullopt;
        std::optional<std::int32_t> relation = std::nullopt;
        std::optional<double> second_value = std::nullopt;
    };
    // The warning of that text is there, with the fields expected.
    void expect_warning(const std::string& text, const ExpectedWarning& expected) const {
        const PluginWarning* w = warning(text);
        ASSERT_NE(w, nullptr) << text;
        if (expected.kind) {
            EXPECT_EQ(w->kind, *expected.kind) << text;
        }
        if (expected.first_value) {
            EXPECT_EQ(w->first_value, *expected.first_value) << text;
        }
        if (expected.relation) {
            EXPECT_EQ(w->relation, *expected.relation) << text;
        }
        if (expected.second_value) {
            EXPECT_EQ(w->second_value, *expected.second_value) << text;
        }
    }
    PluginBlock* block() { return block_; }

  private:
    // A range input's default is its first item; a list's first item holds
    // the position of its default choice, which follows it.
    static double default_value(const PluginInputEntry& input) {
        if (input.item_count < 1) return 0.0;
        const double first = input.items[0].value;
        if (input.type != ORVAN_PLUGIN_TYPE_ENUM_ID && input.type != ORVAN_PLUGIN_TYPE_ENUM_VALUE) {
            return first;
        }
        const int choice = 1 + static_cast<int>(first);
        return choice >= 1 && choice < input.item_count ? input.items[choice].value : 0.0;
    }

    TempDirectory dir_;
    PluginBlock* block_ = nullptr;
    ChartLibraryId library_ = -1;
};

// Equal initial (419) and ending (417) altitudes give zero distance, time
// and fuel; an ending altitude on the wrong side fails with the message and
// leaves the output undefined.
inline void expect_altitude_order(ModelSession& session, std::int16_t mode, double wrong_ending,
                                  const std::string& message, std::uint16_t undefined_output) {
    session.mode(mode);
    session.set(419, 12000);
    session.set(417, 12000);
    ASSERT_EQ(session.calc(), 0);
    EXPECT_EQ(session.out(570), 0);
    EXPECT_EQ(session.out(1163), 0);
    EXPECT_EQ(session.out(661), 0);
    session.set(417, wrong_ending);
    EXPECT_EQ(session.calc(), -1);
    EXPECT_EQ(session.errors(), std::vector<std::string>{message});
    EXPECT_EQ(session.out(undefined_output), tessily::kUndefined);
}

// Scripted answers for some charts; the chart library answers the rest.
class ChartOverrides : public ScriptedCharts {
  public:
    using Override = std::function<bool(char solve, ChartId chart, double in1, double in2,
                                        ScriptedAnswer& answer)>;
    explicit ChartOverrides(Override override)
        : ScriptedCharts([override](char solve, ChartId chart, double in1, double in2) {
              ScriptedAnswer answer;
              if (override(solve, chart, in1, in2, answer)) return answer;
              return library(solve, chart, in1, in2);
          }) {}

    static ScriptedAnswer library(char solve, ChartId chart, double in1, double in2) {
        ScriptedAnswer a;
        char buffer[512] = {};
        std::int16_t length = 512;
        switch (solve) {
            case 'y':
                a.status = CHT_ChartEvaluateY(chart, in1, in2, &a.first, &a.second, &a.limit,
                                              buffer, &length);
                break;
            case 'x':
                a.status = CHT_ChartEvaluateX(chart, in1, in2, &a.first, &a.second, &a.limit,
                                              buffer, &length);
                break;
            case 'z':
                a.status = CHT_ChartEvaluateZ(chart, in1, in2, &a.first, &a.second, &a.limit,
                                              buffer, &length);
                break;
            default:
                a.status =
                    CHT_ChartSinglePointEvaluate(chart, in1, &a.first, &a.second, buffer, &length);
                break;
        }
        a.message = buffer;
        return a;
    }
};

}  // namespace tessily_test
