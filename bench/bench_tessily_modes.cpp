// One calculation of a mode of each family (takeoff 5075, climb 2058, cruise
// 3145, descent 4031, gross weight 7280) through the engine's exported
// interface (the plug-in loaded by path), against the chart evaluations that
// calculation makes, recorded once with a counting chart backend and replayed
// straight through the chart library: the ratio says what the plug-in and
// the engine add to the chart work. And a 10,000-point run of a cruise mode
// through ORVAN_set_input, ORVAN_calc and ORVAN_get_output.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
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

// Times single calculations through ORVAN_calc against a replay of the chart evaluations behind
// them, and a long run of one mode. The benchmarks share one Setup, so each calls select for its
// own mode before timing. The first time a mode is selected, its chart calls are recorded by
// dispatching the mode in this process through CountingCharts, and the list is kept by mode id.
// select then ends with a calculation through the engine; replay sends the list straight to the
// chart library and relies on the collection that calculation left current.
constexpr std::int16_t kTessilyId = 165;

struct ChartCall {
    char solve;  // 'x', 'y', 'z', or 'h' for a hyper-chart's Y
    ChartId chart;
    // The two known coordinates, in an order that depends on solve: x and z for 'y' and 'h', y and
    // z for 'x', x and y for 'z'. replay passes them back in the same order.
    double in1;
    double in2;
    // Only a hyper-chart call fills a to d; the shorter initializers of the other calls leave them
    // at 0.
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// Counts every chart evaluation the plug-in asks for, then makes it.
class CountingCharts : public tessily::ChartBackend {
  public:
    CHT_status evaluate_y(ChartId id, double x, double z, double* y1, double* y2, double* limit,
                          char* buffer, std::int16_t* length) override {
        // Recorded before the call is made, so an evaluation that answers with a status other than
        // 0 is in the list too.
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
    CHT_status hyper_chart_evaluate_y(HyperChartId id, double x, double z, double a, double b,
                                      double c, double d, double* answer, double* second,
                                      char* buffer, std::int16_t* length) override {
        // The hyper-chart's id shares the chart field with the plain charts' ids; only the 'h'
        // tells replay which function to hand it to.
        calls.push_back({'h', id, x, z, a, b, c, d});
        return ChartBackend::hyper_chart_evaluate_y(id, x, z, a, b, c, d, answer, second, buffer,
                                                    length);
    }
    std::vector<ChartCall> calls;
};

// A model directory with the plug-in and its data, the engine started on it
// with one aircraft; a mode is selected at its defaults.
class Setup {
  public:
    // The process id in the directory name keeps bench processes running side by side apart.
    // copy_file is given no overwrite option, so it throws if the plug-in is already there.
    Setup()
        : directory_(fs::temp_directory_path() /
                     ("orvan_bench_tessily_" + std::to_string(::getpid()))) {
        fs::create_directories(directory_);
        tessilykit::write_description(tessily_data::tessily_description(),
                                      directory_ / "Tessily.mdl");
        tessily_data::write_tessily_charts(directory_, tessily_data::ChartVariant::plausible);
        fs::copy_file(TESSILY_PLUGIN, directory_ / "tessily.so");
        ok_ = ORVAN_init((directory_.string() + "/").c_str()) == ORVAN_OK;
        const std::int16_t aircraft = ORVAN_open_aircraft(kTessilyId, 0);
        // A failed step leaves ok_ false for good, and select then refuses every mode.
        ok_ = ok_ && aircraft > 0 && ORVAN_set_current_aircraft(aircraft) == ORVAN_OK;
    }
    // The engine is shut down before the directory it was started on is deleted.
    ~Setup() {
        ORVAN_kill();
        fs::remove_all(directory_);
    }
    // A copy's destructor would shut the engine down and delete the directory under the first
    // object.
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    // Selects the mode at its defaults; false when it does not compute.
    bool select(std::int16_t mode) {
        if (!ok_ || ORVAN_set_flight_mode(mode) != ORVAN_OK) return false;
        for (std::int16_t n = 0; n < ORVAN_get_number_of_inputs(); ++n) {
            const std::int16_t id = ORVAN_get_nth_input_id(n);
            double minimum = 0.0;
            double maximum = 0.0;
            double value = 0.0;
            // An input that does not answer as a double is asked as an enumeration instead, and
            // the item it reports is set as a number.
            if (ORVAN_get_double_input_info(id, &minimum, &maximum, &value) != ORVAN_OK) {
                std::int16_t count = 0;
                std::int16_t item = 0;
                ORVAN_get_input_enum_info(id, &count, &item);
                value = item;
            }
            ORVAN_set_input(id, value);
        }
        // Recorded on the first selection only; later benchmarks of the same mode reuse the list.
        if (calls_.find(mode) == calls_.end() && !record_calls(mode)) return false;
        // The plug-in makes its own collection current again.
        return ORVAN_calc() == 0;
    }
    // Call it after select has accepted the mode: for an unknown mode the map's operator[] would
    // add an empty list, which select would then take for a recording.
    const std::vector<ChartCall>& calls(std::int16_t mode) { return calls_[mode]; }

  private:
    // The same calculation in this process, its chart calls counted.
    bool record_calls(std::int16_t mode_id) {
        const std::string directory = directory_.string() + "/";
        PluginBlock* block = nullptr;
        ChartLibraryId library = -1;
        // The chart library is opened only if the description was read; otherwise library stays -1
        // and the end of the method has nothing to close.
        bool ok = tessily::ReadModelDescription("Tessily", directory.c_str(), 0, &block) == 0 &&
                  CHT_OpenChartLibrary((directory_ / "Tessily.col").c_str(), &library) == 0;
        PluginModeEntry* mode = nullptr;
        // Testing ok first keeps the loop from touching block when the description could not be
        // read.
        for (std::int16_t m = 0; ok && m < block->mode_count; ++m) {
            if (block->modes[m].mode_id == mode_id) mode = &block->modes[m];
        }
        ok = ok && mode != nullptr;
        if (ok) {
            block->current_mode_id = mode_id;
            for (std::int16_t i = 0; i < mode->input_count; ++i) {
                // The first item serves as the default here, while select takes the value the
                // engine reports. The two must agree for the replay to match the calculation being
                // timed.
                mode->inputs[i].value = mode->inputs[i].items[0].value;
            }
            CountingCharts counting;
            tessily::InstallChartBackend(&counting);
            ok = tessily::DispatchMode(block, tessily::kModeTable, tessily::kModeTableCount) == 0;
            // The backend is a local object, so it is uninstalled before it goes out of scope.
            tessily::InstallChartBackend(nullptr);
            calls_[mode_id] = counting.calls;
        }
        tessily::ReleaseCalculationRecord(&block, directory, tessily::UserCopy::skip);
        if (library != -1) CHT_CloseChartLibrary(library);
        return ok;
    }

    fs::path directory_;
    bool ok_ = false;
    std::map<std::int16_t, std::vector<ChartCall>> calls_;
};

// Built on first use and kept until the process exits, so the mode and inputs one benchmark leaves
// behind are still there when the next one starts.
Setup& setup() {
    static Setup s;
    return s;
}

// Makes the calls again; the number that did not answer 0.
int replay(const std::vector<ChartCall>& calls) {
    char buffer[512];
    int failed = 0;
    for (const ChartCall& c : calls) {
        double r1 = 0.0;
        double r2 = 0.0;
        double limit = 0.0;
        // Set afresh for each call, because the chart functions take the length by pointer and may
        // change it.
        std::int16_t length = sizeof buffer;
        CHT_status status = 0;
        switch (c.solve) {
            case 'y':
                status =
                    CHT_ChartEvaluateY(c.chart, c.in1, c.in2, &r1, &r2, &limit, buffer, &length);
                break;
            case 'x':
                status =
                    CHT_ChartEvaluateX(c.chart, c.in1, c.in2, &r1, &r2, &limit, buffer, &length);
                break;
            case 'z':
                status =
                    CHT_ChartEvaluateZ(c.chart, c.in1, c.in2, &r1, &r2, &limit, buffer, &length);
                break;
            default:
                status = CHT_HyperChartEvaluateY(c.chart, c.in1, c.in2, c.a, c.b, c.c, c.d, &r1,
                                                 &r2, buffer, &length);
                break;
        }
        if (status != 0) ++failed;
        benchmark::DoNotOptimize(r1);
    }
    return failed;
}

void BM_ModeThroughTheEngine(benchmark::State& state) {
    const auto mode = static_cast<std::int16_t>(state.range(0));
    Setup& s = setup();
    if (!s.select(mode)) {
        state.SkipWithError("the mode did not compute");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ORVAN_calc());
}
BENCHMARK(BM_ModeThroughTheEngine)->Arg(5075)->Arg(2058)->Arg(3145)->Arg(4031)->Arg(7280);

void BM_ModeChartEvaluations(benchmark::State& state) {
    const auto mode = static_cast<std::int16_t>(state.range(0));
    Setup& s = setup();
    if (!s.select(mode)) {
        state.SkipWithError("the mode did not compute");
        return;
    }
    int failed = 0;
    // Every pass replays the same list, so the count of the last pass stands for all of them.
    for (auto _ : state) failed = replay(s.calls(mode));
    state.counters["evaluations"] = static_cast<double>(s.calls(mode).size());
    state.counters["not_zero"] = failed;
}
BENCHMARK(BM_ModeChartEvaluations)->Arg(5075)->Arg(2058)->Arg(3145)->Arg(4031)->Arg(7280);

// The plug-in and engine time over the chart time of the same calculation.
void BM_ModeOverChartWork(benchmark::State& state) {
    const auto mode = static_cast<std::int16_t>(state.range(0));
    Setup& s = setup();
    if (!s.select(mode)) {
        state.SkipWithError("the mode did not compute");
        return;
    }
    using Clock = std::chrono::steady_clock;
    // Local sums, so the ratio covers just the iterations of this run.
    double mode_seconds = 0.0;
    double chart_seconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ORVAN_calc());
        const auto middle = Clock::now();
        // The replay follows its calculation within the same iteration, so both sums are gathered
        // under like conditions.
        replay(s.calls(mode));
        const auto end = Clock::now();
        mode_seconds += std::chrono::duration<double>(middle - start).count();
        chart_seconds += std::chrono::duration<double>(end - middle).count();
    }
    // ORVAN_calc's time includes its chart work: 3 s of calculation over 2 s of replay gives 1.5,
    // half the chart time again on top.
    state.counters["ratio"] = chart_seconds > 0.0 ? mode_seconds / chart_seconds : 0.0;
}
BENCHMARK(BM_ModeOverChartWork)->Arg(5075)->Arg(2058)->Arg(3145)->Arg(4031)->Arg(7280);

// A table run of 10,000 points of cruise mode 3145 over altitude and weight.
void BM_CruiseTableRun(benchmark::State& state) {
    if (!setup().select(3145)) {
        state.SkipWithError("the mode did not compute");
        return;
    }
    constexpr int kPoints = 10000;
    for (auto _ : state) {
        for (int point = 0; point < kPoints; ++point) {
            // Input 417 changes with every point and input 730 after each hundred. Point 250 gives
            // 5000 + 50 * 250 = 17500 and 90000 + 2 * 500 = 91000; the last point, 9999, gives
            // 29750 and 139500.
            ORVAN_set_input(417, 5000.0 + (point % 100) * 250.0);
            ORVAN_set_input(730, 90000.0 + (point / 100) * 500.0);
            ORVAN_calc();
            double value = 0.0;
            for (std::int16_t id : {1052, 673, 1077, 1090, 1099}) ORVAN_get_output(id, &value);
            benchmark::DoNotOptimize(value);
        }
    }
    // Counts points rather than passes, so the report shows points per second.
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_CruiseTableRun)->Unit(benchmark::kMillisecond);

}  // namespace
