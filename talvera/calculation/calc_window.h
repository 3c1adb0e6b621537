// The calculation window: the single-point tab and the table tab at the same
// place, at most one of them visible; opening and closing the aircraft and
// selecting the flight mode; the single-point grids, calculation and report.
#pragma once

#include <QWidget>
#include <iosfwd>
#include <string>

#include "shell/front_end.h"

class QFrame;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace talvera {

// The status bar's word when Cancel Test ended a table run.
inline constexpr const char* kTableRunCancelled =
    "Table run cancelled: the points computed were not made into a workbook.";

class CellTextEditor;
class FlexGrid;
class GridSplitter;
class PercentBox;
class frmCustomValues;
class ItemListEditor;
class mdiTalvera;

class frmMain : public QWidget {
    Q_OBJECT
  public:
    frmMain(FrontEnd& front_end, mdiTalvera& main_window);

    // Frame.
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    bool Form_KeyDown(int key);  // true when the key is consumed
    void ClearInputs();
    void cmdExitSingle_Click();
    void cmdDec_Click();
    // Shows or hides the window inside the main window.
    void showWindow();
    void hideWindow();
    bool windowVisible() const;

    // Aircraft opening and mode selection.
    void OpenAcft();
    void CloseAircraft();
    void LoadSelMode(double Mtype, int SelIndex);

    // Single-point tab.
    void LoadSingleGrids();
    void LoadInputGrid();
    void LoadOutputGrid();
    void cmdCalc_Click();
    // False when an input's cell stopped the calculation before it began.
    bool CalcGrid();
    void ShowOutputs();
    void PrintSingle();
    // The report as it would be printed now; a pure function of the tab.
    std::string SingleReportText();

    // Table tab: set-up, custom value lists, grid editing.
    void InitTableTest();
    void InitTableGrid();
    void UpdateTableGrid(short InputId, bool Iterated);
    void cmdCalcTT_Click();
    void cmdExitTT_Click();
    // Enter on a pick list moves its selected item to its partner list.
    void pickListEnter(QListWidget* list);
    void pickListDblClick(QListWidget* list);
    void moveAll(QListWidget* list);
    void LoadCustomEnums(int row);
    void ClearCustomValues(int row);
    frmCustomValues& customValues();
    void EditTableCell(int code);
    void fgTable_LeaveCell();
    void fgTable_GotFocus();
    void fgTable_EnterCell();
    void fgTable_Scroll();
    // The "Customize" button over the value cell of row EditRow, as far as
    // the grid shows that cell.
    void placeShowEnums();
    void ShowEnums_Click();
    // A key typed on the table grid: Enter or Space on a "Customize" cell
    // opens its dialog as a click does, Space elsewhere runs Calc, any
    // other key may open an editor.
    void fgTable_KeyPress(int code);

    // Table run.
    void RunTest();
    bool RunTable(std::ofstream& file);
    void DrawPercent(const std::string& xText, long lngPercent);
    // The progress bar beside a run's failure message says that it failed.
    void ShowRunFailed(const std::string& xText);
    void pt_Progress(short Value, const std::string& Information);
    void cmdCanxTT_Click();
    bool runInProgress() const { return running_; }

    // Controls, named as the program names them.
    QTabWidget* sstSingTest = nullptr;
    QLabel* ModeInTest = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    FlexGrid* fgInputs = nullptr;
    FlexGrid* fgOutputs = nullptr;
    // The boundary between the two grids, which the user may drag.
    GridSplitter* gridSplitter = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* cmdCalc = nullptr;
    QPushButton* cmdDec = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExitSingle = nullptr;
    ItemListEditor* comInputs = nullptr;
    CellTextEditor* txtInputs = nullptr;
    QTextEdit* rtSingle = nullptr;
    QListWidget* lstCalcErrors = nullptr;
    QListWidget* lstCalcWarnings = nullptr;

    QTabWidget* sstTabTest = nullptr;
    QLabel* TableInTest1 = nullptr;
    QLabel* TableInTest = nullptr;
    QListWidget* lstInPickList = nullptr;
    QListWidget* lstInPicks = nullptr;
    QListWidget* lstOutPickList = nullptr;
    QListWidget* lstOutPicks = nullptr;
    FlexGrid* fgTable = nullptr;
    CellTextEditor* txtEdit = nullptr;
    ItemListEditor* comTtEnums = nullptr;
    QPushButton* ShowEnums = nullptr;
    QPushButton* cmdCalcTT = nullptr;
    QPushButton* cmdExitTT = nullptr;
    QPushButton* cmdCalcTT1 = nullptr;
    QPushButton* cmdExitTT1 = nullptr;
    QPushButton* cmdCanxTT = nullptr;
    PercentBox* picPercent = nullptr;
    QPushButton *cmdIRight = nullptr, *cmdIRightRight = nullptr, *cmdILeft = nullptr,
                *cmdILeftLeft = nullptr, *cmdORight = nullptr, *cmdORightRight = nullptr,
                *cmdOLeft = nullptr, *cmdOLeftLeft = nullptr;

    // Where a report is written when no printer can be had; empty to ask for
    // the system's printer first.
    std::string reportPdfPath;

    // The drawn size in the window's font, or more where its contents need it.
    QSize sizeHint() const override;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void buildSingleTab();
    void fitSubWindow(QMdiSubWindow& sub);
    void buildTableTab();
    void OpenSelectedAcft();
    void setBusy(bool busy);

    // Single-point editing.
    void fgInputs_KeyPress(int code);
    void EditInputCell(int code);
    bool txtInputs_KeyPress(int code);
    bool GridEditKeyDown(int key);
    void fgInputs_LeaveCell();
    void comInputs_Commit();
    void comInputs_LostFocus();
    void comInputs_KeyPress(int code);
    void markOutputsStale();
    void setPrintEnabled(bool enabled);

    bool tableEditKeyDown(int key);
    bool txtEdit_KeyPress(int code);
    void comTtEnums_Commit();
    void restoreAfterRun();
    bool eventFilter(QObject* watched, QEvent* event) override;

    FrontEnd& fe_;
    TypeDef& s_;
    mdiTalvera& mdi_;
    frmCustomValues* custom_ = nullptr;
    bool running_ = false;
    int lastPercent_ = -1;
    bool busy_ = false;
    // Guards the commit of a typed value against running again while its own
    // limit question is shown (the editor loses the focus to the question).
    bool committing_ = false;
    int editCol_ = 0;
    // The units of the input whose text editor is open, as the engine gives
    // them: a typed value may name them.
    std::string editUnits_;
    // Whether the last commit of a text editor was refused or declined: the
    // refused row then stays current, for the value typed next.
    bool editRefused_ = false;
    // The row and input the item list was opened for.
    struct ListEdit {
        int row = 0;
        short input_id = 0;
        short type = 0;
    } listEdit_;
};

}  // namespace talvera
