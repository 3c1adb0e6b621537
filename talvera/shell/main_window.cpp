/*
 * Builds the program's frame, with menus, toolbar, status bar and an area holding the calculation
 * window, and passes most commands on to that window. MDIForm_Load follows construction: it fills
 * the shared state from the settings, creates the help object and loads the calculation window.
 * MDIForm_Unload takes this down once, on closing. The engine's modes are put into the menus by
 * LoadModes, and a pick comes back through modePicked. A close during a table run only asks for
 * its cancellation, and runEnded then closes the window.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <system_error>

#include <placement/window_placement.h>
#include <textconv/text_conversions.h>
#include <textconv/typed_number.h>

#include "calculation/calc_window.h"
#include "calculation/font_twips.h"
#include "shell/about_dialogs.h"
#include "shell/aircraft_info_dialog.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/elided_label.h"
#include "shell/mode_menus.h"
#include "shell/settings_store.h"

namespace talvera {

namespace {

constexpr int kFrameWidth = 11000;  // twips
constexpr int kFrameHeight = 9000;  // twips
constexpr int kLockKeysPollMs = 200;

// Toolbar buttons in order: key, tool tip, picture (shipped in the
// program's resources, so that no icon theme is needed); an empty key is a
// separator.
struct ToolButton {
    const char* key;
    const char* tooltip;
    const char* picture;
};
constexpr ToolButton kToolButtons[] = {
    {"OpenAcft", "Open Aircraft", ":/icons/open.png"},
    {"CalcTest", "Calc", ":/icons/calc.png"},
    {"", "", ""},
    {"Print", "Print Test", ":/icons/print.png"},
    {"", "", ""},
    {"Sidecalc", "Sidecalc", ":/icons/sidecalc.png"},
    {"Help", "Talvera Help", ":/icons/help.png"},
};

// An id of 0 stores no property. eventFilter reads a missing property as 0 too, so such an item
// has no help topic.
QAction* Item(QMenu* menu, const char* caption, const char* name, int help_id = 0) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (help_id) action->setProperty("helpContextId", help_id);
    return action;
}

QMenu* Menu(QMenuBar* bar, const char* caption, const char* name, int help_id) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    if (help_id) menu->menuAction()->setProperty("helpContextId", help_id);
    return menu;
}

// The type word of a mode-type mask taken as a whole.
const char* ModeTypeWord(short mode_type) {
    // Only exact values match: 3, the bits 1 and 2 together, gives an empty text, and so does 12,
    // although 4 and 8 each have a word.
    switch (mode_type) {
        case 1: return "Manual Mode";
        case 2: return "Standard Mode";
        case 4: return "Calcs Airspeed";
        case 8: return "Calcs Altitude";
        case 16: return "Calcs Altitude & Airspeed";
        default: return "";
    }
}

}  // namespace

mdiTalvera::mdiTalvera(FrontEnd& front_end)
    : QMainWindow(nullptr), fe_(front_end), s_(front_end.state) {
    setObjectName("mdiTalvera");
    new placement::DialogCentring(*this);
    new placement::OpensOnScreen(*this);
    mdi_ = new QMdiArea(this);
    // Where the screen holds less than the calculation window needs, the
    // window scrolls inside the area.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // Menus, toolbar and panels are built before the calculation window, which is given a
    // reference to this frame and may reach for them.
    buildMenus();
    buildToolbar();
    buildStatusBar();
    frmMain_ = new frmMain(fe_, *this);
    calcSub_ = mdi_->addSubWindow(frmMain_, Qt::SubWindow | Qt::WindowTitleHint);
    // The calculation window moves to the corner when activated and leaves
    // the help topic at 0 when it loses the activation.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        // The area passes null when none of its windows is active, so losing the activation also
        // takes the else branch.
        if (active == calcSub_)
            frmMain_->Form_Activate();
        else
            frmMain_->Form_Deactivate();
    });
    calcSub_->setWindowTitle("Talvera");
    calcSub_->hide();
}

// The area is a child, deleted by the base class after this class's own members are gone. A
// connection still alive then would run the activation handler on a half-destroyed window.
mdiTalvera::~mdiTalvera() {
    // The area reports its windows' deactivation while it is torn down.
    disconnect(mdi_, nullptr, this, nullptr);
}

// The numbers are help topic ids, kept on the actions for eventFilter: 105 on Open Aircraft leads
// to the anchor "open-aircraft". The submenus are made without the helper, so they set the same
// property by hand.
void mdiTalvera::buildMenus() {
    QMenuBar* bar = menuBar();
    mnuFile = Menu(bar, "&File", "mnuFile", 104);
    mnuOpenAircraft = Item(mnuFile, "&Open Aircraft", "mnuOpenAircraft", 105);
    mnuCloseAircraft = Item(mnuFile, "&Close Aircraft", "mnuCloseAircraft", 109);
    mnuPrint = Item(mnuFile, "Print", "mnuPrint", 110);
    mnuFile->addSeparator()->setObjectName("mnuFileBar5");
    mnuFileExit = Item(mnuFile, "E&xit", "mnuFileExit", 111);

    mnuTest = Menu(bar, "&Test", "mnuTest", 112);
    mnuTestSingle = mnuTest->addMenu("&Single Point");
    mnuTestSingle->setObjectName("mnuTestSingle");
    mnuTestSingle->menuAction()->setProperty("helpContextId", 113);
    mnuTableTest = mnuTest->addMenu("&Table");
    mnuTableTest->setObjectName("mnuTableTest");
    mnuTableTest->menuAction()->setProperty("helpContextId", 114);
    // Both submenus report through one callback; the flag tells a table pick from a single-point
    // pick, and the index is the mode's position within its category.
    modeMenus_ = new ModeMenus(mnuTestSingle, mnuTableTest,
                               [this](bool table, short category, int index) {
                                   modePicked(table, category, index);
                               });

    // An action placed straight on the bar, so a click calculates at once without a drop-down.
    mnuCalc = bar->addAction("&Calc");
    mnuCalc->setObjectName("mnuCalc");

    mnuTools = Menu(bar, "T&ools", "mnuTools", 115);
    mnuSidecalc = Item(mnuTools, "Sidecalc", "mnuSidecalc");
    mnuOption = Menu(bar, "&Options", "mnuOption", 0);
    mnuLimitDec = Item(mnuOption, "Limit Decimals Displayed", "mnuLimitDec");
    mnuLimitDec->setCheckable(true);
    mnuView = Menu(bar, "&View", "mnuView", 116);
    mnuLibInfo = Item(mnuView, "Library Info", "mnuLibInfo", 117);
    mnuAcftInfo = Item(mnuView, "Aircraft Info", "mnuAcftInfo", 118);
    mnuModeInfo = Item(mnuView, "Mode Info", "mnuModeInfo", 119);
    mnuView->addSeparator()->setObjectName("mnuViewBar2");
    mnuViewToolbar = Item(mnuView, "&Toolbar", "mnuViewToolbar", 116);
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    mnuViewStatusBar = Item(mnuView, "Status &Bar", "mnuViewStatusBar", 116);
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);
    mnuHelp = Menu(bar, "&Help", "mnuHelp", 120);
    mnuHelpContents = Item(mnuHelp, "&Contents", "mnuHelpContents");
    // The application-wide context makes F1 work in the program's other windows too. An open menu
    // takes the key first, through eventFilter.
    mnuHelpContents->setShortcut(Qt::Key_F1);
    mnuHelpContents->setShortcutContext(Qt::ApplicationShortcut);
    mnuHelpSearch = Item(mnuHelp, "&Search For Help On...", "mnuHelpSearch");
    mnuHelp->addSeparator()->setObjectName("mnuHelpBar1");
    mnuTechSupport = Item(mnuHelp, "Technical Support", "mnuTechSupport");
    mnuHelpAbout = Item(mnuHelp, "&About Talvera...", "mnuHelpAbout");

    // There is nothing for these to act on before an aircraft is open. LoadModes turns Aircraft
    // Info on again.
    for (QAction* off : {mnuCloseAircraft, mnuPrint, mnuCalc, mnuAcftInfo, mnuModeInfo})
        off->setEnabled(false);

    // Opening one of these menus clears the inputs before an item can be chosen. Help is not among
    // them; Contents clears the inputs itself when the calculation window is visible.
    for (QMenu* menu : {mnuFile, mnuTest, mnuView, mnuTools})
        connect(menu, &QMenu::aboutToShow, this, [this] { mnuMenu_Click(); });
    // F1 on a highlighted menu item shows that item's help topic.
    for (QMenu* menu : {mnuFile, mnuTest, mnuTestSingle, mnuTableTest, mnuTools, mnuOption, mnuView,
                        mnuHelp})
        menu->installEventFilter(this);
    connect(mnuOpenAircraft, &QAction::triggered, this, [this] { mnuOpenAircraft_Click(); });
    connect(mnuCloseAircraft, &QAction::triggered, this, [this] { mnuCloseAircraft_Click(); });
    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
    connect(mnuCalc, &QAction::triggered, this, [this] { mnuCalc_Click(); });
    connect(mnuSidecalc, &QAction::triggered, this, [this] { mnuSidecalc_Click(); });
    // triggered comes from the user's choice and not from setChecked, so restoring the saved check
    // mark in MDIForm_Load does not start a calculation.
    connect(mnuLimitDec, &QAction::triggered, this, [this] { mnuLimitDec_Click(); });
    connect(mnuLibInfo, &QAction::triggered, this, [this] { mnuLibInfo_Click(); });
    connect(mnuAcftInfo, &QAction::triggered, this, [this] { mnuAcftInfo_Click(); });
    connect(mnuModeInfo, &QAction::triggered, this, [this] { mnuModeInfo_Click(); });
    connect(mnuViewToolbar, &QAction::triggered, this, [this] { mnuViewToolbar_Click(); });
    connect(mnuViewStatusBar, &QAction::triggered, this, [this] { mnuViewStatusBar_Click(); });
    connect(mnuHelpContents, &QAction::triggered, this, [this] { mnuHelpContents_Click(); });
    connect(mnuHelpSearch, &QAction::triggered, this, [this] { mnuHelpSearch_Click(); });
    connect(mnuTechSupport, &QAction::triggered, this, [this] { mnuTechSupport_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
}

void mdiTalvera::buildToolbar() {
    tbToolBar = addToolBar("Toolbar");
    tbToolBar->setObjectName("tbToolBar");
    tbToolBar->setMovable(false);
    for (const ToolButton& button : kToolButtons) {
        if (*button.key == '\0') {
            tbToolBar->addSeparator();
            continue;
        }
        QAction* action = tbToolBar->addAction(QIcon(button.picture), button.tooltip);
        // The key serves as object name for toolbarButton and as the command in
        // tbToolBar_ButtonClick. Renaming one in the table means changing it in both uses.
        action->setObjectName(button.key);
        action->setToolTip(button.tooltip);
        const QString key = button.key;
        connect(action, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
    }
    // Calc and Print have nothing to act on until a mode is loaded.
    toolbarButton("CalcTest")->setEnabled(false);
    toolbarButton("Print")->setEnabled(false);
}

void mdiTalvera::buildStatusBar() {
    statusBar()->setObjectName("sbStatusBar");
    const char* texts[] = {"", "CAPS", "NUM", ""};
    // The panels are message, CAPS, NUM and clock, at index 0 to 3. The message panel alone
    // stretches and takes the spare width; the others stand at the right as permanent widgets,
    // which temporary status messages do not cover.
    for (int i = 0; i < 4; ++i) {
        // The message panel shortens a long path in its middle, not its end.
        panels_[i] = i == 0 ? new ElidedLabel(texts[i], this) : new QLabel(texts[i], this);
        if (i == 0)
            statusBar()->addWidget(panels_[i], 1);
        else
            statusBar()->addPermanentWidget(panels_[i]);
    }
    // The window never narrows below what the panels need to show whole.
    statusBar()->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    // The clock shows minutes but is refreshed each second, so a new minute appears about a second
    // late at most.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { showTime(); });
    clock->start(1000);
    // The lock keys change outside the program too: they are read often
    // enough that a panel follows a key as it is pressed.
    showLockKeys();
    // The first call above also runs without a source and hides both panels then; polling is
    // needed only where there is something to read.
    if (fe_.lock_keys != nullptr) {
        auto* locks = new QTimer(this);
        connect(locks, &QTimer::timeout, this, [this] { showLockKeys(); });
        locks->start(kLockKeysPollMs);
    }
}

void mdiTalvera::showLockKeys() {
    // Dim when off, normal when on; hidden where the state is not known
    // rather than showing a guess.
    const std::optional<LockKeyState> locks =
        fe_.lock_keys != nullptr ? fe_.lock_keys->read() : std::nullopt;
    // A read that fails hides the panels until a later poll succeeds, so they can come and go
    // while the program runs.
    panels_[1]->setVisible(locks.has_value());
    panels_[2]->setVisible(locks.has_value());
    if (!locks) return;
    panels_[1]->setEnabled(locks->caps_lock);
    panels_[2]->setEnabled(locks->num_lock);
}

void mdiTalvera::showTime() {
    panels_[3]->setText(QString::fromLatin1(textconv::PatternText(fe_.clock.now().local, "h:mm AMPM")));
}

// Separators have no object name and match no key. An unknown key gives null, which callers that
// use the result directly must rule out.
QAction* mdiTalvera::toolbarButton(const QString& key) const {
    for (QAction* action : tbToolBar->actions())
        if (action->objectName() == key) return action;
    return nullptr;
}

// Panels are counted from 1 here: 1 is the message, 4 the clock. The number is not checked, so it
// must lie in 1 to 4.
QLabel* mdiTalvera::statusPanel(int panel) const { return panels_[panel - 1]; }

bool mdiTalvera::limitDecimals() const { return mnuLimitDec->isChecked(); }

// Created on first use and kept for later calls. MDIForm_Unload tests the pointer itself instead
// of calling this, so closing does not create a dialog only to hide it.
frmAcOpen& mdiTalvera::acOpen() {
    if (acOpen_.isNull()) acOpen_ = new frmAcOpen(fe_, *this);
    return *acOpen_;
}

void mdiTalvera::MDIForm_Load() {
    // Width and height are each cut to the room on the screen, so a small screen may shorten one
    // and leave the other.
    resize(FontTwips(font()).size({kFrameWidth, kFrameHeight}).boundedTo(placement::AreaRoomOnScreen(*this)));
    mnuLimitDec->setChecked(false);
    // The machine-wide value comes first and gets the model subdirectory appended. Only when it
    // leaves AcftDir empty is the path saved at the last close used, and that one is taken as it
    // stands.
    GetKeyValue(kMachineKey, kMachineValue, s_.AcftDir);
    if (!s_.AcftDir.empty())
        s_.AcftDir += kModelSubdirectory;
    else
        s_.AcftDir = GetSetting(kSettingsSection, kDefaultPathKey, "");
    // Anything but "1" leaves the option off, a missing setting included. MDIForm_Unload writes
    // "1" or "0".
    if (GetSetting(kSettingsSection, kLimitDecKey, "") == "1") mnuLimitDec->setChecked(true);
    s_.FirstOpen = kTrue;
    s_.CrLf = "\r\n";
    s_.IcdVersion = fe_.engine.icd_version();
    setWindowTitle("Talvera");
    // Until this object exists, setting a topic does nothing. The path is not checked here; a
    // missing help file is reported when help is first asked for.
    fe_.HelpObject = std::make_unique<HTMLHelp>(fe_.help_display, fe_.messages);
    fe_.HelpObject->CHMFile = fe_.program_dir + "/Talvera.chm";
    fe_.HelpObject->HHWindow = "Main";
    fe_.HelpObject->HHTopicID = 0;
    showTime();
    // Comes last, so that the calculation window loads with the folder, the line ending and the
    // help object in place.
    frmMain_->Form_Load();
}

void mdiTalvera::closeEvent(QCloseEvent* event) {
    // A table run still works inside the engine: it is cancelled first, and
    // the window closes once the run has ended.
    if (frmMain_->runInProgress()) {
        // The flag asks the run to stop, and the ignored event keeps the window open meanwhile.
        // runEnded then closes again, and with no run in progress that second close reaches the
        // unloading below.
        s_.CancelTest = kTrue;
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    MDIForm_Unload();
    event->accept();
}

bool mdiTalvera::eventFilter(QObject* watched, QEvent* event) {
    auto* menu = qobject_cast<QMenu*>(watched);
    // Qt offers a key as ShortcutOverride before it looks for shortcuts. Once accepted, F1 comes
    // back as an ordinary KeyPress, which the next block handles; otherwise the Contents shortcut
    // would take it.
    if (menu != nullptr && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        event->accept();  // the open menu sees F1 before the Contents shortcut
        return false;
    }
    if (menu != nullptr && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        QAction* item = menu->activeAction();
        // With Exit highlighted the id is 111 and help opens at "exit". No highlighted item, or
        // one without an id, gives 0 and the key goes on to the default handling.
        const int id = item != nullptr ? item->property("helpContextId").toInt() : 0;
        if (id == 0) return QMainWindow::eventFilter(watched, event);
        fe_.topic(id);
        fe_.show_topic();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void mdiTalvera::runEnded() {
    setRunLock(false);
    // Closing waits for the event loop, so the engine is not shut down from inside the call that
    // reports the end of the run.
    if (closeAfterRun_) QTimer::singleShot(0, this, [this] { close(); });
}

void mdiTalvera::MDIForm_Unload() {
    // A second close must not shut the engine down or save the settings again. The flag is set
    // before processEvents below, which could deliver another close while this one is still under
    // way.
    if (unloaded_) return;
    unloaded_ = true;
    // The help windows are closed through the help object, so this comes before its release. After
    // the reset, topic and show_topic do nothing, and late calls to them do no harm.
    if (fe_.HelpObject) fe_.HelpObject->HHClose();
    QApplication::processEvents();
    fe_.HelpObject.reset();
    // The engine is asked which aircraft is open, in place of relying on the shared state. That
    // aircraft is closed before the engine is ended.
    s_.CurAircraft = fe_.engine.get_current_aircraft();
    if (s_.CurAircraft > 0) fe_.engine.close_aircraft(s_.CurAircraft);
    if (fe_.engine.is_initialized() == 1) fe_.engine.kill();
    SaveSetting(kSettingsSection, kDefaultPathKey, s_.AcftDir);
    SaveSetting(kSettingsSection, kLimitDecKey, mnuLimitDec->isChecked() ? "1" : "0");
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop in place of an
    // exception, and a file that cannot be removed is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(fe_.table_dir, error)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps the subtraction from wrapping on short names. The ending is
        // compared with its case: "A.TVT" goes, "A.tvt" stays, and so does a name listed in
        // tables_left.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".TVT") == 0 &&
            !fe_.tables_left.contains(name))
            std::filesystem::remove(entry.path(), error);
    }
    if (!acOpen_.isNull()) acOpen_->hide();
}

// Modes are added in the engine's order, so an item's place in its category equals the mode's
// index there. Each category that has modes ends with a separator. The shared mode fields serve as
// scratch space and are left holding the last mode read, not one the user picked.
void mdiTalvera::LoadModes() {
    mnuAcftInfo->setEnabled(true);
    for (short c = 0; c < 8; ++c) {
        const short count = fe_.engine.get_number_of_modes(c, kAllModeTypes);
        if (count <= 0) continue;
        for (short i = 0; i < count; ++i) {
            s_.SelModeId = fe_.engine.get_nth_mode_id(c, kAllModeTypes, i);
            fe_.engine.get_mode_info(s_.SelModeId, s_.ModeName, s_.ModeType);
            s_.ModeName = FixedField(s_.ModeName, kNameChars);
            // This mark is what EnableModes and UnLoadMenus go by, so both have an effect only
            // after modes were loaded.
            s_.HasModes[c] = kTrue;
            modeMenus_->addItem(c, QString::fromLatin1(s_.ModeName));
        }
        modeMenus_->addSeparator(c);
    }
}

// Only categories with modes are switched on, while ClearModeEnable switches off all eight.
void mdiTalvera::EnableModes() {
    for (short c = 0; c < 8; ++c)
        if (s_.HasModes[c] != 0) modeMenus_->setParentsEnabled(c, true);
}

void mdiTalvera::ClearModeEnable() {
    for (short c = 0; c < 8; ++c) modeMenus_->setParentsEnabled(c, false);
}

void mdiTalvera::UnLoadMenus() {
    for (short c = 0; c < 8; ++c) {
        if (s_.HasModes[c] == 0) continue;
        // Cleared along with the items, so a second call finds nothing to remove and EnableModes
        // does not switch on an emptied category.
        s_.HasModes[c] = kFalse;
        // Every item after item 0 goes, by position: a mode whose name reads
        // like the closing separator does not end the removal early.
        modeMenus_->removeItems(c);
    }
}

void mdiTalvera::modePicked(bool table, short category, int index) {
    // The mode is loaded first in both cases, since the table set-up and the single-point grids
    // are prepared for the mode just picked.
    frmMain_->LoadSelMode(category, index);
    if (table)
        frmMain_->InitTableTest();
    else
        frmMain_->LoadSingleGrids();
}

void mdiTalvera::mnuMenu_Click() { frmMain_->ClearInputs(); }

void mdiTalvera::mnuOpenAircraft_Click() {
    frmMain_->OpenAcft();
    // Drops whatever topic was set during the command; 0 stands for no topic and leads to the help
    // contents.
    fe_.topic(0);
}

void mdiTalvera::mnuCloseAircraft_Click() {
    MessageAnswer answer = fe_.messages.show({"Close " + FixedField(s_.AcftName, kNameChars) + "?",
                                              kProgramTitle, MessageIcon::Question,
                                              MessageButtons::YesNo});
    if (answer == MessageAnswer::Yes) frmMain_->CloseAircraft();
    fe_.topic(0);
}

void mdiTalvera::mnuPrint_Click() {
    frmMain_->PrintSingle();
    fe_.topic(0);
}

// Leaves the unloading to closeEvent, so Exit and the window's own close button take the same
// path.
void mdiTalvera::mnuFileExit_Click() { close(); }

void mdiTalvera::mnuCalc_Click() {
    // SingleTestActive decides which calculation runs: nonzero for the single point, 0 for the
    // table. The toolbar's Calc button follows the same rule.
    if (s_.SingleTestActive != 0)
        frmMain_->cmdCalc_Click();
    else
        frmMain_->cmdCalcTT_Click();
    fe_.topic(0);
}

void mdiTalvera::mnuSidecalc_Click() {
    fe_.starter.ExecuteApplication(fe_.program_dir + "/sidecalc", "", true);
}

// With the single-point pane in use, the figures are calculated again so that they follow the new
// setting; otherwise it is simply there for the next use. isHidden looks at the pane's own state,
// whether or not its window is on screen.
void mdiTalvera::mnuLimitDec_Click() {
    // The check mark has already flipped when the item triggers.
    if (!frmMain_->sstSingTest->isHidden()) mnuCalc_Click();
    fe_.topic(0);
}

void mdiTalvera::mnuLibInfo_Click() {
    s_.IcdVersion = fe_.engine.icd_version();
    std::string text = "ORVAN ICD Library Version " + textconv::ShownNumberText(textconv::NumberText(s_.IcdVersion));
    try {
        const double chart_version = fe_.engine.chart_library_version();
        text += "\r\nChart Library Version " + textconv::ShownNumberText(textconv::NumberText(chart_version));
    } catch (const LibraryUnavailable&) {
        // The chart library is missing: the engine line alone.
    }
    fe_.messages.show({text, "Library Information", MessageIcon::Information, MessageButtons::Ok});
    fe_.topic(0);
}

void mdiTalvera::mnuAcftInfo_Click() {
    frmAcInfo info(fe_, this);
    info.showModal();
}

void mdiTalvera::mnuModeInfo_Click() {
    s_.ModeName.clear();
    fe_.engine.get_mode_info(s_.SelModeId, s_.ModeName, s_.ModeType);
    const std::string name = FixedField(s_.ModeName, kNameChars);
    // With class "Climb", id 7 and type 2, the message reads "Climb Mode #7 ... " and the mode's
    // name, with "Standard Mode" on the next line.
    const std::string text = textconv::Trimmed(s_.ModeClassName) + " Mode #" +
                             std::to_string(s_.SelModeId) + " ... " + name + "\r" +
                             ModeTypeWord(s_.ModeType);
    fe_.messages.show({text, "Mode Info", MessageIcon::Information, MessageButtons::Ok});
}

void mdiTalvera::mnuViewToolbar_Click() {
    // The check mark has already flipped when the item triggers.
    tbToolBar->setVisible(mnuViewToolbar->isChecked());
}

void mdiTalvera::mnuViewStatusBar_Click() {
    statusBar()->setVisible(mnuViewStatusBar->isChecked());
}

void mdiTalvera::mnuHelpContents_Click() {
    if (!fe_.HelpObject) return;
    fe_.HelpObject->HHWindow = "Main";
    if (frmMain_->windowVisible()) {
        frmMain_->ClearInputs();
        fe_.topic(100);
        // The pane in use picks the topic: 200 for the single point, 301 for the table. The table
        // is tested last and wins if neither is hidden; with both hidden, 0 remains and the
        // contents are shown.
        long topic = 0;
        if (!frmMain_->sstSingTest->isHidden()) topic = 200;
        if (!frmMain_->sstTabTest->isHidden()) topic = 301;
        fe_.topic(topic);
    } else {
        fe_.topic(0);
    }
    if (fe_.HelpObject->HHTopicID < 1)
        fe_.HelpObject->HHDisplayContents();
    else
        fe_.HelpObject->HHDisplayTopicID();
}

void mdiTalvera::mnuHelpSearch_Click() {
    if (!fe_.HelpObject) return;
    fe_.HelpObject->HHWindow = "Main";
    fe_.HelpObject->HHDisplaySearch();
}

void mdiTalvera::mnuTechSupport_Click() {
    frmTechSup support(fe_, this);
    support.exec();
}

void mdiTalvera::mnuHelpAbout_Click() { (new frmAbout(this))->show(); }

void mdiTalvera::tbToolBar_ButtonClick(const QString& key) {
    // A toolbar click opens no menu, so the clearing that the menus do as they open is done here,
    // ahead of the command.
    frmMain_->ClearInputs();
    fe_.topic(0);
    if (key == "OpenAcft") {
        frmMain_->OpenAcft();
    } else if (key == "CalcTest") {
        if (s_.SingleTestActive == 0)
            frmMain_->cmdCalcTT_Click();
        else
            frmMain_->cmdCalc_Click();
    } else if (key == "Print") {
        frmMain_->PrintSingle();
    } else if (key == "Sidecalc") {
        mnuSidecalc_Click();
    } else if (key == "Help") {
        mnuHelpSearch_Click();
    }
}

// Disabling a menu's own action keeps it from being opened but leaves its items' enabled states
// alone, so unlocking brings back just what was available before.
void mdiTalvera::setRunLock(bool locked) {
    for (QMenu* menu : {mnuFile, mnuTest, mnuTools, mnuView, mnuHelp})
        menu->menuAction()->setEnabled(!locked);
    tbToolBar->setEnabled(!locked);
}

}  // namespace talvera
