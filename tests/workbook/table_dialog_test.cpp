// The header and footer dialog, offscreen: OK writes the banner and the
// user organisation, Cancel and closing write nothing, and a build asked
// for with the dialog goes on whatever the dialog's outcome.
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
#include "sheetwright/sheetwright.h"
#include "sheetwright_qt/qt_desktop.h"
#include "sheetwright_qt/table_dialog.h"

namespace {

using sheetwright::CTable;
using sheetwright::frmTableDialog;

// Gives the table two texts that differ from the ones a new dialog starts with ("UNCLASSIFIED" and
// "User"), so a test can tell a write from no write.
std::shared_ptr<CTable> TableWith(const std::string& banner, const std::string& consumer) {
    std::shared_ptr<CTable> table;
    EXPECT_TRUE(sheetwright::CreateTable("Sheetwright.CTable", table).Succeeded());
    table->put_ClassificationBanner(banner);
    table->put_Consumer(consumer);
    return table;
}

// Reads back both texts OK may write, banner first, so one comparison covers the pair.
std::pair<std::string, std::string> Texts(const CTable& table) {
    std::string banner, consumer;
    table.get_ClassificationBanner(banner);
    table.get_Consumer(consumer);
    return {banner, consumer};
}

TEST(TableDialog, ShowsItsControlsWithTheirTexts) {
    frmTableDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Excel Sheetwright");
    ASSERT_EQ(dialog.cboClassification->count(), 4);
    EXPECT_EQ(dialog.cboClassification->itemText(0), "UNCLASSIFIED");
    EXPECT_EQ(dialog.cboClassification->itemText(3), "TOP SECRET");
    EXPECT_EQ(dialog.cboClassification->currentText(), "UNCLASSIFIED");
    EXPECT_EQ(dialog.txtUserOrganization->text(), "User");
    EXPECT_EQ(dialog.OKButton->text(), "OK");
    EXPECT_EQ(dialog.CancelButton->text(), "Cancel");
}

// Shows a dialog on table and lets the user act on it.
template <typename Act>
void UseDialog(CTable& table, Act act) {
    // The dialog borrows the table through a raw pointer, so the table must outlive it. show()
    // does not block as exec() would, so act runs next, on a visible dialog.
    frmTableDialog dialog;
    dialog.objTable = &table;
    dialog.show();
    act(dialog);
    // OK, Cancel and close() must all have hidden the dialog by the time act returns.
    EXPECT_FALSE(dialog.isVisible());
}

void ClickOk(frmTableDialog& dialog) {
    QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
}

TEST(TableDialog, OkWithoutChangesWritesTheDialogsOwnTexts) {
    const auto table = TableWith("SECRET", "Ops");
    // The dialog does not load "SECRET" and "Ops" from the table, so OK replaces them with its own
    // starting texts.
    UseDialog(*table, ClickOk);
    EXPECT_EQ(Texts(*table), std::make_pair(std::string("UNCLASSIFIED"), std::string("User")));
}

TEST(TableDialog, OkWritesTheChosenBannerAndTheTextAsTyped) {
    const auto table = TableWith("SECRET", "Ops");
    UseDialog(*table, [](frmTableDialog& dialog) {
        dialog.cboClassification->setCurrentIndex(3);
        dialog.txtUserOrganization->clear();
        ClickOk(dialog);
    });
    // An emptied field is written as an empty text; it does not fall back to "User".
    EXPECT_EQ(Texts(*table), std::make_pair(std::string("TOP SECRET"), std::string()));

    // A new dialog starts from "User" again, so the field is cleared before typing. The outer
    // blanks must survive.
    UseDialog(*table, [](frmTableDialog& dialog) {
        dialog.txtUserOrganization->clear();
        QTest::keyClicks(dialog.txtUserOrganization, "  Wing Ops ");
        ClickOk(dialog);
    });
    EXPECT_EQ(Texts(*table).second, "  Wing Ops ");
}

TEST(TableDialog, CancelOrClosingWritesNothing) {
    const auto table = TableWith("SECRET", "Ops");
    UseDialog(*table, [](frmTableDialog& dialog) {
        dialog.cboClassification->setCurrentIndex(3);
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    UseDialog(*table, [](frmTableDialog& dialog) {
        dialog.cboClassification->setCurrentIndex(2);
        dialog.close();
    });
    // One check covers both runs: a write by either would have left "User" in the place of "Ops".
    EXPECT_EQ(Texts(*table), std::make_pair(std::string("SECRET"), std::string("Ops")));
}

// Answers the modal dialog a build shows, once it is up.
void AnswerDialogWith(bool ok, QString* caption) {
    // The timer fires once an event loop runs, here the modal dialog's own, so it must be queued
    // before the call that blocks. caption must stay alive until then.
    QTimer::singleShot(0, [ok, caption] {
        auto* dialog = qobject_cast<frmTableDialog*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda; the build's caller then also sees an empty
        // caption.
        ASSERT_NE(dialog, nullptr);
        *caption = dialog->windowTitle();
        QTest::mouseClick(ok ? dialog->OKButton : dialog->CancelButton, Qt::LeftButton);
    });
}

TEST(TableDialog, ABuildWithTheDialogGoesOnAfterCancelOrOk) {
    const std::filesystem::path documents = test_support::unique_temp_path("documents", "");
    // Sends the workbooks to a folder of this test's own. The variable is set for the whole
    // process.
    ASSERT_EQ(setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1), 0);
    sheetwright::InstallQtDesktop();
    for (const bool ok : {false, true}) {
        const auto table = TableWith("SECRET", "Ops");
        ASSERT_TRUE(table->DemoData().Succeeded());
        int events = 0;
        table->AdviseProgress([&](std::int16_t&, std::string&) { ++events; });
        QString caption;
        AnswerDialogWith(ok, &caption);
        ASSERT_TRUE(table->BuildAndDisplayWorkbook(true, "Table Options").Succeeded());
        EXPECT_EQ(caption, "Table Options");
        // The same count in both rounds shows that Cancel does not shorten the build.
        EXPECT_EQ(events, 632);
        EXPECT_EQ(Texts(*table).first, ok ? "UNCLASSIFIED" : "SECRET");
    }
    sheetwright::InstallDesktop(nullptr);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(documents / "Sheetwright")) {
        ++files;
    }
    // One workbook for each round, the cancelled one included, and the second does not overwrite
    // the first.
    EXPECT_EQ(files, 2u);
    std::filesystem::remove_all(documents);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so this must come first; the
    // application must in turn exist before a test creates a widget.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
