// The Open Aircraft dialog over the sample models at the platform's font and
// at one and a half times it: its captions, lists and buttons show whole, and
// a mode list of the Test menu; both are saved as pictures under a virtual
// display.
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>

#include "binding/engine_binding.h"
#include "fit_check.h"
#include "front_end_harness.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/mode_menus.h"

namespace talvera::testing {
namespace {

class SelectionDialogFitTest : public ::testing::TestWithParam<double> {
  protected:
    SelectionDialogFitTest() : font_(GetParam()), h(engine) {
        h.writeSettings("user", "Wendra/Talvera.ini",
                        std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
        h.start();
    }
    ~SelectionDialogFitTest() override { h.window->close(); }

    test_support::ScaledAppFont font_;
    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h;
};

TEST_P(SelectionDialogFitTest, ShowsItsCaptionsListsAndButtonsWhole) {
    std::vector<std::string> clipped, outside;
    int listed = 0;
    bool in_view = false;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = static_cast<frmAcOpen*>(modal);
        listed = dialog->lstAircraft->count();
        // The picture is taken once the current folder is in view.
        in_view = WaitForCurrentFolderInView(*dialog);
        clipped = test_support::SettledClippedTexts(*dialog, kPictureFolder, "talvera_open_aircraft",
                                                    GetParam());
        outside = test_support::ChildrenOutsideParents(*dialog);
        OpenFromDialog(*dialog, "SAMPLE TWIN TRAINER");
    });
    h.window->mnuOpenAircraft_Click();
    EXPECT_GT(listed, 0);
    EXPECT_TRUE(in_view);
    EXPECT_TRUE(clipped.empty()) << ::testing::PrintToString(clipped);
    EXPECT_TRUE(outside.empty()) << ::testing::PrintToString(outside);

    // A mode list between its separator lines, as the Test menu shows it.
    QMenu* takeoff = h.window->modeMenus().singleParent(3);
    ASSERT_GT(takeoff->actions().size(), 2);
    takeoff->ensurePolished();
    takeoff->adjustSize();
    if (kPictureFolder != nullptr) {
        EXPECT_EQ(test_support::SavePicture(*takeoff, kPictureFolder, "talvera_takeoff_menu", GetParam()), "")
            << "picture not saved";
    }
}

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, SelectionDialogFitTest,
                         ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return test_support::ScaleName(info.param); });

}  // namespace
}  // namespace talvera::testing
