// The program's main window: menu bar, toolbar and status bar around the
// calculation window, start-up and shut-down, the information commands, help,
// the utilities program and the flight-mode menus.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "shell/front_end.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace talvera {

class ModeMenus;
class frmAcOpen;
class frmMain;

class mdiTalvera : public QMainWindow {
    Q_OBJECT
  public:
    explicit mdiTalvera(FrontEnd& front_end);
    ~mdiTalvera() override;

    // Start-up; the shut-down runs when the window closes.
    void MDIForm_Load();
    void MDIForm_Unload();

    frmMain& calcWindow() { return *frmMain_; }
    QMdiSubWindow* calcSubWindow() { return calcSub_; }
    // The selection dialog, loaded on its first showing and kept while hidden.
    frmAcOpen& acOpen();
    bool acOpenLoaded() const { return !acOpen_.isNull(); }
    ModeMenus& modeMenus() { return *modeMenus_; }
    QAction* toolbarButton(const QString& key) const;
    QLabel* statusPanel(int panel) const;
    bool limitDecimals() const;

    // Flight-mode menus.
    void LoadModes();
    void EnableModes();
    void ClearModeEnable();
    void UnLoadMenus();

    // Command handlers.
    void mnuMenu_Click();  // opening File, Test, View or Tools
    void mnuOpenAircraft_Click();
    void mnuCloseAircraft_Click();
    void mnuPrint_Click();
    void mnuFileExit_Click();
    void mnuCalc_Click();
    void mnuSidecalc_Click();
    void mnuLimitDec_Click();
    void mnuLibInfo_Click();
    void mnuAcftInfo_Click();
    void mnuModeInfo_Click();
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuHelpContents_Click();
    void mnuHelpSearch_Click();
    void mnuTechSupport_Click();
    void mnuHelpAbout_Click();
    void tbToolBar_ButtonClick(const QString& key);

    // Menus and items, named as the program names them.
    QMenu* mnuFile = nullptr;
    QAction* mnuOpenAircraft = nullptr;
    QAction* mnuCloseAircraft = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuTest = nullptr;
    QMenu* mnuTestSingle = nullptr;
    QMenu* mnuTableTest = nullptr;
    QAction* mnuCalc = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuSidecalc = nullptr;
    QMenu* mnuOption = nullptr;
    QAction* mnuLimitDec = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuLibInfo = nullptr;
    QAction* mnuAcftInfo = nullptr;
    QAction* mnuModeInfo = nullptr;
    QAction* mnuViewToolbar = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpContents = nullptr;
    QAction* mnuHelpSearch = nullptr;
    QAction* mnuTechSupport = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QToolBar* tbToolBar = nullptr;

    // Locks and unlocks the five menus and the toolbar around a table run;
    // a close asked for during the run happens when it has ended.
    void setRunLock(bool locked);
    void runEnded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void modePicked(bool table, short category, int index);
    void showTime();
    void showLockKeys();

    FrontEnd& fe_;
    TypeDef& s_;
    QMdiArea* mdi_ = nullptr;
    QMdiSubWindow* calcSub_ = nullptr;
    frmMain* frmMain_ = nullptr;
    ModeMenus* modeMenus_ = nullptr;
    QPointer<frmAcOpen> acOpen_;
    QLabel* panels_[4] = {};
    bool unloaded_ = false;
    bool closeAfterRun_ = false;
};

}  // namespace talvera
