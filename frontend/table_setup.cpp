// The table tab: its preparation for a mode, its Calc and its Exit.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

#include "calc_window.h"
#include "flex_grid.h"
#include "main_window.h"

namespace talvera {

void frmMain::InitTableTest() {}

void frmMain::cmdCalcTT_Click() {}

void frmMain::cmdExitTT_Click() {
    TableInTest1->setText("");
    TableInTest->setText("");
    sstTabTest->hide();
    sstTabTest->setEnabled(false);
    fgTable->shrinkTo(2);
    lstOutPicks->clear();
    lstOutPickList->clear();
    lstInPicks->clear();
    lstInPickList->clear();
    mdi_.mnuModeInfo->setEnabled(false);
    mdi_.toolbarButton("CalcTest")->setEnabled(false);
    mdi_.mnuCalc->setEnabled(false);
    mdi_.EnableModes();
    hideWindow();
}

}  // namespace talvera
