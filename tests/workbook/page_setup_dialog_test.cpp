// The banner and user organisation chosen in the header and footer dialog,
// offscreen, print on every worksheet of the workbook the build writes.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "common/temp_path.h"
#include "page_setup_reading.h"
#include "sheetwright/sheetwright.h"
#include "sheetwright_qt/qt_desktop.h"
#include "sheetwright_qt/table_dialog.h"

namespace {

using namespace workbook_test;

// Drives the real dialog from inside a blocking call: a zero-delay timer is queued first, the
// build then opens the modal dialog, and the timer's callback picks a banner, types an
// organisation and presses OK so that the build can go on. The workbook lands under a documents
// folder of the test's own, where it is found, read back and checked sheet by sheet.
TEST(PageSetupDialog, TheBannerAndOrganisationChosenPrintOnEveryWorksheet) {
    const std::filesystem::path documents = test_support::unique_temp_path("documents", "");
    ASSERT_EQ(setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1), 0);
    sheetwright::InstallQtDesktop();
    std::shared_ptr<sheetwright::CTable> table;
    ASSERT_TRUE(sheetwright::CreateTable("Sheetwright.CTable", table).Succeeded());
    ASSERT_TRUE(table->DemoData().Succeeded());
    // This has to be queued before the build is called, since that call does not return while the
    // dialog is open. The callback runs in the dialog's own event loop, where activeModalWidget()
    // can find it.
    QTimer::singleShot(0, [] {
        auto* dialog =
            qobject_cast<sheetwright::frmTableDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->cboClassification->setCurrentIndex(2);
        dialog->txtUserOrganization->clear();
        QTest::keyClicks(dialog->txtUserOrganization, "R&D Wing");
        QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    });
    ASSERT_TRUE(table->BuildAndDisplayWorkbook(true, "Excel Sheetwright").Succeeded());
    sheetwright::InstallDesktop(nullptr);

    std::filesystem::path file;
    // The loop keeps the last path listed, so it relies on the build leaving one file in this
    // fresh folder.
    for (const auto& entry : std::filesystem::directory_iterator(documents / "Sheetwright")) {
        file = entry.path();
    }
    const WorkbookReading book = ReadWorkbook(file.string());
    ASSERT_EQ(book.sheets.size(), 7u);
    for (int sheet = 0; sheet < 7; ++sheet) {
        const PageReading page = PageOf(book, sheet);
        EXPECT_EQ(Printed(page.at("header_raw")),
                  (std::array<std::string, 3>{"\nR&D Wing", "SECRET", "\nNCC-1701-D"}));
        EXPECT_EQ(Printed(page.at("footer_raw")),
                  (std::array<std::string, 3>{"{date} {time}", "\nSECRET",
                                              "Korrin/Vosk (DORVIK Corporation)"}));
        EXPECT_EQ(page.at("print_area"), "$A$1:$Q$14");
        EXPECT_EQ(page.at("orientation"), "landscape");
    }
    std::filesystem::remove_all(documents);
}

}  // namespace
