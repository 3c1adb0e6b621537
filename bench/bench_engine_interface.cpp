// One table-run point through the exported interface (set every input,
// calculate, read every output) on the sample's takeoff mode, against the
// same point computed by running the step interpreter on the aircraft's
// record directly. The last benchmark reports the ratio of the two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "models/sample_model.h"
#include "models/sample_models.h"
#include "orvan32.h"
#include "step_interpreter.h"

namespace {

namespace fs = std::filesystem;
using namespace sample_models;

// The takeoff point: its defaults, flaps up.
const std::vector<std::pair<std::int16_t, double>> kPoint{
    {kGrossWeight, 15000.0}, {kPressureAltitude, 2000.0}, {kTakeoffTemperature, 10.0},
    {kFlapSetting, 1.0},     {kOperatingEngines, 2.0},    {kRunwaySlope, 0.0}};

// Seconds spent on the points of each way by the ratio benchmark.
double g_interface_seconds = 0.0;
double g_direct_seconds = 0.0;

class OpenEngine {
  public:
    OpenEngine()
        : directory_(fs::temp_directory_path() /
                     ("orvan_bench_engine_interface_" + std::to_string(::getpid()))) {
        sample_models::write_all(directory_);
        ok_ = ORVAN_init((directory_.string() + "/").c_str()) == ORVAN_OK;
        aircraft_ = ORVAN_open_aircraft(kSampleModelId, 0);
        ok_ = ok_ && aircraft_ > 0 && ORVAN_set_flight_mode(kTakeoffMode) == ORVAN_OK;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_outputs(); ++n) {
            outputs_.push_back(ORVAN_get_nth_output_id(n));
        }
    }
    ~OpenEngine() {
        ORVAN_kill();
        fs::remove_all(directory_);
    }
    OpenEngine(const OpenEngine&) = delete;
    OpenEngine& operator=(const OpenEngine&) = delete;

    bool ok() const { return ok_; }
    std::int16_t aircraft() const { return aircraft_; }
    const std::vector<std::int16_t>& outputs() const { return outputs_; }

  private:
    fs::path directory_;
    bool ok_ = false;
    std::int16_t aircraft_ = -1;
    std::vector<std::int16_t> outputs_;
};

void BM_TablePointThroughInterface(benchmark::State& state) {
    OpenEngine engine;
    if (!engine.ok()) {
        state.SkipWithError("the sample aircraft did not open");
        return;
    }
    for (auto _ : state) {
        for (const auto& [id, value] : kPoint) ORVAN_set_input(id, value);
        benchmark::DoNotOptimize(ORVAN_calc());
        for (std::int16_t id : engine.outputs()) {
            double value = 0.0;
            ORVAN_get_output(id, &value);
            benchmark::DoNotOptimize(value);
        }
    }
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TablePointDirect(benchmark::State& state) {
    OpenEngine engine;
    orvan::AircraftRecord* record = orvan::ACFT_find(engine.aircraft());
    if (!engine.ok() || record == nullptr) {
        state.SkipWithError("the sample aircraft did not open");
        return;
    }
    for (auto _ : state) {
        for (const auto& [id, value] : kPoint) {
            for (orvan::InputValue& input : record->inputs) {
                if (static_cast<std::int16_t>(input.id) == id) input.value = value;
            }
        }
        for (orvan::OutputValue& output : record->outputs) output.value = ORVAN_UNDEFINED;
        benchmark::DoNotOptimize(orvan::STEP_run(*record));
        for (const orvan::OutputValue& output : record->outputs) {
            benchmark::DoNotOptimize(output.value);
        }
    }
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Times a fixed number of points both ways in one run and reports
// interface time over direct time.
void BM_InterfaceOverDirectRatio(benchmark::State& state) {
    constexpr int kPoints = 2000;
    OpenEngine engine;
    orvan::AircraftRecord* record = orvan::ACFT_find(engine.aircraft());
    if (!engine.ok() || record == nullptr) {
        state.SkipWithError("the sample aircraft did not open");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int k = 0; k < kPoints; ++k) {
            for (const auto& [id, value] : kPoint) ORVAN_set_input(id, value);
            benchmark::DoNotOptimize(ORVAN_calc());
            for (std::int16_t id : engine.outputs()) {
                double value = 0.0;
                ORVAN_get_output(id, &value);
                benchmark::DoNotOptimize(value);
            }
        }
        const Clock::time_point middle = Clock::now();
        for (int k = 0; k < kPoints; ++k) {
            for (const auto& [id, value] : kPoint) {
                for (orvan::InputValue& input : record->inputs) {
                    if (static_cast<std::int16_t>(input.id) == id) input.value = value;
                }
            }
            for (orvan::OutputValue& output : record->outputs) output.value = ORVAN_UNDEFINED;
            benchmark::DoNotOptimize(orvan::STEP_run(*record));
            for (const orvan::OutputValue& output : record->outputs) {
                benchmark::DoNotOptimize(output.value);
            }
        }
        const Clock::time_point end = Clock::now();
        g_interface_seconds += std::chrono::duration<double>(middle - start).count();
        g_direct_seconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["interface/direct"] =
        g_direct_seconds > 0.0 ? g_interface_seconds / g_direct_seconds : 0.0;
}

BENCHMARK(BM_TablePointThroughInterface);
BENCHMARK(BM_TablePointDirect);
BENCHMARK(BM_InterfaceOverDirectRatio)->Unit(benchmark::kMillisecond);

}  // namespace
