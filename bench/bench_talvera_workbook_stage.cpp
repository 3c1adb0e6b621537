// A table run of 44,421 points of the sample twin trainer's takeoff mode
// with all six outputs (gross weight over 201 values, one worksheet each;
// pressure altitude over 221), through the shown main window on the display
// the bench finds (a virtual one under xvfb-run), from the Calc command to
// the written workbook. Its time against the same points' bare engine calls
// and against the workbook library's build of the same table file alone;
// the goal is a workbook stage that costs at most twice that build
// ("stage_times_library" at most 2).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include <orvan32.h>
#include <sheetwright/desktop.h>
#include <sheetwright/sheetwright.h>

#include "binding/sheetwright_export.h"
#include "calculation/calc_window.h"
#include "calculation/flex_grid.h"
#include "fastest.h"
#include "models/sample_model.h"
#include "shell/mode_menus.h"
#include "talvera_program.h"

namespace {

constexpr int kWeights = 201;     // 10000 to 20000 by 50
constexpr int kAltitudes = 221;   // 0 to 8000 by 36.4, then 8000
constexpr int kOutputs = 6;
constexpr int kRuns = 3;

// Workbooks are left where they are written: no application is started.
class QuietDesktop final : public sheetwright::Desktop {
  public:
    void ShowTableDialog(sheetwright::CTable&, const std::string&) override {}
    bool ShowWorkbook(const std::string&) override { return true; }
};

// The library's export as the window uses it, timing its stage and keeping
// the table file it was handed.
class TimedExport final : public talvera::WorkbookExport {
  public:
    talvera::WrittenWorkbook BuildWorkbook(const std::string& path, const Progress& progress) override {
        QElapsedTimer timer;
        timer.start();
        talvera::WrittenWorkbook written = library_.BuildWorkbook(path, progress);
        seconds = double(timer.nsecsElapsed()) * 1e-9;
        table_file = path;
        return written;
    }
    std::string WorkbookFolderRefusal() override { return library_.WorkbookFolderRefusal(); }
    double seconds = 0;
    std::string table_file;

  private:
    talvera::SheetwrightExport library_;
};

int RowOf(talvera::frmMain& calc, const QString& id) {
    for (int r = 1; r < calc.fgTable->rows(); ++r)
        if (calc.fgTable->text(r, 1) == id) return r;
    return 0;
}

// On a display when the bench has one, else offscreen.
const char* Platform() { return std::getenv("DISPLAY") != nullptr ? "xcb" : "offscreen"; }

struct Program : bench::TalveraProgram {
    Program() : bench::TalveraProgram(Platform(), "SAMPLE TWIN TRAINER") {
        window->show();
        window->modeMenus().tableParent(3)->actions().at(1)->trigger();  // TAKEOFF GROUND ROLL AND DISTANCE
        auto& calc = window->calcWindow();
        for (const char* input : {"GROSS WEIGHT", "PRESSURE ALTITUDE"}) {
            calc.lstInPickList->setCurrentItem(
                calc.lstInPickList->findItems(input, Qt::MatchExactly).front());
            calc.pickListEnter(calc.lstInPickList);
        }
        const int weight = RowOf(calc, "101"), altitude = RowOf(calc, "105");
        for (const auto& [row, texts] : {std::pair{weight, QStringList{"10000", "20000", "50"}},
                                         std::pair{altitude, QStringList{"0", "8000", "36.4"}}})
            for (int i = 0; i < 3; ++i) calc.fgTable->setText(row, 6 + i, texts[i]);
        while (calc.lstOutPickList->count() > 0) {
            calc.lstOutPickList->setCurrentRow(0);
            calc.pickListEnter(calc.lstOutPickList);
        }
        QApplication::processEvents();
    }
};

// The points through the engine alone, fixed inputs as the run leaves
// them: weight and altitude set, calculated, the outputs read with their
// types.
struct BareEngine {
    BareEngine() {
        const std::string directory = std::string(TALVERA_SAMPLE_MODELS) + "/";
        ORVAN_init(directory.c_str());
        ORVAN_set_current_aircraft(ORVAN_open_aircraft(sample_models::kSampleModelId, 0));
        ORVAN_set_flight_mode(sample_models::kTakeoffMode);
        for (short i = 0; i < kOutputs; ++i) outputs[i] = ORVAN_get_nth_output_id(i);
    }
    ~BareEngine() { ORVAN_kill(); }
    BareEngine(const BareEngine&) = delete;
    BareEngine& operator=(const BareEngine&) = delete;

    void points() const {
        double weight = 10000;
        for (int w = 0; w < kWeights; ++w, weight = w + 1 == kWeights ? 20000 : weight + 50) {
            double altitude = 0;
            for (int a = 0; a < kAltitudes; ++a, altitude = a + 1 == kAltitudes ? 8000 : altitude + 36.4) {
                ORVAN_set_input(sample_models::kGrossWeight, weight);
                ORVAN_set_input(sample_models::kPressureAltitude, altitude);
                ORVAN_calc();
                bench::ReadOutputs(outputs);
            }
        }
    }

    short outputs[kOutputs];
};

// The library alone: a table object imports the file and builds the
// workbook, with nobody subscribed to its progress.
void LibraryBuild(const std::string& table_file) {
    std::shared_ptr<sheetwright::CTable> table;
    if (sheetwright::CreateTable(sheetwright::identity::kTableProgId, table).Failed() ||
        table->ImportFalvexCTableOutputFile(table_file).Failed() ||
        table->BuildAndDisplayWorkbook(false, "Excel Sheetwright").Failed())
        std::fprintf(stderr, "The library could not build %s\n", table_file.c_str());
}

void BM_TalveraTableRunToWorkbook(benchmark::State& state) {
    Program program;
    TimedExport workbook;
    const auto window_desktop = sheetwright::InstallDesktop(std::make_shared<QuietDesktop>());
    program.front_end.workbook = &workbook;
    auto& calc = program.window->calcWindow();
    for (auto _ : state) calc.cmdCalcTT_Click();
    if (program.front_end.state.TotalIterations != kWeights * kAltitudes)
        state.SkipWithError("The run did not have the points it should");
    double stage = std::numeric_limits<double>::infinity();
    const double run = bench::fastest_seconds(
        [&] {
            calc.cmdCalcTT_Click();
            stage = std::min(stage, workbook.seconds);
        },
        kRuns, 1);
    // The table file is deleted with the program's folder: a copy stays for
    // the library's own build.
    const std::string table_file = (program.folder / "table.TVT").string();
    std::filesystem::copy_file(workbook.table_file, table_file,
                               std::filesystem::copy_options::overwrite_existing);
    const double library = bench::fastest_seconds([&] { LibraryBuild(table_file); }, kRuns, 1);
    sheetwright::InstallDesktop(window_desktop);
    const BareEngine bare;
    const double engine = bench::fastest_seconds([&] { bare.points(); }, kRuns, 1);
    state.counters["points"] = program.front_end.state.TotalIterations;
    state.counters["run_s"] = run;
    state.counters["stage_s"] = stage;
    state.counters["library_s"] = library;
    state.counters["bare_s"] = engine;
    state.counters["times_bare"] = run / engine;
    state.counters["times_library"] = run / library;
    state.counters["stage_times_library"] = stage / library;
    state.SetLabel(Platform());
}
BENCHMARK(BM_TalveraTableRunToWorkbook)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
