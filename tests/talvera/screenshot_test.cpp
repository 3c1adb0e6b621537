// Under a virtual X display: the program's windows over the real engine open
// the sample step-programmed aircraft, select the takeoff mode for a single
// point, and the main window is saved as a picture in the build folder.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <filesystem>
#include <gtest/gtest.h>

#include "binding/engine_binding.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/mode_menus.h"

namespace talvera::testing {
namespace {

TEST(Screenshot, MainWindowWithTheTakeoffModeLoaded) {
    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h(engine);
    h.writeSettings("user", "Wendra/Talvera.ini",
                    std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
    mdiTalvera& window = h.start();
    OnNextModal([](QWidget* modal) {
        auto* dialog = static_cast<frmAcOpen*>(modal);
        auto found = dialog->lstAircraft->findItems("SAMPLE TWIN TRAINER", Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        dialog->lstAircraft->setCurrentItem(found.front());
        dialog->cmdAcOpen_Click();
    });
    window.mnuOpenAircraft_Click();
    QApplication::processEvents();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    window.modeMenus().singleParent(3)->actions().at(1)->trigger();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    ASSERT_EQ(h.calc().fgOutputs->text(1, 2), "950.0");

    const std::filesystem::path folder = TALVERA_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const auto file = folder / "talvera_takeoff_single_point.png";
    ASSERT_TRUE(window.grab().save(QString::fromStdString(file.string())));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    window.close();
}

}  // namespace
}  // namespace talvera::testing
