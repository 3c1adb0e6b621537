// One run of a step program of twenty polyindex steps (ten equation chains
// with their limit curves, ten bilinear index tables over equation corners),
// against the same arithmetic written directly; and one run of some of the
// sample model's own modes at their defaults (built-in arithmetic with a loop,
// air-data conversions, two inverse searches with a relay through two modes).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "model_file.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "orvan32.h"
#include "record_stream.h"
#include "step_interpreter.h"
#include "step_variables.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kBenchMode = 7600;
constexpr std::int16_t kWeight = 301;       // LB
constexpr std::int16_t kAltitude = 302;     // FT
constexpr std::int16_t kTemperature = 303;  // C
constexpr int kStepsPerKind = 10;

modelkit::Model bench_model() {
    modelkit::Model model = sample_models::sample_model();
    modelkit::Mode mode{.id = kBenchMode, .descriptor = {.category = 5, .name = "BENCH"}};
    for (std::int16_t id : {kWeight, kAltitude, kTemperature}) {
        mode.inputs.push_back(modelkit::Input{.id = id, .name = "IN"});
    }
    for (int k = 0; k < kStepsPerKind; ++k) {
        // Ground roll: polyindex 2, x = W, y1 = H.
        mode.steps.push_back(modelkit::Step{.result_id = static_cast<std::int16_t>(-500 - k),
                                            .operation = sample_models::kGroundRollPolyindex,
                                            .operands = {0, 0, kWeight, kAltitude}});
        // Density factor: polyindex 3 through its index table, A = T, B = H.
        mode.steps.push_back(modelkit::Step{.result_id = static_cast<std::int16_t>(-520 - k),
                                            .operation = sample_models::kDensityFactorPolyindex,
                                            .operands = {kTemperature, kAltitude}});
    }
    mode.steps.push_back(modelkit::kEndMarker);
    model.modes.push_back(mode);
    return model;
}

struct OpenAircraft {
    fs::path directory = fs::temp_directory_path() / "orvan_bench_step_interpreter";
    orvan::ModelInfo info;
    std::unique_ptr<orvan::AircraftRecord> record;

    OpenAircraft() {
        fs::remove_all(directory);
        const modelkit::Model model = bench_model();
        modelkit::write_model(model, directory);
        for (std::size_t i = 0; i < info.prefixes.size(); ++i) {
            info.prefixes[i].assign(model.info.prefixes[i]);
        }
        std::FILE* file = std::fopen((directory / modelkit::model_file_name(model)).c_str(), "rb");
        const auto header = orvan::read_model_file_header(file);
        orvan::RecordReader reader(file, header->creator);
        record = orvan::ACFT_read_body(reader, directory, header->version, 's', &info).record;
        std::fclose(file);
        orvan::ACFT_set_current_mode(record.get(), kBenchMode);
        record->inputs = {{kWeight, 12000.0}, {kAltitude, 2000.0}, {kTemperature, 10.0}};
    }
    ~OpenAircraft() { fs::remove_all(directory); }

    // Makes mode_id current with its inputs at their defaults and its outputs
    // undefined, as a calculation finds them.
    void select(std::int16_t mode_id) {
        orvan::ACFT_set_current_mode(record.get(), mode_id);
        const orvan::FlightMode& mode = *record->mode();
        record->inputs.clear();
        for (const auto& input : mode.inputs) {
            record->inputs.push_back({input.id, input.definition.real_default});
        }
        record->outputs.clear();
        for (const auto& output : mode.outputs) {
            record->outputs.push_back({output.id, ORVAN_UNDEFINED});
        }
    }
};

void BM_StepProgram(benchmark::State& state) {
    OpenAircraft aircraft;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvan::STEP_run(*aircraft.record));
    }
    state.counters["steps/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * kStepsPerKind, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StepProgram);

// The same answers from the closed forms, with the equation's range and the
// limit curves checked as the tables do.
void BM_DirectArithmetic(benchmark::State& state) {
    double inputs[3] = {12000.0, 2000.0, 10.0};  // W, H, T
    double results[2 * kStepsPerKind];
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        for (int k = 0; k < kStepsPerKind; ++k) {
            // Each step its own weight, so that the ten are not folded into one.
            const double w = inputs[0] + k;
            const double a = w / 1000.0;
            const double b = inputs[1] / 1000.0;
            const bool in_range = a >= 10.0 && a <= 15.0 && b >= 0.0 && b <= 8.0;
            const double g = 100.0 + 50.0 * a + 20.0 * b + 2.0 * a * b;
            const bool limits = b * 1000.0 <= 8000.0 - 0.4 * (w - 10000.0) && g <= 1500.0;
            results[2 * k] = in_range && limits ? g : -9999.99;
            results[2 * k + 1] = 1.0 + 0.0125 * inputs[2] + inputs[1] / 32000.0;
        }
        benchmark::DoNotOptimize(results);
    }
    state.counters["steps/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * kStepsPerKind, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DirectArithmetic);

void BM_SampleMode(benchmark::State& state) {
    OpenAircraft aircraft;
    const auto mode_id = static_cast<std::int16_t>(state.range(0));
    aircraft.select(mode_id);
    if (orvan::STEP_run(*aircraft.record) != 0) {
        state.SkipWithError("the mode fails at its defaults");
        return;
    }
    orvan::ACFT_set_current_mode(aircraft.record.get(), mode_id);
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvan::STEP_run(*aircraft.record));
        // The search mode relays back into itself; keep the start mode anyway.
        orvan::ACFT_set_current_mode(aircraft.record.get(), mode_id);
    }
}
BENCHMARK(BM_SampleMode)
    ->Arg(sample_models::kArithmeticMode)
    ->Arg(sample_models::kAirspeedsMode)
    ->Arg(sample_models::kSearchMode);

}  // namespace
