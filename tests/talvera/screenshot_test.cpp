// Under a virtual X display: the program's windows over the real engine open
// the sample step-programmed aircraft, select the takeoff mode for a single
// point, and the main window is saved as a picture in the build folder; the
// status bar reads Caps Lock and Num Lock from the display's keyboard.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

#include "binding/engine_binding.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "scripted_engine.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/lock_keys.h"
#include "shell/mode_menus.h"
#include "window_waits.h"

#ifdef TALVERA_TEST_XKB
// After Qt's headers: Xlib defines names Qt uses.
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace talvera::testing {
namespace {

// Drives the program's real windows on a live display and checks what needs one: a drawn picture
// of the main window, and lock panels that follow the keyboard. The first test loads the real
// libraries, goes through the open dialog and a takeoff menu item, checks one calculated cell and
// then saves the window. The second puts scripted answers behind the windows, sets the locks
// through DisplayLocks and compares both the platform's key source and the status bar with them.
// In both, the settings or the key source must be in place before start().
TEST(Screenshot, MainWindowWithTheTakeoffModeLoaded) {
    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h(engine);
    h.writeSettings("user", "Wendra/Talvera.ini",
                    std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
    mdiTalvera& window = h.start();
    // The handler is registered before the menu click below, because the dialog is modal and the
    // click is what brings it up.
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
    // Item 0 of a mode list is its separator line, so item 1 is the first mode of category 3.
    window.modeMenus().singleParent(3)->actions().at(1)->trigger();
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    // A fatal check, so that no picture is saved of a window without its result.
    ASSERT_EQ(h.calc().fgOutputs->text(1, 2), "1128.125");

    const std::filesystem::path folder = TALVERA_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    const auto file = folder / "talvera_takeoff_single_point.png";
    ASSERT_TRUE(window.grab().save(QString::fromStdString(file.string())));
    // save() also succeeds for a blank window, but a flat picture compresses to very little; the
    // floor of 10000 bytes catches that.
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    window.close();
}

#ifdef TALVERA_TEST_XKB
// The display's keyboard with its locks set as a user sets them, and set
// back when done.
class DisplayLocks {
  public:
    DisplayLocks() {
        // This is null when Qt runs on a platform other than X11; display_ then stays null and
        // usable() is false. The connection belongs to Qt, so it is not closed here.
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        display_ = x11 != nullptr ? x11->display() : nullptr;
        // Caps Lock has the fixed bit LockMask, but the bit for Num Lock depends on the keyboard
        // map and is looked up; 0 means that no modifier carries it.
        if (display_ != nullptr) num_mask_ = XkbKeysymToModifiers(display_, XK_Num_Lock);
    }
    // Runs also when a failed ASSERT leaves the test early, so neither lock stays on for what runs
    // next on this display.
    ~DisplayLocks() {
        if (display_ != nullptr) set(false, false);
    }
    DisplayLocks(const DisplayLocks&) = delete;
    DisplayLocks& operator=(const DisplayLocks&) = delete;

    bool usable() const { return display_ != nullptr && num_mask_ != 0; }
    void set(bool caps, bool num) {
        const unsigned int locked = (caps ? LockMask : 0u) | (num ? num_mask_ : 0u);
        // The third argument names the bits to change and the fourth their new values, so other
        // modifiers keep their state. With a Num Lock bit of 0x10, set(false, true) changes 0x12
        // to 0x10: Caps off, Num on.
        XkbLockModifiers(display_, XkbUseCoreKbd, LockMask | num_mask_, locked);
        // Waits until the server has handled the request; otherwise it could still sit in the
        // output buffer when the key source reads the state.
        XSync(display_, False);
    }

  private:
    Display* display_ = nullptr;
    unsigned int num_mask_ = 0;
};

TEST(Screenshot, TheLockPanelsFollowTheDisplaysKeyboard) {
    DisplayLocks locks;
    ASSERT_TRUE(locks.usable());
    // Declared before the harness, so it is destroyed after it: the front end holds only a plain
    // pointer to it.
    const std::unique_ptr<LockKeySource> source = PlatformLockKeys();
    ASSERT_NE(source, nullptr);

    ScriptedEngine engine;
    Harness<ScriptedEngine> h(engine);
    h.front_end.lock_keys = source.get();
    mdiTalvera& window = h.start();
    // All four combinations, in an order where each step changes at least one lock, so a panel
    // stuck on its former state fails.
    const std::pair<bool, bool> states[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    for (const auto& state : states) {
        const bool caps = state.first;
        const bool num = state.second;
        locks.set(caps, num);
        const std::optional<LockKeyState> read = source->read();
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->caps_lock, caps);
        EXPECT_EQ(read->num_lock, num);
        // The source answers at once, but the window brings its panels up to date in its own time,
        // hence the wait.
        EXPECT_TRUE(test_support::WaitFor(
            [&] {
                return window.statusPanel(2)->isVisible() && window.statusPanel(2)->isEnabled() == caps &&
                       window.statusPanel(3)->isEnabled() == num;
            }))
            << caps << num;
    }
    // The loop ended with both locks on; switching Num off gives a picture with one lit and one
    // dim panel.
    locks.set(true, false);
    EXPECT_TRUE(test_support::WaitFor(
        [&] { return window.statusPanel(2)->isEnabled() && !window.statusPanel(3)->isEnabled(); }));
    const std::filesystem::path folder = TALVERA_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(window.statusBar()->grab().save(
        QString::fromStdString((folder / "talvera_status_caps_on_num_off.png").string())));
    h.front_end.lock_keys = nullptr;
    window.close();
}
#endif

}  // namespace
}  // namespace talvera::testing
