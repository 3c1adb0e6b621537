// A table run of 10,000 points with ten outputs on the arithmetic mode of the
// step-language exercises, the twin trainer's test twin in the tests' model
// directory (X over 50 values, Y over 200, Z fixed): through the desktop
// program's table tab, with and without the workbook build, against the bare
// engine calls for the same points.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>

#include <orvan32.h>

#include "binding/sheetwright_export.h"
#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "fastest.h"
#include "shell/mode_menus.h"
#include "talvera_program.h"

namespace {

constexpr short kExercisesModelId = 72;
constexpr short kArgumentX = 141, kArgumentY = 142, kArgumentZ = 143;
constexpr int kOutputs = 10;

class NoWorkbook final : public talvera::WorkbookExport {
    talvera::WrittenWorkbook BuildWorkbook(const std::string&, const Progress&) override { return {}; }
    std::string WorkbookFolderRefusal() override { return {}; }
};

// The program's windows with the arithmetic mode's table tab set up.
struct Program : bench::TalveraProgram {
    Program() : bench::TalveraProgram("offscreen", "STEP LANGUAGE EXERCISES") {
        window->modeMenus().tableParent(5)->actions().at(2)->trigger();  // ARITHMETIC, the second utility mode
        auto& calc = window->calcWindow();
        for (int pick = 0; pick < 2; ++pick) {
            calc.lstInPickList->setCurrentRow(0);
            calc.pickListEnter(calc.lstInPickList);
        }
        calc.fgTable->setText(1, 6, "-100");
        calc.fgTable->setText(1, 7, "-51");
        calc.fgTable->setText(1, 8, "1");
        calc.fgTable->setText(2, 6, "-100");
        calc.fgTable->setText(2, 7, "99");
        calc.fgTable->setText(2, 8, "1");
        for (int i = 0; i < kOutputs; ++i) {
            calc.lstOutPickList->setCurrentRow(0);
            calc.pickListEnter(calc.lstOutPickList);
        }
    }
};

Program& TheProgram() {
    static Program program;
    return program;
}

// The table run's points through the engine alone: inputs set, calculated,
// the outputs read with their types.
void BareEnginePoints(const short (&outputs)[kOutputs]) {
    for (int x = -100; x <= -51; ++x) {
        for (int y = -100; y <= 99; ++y) {
            ORVAN_set_input(kArgumentX, x);
            ORVAN_set_input(kArgumentY, y);
            ORVAN_calc();
            bench::ReadOutputs(outputs);
        }
    }
}

// The engine the bench links (its own copy, apart from the one the program
// loads) with the exercises' arithmetic mode and Z as the run has it.
struct BareEngine {
    BareEngine() {
        const std::string directory = std::string(TALVERA_SAMPLE_MODELS) + "/";
        ORVAN_init(directory.c_str());
        ORVAN_set_current_aircraft(ORVAN_open_aircraft(kExercisesModelId, 0));
        ORVAN_set_flight_mode(ORVAN_get_nth_mode_id(5, 31, 1));
        for (short i = 0; i < kOutputs; ++i) outputs[i] = ORVAN_get_nth_output_id(i);
        ORVAN_set_input(kArgumentZ, 3.0);
    }
    ~BareEngine() { ORVAN_kill(); }

    short outputs[kOutputs];
};

void TableRun(benchmark::State& state, talvera::WorkbookExport& workbook) {
    Program& program = TheProgram();
    program.front_end.workbook = &workbook;
    for (auto _ : state) program.window->calcWindow().cmdCalcTT_Click();
    state.counters["points"] = program.front_end.state.TotalIterations;
    // The run's time over the bare calls' ("times_bare"; the goal is below
    // 1.1 without the workbook), from the fastest of each timed in turn.
    const double run = bench::fastest_seconds([&] { program.window->calcWindow().cmdCalcTT_Click(); }, 10, 1);
    const BareEngine bare;
    state.counters["times_bare"] = run / bench::fastest_seconds([&] { BareEnginePoints(bare.outputs); }, 10, 1);
}

void BM_TalveraTableRun(benchmark::State& state) {
    NoWorkbook none;
    TableRun(state, none);
}
BENCHMARK(BM_TalveraTableRun)->Unit(benchmark::kMillisecond);

void BM_TalveraTableRunAndWorkbook(benchmark::State& state) {
    talvera::SheetwrightExport sheetwright;
    TableRun(state, sheetwright);
}
BENCHMARK(BM_TalveraTableRunAndWorkbook)->Unit(benchmark::kMillisecond);

// The same points through the engine alone: inputs set, calculated, ten
// outputs read with their types.
void BM_BareEngineCalls(benchmark::State& state) {
    const BareEngine bare;
    for (auto _ : state) BareEnginePoints(bare.outputs);
}
BENCHMARK(BM_BareEngineCalls)->Unit(benchmark::kMillisecond);

}  // namespace
