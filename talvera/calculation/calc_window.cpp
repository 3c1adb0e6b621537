// The calculation window's frame: its controls, load, activation, help
// topics, the commit of open editors and the single-point tab's Exit and
// Toggle Decimals buttons.
#include "calculation/calc_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "shell/main_window.h"
#include "tables/percent_box.h"

namespace talvera {

namespace {

constexpr int kWindowWidth = 10710;   // twips
constexpr int kWindowHeight = 7395;   // twips

struct Column {
    const char* header;
    int width;  // twips
};
constexpr Column kInputColumns[] = {{"ID", 650},      {"Name", 3000},     {"Min Val", 1000},
                                    {"Max Val", 1000}, {"Input Val", 2000}, {"Units", 1000},
                                    {nullptr, 1}};
constexpr Column kOutputColumns[] = {
    {"ID", 650}, {"Name", 3000}, {"Output Val", 2000}, {"Units", 1000}, {nullptr, 1}};
constexpr Column kTableColumns[] = {{"P", 300},           {"ID", 650},
                                    {"Name", 2550},       {"Min Val", 1000},
                                    {"Max Val", 1000},    {"Input Val", 1000},
                                    {"Min Iter Val", 1000}, {"Max Iter Val", 1000},
                                    {"Step By", 1000},    {nullptr, 1}};

template <std::size_t N>
void SetColumns(FlexGrid* grid, const Column (&columns)[N]) {
    grid->setCurrentCell(-1, -1);
    for (std::size_t c = 0; c < N; ++c) {
        grid->setColWidthTwips(int(c), columns[c].width);
        if (columns[c].header) grid->setText(0, int(c), columns[c].header);
    }
}

QPushButton* Button(QWidget* parent, const char* caption, const char* tooltip, QRect twips) {
    auto* button = new QPushButton(caption, parent);
    if (tooltip) button->setToolTip(tooltip);
    button->setGeometry(Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()),
                        Pixels(twips.height()));
    return button;
}

}  // namespace

frmMain::frmMain(FrontEnd& front_end, mdiTalvera& main_window)
    : QWidget(nullptr), fe_(front_end), s_(front_end.state), mdi_(main_window) {
    setObjectName("frmMain");
    buildSingleTab();
    buildTableTab();
    InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
}

void frmMain::buildSingleTab() {
    sstSingTest = new QTabWidget(this);
    sstSingTest->setObjectName("sstSingTest");
    sstSingTest->setGeometry(0, 0, Pixels(kWindowWidth), Pixels(kWindowHeight));
    auto* page = new QWidget;
    sstSingTest->addTab(page, "Inputs  /  Outputs");

    ModeInTest = new QLabel(page);
    ModeInTest->setGeometry(Pixels(120), Pixels(60), Pixels(9000), Pixels(300));
    Label1 = new QLabel("I  N P U T S ", page);
    Label1->setGeometry(Pixels(90), Pixels(400), Pixels(300), Pixels(1400));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    fgInputs = new FlexGrid(7, page);
    fgInputs->setObjectName("fgInputs");
    fgInputs->setGeometryTwips(420, 400, 8500, 1400);
    Label2 = new QLabel("O U T P U T S ", page);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Label2->setGeometry(Pixels(90), Pixels(1960), Pixels(300), Pixels(1400));
    fgOutputs = new FlexGrid(5, page);
    fgOutputs->setObjectName("fgOutputs");
    fgOutputs->setGeometryTwips(420, 1960, 8500, 1400);

    Frame1 = new QFrame(page);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(Pixels(9000), Pixels(1820), Pixels(1650), Pixels(2200));
    cmdCalc = Button(Frame1, "Calc", "Calc Test", {120, 120, 1410, 400});
    cmdDec = Button(Frame1, "Toggle Decimals", nullptr, {120, 620, 1410, 400});
    cmdPrint = Button(Frame1, "Print", "Print Test", {120, 1120, 1410, 400});
    cmdExitSingle = Button(Frame1, "Exit", "Exit Single Point Test", {120, 1620, 1410, 400});
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdDec, &QPushButton::clicked, this, [this] { cmdDec_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintSingle(); });
    connect(cmdExitSingle, &QPushButton::clicked, this, [this] { cmdExitSingle_Click(); });

    comInputs = new ItemListEditor(fgInputs);
    comInputs->setToolTip("Select Input");
    comInputs->resize(Pixels(2400), Pixels(1200));
    comInputs->hide();
    txtInputs = new CellTextEditor(fgInputs);
    txtInputs->setToolTip("Edit Input");
    txtInputs->resize(Pixels(2000), Pixels(330));
    txtInputs->hide();
    rtSingle = new QTextEdit(page);
    rtSingle->hide();

    lstCalcErrors = new QListWidget;
    sstSingTest->addTab(lstCalcErrors, "Errors");
    lstCalcWarnings = new QListWidget;
    sstSingTest->addTab(lstCalcWarnings, "Warnings");

    connect(fgInputs, &FlexGrid::keyPressed, this, [this](int code) { fgInputs_KeyPress(code); });
    connect(fgInputs, &FlexGrid::dblClicked, this, [this] { EditInputCell(0); });
    connect(fgInputs, &FlexGrid::gotFocus, this, [this] { fgInputs_LeaveCell(); });
    txtInputs->onKeyDown = [this](int key) { return GridEditKeyDown(key); };
    txtInputs->onKeyPress = [this](int code) { return txtInputs_KeyPress(code); };
    txtInputs->onLostFocus = [this] { fgInputs_LeaveCell(); };
    comInputs->onKeyPress = [this](int code) { comInputs_KeyPress(code); };
    comInputs->onDblClick = [this] { comInputs_KeyPress(13); };
    comInputs->onLostFocus = [this] { comInputs_LostFocus(); };

    sstSingTest->hide();
    sstSingTest->setEnabled(false);
}

void frmMain::buildTableTab() {
    sstTabTest = new QTabWidget(this);
    sstTabTest->setObjectName("sstTabTest");
    sstTabTest->setToolTip("Set Up Table Test");
    sstTabTest->setGeometry(0, 0, Pixels(kWindowWidth), Pixels(kWindowHeight));
    auto* picks = new QWidget;
    sstTabTest->addTab(picks, "Inputs / Outputs");
    auto* values = new QWidget;
    sstTabTest->addTab(values, "Values");

    TableInTest1 = new QLabel(picks);
    TableInTest1->setToolTip("Mode In Test");
    TableInTest1->setGeometry(Pixels(120), Pixels(60), Pixels(9000), Pixels(300));
    auto list = [picks](const char* label, QRect twips) {
        auto* caption = new QLabel(label, picks);
        caption->setGeometry(Pixels(twips.x()), Pixels(twips.y() - 280), Pixels(twips.width()),
                             Pixels(260));
        auto* box = new QListWidget(picks);
        box->setGeometry(Pixels(twips.x()), Pixels(twips.y()), Pixels(twips.width()),
                         Pixels(twips.height()));
        return box;
    };
    lstInPickList = list("Inputs Available", {120, 700, 3900, 2500});
    lstInPicks = list("Inputs To Iterate", {5800, 700, 3900, 2500});
    lstOutPickList = list("Outputs Available", {120, 3700, 3900, 2500});
    lstOutPicks = list("Outputs To View", {5800, 3700, 3900, 2500});
    cmdIRight = Button(picks, ">", "Move Input to Input Pick List", {4300, 900, 1200, 400});
    cmdIRightRight = Button(picks, ">>", "Move All Inputs to Input Pick List", {4300, 1400, 1200, 400});
    cmdILeft = Button(picks, "<", "Move Input to Input List", {4300, 1900, 1200, 400});
    cmdILeftLeft = Button(picks, "<<", "Move All Inputs to Input List", {4300, 2400, 1200, 400});
    cmdORight = Button(picks, ">", "Move Output to Output Pick List", {4300, 3900, 1200, 400});
    cmdORightRight = Button(picks, ">>", "Move All Outputs to Output Pick List", {4300, 4400, 1200, 400});
    cmdOLeft = Button(picks, "<", "Move Output to Output List", {4300, 4900, 1200, 400});
    cmdOLeftLeft = Button(picks, "<<", "Move All Outputs to Output List", {4300, 5400, 1200, 400});
    cmdCalcTT1 = Button(picks, "&Calc", "Calc Test", {7000, 6400, 1200, 400});
    cmdExitTT1 = Button(picks, "E&xit", "Exit Table Test", {8400, 6400, 1200, 400});

    TableInTest = new QLabel(values);
    TableInTest->setToolTip("Mode In Test");
    TableInTest->setGeometry(Pixels(120), Pixels(60), Pixels(9000), Pixels(300));
    fgTable = new FlexGrid(10, values);
    fgTable->setObjectName("fgTable");
    fgTable->setToolTip("Edit Input Values");
    fgTable->setGeometryTwips(120, 400, 10300, 3000);
    txtEdit = new CellTextEditor(fgTable);
    txtEdit->setToolTip("Edit Value");
    txtEdit->resize(Pixels(1000), Pixels(300));
    txtEdit->hide();
    comTtEnums = new ItemListEditor(fgTable);
    comTtEnums->setToolTip("Select Input");
    comTtEnums->resize(Pixels(2400), Pixels(1200));
    comTtEnums->hide();
    // Beside the grid rather than in it: the button stays usable while a run
    // has the grid disabled.
    ShowEnums = Button(values, "Customize", "Enter Custom Input Values", {0, 0, 1000, 300});
    ShowEnums->hide();
    picPercent = new PercentBox(values);
    picPercent->setGeometry(Pixels(120), Pixels(5700), Pixels(6000), Pixels(400));
    picPercent->hide();
    cmdCanxTT = Button(values, "Cancel Test", nullptr, {6400, 5700, 1500, 400});
    cmdCanxTT->hide();
    cmdCalcTT = Button(values, "&Calc", "Calc Test", {7000, 6400, 1200, 400});
    cmdExitTT = Button(values, "E&xit", "Exit Table Test", {8400, 6400, 1200, 400});

    connect(cmdIRight, &QPushButton::clicked, this, [this] { pickListEnter(lstInPickList); });
    connect(cmdIRightRight, &QPushButton::clicked, this, [this] { moveAll(lstInPickList); });
    connect(cmdILeft, &QPushButton::clicked, this, [this] { pickListEnter(lstInPicks); });
    connect(cmdILeftLeft, &QPushButton::clicked, this, [this] { moveAll(lstInPicks); });
    connect(cmdORight, &QPushButton::clicked, this, [this] { pickListEnter(lstOutPickList); });
    connect(cmdORightRight, &QPushButton::clicked, this, [this] { moveAll(lstOutPickList); });
    connect(cmdOLeft, &QPushButton::clicked, this, [this] { pickListEnter(lstOutPicks); });
    connect(cmdOLeftLeft, &QPushButton::clicked, this, [this] { moveAll(lstOutPicks); });
    for (QPushButton* calc : {cmdCalcTT, cmdCalcTT1})
        connect(calc, &QPushButton::clicked, this, [this] { cmdCalcTT_Click(); });
    for (QPushButton* exit : {cmdExitTT, cmdExitTT1})
        connect(exit, &QPushButton::clicked, this, [this] { cmdExitTT_Click(); });
    connect(cmdCanxTT, &QPushButton::clicked, this, [this] { cmdCanxTT_Click(); });
    connect(ShowEnums, &QPushButton::clicked, this, [this] { ShowEnums_Click(); });
    connect(sstTabTest, &QTabWidget::currentChanged, this, [this] { fe_.topic(301); });
    for (QListWidget* box : {lstInPickList, lstInPicks, lstOutPickList, lstOutPicks}) {
        box->installEventFilter(this);
        connect(box, &QListWidget::itemDoubleClicked, this, [this, box] { pickListDblClick(box); });
    }
    connect(fgTable, &FlexGrid::keyPressed, this, [this](int code) {
        if (code == 32)
            cmdCalcTT_Click();
        else
            EditTableCell(code);
    });
    connect(fgTable, &FlexGrid::dblClicked, this, [this] { EditTableCell(0); });
    connect(fgTable, &FlexGrid::gotFocus, this, [this] { fgTable_GotFocus(); });
    connect(fgTable, &FlexGrid::enterCell, this, [this] { fgTable_EnterCell(); });
    connect(fgTable, &FlexGrid::scrolled, this, [this] { fgTable_Scroll(); });
    txtEdit->onKeyDown = [this](int key) { return tableEditKeyDown(key); };
    txtEdit->onKeyPress = [this](int code) { return txtEdit_KeyPress(code); };
    txtEdit->onLostFocus = [this] { fgTable_LeaveCell(); };
    comTtEnums->onKeyPress = [this](int code) {
        if (code == 13) comTtEnums_Commit();
        if (code == 27) {
            comTtEnums->hide();
            fgTable->setFocus();
        }
    };
    comTtEnums->onDblClick = [this] { comTtEnums_Commit(); };
    comTtEnums->onLostFocus = [this] {
        if (!comTtEnums->isHidden()) comTtEnums_Commit();
    };

    sstTabTest->hide();
    sstTabTest->setEnabled(false);
}

void frmMain::setBusy(bool busy) {
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::showWindow() {
    show();
    if (auto* sub = mdi_.calcSubWindow()) {
        sub->showNormal();
        sub->adjustSize();
        Form_Activate();
    }
}

void frmMain::hideWindow() {
    if (auto* sub = mdi_.calcSubWindow()) sub->hide();
}

bool frmMain::windowVisible() const {
    auto* sub = mdi_.calcSubWindow();
    return sub != nullptr && !sub->isHidden();
}

void frmMain::Form_Load() {
    resize(Pixels(kWindowWidth), Pixels(kWindowHeight));
    setMinimumSize(size());
    s_.FirstOpen = kTrue;
    SetColumns(fgInputs, kInputColumns);
    SetColumns(fgOutputs, kOutputColumns);
    SetColumns(fgTable, kTableColumns);
    if (!sstTabTest->isHidden()) fe_.topic(301);
    if (!sstSingTest->isHidden()) fe_.topic(200);
    showWindow();
}

void frmMain::Form_Activate() {
    if (auto* sub = mdi_.calcSubWindow()) sub->move(0, 0);
}

void frmMain::Form_Deactivate() { fe_.topic(0); }

bool frmMain::Form_KeyDown(int key) {
    if (fe_.HelpObject) fe_.HelpObject->HHWindow = "Main";
    fe_.topic(100);
    if (sstSingTest->isHidden() && sstTabTest->isHidden()) fe_.topic(101);
    if (!sstSingTest->isHidden()) fe_.topic(200);
    if (!sstTabTest->isHidden()) fe_.topic(301);
    if (key != 112) return false;
    fe_.show_topic();
    return true;
}

void frmMain::ClearInputs() {
    if (!comInputs->isHidden()) {
        comInputs_LostFocus();
        fgInputs_LeaveCell();
    }
    if (!txtInputs->isHidden()) fgInputs_LeaveCell();
    if (!comTtEnums->isHidden()) {
        comTtEnums_Commit();
        fgTable_LeaveCell();
    }
    if (!txtEdit->isHidden()) fgTable_LeaveCell();
    fe_.topic(0);
}

void frmMain::cmdExitSingle_Click() {
    ModeInTest->setText("");
    sstSingTest->hide();
    sstSingTest->setEnabled(false);
    fgInputs->shrinkTo(2);
    fgOutputs->shrinkTo(2);
    mdi_.EnableModes();
    mdi_.mnuModeInfo->setEnabled(false);
    mdi_.toolbarButton("CalcTest")->setEnabled(false);
    mdi_.mnuCalc->setEnabled(false);
    setPrintEnabled(false);
    hideWindow();
}

void frmMain::cmdDec_Click() { mdi_.mnuLimitDec->trigger(); }

void frmMain::setPrintEnabled(bool enabled) {
    mdi_.toolbarButton("Print")->setEnabled(enabled);
    mdi_.mnuPrint->setEnabled(enabled);
    cmdPrint->setEnabled(enabled);
}

}  // namespace talvera
