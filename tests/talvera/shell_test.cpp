// The program shell over the scripted engine: start-up and shut-down with
// their settings, the selection dialog, opening and closing an aircraft, the
// mode menus, the information boxes, help topics and the utilities program.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QTextEdit>
#include <QFileSystemModel>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calculation/flex_grid.h"
#include "fake_models.h"
#include "front_end_harness.h"
#include "shell/aircraft_info_dialog.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/lock_keys.h"
#include "shell/mode_menus.h"

namespace talvera::testing {
namespace {

using ::testing::ElementsAre;

// Runs the main window, its menus and its dialogs against scripted engine answers, and checks both
// what a user sees and which engine calls were made. A test sets up the engine's answers, then
// startIn() writes the settings and starts the window, and openAircraft() goes through the same
// dialog as a user. What is to happen inside a modal dialog is handed to OnNextModal before the
// click that shows it. Tests clear engine.calls between phases, so that only the step under test
// is compared. LockPanelsTest adds scripted lock keys to the same fixture.
class ShellTest : public ::testing::Test {
  protected:
    ShellTest() : h(engine) {
        // The models are not in the dialog's order: alpha, with id 12, is element 1, which is why
        // tests change models[1] to affect it.
        engine.models = ThreeModels();
        models = h.folder.path() / "models";
        std::filesystem::create_directories(models);
    }
    ~ShellTest() override {
        // Pending events run while the window still exists, and a popup left open is closed so
        // that it does not take the next test's keys.
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // The settings are read during start-up, so the file has to be written before h.start().
    void startIn(const std::filesystem::path& dir) {
        h.writeSettings("user", "Wendra/Talvera.ini",
                        "[Settings]\nDefaultPath=" + dir.string() + "\n");
        h.start();
    }

    // Opens the model listed as name through File > Open Aircraft.
    void openAircraft(const QString& name, bool expect_dialog = true) {
        // Without an expected dialog no handler is registered; one left waiting would act on some
        // later dialog instead.
        if (expect_dialog)
            OnNextModal([name](QWidget* modal) { OpenFromDialog(*static_cast<frmAcOpen*>(modal), name); });
        h.window->mnuOpenAircraft_Click();
        QApplication::processEvents();
        // An open popup grabs keyboard input, so it would get the keys that tests send afterwards.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    QStringList captions(bool table, short category) {
        return h.window->modeMenus().captions(table, category);
    }
    // Asks the menu's own entry in the menu above it, which is what a user sees greyed out.
    bool parentEnabled(bool table, short category) {
        auto& menus = h.window->modeMenus();
        return (table ? menus.tableParent(category) : menus.singleParent(category))
            ->menuAction()
            ->isEnabled();
    }

    // Declared before h, which is built on it, so the engine exists first and is destroyed last.
    ScriptedEngine engine;
    Harness<ScriptedEngine> h;
    std::filesystem::path models;
};

TEST_F(ShellTest, StartUpTakesTheMachineWideFolderFirstAndShutDownSavesIt) {
    h.writeSettings("system", "Wendra/DIRECTORIES.ini", "[General]\nWendra=/opt/apps\n");
    h.writeSettings("user", "Wendra/Talvera.ini", "[Settings]\nDefaultPath=/e/models\n");
    h.start();
    // The machine-wide value is only a root: "/system/orvandata" is added to it, and the result
    // wins over the user's saved /e/models.
    EXPECT_EQ(h.front_end.state.AcftDir, "/opt/apps/system/orvandata");
    h.window->close();
    QSettings user(QSettings::IniFormat, QSettings::UserScope, "Wendra", "Talvera");
    EXPECT_EQ(user.value("Settings/DefaultPath").toString(), "/opt/apps/system/orvandata");
    QSettings machine(QSettings::IniFormat, QSettings::SystemScope, "Wendra", "DIRECTORIES");
    // QSettings names keys of the [General] section without a group, hence plain "Wendra". A
    // further key would mean that shut-down had written to the machine-wide file.
    EXPECT_EQ(machine.allKeys(), QStringList{"Wendra"});
}

// An empty value counts as no value. Taken as a root it would give "/system/orvandata" instead of
// the saved folder.
TEST_F(ShellTest, EmptyMachineWideValueFallsBackToTheSavedFolder) {
    h.writeSettings("system", "Wendra/DIRECTORIES.ini", "[General]\nWendra=\n");
    h.writeSettings("user", "Wendra/Talvera.ini", "[Settings]\nDefaultPath=/e/models\n");
    h.start();
    EXPECT_EQ(h.front_end.state.AcftDir, "/e/models");
}

TEST_F(ShellTest, NoSettingsAtAllLeaveTheFolderEmpty) {
    h.start();
    EXPECT_EQ(h.front_end.state.AcftDir, "");
    EXPECT_EQ(h.front_end.state.FirstOpen, kTrue);
    EXPECT_EQ(h.front_end.state.CrLf, "\r\n");
    EXPECT_EQ(h.window->windowTitle(), "Talvera");
}

TEST_F(ShellTest, OnlyTheTextOneChecksLimitDecimalsAndShutDownWritesOneOrZero) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true}, {"0", false}, {"", false}, {"true", false}, {"-1", false}};
    for (auto [saved, checked] : cases) {
        // The setting is read once, at start-up, so each round needs a window and a harness of its
        // own.
        ScriptedEngine fresh;
        Harness<ScriptedEngine> one(fresh);
        one.writeSettings("user", "Wendra/Talvera.ini",
                          std::string("[Settings]\nLimitDec=") + saved + "\n");
        one.start();
        EXPECT_EQ(one.window->mnuLimitDec->isChecked(), checked) << saved;
        one.window->close();
        QSettings user(QSettings::IniFormat, QSettings::UserScope, "Wendra", "Talvera");
        // Shut-down writes the state of the menu item and not the text it read, so "true", "-1"
        // and an empty value all come back as "0".
        EXPECT_EQ(user.value("Settings/LimitDec").toString(), checked ? "1" : "0") << saved;
    }
}

TEST_F(ShellTest, StartUpAsksTheEngineOnlyForItsInterfaceVersion) {
    startIn(models);
    // ElementsAre compares the whole log: start-up neither initialises the engine nor lists
    // models, even though a models folder is set. That waits for the selection dialog.
    EXPECT_THAT(engine.calls, ElementsAre("icd_version()"));
    EXPECT_EQ(h.front_end.HelpObject->CHMFile, h.front_end.program_dir + "/Talvera.chm");
    EXPECT_EQ(h.front_end.HelpObject->HHWindow, "Main");
    EXPECT_EQ(h.front_end.HelpObject->HHTopicID, 0);
}

TEST_F(ShellTest, ClosingBeforeAnyOpenNeitherClosesNorKills) {
    startIn(models);
    engine.calls.clear();
    h.window->close();
    // The engine was never initialised, so the first answer is -104 and the second 0; with those,
    // neither close_aircraft nor kill may follow.
    EXPECT_THAT(engine.calls, ElementsAre("get_current_aircraft()", "is_initialized()"));
    EXPECT_THAT(h.help.shown, ElementsAre("close"));
    EXPECT_EQ(h.front_end.HelpObject, nullptr);
}

TEST_F(ShellTest, ShutDownClosesTheAircraftKillsTheEngineAndDeletesTableFiles) {
    startIn(models);
    openAircraft("alpha");
    const auto tables = std::filesystem::path(h.front_end.table_dir);
    std::ofstream(tables / "TV101010.TVT") << "x";
    std::ofstream(tables / "TV111111.TVT") << "x";
    // Has the same extension as the table files but lies outside the table folder, so it shows
    // that the clean-up keeps to its own folder.
    std::ofstream(models / "x.TVT") << "x";
    engine.calls.clear();
    h.window->close();
    // The aircraft is closed before the engine is stopped. Its id 1 is the first one that the
    // scripted engine gives out, not the model id 12.
    EXPECT_THAT(engine.calls, ElementsAre("get_current_aircraft()", "close_aircraft(1)",
                                          "is_initialized()", "kill()"));
    EXPECT_FALSE(std::filesystem::exists(tables / "TV101010.TVT"));
    EXPECT_FALSE(std::filesystem::exists(tables / "TV111111.TVT"));
    EXPECT_TRUE(std::filesystem::exists(models / "x.TVT"));
}

TEST_F(ShellTest, SelectionDialogListsModelsSortedAndTakesTheChosenId) {
    startIn(models);
    std::vector<QString> listed;
    short chosen = 0;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = static_cast<frmAcOpen*>(modal);
        for (int i = 0; i < dialog->lstAircraft->count(); ++i)
            listed.push_back(dialog->lstAircraft->item(i)->text());
        EXPECT_EQ(dialog->lstAircraft->currentRow(), 0);
        dialog->cmdAcOpen_Click();
        // Read inside the handler, right after the choice, so that it shows what the dialog itself
        // stored.
        chosen = h.front_end.state.ModelId;
    });
    h.window->calcWindow().OpenAcft();
    // The order ignores case; a comparison by character code would put "Mike" and "Zulu" before
    // "alpha".
    EXPECT_THAT(listed, ElementsAre("alpha", "Mike", "Zulu"));
    EXPECT_EQ(chosen, 12);
    // Listing a folder makes it the process's working directory, which is why the engine is
    // started with "./". canonical() resolves links in the expected path, as the system does for
    // the current one.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(models));
    // The panel stays blank here; it carries the hint only when a folder has no models.
    EXPECT_EQ(h.window->statusPanel(1)->text(), "");
}

TEST_F(ShellTest, SelectionDialogRestartsTheEngineOnlyWhenTheFolderChanges) {
    startIn(models);
    auto other = h.folder.path() / "other";
    std::filesystem::create_directories(other);
    auto& dialog = h.window->acOpen();
    OnNextModal([](QWidget* modal) { static_cast<frmAcOpen*>(modal)->cmdAcCancel_Click(); });
    dialog.showModal();
    // Loading lists through the directory change and once more by itself.
    EXPECT_EQ(engine.callsNamed({"init"}).size(), 2u);
    EXPECT_EQ(engine.callsNamed({"init"}).front(), "init(./)");
    engine.calls.clear();
    // The folder that is already listed: setting it again must not restart the engine, which would
    // also drop an open aircraft.
    dialog.setDirectoryPath(QString::fromStdString(models.string()));
    EXPECT_TRUE(engine.callsNamed({"init"}).empty());
    dialog.setDirectoryPath(QString::fromStdString(other.string()));
    dialog.setDirectoryPath(QString::fromStdString(models.string()));
    // Going to the other folder and back are two changes, and each stops the engine before
    // starting it again, since init refuses while it is running.
    EXPECT_THAT(engine.callsNamed({"init", "kill"}),
                ElementsAre("kill()", "init(./)", "kill()", "init(./)"));
    EXPECT_EQ(dialog.ListedDir, QString::fromStdString(models.string()) + "/");
    engine.calls.clear();
    OnNextModal([](QWidget* modal) { static_cast<frmAcOpen*>(modal)->cmdAcCancel_Click(); });
    // Showing the dialog once more for the same folder uses the engine as it stands.
    dialog.showModal();
    EXPECT_TRUE(engine.callsNamed({"init", "kill"}).empty());
}

// A folder without models, whether the engine's start failed on it or
// found none: the empty list says so, and Open says so too and keeps the
// dialog for another folder, choosing and opening nothing.
void ExpectNoModelsSaid(Harness<ScriptedEngine>& h, ScriptedEngine& engine,
                        const std::filesystem::path& models) {
    QString caption, panel;
    bool kept = false;
    // Starts at -1, so that a handler that never ran cannot pass for an empty list of 0 items.
    int listed = -1;
    std::size_t told = 0;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = static_cast<frmAcOpen*>(modal);
        listed = dialog->lstAircraft->count();
        caption = dialog->lblAircraft->text();
        panel = h.window->statusPanel(1)->text();
        dialog->cmdAcOpen_Click();
        // Both are taken after Open and before Cancel: the dialog must still be there by then, and
        // the message must come from Open.
        kept = dialog->isVisible();
        told = h.messages.shown.size();
        dialog->cmdAcCancel_Click();
    });
    h.window->mnuOpenAircraft_Click();
    QApplication::processEvents();
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(caption, kNoAircraftCaption);
    EXPECT_EQ(panel, kNoAircraftHint);
    EXPECT_TRUE(kept);
    // Fatal, because the lines below read element 0.
    ASSERT_EQ(told, 1u);
    EXPECT_EQ(h.messages.shown[0].text,
              "No aircraft models were found in " +
                  QDir::cleanPath(QString::fromStdString(models.string())).toStdString() +
                  ". Choose the folder where the aircraft files are located.");
    EXPECT_EQ(h.messages.shown[0].caption, "Open Aircraft");
    EXPECT_EQ(h.front_end.state.AcftSelected, kFalse);
    EXPECT_TRUE(engine.callsNamed({"open_aircraft"}).empty());
    EXPECT_EQ(h.window->windowTitle(), "Talvera");
}

TEST_F(ShellTest, AFailedInitialisationSaysSoAndOpenKeepsTheDialogChoosingNothing) {
    // The engine stays uninitialised, so even the number of models is an error, though the models
    // table is full.
    engine.init_status = -100;
    startIn(models);
    ExpectNoModelsSaid(h, engine, models);
}

TEST_F(ShellTest, AFolderWithoutModelsSaysSoAndOpenKeepsTheDialogChoosingNothing) {
    // Here the start succeeds and the number of models is 0; the user has to be told the same as
    // after a failed start.
    engine.models.clear();
    startIn(models);
    ExpectNoModelsSaid(h, engine, models);
}

TEST_F(ShellTest, OpeningCallsTheEngineInOrderAndBuildsTheModeMenus) {
    startIn(models);
    engine.calls.clear();
    openAircraft("alpha");
    auto opening = engine.callsNamed({"show_version_info", "open_aircraft", "set_current_aircraft",
                                      "get_current_aircraft", "get_model_info"});
    // The listing's model queries come first; the opening's follow.
    std::vector<std::string> tail(opening.end() - 6, opening.end());
    // The version check comes before open_aircraft, so an unsuitable model is never opened. From
    // then on the calls use aircraft id 1, while the model queries keep 12.
    EXPECT_THAT(tail, ElementsAre("show_version_info(12)", "open_aircraft(12,0)",
                                  "set_current_aircraft(1)", "get_current_aircraft()",
                                  "get_model_info(12)", "get_current_aircraft()"));
    // Each category is counted just once, although it fills two menus, the single point one and
    // the table one.
    EXPECT_THAT(engine.callsNamed({"get_number_of_modes"}),
                ElementsAre("get_number_of_modes(0,31)", "get_number_of_modes(1,31)",
                            "get_number_of_modes(2,31)", "get_number_of_modes(3,31)",
                            "get_number_of_modes(4,31)", "get_number_of_modes(5,31)",
                            "get_number_of_modes(6,31)", "get_number_of_modes(7,31)"));
    // Item 0 and the last item are separator lines; the modes between them keep the engine's
    // order. The long name is shown as the engine hands it out, cut at 40 characters.
    const QStringList climb{"-", "CLIMB ONE", "CLIMB TWO",
                            "A CLIMB MODE WHOSE NAME IS LONGER THAN F", "-"};
    EXPECT_EQ(captions(false, 0), climb);
    EXPECT_EQ(captions(true, 0), climb);
    // The third entry is a mode whose own name is "-", and the fourth is the closing line.
    EXPECT_EQ(captions(false, 5), (QStringList{"-", "TEMPERATURE CONVERSION", "-", "-"}));
    // A category without modes keeps only item 0 and gets no closing line.
    EXPECT_EQ(captions(false, 1), QStringList{"-"});
    for (short c = 0; c < 8; ++c) {
        EXPECT_EQ(parentEnabled(false, c), c == 0 || c == 5) << c;
        EXPECT_EQ(parentEnabled(true, c), c == 0 || c == 5) << c;
    }
    EXPECT_TRUE(h.window->mnuAcftInfo->isEnabled());
    EXPECT_TRUE(h.window->mnuCloseAircraft->isEnabled());
    EXPECT_EQ(h.window->windowTitle(), "Talvera   alpha");
    EXPECT_EQ(h.front_end.state.AcftTechOrder, "TO 1C-ALPHA-1");
}

TEST_F(ShellTest, ClosingRemovesEveryModeItemAlsoAfterAModeNamedLikeASeparator) {
    startIn(models);
    openAircraft("alpha");
    // The expected state is that of a window without an aircraft, reached here after asking.
    h.window->mnuCloseAircraft_Click();
    EXPECT_EQ(h.messages.shown.back().text, "Close alpha?");
    // Category 5 is the hard case: removing items only up to the first "-" would leave its closing
    // line behind.
    for (short c = 0; c < 8; ++c) {
        EXPECT_EQ(captions(false, c), QStringList{"-"}) << c;
        EXPECT_EQ(captions(true, c), QStringList{"-"}) << c;
        EXPECT_FALSE(parentEnabled(false, c));
        EXPECT_EQ(h.front_end.state.HasModes[c], 0);
    }
    EXPECT_FALSE(h.window->mnuAcftInfo->isEnabled());
    EXPECT_FALSE(h.window->mnuCloseAircraft->isEnabled());
    EXPECT_EQ(h.window->windowTitle(), "Talvera");
    // A second aircraft's items start again at position 1.
    openAircraft("Mike");
    EXPECT_EQ(captions(false, 1), (QStringList{"-", "MIKE CRUISE", "-"}));
    EXPECT_EQ(captions(false, 0), QStringList{"-"});
}

TEST_F(ShellTest, ASecondOpenAsksFirstAndNoKeepsTheAircraft) {
    startIn(models);
    openAircraft("alpha");
    // The answer is set beforehand, because the question is asked within the menu click. After No
    // the selection dialog must not come up, hence false below.
    h.messages.answers = {MessageAnswer::No};
    engine.calls.clear();
    openAircraft("Mike", false);
    EXPECT_EQ(h.messages.shown.back().text, "Close alpha & Open New Aircraft?");
    EXPECT_EQ(h.messages.shown.back().caption, "Talvera");
    // Neither call may appear: the aircraft stays open, and the engine is not even started anew
    // for a listing.
    EXPECT_TRUE(engine.callsNamed({"close_aircraft", "init"}).empty());
    EXPECT_EQ(h.window->windowTitle(), "Talvera   alpha");
}

TEST_F(ShellTest, PickingAModeAsksTheEngineByCategoryAndPosition) {
    startIn(models);
    openAircraft("alpha");
    engine.calls.clear();
    // Item 0 is the separator, so item 2 is the second mode. The engine counts from 0, hence
    // position 1 in the call below and mode 2059.
    h.window->modeMenus().singleParent(0)->actions().at(2)->trigger();
    EXPECT_EQ(engine.callsNamed({"get_nth_mode_id"}).front(), "get_nth_mode_id(0,31,1)");
    EXPECT_EQ(h.front_end.state.SelModeId, 2059);
    EXPECT_EQ(h.front_end.state.ModeClassName, "CLIMB");
    EXPECT_FALSE(h.calc().sstSingTest->isHidden());
    EXPECT_TRUE(h.calc().windowVisible());
    EXPECT_EQ(h.calc().ModeInTest->text(), "  Single Point Calc For CLIMB TWO CLIMB ( 2059)");
    EXPECT_TRUE(h.window->mnuModeInfo->isEnabled());
    EXPECT_TRUE(h.window->mnuCalc->isEnabled());
}

TEST_F(ShellTest, ExitLeavesTheModeMenusOnAndCalcAndPrintOff) {
    startIn(models);
    openAircraft("alpha");
    h.window->modeMenus().singleParent(0)->actions().at(1)->trigger();
    // Exit leaves the mode but keeps the aircraft open, so another mode can be picked at once,
    // while calculating and printing have nothing to work on.
    h.calc().cmdExitSingle_Click();
    EXPECT_TRUE(parentEnabled(false, 0));
    EXPECT_FALSE(h.window->mnuCalc->isEnabled());
    EXPECT_FALSE(h.window->mnuPrint->isEnabled());
    EXPECT_FALSE(h.window->toolbarButton("Print")->isEnabled());
    EXPECT_FALSE(h.calc().windowVisible());
}

TEST_F(ShellTest, VersionFailuresAreReportedAndLeaveNoAircraft) {
    // The version status is asked for before opening, so open_aircraft is not called and there is
    // nothing to close afterwards.
    engine.models[1].version_status = -24;
    startIn(models);
    openAircraft("alpha");
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown.back().text, "Cannot Open Aircraft 12!");
    EXPECT_EQ(h.messages.shown.back().caption, "ERROR");
    EXPECT_TRUE(engine.callsNamed({"open_aircraft"}).empty());
    EXPECT_EQ(h.window->windowTitle(), "Talvera");
}

TEST_F(ShellTest, DataFilesNewerThanTheModelShowTheInformationDialog) {
    // This status has a message of its own, unlike -24, which gives the general one with the
    // model's id.
    engine.models[1].version_status = -25;
    startIn(models);
    openAircraft("alpha");
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown.back().text, "Data Files Not Compatible With Model!");
    EXPECT_EQ(h.messages.shown.back().caption, "ERROR");
    EXPECT_TRUE(engine.callsNamed({"open_aircraft"}).empty());
    EXPECT_EQ(h.window->windowTitle(), "Talvera");
}

TEST_F(ShellTest, AnAircraftTheEngineDoesNotOpenDoesNotLookOpen) {
    // The version check passes and the opening itself fails, so this covers the later of the two
    // points where an aircraft can be refused.
    engine.open_status = -105;
    startIn(models);
    openAircraft("alpha");
    ASSERT_FALSE(h.messages.shown.empty());
    EXPECT_EQ(h.messages.shown.back().text, "Cannot Open Aircraft 12!");
    EXPECT_EQ(h.window->windowTitle(), "Talvera");
    // The title, Close Aircraft and the mode lists must all stay as they were, since a menu built
    // here would act on an aircraft that is not there.
    EXPECT_FALSE(h.window->mnuCloseAircraft->isEnabled());
    EXPECT_EQ(captions(false, 0), QStringList{"-"});
}

TEST_F(ShellTest, LibraryInfoShowsBothVersionsOrTheEngineLineAlone) {
    startIn(models);
    h.window->mnuLibInfo_Click();
    EXPECT_EQ(h.messages.shown.back().text,
              "ORVAN ICD Library Version 4.07\r\nChart Library Version 1.13");
    EXPECT_EQ(h.messages.shown.back().caption, "Library Information");
    EXPECT_EQ(h.messages.shown.back().icon, MessageIcon::Information);
    // The chart version call now throws. The box must still come up with the engine's line, and
    // with no line break left at its end.
    engine.chart_available = false;
    h.window->mnuLibInfo_Click();
    EXPECT_EQ(h.messages.shown.back().text, "ORVAN ICD Library Version 4.07");
}

TEST_F(ShellTest, ModeInfoNamesTheModeAndItsTypeWord) {
    startIn(models);
    openAircraft("alpha");
    h.window->modeMenus().singleParent(0)->actions().at(1)->trigger();
    h.window->mnuModeInfo_Click();
    EXPECT_EQ(h.messages.shown.back().text, "CLIMB Mode #2058 ... CLIMB ONE\rManual Mode");
    EXPECT_EQ(h.messages.shown.back().caption, "Mode Info");
    h.window->modeMenus().singleParent(0)->actions().at(2)->trigger();
    h.window->mnuModeInfo_Click();
    // A mode without a type word still gets the line break after its name, so the text ends in
    // "\r".
    EXPECT_EQ(h.messages.shown.back().text, "CLIMB Mode #2059 ... CLIMB TWO\r");
}

TEST_F(ShellTest, AircraftInfoShowsVersionsDatesAndTheNameWithItsId) {
    engine.models[1].model_version = 4.02;
    engine.models[1].data_version = 0;
    // A date with a line break at its end, the form that the C library's ctime gives; the field
    // below must show it without.
    engine.models[1].model_date = "Tue Mar 04 09:30:00 2025\n";
    startIn(models);
    openAircraft("alpha");
    std::vector<QString> seen;
    OnNextModal([&](QWidget* modal) {
        auto* info = static_cast<frmAcInfo*>(modal);
        seen = {info->windowTitle(), info->Text1->text(), info->Text2->text(),
                info->Text3->text(), info->Text5->text(), info->Text6->text()};
        info->cmdOkay_Click();
    });
    h.window->mnuAcftInfo_Click();
    // Versions are shown with four decimals, so 4.02 becomes "4.0200" and a version of 0 becomes
    // "0.0000" rather than an empty field.
    EXPECT_THAT(seen, ElementsAre("alpha ( #12 )", "4.0200", "Tue Mar 04 09:30:00 2025", "0.0000",
                                  "TO 1C-ALPHA-1", "CHANGE 3"));
    // Closing the dialog puts the topic back to 0, so a later F1 does not show this dialog's help.
    EXPECT_EQ(h.front_end.HelpObject->HHTopicID, 0);
}

TEST_F(ShellTest, F1ShowsEachWindowsTopic) {
    startIn(models);
    auto& calc = h.calc();
    // No mode is loaded yet, so the calculation window answers with its general topic 101; with a
    // mode's inputs on show the same key gives 200.
    QTest::keyClick(&calc, Qt::Key_F1);
    EXPECT_EQ(h.help.shown.back(), "topic 101 " + h.front_end.program_dir + "/Talvera.chm>Main");
    openAircraft("alpha");
    h.window->modeMenus().singleParent(0)->actions().at(1)->trigger();
    QTest::keyClick(calc.fgInputs, Qt::Key_F1);
    EXPECT_EQ(h.help.shown.back(), "topic 200 " + h.front_end.program_dir + "/Talvera.chm>Main");

    // Keys go to the widget that has the focus, wherever it is in the dialog.
    auto focused = [](QWidget* modal) {
        // There is no focus widget when no window is active, as can happen on a test display; the
        // key then goes to the dialog itself.
        QWidget* focus = QApplication::focusWidget();
        return focus && modal->isAncestorOf(focus) ? focus : modal;
    };
    OnNextModal([&](QWidget* modal) {
        QTest::keyClick(focused(modal), Qt::Key_F1);
        static_cast<frmAcOpen*>(modal)->cmdAcCancel_Click();
    });
    h.window->acOpen().showModal();
    // Ten characters take in the space after the number, so a topic such as 1050 would not match.
    EXPECT_EQ(h.help.shown.back().substr(0, 10), "topic 105 ");
    EXPECT_EQ(h.front_end.HelpObject->HHTopicID, 0);

    OnNextModal([&](QWidget* modal) {
        auto* info = static_cast<frmAcInfo*>(modal);
        QTest::keyClick(focused(modal), Qt::Key_F1);
        info->cmdOkay_Click();
    });
    h.window->mnuAcftInfo_Click();
    EXPECT_EQ(h.help.shown.back().substr(0, 10), "topic 118 ");
}

TEST_F(ShellTest, F1OnAHighlightedMenuItemShowsItsTopic) {
    startIn(models);
    // While a menu is open it receives the keys itself, so this F1 does not come through the
    // window behind it. The highlighted item is not triggered, and the topic is that of the dialog
    // it would open.
    h.window->mnuFile->popup(QPoint(0, 0));
    h.window->mnuFile->setActiveAction(h.window->mnuOpenAircraft);
    QTest::keyClick(h.window->mnuFile, Qt::Key_F1);
    h.window->mnuFile->close();
    ASSERT_FALSE(h.help.shown.empty());
    EXPECT_EQ(h.help.shown.back().substr(0, 10), "topic 105 ");
}

TEST_F(ShellTest, HelpContentsShowsTheTopicOfTheVisibleTabOrTheContents) {
    startIn(models);
    // With the calculation window hidden there is no visible tab to take a topic from, so the
    // contents are shown.
    h.calc().hideWindow();
    h.window->mnuHelpContents_Click();
    EXPECT_EQ(h.help.shown.back().substr(0, 9), "contents ");
    openAircraft("alpha");
    h.window->modeMenus().singleParent(0)->actions().at(1)->trigger();
    h.window->mnuHelpContents_Click();
    EXPECT_EQ(h.help.shown.back().substr(0, 10), "topic 200 ");
    // The toolbar's button goes to the search page even though a tab with its own topic is
    // visible.
    h.window->tbToolBar_ButtonClick("Help");
    EXPECT_EQ(h.help.shown.back().substr(0, 7), "search ");
}

TEST_F(ShellTest, AMissingHelpFileIsNamedOncePerPress) {
    ScriptedEngine fresh;
    // The false makes a harness without the help file, so the fixture's own harness cannot be used
    // for this.
    Harness<ScriptedEngine> bare(fresh, false);
    bare.start();
    QTest::keyClick(&bare.calc(), Qt::Key_F1);
    // Exactly one message: a key press that both a child and its parent window handled would
    // report the file twice.
    ASSERT_EQ(bare.messages.shown.size(), 1u);
    EXPECT_EQ(bare.messages.shown[0].text,
              "The file " + bare.front_end.program_dir +
                  "/Talvera.chm does not exist.\nPlease make sure that you have installed the "
                  "Help files");
    EXPECT_EQ(bare.messages.shown[0].caption, "Talvera Error");
    EXPECT_TRUE(bare.help.shown.empty());
}

TEST_F(ShellTest, ToolsStartsTheCalculatorsProgramBesideTheProgramAndWaits) {
    startIn(models);
    // The menu item and the toolbar button have to start the same program in the same way, so the
    // same entry is expected twice.
    h.window->mnuSidecalc->trigger();
    h.window->tbToolBar_ButtonClick("Sidecalc");
    EXPECT_THAT(h.starts.started, ElementsAre(h.front_end.program_dir + "/sidecalc||wait",
                                              h.front_end.program_dir + "/sidecalc||wait"));
    EXPECT_TRUE(h.messages.shown.empty());
}

TEST_F(ShellTest, ViewTogglesHideAndShowTheBars) {
    startIn(models);
    h.window->mnuViewToolbar->trigger();
    EXPECT_FALSE(h.window->mnuViewToolbar->isChecked());
    // isHidden() tells whether the bar itself was hidden, whatever the state of the window around
    // it; isVisible() would be false in a hidden window too.
    EXPECT_TRUE(h.window->tbToolBar->isHidden());
    h.window->mnuViewToolbar->trigger();
    EXPECT_TRUE(h.window->mnuViewToolbar->isChecked());
    EXPECT_FALSE(h.window->tbToolBar->isHidden());
}

// The keyboard's lock keys as a test sets them: a state, or none where the
// platform cannot tell.
class ScriptedLockKeys final : public LockKeySource {
  public:
    std::optional<LockKeyState> state;
    // Hands out the state as it is at that moment, so a change made by a test takes effect at the
    // window's next read.
    std::optional<LockKeyState> read() override { return state; }
};

class LockPanelsTest : public ShellTest {
  protected:
    ~LockPanelsTest() override { h.front_end.lock_keys = nullptr; }  // the window outlives keys

    QLabel& caps() { return *h.window->statusPanel(2); }
    QLabel& num() { return *h.window->statusPanel(3); }
    // How far a panel's text stands out from the status bar behind it.
    static int Contrast(const QLabel& panel) {
        // The colour group follows the panel's enabled state alone. Left to the palette's current
        // group, the result could change with the window being active or not.
        const QPalette::ColorGroup group = panel.isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor text = panel.palette().color(group, panel.foregroundRole());
        const QColor back = panel.palette().color(group, panel.backgroundRole());
        // The distance counts either way, so light text on a dark bar works too: text of lightness
        // 0 on 240 gives 240, and dimmed text of 120 on the same bar gives 120.
        return std::abs(text.lightness() - back.lightness());
    }
    // Whether both panels come to show the state within two seconds.
    bool follows(std::optional<LockKeyState> state) {
        // Returns as soon as the state is shown and processes events while it waits, so the window
        // can do its own updates. An empty state asks for both panels to be hidden.
        return QTest::qWaitFor(
            [&] {
                if (!state) return caps().isHidden() && num().isHidden();
                return caps().isVisibleTo(h.window.get()) && num().isVisibleTo(h.window.get()) &&
                       caps().isEnabled() == state->caps_lock && num().isEnabled() == state->num_lock;
            },
            2000);
    }

    ScriptedLockKeys keys;
};

TEST_F(LockPanelsTest, ThePanelsShowEachLockDimWhenOffAndFollowItsChanges) {
    // State and source are set before the start, so the checks right after it can do without
    // waiting: the window must show the locks correctly from the beginning.
    keys.state = LockKeyState{true, false};
    h.front_end.lock_keys = &keys;
    startIn(models);
    EXPECT_EQ(caps().text(), "CAPS");
    EXPECT_EQ(num().text(), "NUM");
    EXPECT_TRUE(caps().isVisibleTo(h.window.get()));
    EXPECT_TRUE(num().isVisibleTo(h.window.get()));
    EXPECT_TRUE(caps().isEnabled());
    EXPECT_FALSE(num().isEnabled());
    // Being disabled is not enough, the dimming must be visible: the lit panel has to stand out
    // more than the dim one.
    EXPECT_GT(Contrast(caps()), Contrast(num()));

    // Pressed while the program runs, as a user would, and where the
    // platform stops telling: hidden, then shown again.
    const std::optional<LockKeyState> changes[] = {
        LockKeyState{false, true}, LockKeyState{false, false}, LockKeyState{true, true}, std::nullopt,
        LockKeyState{false, true}};
    for (const auto& state : changes) {
        keys.state = state;
        // On failure the number tells the state: 1 for Num alone, 10 for Caps alone, 11 for both,
        // 0 for none and -1 for no answer.
        EXPECT_TRUE(follows(state)) << (state ? state->caps_lock * 10 + state->num_lock : -1);
    }
    // The last change left Num on and Caps off, so the comparison made at the start is now
    // reversed.
    EXPECT_GT(Contrast(num()), Contrast(caps()));
}

TEST_F(LockPanelsTest, WhereTheLocksCannotBeReadThePanelsAreHidden) {
    // A platform without a source, and one whose source answers nothing.
    for (LockKeySource* source : {static_cast<LockKeySource*>(nullptr), static_cast<LockKeySource*>(&keys)}) {
        // This test never sets keys.state, so the second source exists but answers an empty state.
        h.front_end.lock_keys = source;
        startIn(models);
        EXPECT_TRUE(caps().isHidden());
        EXPECT_TRUE(num().isHidden());
        EXPECT_TRUE(follows(std::nullopt));
        h.window->close();
        // The old window is destroyed before the next round starts another one with the other
        // source.
        h.window.reset();
    }
}

// Every item of the menu and of its submenus, depth first.
void CollectItems(const QMenu* menu, std::vector<const QAction*>& items) {
    for (const QAction* item : menu->actions()) {
        items.push_back(item);
        // Only an item with a submenu has a menu; the others end the recursion.
        if (item->menu() != nullptr) CollectItems(item->menu(), items);
    }
}

TEST_F(ShellTest, NoMenuItemOrSeparatorShowsADash) {
    startIn(models);
    openAircraft("Zulu");  // its climb lists closed by a separator
    std::vector<const QAction*> items;
    for (const QAction* top : h.window->menuBar()->actions()) {
        items.push_back(top);
        if (top->menu() != nullptr) CollectItems(top->menu(), items);
    }
    int separators = 0;
    for (const QAction* item : items) {
        // captions() gives "-" for a separator, but the action's own text has to be empty: some
        // styles draw a separator's text as a heading.
        EXPECT_NE(item->text().trimmed(), "-") << item->objectName().toStdString();
        if (item->isSeparator()) {
            ++separators;
            EXPECT_TRUE(item->text().isEmpty()) << item->text().toStdString();
        }
    }
    // Item 0 of the sixteen lists, the closing lines of both climb lists,
    // and the three of the File, View and Help menus.
    EXPECT_EQ(separators, 16 + 2 + 3);
}

TEST_F(ShellTest, CalcAndPrintOnTheToolbarWaitForAMode) {
    startIn(models);
    // The same two actions are used in all phases, so the test follows the buttons themselves
    // through opening, picking a mode and closing.
    QAction* calc = h.window->toolbarButton("CalcTest");
    QAction* print = h.window->toolbarButton("Print");
    auto expect_off = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FALSE(calc->isEnabled());
        EXPECT_FALSE(print->isEnabled());
        // trigger() does nothing on a disabled action. The checks below confirm that no message,
        // engine call or printed text gets through.
        calc->trigger();
        print->trigger();
        EXPECT_TRUE(h.messages.shown.empty());
        EXPECT_TRUE(engine.callsNamed({"calc", "get_input_info", "get_output_info"}).empty());
        EXPECT_TRUE(h.calc().rtSingle->toPlainText().isEmpty());
    };
    expect_off("at start");
    EXPECT_TRUE(h.window->toolbarButton("OpenAcft")->isEnabled());
    EXPECT_TRUE(h.window->toolbarButton("Sidecalc")->isEnabled());
    EXPECT_TRUE(h.window->toolbarButton("Help")->isEnabled());
    openAircraft("alpha");
    engine.calls.clear();
    expect_off("with an aircraft and no mode");
    h.window->modeMenus().singleParent(0)->actions().at(1)->trigger();
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    h.window->mnuCloseAircraft_Click();
    // Closing asked its question through the same message list, which expect_off requires to be
    // empty.
    h.messages.shown.clear();
    engine.calls.clear();
    expect_off("after Close Aircraft");
}

TEST_F(ShellTest, SelectionDialogCaptionsItsListsAndShowsTheCurrentFolder) {
    // Enough folders before the model folder that it starts out of sight.
    for (int i = 0; i < 80; ++i) {
        // Appended: g++ 12 warns falsely (-Wrestrict) on a literal prepended
        // to a temporary string.
        const std::string name = std::string("a").append(std::to_string(100 + i));
        std::filesystem::create_directories(h.folder.path() / name);
    }
    // The names a100 to a179 sort before "zz", and the model folder lies one level deeper, so the
    // list has to open a branch and scroll to show it.
    const auto deep = h.folder.path() / "zz" / "models";
    std::filesystem::create_directories(deep);
    startIn(deep);
    bool shown_in_view = false;
    QString current;
    OnNextModal([&](QWidget* modal) {
        auto* dialog = static_cast<frmAcOpen*>(modal);
        // The ampersands make Alt+F and Alt+A shortcuts. A label passes the focus on to its buddy,
        // so each has to name the list it captions.
        EXPECT_EQ(dialog->lblDirectory->text(), "Model &Folder");
        EXPECT_EQ(dialog->lblDirectory->buddy(), dialog->lstDirectory);
        EXPECT_EQ(dialog->lblAircraft->text(), "&Aircraft Models");
        EXPECT_EQ(dialog->lblAircraft->buddy(), dialog->lstAircraft);
        EXPECT_LT(dialog->lblDirectory->geometry().bottom(), dialog->lstDirectory->geometry().top());
        EXPECT_LT(dialog->lblAircraft->geometry().bottom(), dialog->lstAircraft->geometry().top());
        // QFileSystemModel reads folders in the background, so the row cannot be expected in view
        // as soon as the dialog appears.
        shown_in_view = WaitForCurrentFolderInView(*dialog);
        current = dialog->lstDirectory->currentIndex().data(QFileSystemModel::FilePathRole).toString();
        dialog->cmdAcCancel_Click();
    });
    h.window->mnuOpenAircraft_Click();
    EXPECT_TRUE(shown_in_view);
    // Being in view is not enough: the current row has to be the deep models folder itself and not
    // one of its parents.
    EXPECT_EQ(current.toStdString(), deep.string());
}

}  // namespace
}  // namespace talvera::testing
