// One calculation of takeoff mode 5075 through the engine's exported
// interface (the plug-in loaded by path), against the chart evaluations that
// calculation makes, recorded once with a counting chart backend and replayed
// straight through the chart library. The last benchmark reports the ratio:
// what the plug-in and the engine add to the chart work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "chart_backend.h"
#include "chartlib.h"
#include "description_file.h"
#include "mode_table.h"
#include "orvan32.h"
#include "tessily/tessily_charts.h"
#include "tessily/tessily_model.h"
#include "tessilykit/description_writer.h"

namespace {

namespace fs = std::filesystem;

// Compares ORVAN_calc for one fixed mode with a replay of its chart evaluations. The first
// benchmark to ask for the shared Setup builds it: the engine is started, the mode set to its
// defaults and calculated once, and then the same mode is dispatched in this process with
// CountingCharts installed to record its calls. Each benchmark checks ok() before timing, since a
// failure at any of these steps leaves nothing valid to measure. The replay goes directly to the
// chart library and needs a chart collection to be current.
constexpr std::int16_t kTessilyId = 165;
constexpr std::int16_t kTakeoffMode = 5075;

// Both sums live outside the benchmark and are not reset, so when the library runs it several
// times to settle the iteration count, the ratio covers all those runs together.
double g_mode_seconds = 0.0;
double g_chart_seconds = 0.0;

struct ChartCall {
    char solve;
    ChartId chart;
    // The known coordinates in the order of the evaluate call: x and z for 'y', y and z for 'x', x
    // and y for 'z'.
    double in1;
    double in2;
};

// Counts every chart evaluation the plug-in asks for, then makes it.
class CountingCharts : public tessily::ChartBackend {
  public:
    CHT_status evaluate_y(ChartId id, double x, double z, double* y1, double* y2, double* limit,
                          char* buffer, std::int16_t* length) override {
        // Noted before the evaluation is made, so its outcome does not decide whether it is
        // replayed.
        calls.push_back({'y', id, x, z});
        return ChartBackend::evaluate_y(id, x, z, y1, y2, limit, buffer, length);
    }
    CHT_status evaluate_x(ChartId id, double y, double z, double* x1, double* x2, double* limit,
                          char* buffer, std::int16_t* length) override {
        calls.push_back({'x', id, y, z});
        return ChartBackend::evaluate_x(id, y, z, x1, x2, limit, buffer, length);
    }
    CHT_status evaluate_z(ChartId id, double x, double y, double* z1, double* z2, double* limit,
                          char* buffer, std::int16_t* length) override {
        calls.push_back({'z', id, x, y});
        return ChartBackend::evaluate_z(id, x, y, z1, z2, limit, buffer, length);
    }
    std::vector<ChartCall> calls;
};

// A model directory with the plug-in and its data, the engine started on it
// with one aircraft in mode 5075 at its defaults.
class Setup {
  public:
    Setup()
        : directory_(fs::temp_directory_path() /
                     ("orvan_bench_tessily_" + std::to_string(::getpid()))) {
        fs::create_directories(directory_);
        tessilykit::write_description(tessily_data::tessily_description(),
                                      directory_ / "Tessily.mdl");
        tessily_data::write_tessily_charts(directory_, tessily_data::ChartVariant::plausible);
        fs::copy_file(TESSILY_PLUGIN, directory_ / "tessily.so");
        const std::string with_separator = directory_.string() + "/";
        ok_ = ORVAN_init(with_separator.c_str()) == ORVAN_OK;
        const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
        // The chain stops at the first step that fails, so no mode is set without a current
        // aircraft.
        ok_ = ok_ && aircraft > 0 && ORVAN_set_current_aircraft(aircraft) == ORVAN_OK &&
              ORVAN_set_flight_mode(kTakeoffMode) == ORVAN_OK;
        // With ok_ false the loop does not run at all, and the engine is asked for no inputs.
        for (std::int16_t n = 0; ok_ && n < ORVAN_get_number_of_inputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_input_id(n);
            double minimum = 0.0;
            double maximum = 0.0;
            double value = 0.0;
            // Inputs that are not doubles fall through to the enumeration query, whose item number
            // is then set as the value.
            if (ORVAN_get_double_input_info(id, &minimum, &maximum, &value) != ORVAN_OK) {
                std::int16_t count = 0;
                std::int16_t item = 0;
                ORVAN_get_input_enum_info(id, &count, &item);
                value = item;
            }
            ORVAN_set_input(id, value);
        }
        // The engine must compute the mode first; only then are its chart calls recorded, and a
        // failed recording also makes the setup unusable.
        ok_ = ok_ && ORVAN_calc() == 0 && record_calls(with_separator);
    }
    ~Setup() {
        ORVAN_kill();
        fs::remove_all(directory_);
    }
    // Copying is barred because each destructor shuts down the engine and deletes the directory.
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    bool ok() const { return ok_; }
    const std::vector<ChartCall>& calls() const { return calls_; }

  private:
    // The same calculation in this process, its chart calls counted.
    bool record_calls(const std::string& directory) {
        PluginBlock* block = nullptr;
        ChartLibraryId library = -1;
        bool ok = tessily::ReadModelDescription("Tessily", directory.c_str(), 0, &block) == 0 &&
                  CHT_OpenChartLibrary((directory_ / "Tessily.col").c_str(), &library) == 0;
        if (ok) {
            block->current_mode_id = kTakeoffMode;
            // The mode is taken by position, not looked up by id, so the description's first entry
            // has to be the takeoff mode named in current_mode_id.
            PluginModeEntry& mode = block->modes[0];
            for (std::int16_t i = 0; i < mode.input_count; ++i) {
                // Uses each input's first item as its default; this has to equal the value the
                // engine reports, or the recorded calls belong to a different calculation.
                mode.inputs[i].value = mode.inputs[i].items[0].value;
            }
            CountingCharts counting;
            tessily::InstallChartBackend(&counting);
            ok = tessily::DispatchMode(block, tessily::kModeTable, tessily::kModeTableCount) == 0;
            // Takes the local backend out again before it is destroyed at the end of this block.
            tessily::InstallChartBackend(nullptr);
            calls_ = counting.calls;
        }
        tessily::ReleaseCalculationRecord(&block, directory, tessily::UserCopy::skip);
        // The collection opened above stays open and is made current last, after the record is
        // released, so that direct chart calls find it.
        if (library != -1) CHT_SetCurrentChartLibrary(library);
        return ok;
    }

    fs::path directory_;
    bool ok_ = false;
    std::vector<ChartCall> calls_;
};

Setup& setup() {
    static Setup s;
    return s;
}

// Statuses are not looked at: a call that fails is timed like the others, as it was part of the
// calculation.
void replay(const std::vector<ChartCall>& calls) {
    char buffer[512];
    for (const ChartCall& c : calls) {
        double r1 = 0.0;
        double r2 = 0.0;
        double limit = 0.0;
        // The length goes in by pointer, so it is restored to the full buffer size before each
        // call.
        std::int16_t length = sizeof buffer;
        switch (c.solve) {
            case 'y':
                CHT_ChartEvaluateY(c.chart, c.in1, c.in2, &r1, &r2, &limit, buffer, &length);
                break;
            case 'x':
                CHT_ChartEvaluateX(c.chart, c.in1, c.in2, &r1, &r2, &limit, buffer, &length);
                break;
            // CountingCharts records only 'x', 'y' and 'z', so this branch is the 'z' case.
            default:
                CHT_ChartEvaluateZ(c.chart, c.in1, c.in2, &r1, &r2, &limit, buffer, &length);
                break;
        }
        benchmark::DoNotOptimize(r1);
    }
}

void BM_Mode5075ThroughTheEngine(benchmark::State& state) {
    if (!setup().ok()) {
        state.SkipWithError("the model did not open");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ORVAN_calc());
}
BENCHMARK(BM_Mode5075ThroughTheEngine);

void BM_Mode5075ChartEvaluations(benchmark::State& state) {
    if (!setup().ok()) {
        state.SkipWithError("the model did not open");
        return;
    }
    for (auto _ : state) replay(setup().calls());
    // The number of evaluations in one calculation, not the total over the iterations.
    state.counters["evaluations"] = static_cast<double>(setup().calls().size());
}
BENCHMARK(BM_Mode5075ChartEvaluations);

void BM_Mode5075OverChartWork(benchmark::State& state) {
    if (!setup().ok()) {
        state.SkipWithError("the model did not open");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ORVAN_calc());
        const auto middle = Clock::now();
        replay(setup().calls());
        const auto end = Clock::now();
        g_mode_seconds += std::chrono::duration<double>(middle - start).count();
        g_chart_seconds += std::chrono::duration<double>(end - middle).count();
    }
    // Above 1 is what the engine and plug-in add: 1.2 s of calculations over 1.0 s of replays
    // gives 1.2. With no chart time measured it reports 0 instead of dividing by zero.
    state.counters["ratio"] = g_chart_seconds > 0.0 ? g_mode_seconds / g_chart_seconds : 0.0;
}
BENCHMARK(BM_Mode5075OverChartWork);

}  // namespace
