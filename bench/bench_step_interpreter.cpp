// One run of a step program of twenty polyindex steps (ten equation chains
// with their limit curves, ten bilinear index tables over equation corners),
// against two floors: the same table evaluations called directly (the same
// records, bracket searches, polynomials and limit curves, without step
// dispatch), and the same answers in closed form, which no reader of table
// data can reach. The program's benchmark reports its time over each floor,
// from the fastest of a few batches of each timed in the same run. Then one
// run of some of the sample models' own modes at their defaults (the step
// exercises' built-in arithmetic with a loop and two inverse searches with a
// relay through two modes, the twin trainer's air-data conversions).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "fastest.h"
#include "model_file.h"
#include "modelkit/model_writer.h"
#include "models/sample_model.h"
#include "models/step_exercises.h"
#include "orvan32.h"
#include "record_stream.h"
#include "step_interpreter.h"
#include "step_variables.h"
#include "table_evaluation.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kBenchMode = 7600;
constexpr std::int16_t kWeight = 301;       // LB
constexpr std::int16_t kAltitude = 302;     // FT
constexpr std::int16_t kTemperature = 303;  // C
constexpr int kStepsPerKind = 10;

// The step exercises (the twin trainer's tables and the exercise modes) with
// the twin trainer's airspeed conversions and the benchmark's own mode.
modelkit::Model bench_model() {
    modelkit::Model model = sample_models::step_exercises_model();
    for (const modelkit::Mode& mode : sample_models::sample_model().modes) {
        if (mode.id == sample_models::kAirspeedsMode) model.modes.push_back(mode);
    }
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

// ---------------------------------------------------------------------------
// The fair floor: the program's table evaluations written out directly over
// the aircraft's records, read in place.

struct Tables {
    const orvan::AircraftRecord& record;

    const orvan::Equation& equation(std::int16_t n) const {
        return *orvan::TBL_find_pyf(record.equations.get(), n);
    }

    // The chain's one stage: the first linked equation whose ranges hold the
    // scaled inputs, its polynomial and answer scale, then its limit curves.
    double stage(std::int16_t e, std::int16_t limit, double x, double y) const {
        const orvan::Equation* eq = &equation(e);
        double a = 0.0, b = 0.0;
        for (;;) {
            a = orvan::TBL_scale(x, eq->scale_a);
            b = orvan::TBL_scale(y, eq->scale_b);
            if (eq->lowest_a <= a && a <= eq->highest_a && eq->lowest_b <= b &&
                b <= eq->highest_b) {
                break;
            }
            if (eq->link == 0) return ORVAN_UNDEFINED;
            eq = &equation(eq->link);
        }
        double sum = 0.0, power_b = 1.0;
        int k = 0;
        for (int i = 0; i < eq->powers_b; ++i) {
            double power_a = 1.0;
            for (int j = 0; j < eq->powers_a; ++j) {
                sum += eq->coefficients[static_cast<std::size_t>(k++)] * power_a * power_b;
                power_a *= a;
            }
            power_b *= b;
        }
        double r = orvan::TBL_scale(sum, static_cast<std::int16_t>(-eq->scale_answer));
        std::int16_t status = 0;
        for (std::int16_t l = limit; l > 0;) {
            const orvan::Limit& curve = *orvan::TBL_find_plm(record.limits.get(), l);
            const double t = x;
            const double v = curve.kind == 0 ? y : r;
            if (orvan::TBL_limit_violated(curve.point_count, curve.abscissae, curve.lower,
                                          curve.upper, t, v, status)) {
                r = ORVAN_UNDEFINED;
            }
            l = curve.next;
        }
        return r;
    }

    double chain(std::int16_t n, double x, double y) const {
        const orvan::Polyindex& p = *orvan::TBL_find_pxf(record.polyindexes.get(), n);
        return stage(p.equations[0], p.limits[0], x, y);
    }

    double corner(const orvan::Index& table, std::int16_t r, std::int16_t c) const {
        return chain(table.grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], 0.0,
                     0.0);
    }

    double index(std::int16_t n, double A, double B) const {
        const orvan::Polyindex& p = *orvan::TBL_find_pxf(record.polyindexes.get(), n);
        const orvan::Index& table = *orvan::TBL_find_pnx(record.indexes.get(), p.index);
        const auto fa = static_cast<float>(A), fb = static_cast<float>(B);
        const std::int16_t i1 = orvan::TBL_bracket_low(table.first_count, table.first_values, fa);
        const std::int16_t i2 = orvan::TBL_bracket_high(table.first_count, table.first_values, fa);
        const std::int16_t j1 = orvan::TBL_bracket_low(table.second_count, table.second_values, fb);
        const std::int16_t j2 =
            orvan::TBL_bracket_high(table.second_count, table.second_values, fb);
        const double a1 = table.first_values[static_cast<std::size_t>(i1)];
        const double a2 = table.first_values[static_cast<std::size_t>(i2)];
        const double b1 = table.second_values[static_cast<std::size_t>(j1)];
        const double b2 = table.second_values[static_cast<std::size_t>(j2)];
        if (i1 == i2 && j1 == j2) return corner(table, i1, j1);
        if (i1 < i2 && j1 < j2) {
            const double t1 =
                orvan::TBL_interpolate(A, a1, a2, corner(table, i1, j1), corner(table, i2, j1));
            const double t2 =
                orvan::TBL_interpolate(A, a1, a2, corner(table, i1, j2), corner(table, i2, j2));
            return orvan::TBL_interpolate(B, b1, b2, t1, t2);
        }
        // On a grid value of one axis: along the other only.
        if (i1 < i2) {
            return orvan::TBL_interpolate(A, a1, a2, corner(table, i1, j1), corner(table, i2, j1));
        }
        return orvan::TBL_interpolate(B, b1, b2, corner(table, i1, j1), corner(table, i1, j2));
    }
};

void direct_tables(const Tables& tables, const double (&inputs)[3],
                   double (&results)[2 * kStepsPerKind]) {
    for (int k = 0; k < kStepsPerKind; ++k) {
        results[2 * k] = tables.chain(sample_models::kGroundRollPolyindex, inputs[0], inputs[1]);
        results[2 * k + 1] =
            tables.index(sample_models::kDensityFactorPolyindex, inputs[2], inputs[1]);
    }
}

void closed_form(const double (&inputs)[3], double (&results)[2 * kStepsPerKind]) {
    for (int k = 0; k < kStepsPerKind; ++k) {
        // Each step its own weight, so that the ten are not folded into one.
        const double w = inputs[0] + k;
        const double a = w / 1000.0;
        const double b = inputs[1] / 1000.0;
        const bool in_range = a >= 10.0 && a <= 15.0 && b >= 0.0 && b <= 10.0;
        const double g = 100.0 + 50.0 * a + 20.0 * b + 2.0 * a * b;
        const bool limits = b <= 8.0 && g <= 2000.0;
        results[2 * k] = in_range && limits ? g : -9999.99;
        results[2 * k + 1] = 1.0 + 0.0125 * inputs[2] + inputs[1] / 32000.0;
    }
}

void BM_StepProgram(benchmark::State& state) {
    OpenAircraft aircraft;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvan::STEP_run(*aircraft.record));
    }
    state.counters["steps/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * kStepsPerKind, benchmark::Counter::kIsRate);

    const Tables tables{*aircraft.record};
    double inputs[3] = {12000.0, 2000.0, 10.0};  // W, H, T
    double results[2 * kStepsPerKind];
    const double program = bench::fastest_seconds(
        [&] { benchmark::DoNotOptimize(orvan::STEP_run(*aircraft.record)); });
    const double floor = bench::fastest_seconds([&] {
        benchmark::DoNotOptimize(inputs);
        direct_tables(tables, inputs, results);
        benchmark::DoNotOptimize(results);
    });
    const double closed = bench::fastest_seconds([&] {
        benchmark::DoNotOptimize(inputs);
        closed_form(inputs, results);
        benchmark::DoNotOptimize(results);
    });
    state.counters["times_direct_tables"] = program / floor;
    state.counters["times_closed_form"] = program / closed;
}
BENCHMARK(BM_StepProgram);

// The same table evaluations called directly.
void BM_DirectTables(benchmark::State& state) {
    OpenAircraft aircraft;
    const Tables tables{*aircraft.record};
    double inputs[3] = {12000.0, 2000.0, 10.0};  // W, H, T
    double results[2 * kStepsPerKind];
    // The floor must give the program's answers, or it measures something else.
    orvan::STEP_run(*aircraft.record);
    direct_tables(tables, inputs, results);
    for (int k = 0; k < 2 * kStepsPerKind; ++k) {
        const auto id = static_cast<std::int16_t>(k % 2 == 0 ? -500 - k / 2 : -520 - k / 2);
        if (orvan::ACFT_get_variable(aircraft.record.get(), id) != results[k]) {
            state.SkipWithError("the direct evaluation differs from the program");
            return;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        direct_tables(tables, inputs, results);
        benchmark::DoNotOptimize(results);
    }
    state.counters["steps/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 2 * kStepsPerKind, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DirectTables);

// The same answers from the closed forms, with the equation's range and the
// limit curves checked as the tables do.
void BM_DirectArithmetic(benchmark::State& state) {
    double inputs[3] = {12000.0, 2000.0, 10.0};  // W, H, T
    double results[2 * kStepsPerKind];
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        closed_form(inputs, results);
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
