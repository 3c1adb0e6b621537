// A table run's workbook: tables larger than a workbook holds refused before
// the run, the window locked and busy while the workbook is built, its
// progress drawn only when it changes, and an unusable workbook folder named.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "binding/sheetwright_export.h"
#include "small_tmpfs.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "scripted_engine.h"
#include "shell/mode_menus.h"
#include "tables/percent_box.h"
#include "table_window.h"

namespace talvera::testing {
namespace {

using ::testing::HasSubstr;

std::string CapacityText(const std::string& count_line, const std::string& advice) {
    return "The number of calculations you have requested will exceed the workbook's "
           "capacity!\r\n" + count_line + "\r\n" + advice;
}

const std::string kWorksheetAdvice =
    "Reduce the number of worksheets by making the first input's 'Step By' value larger,\r\n"
    "or iterate another input first.";
const std::string kCellAdvice =
    "Reduce the number of calculations/cells by making 'Step By' values larger,\r\n"
    "or decrease the number of inputs being iterated, or iterate another input first.";

// Cells: (fixed + 2 iterated + outputs + 2 rows) x (second + 2 columns) x first worksheets.
struct LimitCase {
    const char* name;
    int fixed_inputs, outputs, first, second;
    std::string refusal;  // empty: the table runs
};

TEST(TableWorkbookLimits, ATablePastTheWorkbookLimitsIsRefusedBeforeTheQuestion) {
    const std::vector<LimitCase> cases = {
        {"256 worksheets", 0, 1, 256, 2,
         CapacityText("(256 worksheets vs 255 worksheets)", kWorksheetAdvice)},
        {"1,010,000 cells", 96, 1, 200, 48,
         CapacityText("(1010000 cells vs 1000000 cells)", kCellAdvice)},
        {"1,003,800 cells over many outputs", 0, 38, 239, 98,
         CapacityText("(1003800 cells vs 1000000 cells)", kCellAdvice)},
        // Both too many worksheets and too many cells: the worksheets are told.
        {"300 worksheets of 1,008,000 cells", 0, 66, 300, 46,
         CapacityText("(300 worksheets vs 255 worksheets)", kWorksheetAdvice)},
        {"255 worksheets", 0, 1, 255, 2, ""},
        {"1,000,000 cells", 95, 1, 200, 48, ""},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TableWindow t(c.fixed_inputs, c.outputs);
        t.iterate(c.first, c.second);
        t.calc().cmdCalcTT_Click();
        if (c.refusal.empty()) {
            ASSERT_EQ(t.h.messages.shown.size(), 1u);
            EXPECT_EQ(t.h.messages.shown.back().text,
                      "Total Iterations =  " + std::to_string(c.first * c.second));
            EXPECT_EQ(t.engine.calcs_done, c.first * c.second);
            EXPECT_EQ(t.h.workbook.built.size(), 1u);
            continue;
        }
        ASSERT_EQ(t.h.messages.shown.size(), 1u);
        EXPECT_EQ(t.h.messages.shown.back().text, c.refusal);
        EXPECT_EQ(t.h.messages.shown.back().caption, "ERROR");
        EXPECT_EQ(t.h.messages.shown.back().icon, MessageIcon::Critical);
        EXPECT_EQ(t.engine.calcs_done, 0);
        EXPECT_FALSE(t.tableFileWritten());
        EXPECT_TRUE(t.h.workbook.built.empty());
        EXPECT_TRUE(t.calc().cmdCalcTT->isEnabled());
    }
}

// The largest tables the window lets through, built by the workbook library
// itself: it counts them as the window does and writes them.
TEST(TableWorkbookLimits, TheLargestAllowedTablesAreBuiltByTheWorkbookLibrary) {
    for (const LimitCase& c : {LimitCase{"255 worksheets", 0, 1, 255, 2, ""},
                               LimitCase{"1,000,000 cells", 95, 1, 200, 48, ""}}) {
        SCOPED_TRACE(c.name);
        TableWindow t(c.fixed_inputs, c.outputs);
        SheetwrightExport sheetwright;
        t.h.front_end.workbook = &sheetwright;
        const auto documents = t.h.folder.path() / "documents";
        std::filesystem::create_directories(documents);
        const DocumentsFolder environment(documents);
        t.iterate(c.first, c.second);
        t.calc().cmdCalcTT_Click();
        const auto books = TableWindow::workbooksIn(documents);
        ASSERT_EQ(books.size(), 1u) << t.h.messages.shown.back().text;
        EXPECT_EQ(t.h.messages.shown.back().text, "The workbook was written to " + books[0].string());
        if (c.first != 255) continue;
        QProcess reader;
        reader.start(TALVERA_PYTHON, {"-c", "import openpyxl, sys\n"
                                            "print(len(openpyxl.load_workbook(sys.argv[1]).worksheets))",
                                      QString::fromStdString(books[0].string())});
        ASSERT_TRUE(reader.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), "255");
    }
}

// A workbook export that raises the library's events, one per result cell,
// running probe inside the first and, when it is set, failing at the end.
class CellByCellWorkbook final : public WorkbookExport {
  public:
    int cells = 1000;
    std::chrono::microseconds per_cell{0};
    std::function<void()> probe;
    bool fail = false;
    int events = 0;

    WrittenWorkbook BuildWorkbook(const std::string&, const Progress& progress) override {
        raise(progress, 0, "Starting Microsoft Excel");
        for (int done = 1; done <= cells; ++done) {
            if (per_cell.count() > 0) std::this_thread::sleep_for(per_cell);
            raise(progress, static_cast<short>(std::nearbyint(done * 100.0 / cells)),
                  "Populating Excel Table");
        }
        raise(progress, 100, "Complete");
        if (fail) throw RunError(75, "The folder /nowhere cannot be made: Permission denied");
        return {};
    }
    std::string WorkbookFolderRefusal() override { return {}; }

  private:
    void raise(const Progress& progress, short value, const std::string& information) {
        if (events++ == 0 && probe) probe();
        progress(value, information);
    }
};

// Two inputs of two values each, one output, over the cell-by-cell export.
class WorkbookStageTest : public ::testing::Test {
  protected:
    WorkbookStageTest() : t(0, 1) {
        t.h.front_end.workbook = &workbook;
        t.iterate(2, 2);
    }
    frmMain& calc() { return t.calc(); }
    mdiTalvera& main() { return *t.h.window; }

    // Whether the window shows itself busy and locked, command by command.
    std::vector<bool> lockSeen() {
        const QCursor* cursor = QApplication::overrideCursor();
        return {cursor != nullptr && cursor->shape() == Qt::WaitCursor,
                calc().cmdCalcTT->isEnabled(),
                calc().cmdExitTT->isEnabled(),
                calc().cmdCanxTT->isVisible(),
                calc().fgTable->isEnabled(),
                calc().sstTabTest->isTabEnabled(0),
                main().mnuFile->menuAction()->isEnabled(),
                main().tbToolBar->isEnabled(),
                main().mnuCalc->isEnabled()};
    }
    const std::vector<bool> kBusy = {true, false, false, false, false, false, false, false, false};
    const std::vector<bool> kUsable = {false, true, true, false, true, true, true, true, true};

    TableWindow t;
    CellByCellWorkbook workbook;
};

TEST_F(WorkbookStageTest, TheWindowIsBusyAndLockedForTheWholeStageAndUsableAfterItEitherWay) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail ? "failed build" : "built");
        workbook.fail = fail;
        workbook.events = 0;
        std::vector<bool> seen;
        workbook.probe = [&] { seen = lockSeen(); };
        calc().cmdCalcTT_Click();
        EXPECT_EQ(seen, kBusy);
        EXPECT_EQ(lockSeen(), kUsable);
        EXPECT_TRUE(calc().picPercent->isHidden());
        EXPECT_EQ(calc().runInProgress(), false);
    }
    // The failed build's table is kept; the message says where.
    EXPECT_THAT(t.h.messages.shown.back().text,
                ::testing::StartsWith("Module = frmMain\r\nProcedure = RunTest\r\nError #75\r\n"
                                      "The folder /nowhere cannot be made: Permission denied\r\n"
                                      "The computed table is kept in "));
}

// The bar beside the failure's message says that the workbook failed, not
// that it is complete.
TEST_F(WorkbookStageTest, AFailedWorkbookSaysSoInTheProgressBarBesideItsMessage) {
    workbook.fail = true;
    QString shown;
    bool visible = false;
    t.h.messages.while_shown = [&] {
        shown = calc().picPercent->shownText();
        visible = calc().picPercent->isVisible();
    };
    calc().cmdCalcTT_Click();
    EXPECT_THAT(t.h.messages.shown.back().text, HasSubstr("Procedure = RunTest\r\nError #75\r\n"));
    EXPECT_EQ(shown.toStdString(), "Workbook Failed");
    EXPECT_TRUE(visible);
}

TEST_F(WorkbookStageTest, TheProgressBarIsDrawnOnlyWhenWhatItShowsChanges) {
    workbook.cells = 100000;
    int before = 0;
    workbook.probe = [&] { before = calc().picPercent->repaints(); };
    calc().cmdCalcTT_Click();
    EXPECT_EQ(workbook.events, 100002);
    // "Starting" at 0, "Populating" at 0 to 100, "Complete" at 100.
    EXPECT_EQ(calc().picPercent->repaints() - before, 1 + 101 + 1);
    EXPECT_EQ(calc().picPercent->shownText(), "Complete (100%)");
}

TEST_F(WorkbookStageTest, TheWindowHandlesItsEventsDuringTheStageAndClosesOnlyAfterIt) {
    workbook.cells = 400;
    workbook.per_cell = std::chrono::microseconds(200);
    bool handled = false;
    int handled_at = 0;
    workbook.probe = [&] {
        QTimer::singleShot(0, [&] {
            handled = true;
            handled_at = workbook.events;
        });
        main().close();
    };
    calc().cmdCalcTT_Click();
    EXPECT_TRUE(handled);
    EXPECT_LT(handled_at, workbook.events);  // while the workbook was built
    EXPECT_EQ(workbook.events, 402);         // the build went on to its end
    QApplication::processEvents();
    EXPECT_FALSE(main().isVisible());
}

TEST(PercentBox, DrawsAgainOnlyForANewTextOrPercentage) {
    QWidget parent;
    PercentBox box(&parent);
    box.draw("Creating File", 0);
    box.draw("Creating File", 0);
    EXPECT_EQ(box.repaints(), 1);
    box.draw("Creating File", 1);
    box.draw("Populating Excel Table", 1);
    EXPECT_EQ(box.repaints(), 3);
    EXPECT_EQ(box.shownText(), "Populating Excel Table (1%)");
    EXPECT_EQ(box.percent(), 1);
}

// A workbook the desktop shows is told in the status bar all the same, and
// only there; one it does not show in a message too.
TEST(TableWorkbookPlace, EveryWrittenWorkbookIsToldInTheStatusBar) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "not shown");
        TableWindow t(0, 1);
        t.h.workbook.written = {"/documents/Sheetwright/TABLE MODE 20261209-140509.xlsx", shown};
        t.iterate(2, 2);
        t.calc().cmdCalcTT_Click();
        const std::string told = "The workbook was written to " + t.h.workbook.written.path;
        EXPECT_EQ(t.h.window->statusPanel(1)->text().toStdString(), told);
        EXPECT_EQ(t.h.messages.texts().back() == told, !shown);
    }
}

// Documents folders whose workbook folder cannot be written, for root too:
// a regular file, a folder below one, and a workbook folder that is a
// symbolic link. The run is refused before its question and its first
// point, naming the folder and why.
TEST(TableWorkbookFolder, ARunIntoAFolderThatCannotBeWrittenIsRefusedBeforeItsFirstPoint) {
    TableWindow t(0, 1);
    SheetwrightExport sheetwright;
    t.h.front_end.workbook = &sheetwright;
    const auto file = t.h.folder.path() / "a file";
    std::ofstream(file) << "not a folder";
    const auto linked = t.h.folder.path() / "linked";
    std::filesystem::create_directories(linked);
    std::filesystem::create_directory_symlink(t.h.folder.path(), linked / "Sheetwright");
    const struct {
        std::filesystem::path documents;
        std::string named;
        std::string why;
    } cases[] = {{file, file.string(), "not a directory"},
                 {file / "documents", file.string(), "not a directory"},
                 {linked, (linked / "Sheetwright").string(), "symbolic link"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documents.string());
        const DocumentsFolder environment(c.documents);
        t.h.messages.shown.clear();
        t.iterate(2, 2);
        t.calc().cmdCalcTT_Click();
        ASSERT_EQ(t.h.messages.shown.size(), 1u);
        const Message& told = t.h.messages.shown.back();
        EXPECT_THAT(told.text, ::testing::StartsWith("The workbook of this table cannot be written, "
                                                     "so the table is not run:\r\n"));
        EXPECT_THAT(told.text, HasSubstr(c.named));
        EXPECT_THAT(QString::fromStdString(told.text).toLower().toStdString(), HasSubstr(c.why));
        EXPECT_EQ(told.caption, "ERROR");
        EXPECT_EQ(told.icon, MessageIcon::Critical);
        EXPECT_EQ(t.engine.calcs_done, 0);
        EXPECT_FALSE(t.tableFileWritten());
        EXPECT_TRUE(t.calc().cmdCalcTT->isEnabled());
    }
}

// A workbook folder in which no file can be made (read-only: a read-only
// file system for root, whom permissions do not stop): the refusal names
// that folder, not a workbook's name it tried there.
TEST(TableWorkbookFolder, AFolderWhereNoFileCanBeMadeIsNamedInTheRefusal) {
    TableWindow t(0, 1);
    SheetwrightExport sheetwright;
    t.h.front_end.workbook = &sheetwright;
    std::optional<test_support::SmallTmpfs> disk;
    std::filesystem::path documents = t.h.folder.path() / "documents";
    if (::geteuid() == 0) {
        disk.emplace(64 * 1024);
        if (!disk->Missing().empty())
            GTEST_SKIP() << "a read-only folder for root needs " << disk->Missing();
        documents = disk->Point();
    }
    const auto folder = documents / "Sheetwright";
    std::filesystem::create_directories(folder);
    if (disk) {
        ASSERT_EQ(::mount(nullptr, documents.c_str(), nullptr,
                          MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr),
                  0)
            << std::strerror(errno);
    } else {
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
    const DocumentsFolder environment(documents);
    t.iterate(2, 2);
    t.calc().cmdCalcTT_Click();
    ASSERT_EQ(t.h.messages.shown.size(), 1u);
    const std::string told = t.h.messages.shown.back().text;
    EXPECT_THAT(told, HasSubstr("so the table is not run:\r\nThe folder " + folder.string() +
                                " cannot be written: "));
    EXPECT_THAT(told, ::testing::Not(HasSubstr(".xlsx")));
    EXPECT_EQ(t.engine.calcs_done, 0);
    if (!disk) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

// A workbook folder that fails after the check (here while the question is
// open): the computed table is kept where the message and the status bar
// say, under a name of its own, past shut-down, and builds its workbook.
TEST(TableWorkbookFolder, AWorkbookThatFailsAfterTheRunKeepsItsTableWhereTheMessageSays) {
    TableWindow t(0, 1);
    SheetwrightExport sheetwright;
    t.h.front_end.workbook = &sheetwright;
    const auto documents = t.h.folder.path() / "documents";
    std::filesystem::create_directories(documents);
    const auto file = t.h.folder.path() / "a file";
    std::ofstream(file) << "not a folder";
    const auto kept_folder = std::filesystem::path(t.h.front_end.table_dir) / "Kept tables";
    std::vector<std::filesystem::path> kept;
    for (const char* name : {"TV140509.TVT", "TV140509 (2).TVT"}) {
        SCOPED_TRACE(name);
        const DocumentsFolder environment(documents);
        t.h.messages.while_shown = [&] { qputenv("XDG_DOCUMENTS_DIR", QByteArray::fromStdString(file.string())); };
        t.iterate(2, 2);
        t.calc().cmdCalcTT_Click();
        t.h.messages.while_shown = nullptr;
        EXPECT_EQ(t.engine.calcs_done, 4 * int(kept.size() + 1));
        const std::string told = t.h.messages.shown.back().text;
        const std::string where = "The computed table is kept in " + (kept_folder / name).string();
        EXPECT_THAT(told, ::testing::StartsWith("Module = frmMain\r\nProcedure = RunTest\r\nError #75\r\n"));
        EXPECT_THAT(told, ::testing::EndsWith("\r\n" + where));
        EXPECT_EQ(t.h.window->statusPanel(1)->text().toStdString(), where);
        EXPECT_THAT(t.h.readFile(kept_folder / name), HasSubstr("Total Iterations =  4\r\n"));
        kept.push_back(kept_folder / name);
    }
    t.h.window->MDIForm_Unload();
    for (const auto& table : kept) EXPECT_TRUE(std::filesystem::exists(table)) << table;

    const DocumentsFolder environment(documents);
    const WrittenWorkbook again = sheetwright.BuildWorkbook(kept.front().string(), [](short, const std::string&) {});
    EXPECT_TRUE(std::filesystem::is_regular_file(again.path)) << again.path;
}

// A folder on another file system than the tables': in /dev/shm where that
// is one, else on a small tmpfs where one can be mounted; removed with
// what it holds.
class OtherFileSystemFolder {
  public:
    explicit OtherFileSystemFolder(const std::filesystem::path& near) {
        const std::filesystem::path shm = "/dev/shm";
        struct stat here {};
        struct stat there {};
        if (::stat(near.c_str(), &here) == 0 && ::stat(shm.c_str(), &there) == 0 &&
            here.st_dev != there.st_dev && ::access(shm.c_str(), W_OK) == 0) {
            path_ =
                shm / std::filesystem::path(test_support::unique_temp_path("kept", "")).filename();
        } else {
            disk_.emplace(64 * 1024);
            if (disk_->Missing().empty()) path_ = disk_->Point() / "kept";
        }
        if (!path_.empty()) std::filesystem::create_directories(path_);
    }
    ~OtherFileSystemFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
    OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;
    // Empty where this machine has none.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::optional<test_support::SmallTmpfs> disk_;
    std::filesystem::path path_;
};

// A failed workbook's table where "Kept tables" cannot hold it (a regular
// file, a link that leads nowhere) stays where it was, whole and past
// shut-down, and the message and the status bar say why and where; where
// "Kept tables" links to a folder on another file system, the table is
// copied there and kept.
TEST(TableKeeping, ATableIsKeptOrLeftWhereTheMessageSaysAndNeverLost) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        int refusal;  // why it cannot be kept; 0: kept on another file system
    } cases[] = {
        {"a regular file", ENOTDIR}, {"a dangling link", ENOENT}, {"another file system", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TableWindow t(0, 1);
        CellByCellWorkbook workbook;
        workbook.cells = 4;
        workbook.fail = true;
        t.h.front_end.workbook = &workbook;
        const fs::path tables = t.h.front_end.table_dir;
        const fs::path kept_folder = tables / "Kept tables";
        const fs::path table = tables / "TV140509.TVT";
        const OtherFileSystemFolder other(tables);
        if (c.refusal == ENOTDIR) std::ofstream(kept_folder) << "not a folder";
        if (c.refusal == ENOENT) fs::create_directory_symlink(tables / "gone", kept_folder);
        if (c.refusal == 0) {
            // The last case: the copy itself is tested apart.
            if (other.path().empty()) GTEST_SKIP() << "no second file system (/dev/shm or a tmpfs)";
            fs::create_directory_symlink(other.path(), kept_folder);
        }
        t.iterate(2, 2);
        t.calc().cmdCalcTT_Click();
        const std::string told = t.h.messages.shown.back().text;
        const std::string status = t.h.window->statusPanel(1)->text().toStdString();
        // A later run at the same time of day does not replace a table left
        // where it was; its own table file goes at shut-down as ever.
        if (c.refusal != 0) {
            workbook.fail = false;
            t.iterate(2, 3);
            t.calc().cmdCalcTT_Click();
            EXPECT_THAT(t.h.readFile(tables / "TV140509 (2).TVT"),
                        HasSubstr("Total Iterations =  6\r\n"));
        }
        t.h.window->MDIForm_Unload();
        EXPECT_FALSE(fs::exists(tables / "TV140509 (2).TVT"));
        if (c.refusal == 0) {
            const std::string where =
                "The computed table is kept in " + (kept_folder / table.filename()).string();
            EXPECT_THAT(told, ::testing::EndsWith("\r\n" + where));
            EXPECT_EQ(status, where);
            EXPECT_THAT(t.h.readFile(other.path() / table.filename()),
                        HasSubstr("Total Iterations =  4\r\n"));
            EXPECT_FALSE(fs::exists(table));
            continue;
        }
        const std::string where = "The computed table is still in " + table.string();
        EXPECT_THAT(told, ::testing::EndsWith("\r\nThe computed table could not be kept in " +
                                              kept_folder.string() + ": " +
                                              std::strerror(c.refusal) + "\r\n" + where));
        EXPECT_EQ(status, where);
        // Past shut-down, whole; "Kept tables" as it was.
        EXPECT_THAT(t.h.readFile(table), HasSubstr("Total Iterations =  4\r\n"));
        EXPECT_TRUE(fs::is_symlink(kept_folder) || fs::is_regular_file(kept_folder));
    }
}

// A documents folder whose disk fills while the workbook's worksheets are
// written (at these sizes, for this table): the run tells the disk error as
// for any failed build, leaves nothing in the workbook folder and is usable
// again.
TEST(TableWorkbookFolder, ADiskThatFillsDuringTheBuildIsToldAndLeavesNothing) {
    for (const std::size_t kib : {32, 36}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        test_support::SmallTmpfs disk(kib * 1024);
        if (!disk.Missing().empty()) GTEST_SKIP() << "a small disk needs " << disk.Missing();
        TableWindow t(0, 3);
        SheetwrightExport sheetwright;
        t.h.front_end.workbook = &sheetwright;
        const DocumentsFolder environment(disk.Point());
        t.iterate(3, 60);
        t.calc().cmdCalcTT_Click();
        ASSERT_FALSE(t.h.messages.shown.empty());
        const std::string told = t.h.messages.shown.back().text;
        const auto folder = disk.Point() / "Sheetwright";
        EXPECT_THAT(told, HasSubstr("Procedure = RunTest\r\nError #75\r\n"));
        EXPECT_THAT(told, HasSubstr(folder.string() + ": part of it did not reach the disk"));
        EXPECT_TRUE(std::filesystem::is_empty(folder));
        EXPECT_TRUE(t.calc().cmdCalcTT->isEnabled());
    }
}

}  // namespace
}  // namespace talvera::testing
