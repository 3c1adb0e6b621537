// The custom values dialog names the input its list is for, and the about
// box shows the program's own icon as large as its font asks.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "calculation/flex_grid.h"
#include "fake_models.h"
#include "fit_check.h"
#include "front_end_harness.h"
#include "shell/about_dialogs.h"
#include "shell/mode_menus.h"
#include "tables/custom_values_dialog.h"

namespace talvera::testing {
namespace {

using ::testing::IsEmpty;

TEST(CustomValuesDialogTest, NamesTheInputAndItsUnitsOfTheRowItIsFor) {
    ScriptedEngine engine;
    engine.models = ThreeModels();
    Harness<ScriptedEngine> h(engine);
    auto models = h.folder.path() / "models";
    std::filesystem::create_directories(models);
    OpenListedModel(h.startIn(models.string()), "alpha");
    h.window->modeMenus().tableParent(5)->actions().at(1)->trigger();  // TEMPERATURE CONVERSION
    QApplication::processEvents();
    frmMain& w = h.calc();
    w.moveAll(w.lstInPickList);

    // Numeric and enumerated inputs, with and without units, one after the
    // other: the dialog never keeps the previous row's input.
    const std::vector<std::pair<int, QString>> rows = {{1, "OPERATING ENGINES"},
                                                       {0, "TEMPERATURE (C)"},
                                                       {3, "RUNWAY SLOPE (PERCENT)"},
                                                       {2, "FLAP SETTING"}};
    for (const auto& [row, caption] : rows) {
        w.fgTable->setCurrentCell(row, 5);
        QString shown, title;
        std::vector<std::string> clipped;
        bool visible = false, stretched = true;
        OnNextModal([&](QWidget* modal) {
            auto* custom = static_cast<frmCustomValues*>(modal);
            shown = custom->lblInput->text();
            visible = custom->lblInput->isVisible();
            // The list, not the caption, takes the dialog's spare height.
            stretched = custom->lblInput->height() > custom->lblInput->sizeHint().height();
            title = custom->windowTitle();
            clipped = test_support::ClippedTexts(*custom);
            custom->cmdClose_Click();
        });
        w.ShowEnums_Click();
        EXPECT_EQ(shown, caption);
        EXPECT_TRUE(visible) << caption.toStdString();
        EXPECT_FALSE(stretched) << caption.toStdString();
        EXPECT_EQ(title, "Custom Values");
        EXPECT_THAT(clipped, IsEmpty()) << caption.toStdString();
    }
    h.window->close();
}

// The side of the about box's icon and the picture it shows, at a font
// `scale` times the platform's.
struct ShownIcon {
    int side = 0;
    int line = 0;  // the height of a line of the box's text
    QImage picture;
};

ShownIcon AboutIconAt(double scale) {
    test_support::ScaledAppFont font(scale);
    frmAbout about(nullptr);
    about.show();
    test_support::Settle();
    const QPixmap pixmap = about.picIcon->pixmap();
    ShownIcon shown{int(pixmap.deviceIndependentSize().height()), about.fontMetrics().height(),
                    pixmap.toImage()};
    EXPECT_EQ(pixmap.deviceIndependentSize().width(), shown.side);
    EXPECT_THAT(test_support::ClippedTexts(about), IsEmpty());
    about.close();
    return shown;
}

TEST(AboutBoxTest, ShowsTheProgramsOwnIconAsLargeAsTheFontAsks) {
    ASSERT_FALSE(ProgramIcon().isNull());
    const ShownIcon platform = AboutIconAt(1.0);
    const ShownIcon larger = AboutIconAt(1.5);
    for (const ShownIcon& shown : {platform, larger}) {
        // At least as tall as the title and version lines beside it.
        EXPECT_GE(shown.side, 2 * shown.line);
        const QSize size(shown.side, shown.side);
        EXPECT_EQ(shown.picture, ProgramIcon().pixmap(size).toImage());
        const QIcon generic = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
        EXPECT_NE(shown.picture, generic.pixmap(size).toImage());
    }
    EXPECT_GT(larger.side, platform.side);
}

}  // namespace
}  // namespace talvera::testing
