// Table runs on a display whose desktop names no application for workbooks
// and whose tools are slow the first time they are asked, as a cold cache
// makes them: every run says where its workbook went, and no process of the
// desktop's is destroyed while it runs.
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "binding/sheetwright_export.h"
#include "scoped_variable.h"
#include "table_window.h"

namespace talvera::testing {
namespace {

// Qt's warnings while the object lives, passed on as before.
class RecordedWarnings {
  public:
    RecordedWarnings() { previous_ = qInstallMessageHandler(&Record); }
    ~RecordedWarnings() { qInstallMessageHandler(previous_); }
    RecordedWarnings(const RecordedWarnings&) = delete;
    RecordedWarnings& operator=(const RecordedWarnings&) = delete;
    static QStringList& all() {
        static QStringList warnings;
        return warnings;
    }

  private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        all().append(text);
        if (previous_ != nullptr) previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// The desktop's tools in a folder put first on the program's path: xdg-mime
// answers no application, after five seconds the first time it is asked;
// xdg-open takes the file and shows nothing.
class DesktopWithoutSpreadsheet {
  public:
    explicit DesktopWithoutSpreadsheet(const std::filesystem::path& tools)
        : path_("PATH", (tools.string() + ":" + qEnvironmentVariable("PATH").toStdString()).c_str()) {
        std::filesystem::create_directories(tools);
        Script(tools / "xdg-mime",
               "if [ ! -e '" + (tools / "warm").string() + "' ]; then : > '" +
                   (tools / "warm").string() + "'; sleep 5; fi\nexit 0\n");
        Script(tools / "xdg-open", "exit 0\n");
    }

  private:
    static void Script(const std::filesystem::path& file, const std::string& body) {
        std::ofstream(file) << "#!/bin/sh\n" << body;
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    }
    test_support::ScopedVariable path_;
};

TEST(TableDesktop, EveryRunWithoutASpreadsheetApplicationSaysWhereItsWorkbookWent) {
    const RecordedWarnings warnings;
    TableWindow t(0, 1);
    const DesktopWithoutSpreadsheet desktop(t.h.folder.path() / "tools");
    SheetwrightExport sheetwright(std::chrono::milliseconds(500));
    t.h.front_end.workbook = &sheetwright;
    const auto documents = t.h.folder.path() / "documents";
    std::filesystem::create_directories(documents);
    const DocumentsFolder environment(documents);
    std::vector<std::filesystem::path> seen;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        t.h.messages.shown.clear();
        t.iterate(2, 2);
        t.calc().cmdCalcTT_Click();
        std::vector<std::filesystem::path> books = TableWindow::workbooksIn(documents);
        ASSERT_EQ(books.size(), seen.size() + 1);
        const auto written = std::find_if(books.begin(), books.end(), [&](const auto& book) {
            return std::find(seen.begin(), seen.end(), book) == seen.end();
        });
        const std::string told = "The workbook was written to " + written->string();
        EXPECT_EQ(t.h.window->statusPanel(1)->text().toStdString(), told);
        EXPECT_EQ(t.h.messages.shown.size(), 2u);  // the question, then where
        EXPECT_EQ(t.h.messages.shown.back().text, told);
        seen.push_back(*written);
    }
    EXPECT_TRUE(std::filesystem::exists(t.h.folder.path() / "tools" / "warm"));  // it was asked
    EXPECT_THAT(RecordedWarnings::all().filter("Destroyed while process"), ::testing::IsEmpty());
}

}  // namespace
}  // namespace talvera::testing
