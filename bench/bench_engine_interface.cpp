// One table-run point through the exported interface (set every input,
// calculate, read every output) on the sample's takeoff mode, against the
// same point computed by running the step interpreter on the aircraft's
// record directly. The last benchmark reports the ratio of the two, each
// timed as its fastest batch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "aircraft_list.h"
#include "fastest.h"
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

// One point through the exported interface: every input set, the
// calculation, every output read.
void point_through_interface(const OpenEngine& engine) {
    for (const auto& [id, value] : kPoint) ORVAN_set_input(id, value);
    benchmark::DoNotOptimize(ORVAN_calc());
    for (std::int16_t id : engine.outputs()) {
        double value = 0.0;
        ORVAN_get_output(id, &value);
        benchmark::DoNotOptimize(value);
    }
}

// The same point on the aircraft's record: inputs written, outputs undefined
// as the calculation does, the step interpreter run, outputs read.
void point_direct(orvan::AircraftRecord& record) {
    for (const auto& [id, value] : kPoint) {
        for (orvan::InputValue& input : record.inputs) {
            if (static_cast<std::int16_t>(input.id) == id) input.value = value;
        }
    }
    for (orvan::OutputValue& output : record.outputs) output.value = ORVAN_UNDEFINED;
    benchmark::DoNotOptimize(orvan::STEP_run(record));
    for (const orvan::OutputValue& output : record.outputs) {
        benchmark::DoNotOptimize(output.value);
    }
}

void BM_TablePointThroughInterface(benchmark::State& state) {
    OpenEngine engine;
    if (!engine.ok()) {
        state.SkipWithError("the sample aircraft did not open");
        return;
    }
    for (auto _ : state) point_through_interface(engine);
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
    for (auto _ : state) point_direct(*record);
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Times points both ways in one run, each as its fastest batch (the least
// disturbed on a shared machine), and reports interface time over direct
// time.
void BM_InterfaceOverDirectRatio(benchmark::State& state) {
    OpenEngine engine;
    orvan::AircraftRecord* record = orvan::ACFT_find(engine.aircraft());
    if (!engine.ok() || record == nullptr) {
        state.SkipWithError("the sample aircraft did not open");
        return;
    }
    double interface = std::numeric_limits<double>::infinity();
    double direct = std::numeric_limits<double>::infinity();
    for (auto _ : state) {
        interface =
            std::min(interface, bench::fastest_seconds([&] { point_through_interface(engine); }));
        direct = std::min(direct, bench::fastest_seconds([&] { point_direct(*record); }));
    }
    state.counters["interface/direct"] = direct > 0.0 ? interface / direct : 0.0;
}

BENCHMARK(BM_TablePointThroughInterface);
BENCHMARK(BM_TablePointDirect);
BENCHMARK(BM_InterfaceOverDirectRatio)->Unit(benchmark::kMillisecond);

}  // namespace
