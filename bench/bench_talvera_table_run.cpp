// A table run of 10,000 points with ten outputs on the sample
// step-programmed aircraft's arithmetic mode (X over 50 values, Y over 200,
// Z fixed): through the desktop program's table tab, with and without the
// workbook build, against the bare engine calls for the same points.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <unistd.h>

#include <orvan32.h>

#include "binding/engine_binding.h"
#include "binding/sheetwright_export.h"
#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "fastest.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/front_end.h"
#include "shell/help_window.h"
#include "shell/main_window.h"
#include "shell/mode_menus.h"

namespace {

constexpr short kSampleModelId = 71;
constexpr short kArgumentX = 141, kArgumentY = 142, kArgumentZ = 143;
constexpr int kOutputs = 10;

class Answers final : public talvera::UserMessages {
  public:
    talvera::MessageAnswer show(const talvera::Message& message) override {
        return message.buttons == talvera::MessageButtons::YesNo ? talvera::MessageAnswer::Yes
                                                                 : talvera::MessageAnswer::Ok;
    }
    void beep() override {}
};
class NoHelp final : public talvera::HelpDisplay {
    void show_topic(const std::string&, long) override {}
    void show_contents(const std::string&) override {}
    void show_search(const std::string&) override {}
    void close_all() override {}
};
class NoStarts final : public talvera::ProgramStarter {
    bool ExecuteApplication(const std::string&, const std::string&, bool) override { return false; }
};
class NoWorkbook final : public talvera::WorkbookExport {
    talvera::WrittenWorkbook BuildWorkbook(const std::string&, const Progress&) override { return {}; }
};

// The program's windows with the arithmetic mode's table tab set up.
struct Program {
    Program() {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        folder = std::filesystem::temp_directory_path() / ("talvera_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "config");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder / "config").string()));
        qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(folder.string()));
        application = std::make_unique<QApplication>(argc, argv);
        front_end.program_dir = TALVERA_PROGRAM_DIR;
        front_end.table_dir = folder.string();
        front_end.state.AcftDir = TALVERA_SAMPLE_MODELS;
        window = std::make_unique<talvera::mdiTalvera>(front_end);
        window->MDIForm_Load();
        front_end.state.AcftDir = TALVERA_SAMPLE_MODELS;
        // The selection dialog takes the sample model once it is up.
        auto* pick = new QTimer;
        QObject::connect(pick, &QTimer::timeout, [this, pick] {
            if (QApplication::activeModalWidget() == nullptr) return;
            pick->stop();
            pick->deleteLater();
            auto& dialog = window->acOpen();
            auto found = dialog.lstAircraft->findItems("SAMPLE TWIN TRAINER", Qt::MatchExactly);
            if (found.isEmpty()) {
                std::fprintf(stderr, "No sample model in %s\n", front_end.state.AcftDir.c_str());
                dialog.cmdAcCancel_Click();
                return;
            }
            dialog.lstAircraft->setCurrentItem(found.front());
            dialog.cmdAcOpen_Click();
        });
        pick->start(5);
        window->calcWindow().OpenAcft();
        window->modeMenus().tableParent(5)->actions().at(3)->trigger();  // ARITHMETIC, the third utility mode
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
    ~Program() {
        window->close();
        window.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::unique_ptr<QApplication> application;
    talvera::EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Answers messages;
    talvera::SystemClock clock;
    NoHelp help;
    NoStarts starts;
    talvera::FrontEnd front_end{engine, messages, clock, help, starts};
    std::unique_ptr<talvera::mdiTalvera> window;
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
            for (short id : outputs) {
                double value = 0;
                int16_t type = 0;
                char name[ORVAN_NAME_SIZE], units[ORVAN_UNITS_SIZE];
                ORVAN_get_output(id, &value);
                ORVAN_get_output_info(id, &type, name, units);
                benchmark::DoNotOptimize(value);
            }
        }
    }
}

// The engine the bench links (its own copy, apart from the one the program
// loads) with the sample aircraft's arithmetic mode and Z as the run has it.
struct BareEngine {
    BareEngine() {
        const std::string directory = std::string(TALVERA_SAMPLE_MODELS) + "/";
        ORVAN_init(directory.c_str());
        ORVAN_set_current_aircraft(ORVAN_open_aircraft(kSampleModelId, 0));
        ORVAN_set_flight_mode(ORVAN_get_nth_mode_id(5, 31, 2));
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
