// The calculation window's frame: its controls, load, activation, help
// topics, the commit of open editors and the single-point tab's Exit and
// Toggle Decimals buttons.
#include "calculation/calc_window.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include <placement/window_placement.h>

#include "calculation/cell_editors.h"
#include "calculation/flex_grid.h"
#include "calculation/font_twips.h"
#include "calculation/grid_splitter.h"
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
        if (columns[c].header) grid->setText(0, int(c), columns[c].header);
        grid->setColWidthTwips(int(c), columns[c].width);
    }
}

// A button at least as large as drawn, in the parent's font.
QPushButton* Button(QWidget* parent, const char* caption, const char* tooltip, QSize twips) {
    auto* button = new QPushButton(caption, parent);
    if (tooltip) button->setToolTip(tooltip);
    button->setMinimumSize(FontTwips(button->font()).size(twips));
    return button;
}

// A caption whose letters stand one a line: as narrow as its widest letter,
// so that no two letters and the blank between them share a line.
QLabel* StackedLabel(const char* caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return label;
}

// The labels share one width, as narrow as their widest letter, so that the
// grids beside them start at the same place.
void FitStackedLabels(std::initializer_list<QLabel*> labels) {
    int widest = 0;
    for (QLabel* label : labels) {
        const QFontMetrics metrics(label->font());
        for (const QChar letter : label->text())
            if (letter != ' ')
                widest = std::max(widest, metrics.horizontalAdvance(letter) + label->contentsMargins().left() +
                                              label->contentsMargins().right() + 1);
    }
    for (QLabel* label : labels) label->setFixedWidth(widest);
}

// The room an area gives a window of the least size given: all its inside,
// less a scroll bar's breadth along each side the least size passes.
QSize RoomIn(const QMdiArea& area, const QSize& least) {
    const QSize inside = area.contentsRect().size();
    const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    bool across = least.width() > inside.width();
    const bool down = least.height() > inside.height() - (across ? bar : 0);
    across = least.width() > inside.width() - (down ? bar : 0);
    return QSize(inside.width() - (down ? bar : 0), inside.height() - (across ? bar : 0)).expandedTo(least);
}

// Keeps the calculation window filling the main window's client area as
// that is resized, and the area never smaller than the calculation window's
// contents need while it is shown: the main window then stops shrinking
// where everything still fits, or where the screen ends, the area then
// scrolling the calculation window.
class AreaFollower final : public QObject {
  public:
    explicit AreaFollower(QMdiSubWindow& sub) : QObject(&sub) {
        if (QMdiArea* area = sub.mdiArea()) area->installEventFilter(this);
        sub.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The windows are asked for anew each time: while they are torn
        // down they no longer are what they were.
        auto* sub = qobject_cast<QMdiSubWindow*>(parent());
        QMdiArea* area = sub != nullptr ? sub->mdiArea() : nullptr;
        if (area == nullptr) return QObject::eventFilter(watched, event);
        const QEvent::Type type = event->type();
        const bool resized = watched == area && type == QEvent::Resize;
        const bool relaid = watched == sub && type == QEvent::LayoutRequest;
        const QSize least = sub->minimumSizeHint();
        // The area sized with the window: the calculation window with it.
        // Where the screen stops the area growing with the contents, the
        // calculation window grows inside it all the same.
        if (!sub->isHidden() && (resized || (relaid && sub->size().expandedTo(least) != sub->size())))
            sub->resize(RoomIn(*area, least));
        // The screen's room changes as the window is framed and moved.
        if (resized || relaid || (watched == sub && (type == QEvent::Show || type == QEvent::Hide))) {
            const int frame = 2 * area->frameWidth();
            const QSize needed = sub->isHidden() ? QSize(0, 0) : least + QSize(frame, frame);
            area->setMinimumSize(needed.boundedTo(placement::RoomOnScreen(*area)));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

frmMain::frmMain(FrontEnd& front_end, mdiTalvera& main_window)
    : QWidget(nullptr), fe_(front_end), s_(front_end.state), mdi_(main_window) {
    setObjectName("frmMain");
    buildSingleTab();
    buildTableTab();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sstSingTest);
    layout->addWidget(sstTabTest);
    InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
}

QSize frmMain::sizeHint() const {
    return QWidget::sizeHint().expandedTo(FontTwips(font()).size({kWindowWidth, kWindowHeight}));
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && Label1 != nullptr) FitStackedLabels({Label1, Label2});
}

void frmMain::buildSingleTab() {
    sstSingTest = new QTabWidget(this);
    sstSingTest->setObjectName("sstSingTest");
    auto* page = new QWidget;
    sstSingTest->addTab(page, "Inputs  /  Outputs");

    ModeInTest = new QLabel(page);
    Label1 = StackedLabel("I  N P U T S ", page);
    fgInputs = new FlexGrid(7, page);
    fgInputs->setObjectName("fgInputs");
    fgInputs->setTopTwips(400);
    fgInputs->setHeightTwips(1400);
    fgInputs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fgInputs->setGrowsToRows(true);
    Label2 = StackedLabel("O U T P U T S ", page);
    fgOutputs = new FlexGrid(5, page);
    fgOutputs->setObjectName("fgOutputs");
    fgOutputs->setTopTwips(1960);
    fgOutputs->setHeightTwips(1400);
    fgOutputs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fgOutputs->setTakesTheRest(true);
    FitStackedLabels({Label1, Label2});

    Frame1 = new QFrame(page);
    Frame1->setFrameShape(QFrame::Box);
    cmdCalc = Button(Frame1, "Calc", "Calc Test", {1410, 400});
    cmdDec = Button(Frame1, "Toggle Decimals", nullptr, {1410, 400});
    cmdPrint = Button(Frame1, "Print", "Print Test", {1410, 400});
    cmdExitSingle = Button(Frame1, "Exit", "Exit Single Point Test", {1410, 400});
    auto* buttons = new QVBoxLayout(Frame1);
    for (QPushButton* button : {cmdCalc, cmdDec, cmdPrint, cmdExitSingle}) buttons->addWidget(button);
    connect(cmdCalc, &QPushButton::clicked, this, [this] { cmdCalc_Click(); });
    connect(cmdDec, &QPushButton::clicked, this, [this] { cmdDec_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { PrintSingle(); });
    connect(cmdExitSingle, &QPushButton::clicked, this, [this] { cmdExitSingle_Click(); });

    // The mode line above; each grid with its label on its left; the buttons
    // beside the output grid, at its top, the input grid across above them.
    // Both grids take the growth across; downwards the input grid first,
    // until all its rows show, then the output grid, until the user drags
    // the boundary between them.
    auto* inputsPane = new QWidget(page);
    auto* inputsRow = new QHBoxLayout(inputsPane);
    inputsRow->setContentsMargins(0, 0, 0, 0);
    inputsRow->addWidget(Label1);
    inputsRow->addWidget(fgInputs, 1);
    auto* outputsPane = new QWidget(page);
    auto* outputsRow = new QHBoxLayout(outputsPane);
    outputsRow->setContentsMargins(0, 0, 0, 0);
    outputsRow->addWidget(Label2);
    outputsRow->addWidget(fgOutputs, 1);
    outputsRow->addWidget(Frame1, 0, Qt::AlignTop);
    gridSplitter = new GridSplitter(inputsPane, outputsPane, page);
    gridSplitter->setObjectName("gridSplitter");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(ModeInTest);
    layout->addWidget(gridSplitter, 1);

    comInputs = new ItemListEditor(fgInputs);
    comInputs->setToolTip("Select Input");
    comInputs->hide();
    txtInputs = new CellTextEditor(fgInputs);
    txtInputs->setToolTip("Edit Input");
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
    // Each page scrolls where the window is smaller than the page, so that a
    // window the user sized keeps its size when the table tab shows; its
    // Calc and Exit stay in view below it.
    auto scrolled = [](QWidget* page, QBoxLayout* commands) {
        auto* tab = new QWidget;
        auto* area = new QScrollArea(tab);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setWidget(page);
        const QMargins margins = page->layout()->contentsMargins();
        page->layout()->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);
        commands->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(area, 1);
        layout->addLayout(commands);
        return tab;
    };
    // Both tabs' captions in view, whole, however small the window.
    sstTabTest->setUsesScrollButtons(false);
    sstTabTest->setElideMode(Qt::ElideNone);
    auto* picks = new QWidget;
    auto* values = new QWidget;

    // Inputs above outputs: the available list on the left, the picked one on
    // the right, the move buttons between them; the lists take the growth.
    auto* pickLayout = new QGridLayout(picks);
    TableInTest1 = new QLabel(picks);
    TableInTest1->setToolTip("Mode In Test");
    pickLayout->addWidget(TableInTest1, 0, 0, 1, 3);
    auto list = [picks, pickLayout](const char* label, int row, int col) {
        pickLayout->addWidget(new QLabel(label, picks), row, col);
        auto* box = new QListWidget(picks);
        box->setMinimumSize(FontTwips(box->font()).size({3900, 2200}));
        pickLayout->addWidget(box, row + 1, col);
        pickLayout->setRowStretch(row + 1, 1);
        return box;
    };
    lstInPickList = list("Inputs Available", 1, 0);
    lstInPicks = list("Inputs To Iterate", 1, 2);
    lstOutPickList = list("Outputs Available", 3, 0);
    lstOutPicks = list("Outputs To View", 3, 2);
    pickLayout->setColumnStretch(0, 1);
    pickLayout->setColumnStretch(2, 1);
    auto moves = [picks, pickLayout](int row, std::initializer_list<QPushButton**> buttons,
                                     const char* const (&tips)[4]) {
        auto* column = new QVBoxLayout;
        const char* captions[] = {">", ">>", "<", "<<"};
        int i = 0;
        for (QPushButton** button : buttons) {
            *button = Button(picks, captions[i], tips[i], {1200, 400});
            column->addWidget(*button);
            ++i;
        }
        column->addStretch(1);
        pickLayout->addLayout(column, row, 1);
    };
    const char* const inputTips[4] = {"Move Input to Input Pick List", "Move All Inputs to Input Pick List",
                                      "Move Input to Input List", "Move All Inputs to Input List"};
    const char* const outputTips[4] = {"Move Output to Output Pick List",
                                       "Move All Outputs to Output Pick List",
                                       "Move Output to Output List", "Move All Outputs to Output List"};
    moves(2, {&cmdIRight, &cmdIRightRight, &cmdILeft, &cmdILeftLeft}, inputTips);
    moves(4, {&cmdORight, &cmdORightRight, &cmdOLeft, &cmdOLeftLeft}, outputTips);
    cmdCalcTT1 = Button(picks, "&Calc", "Calc Test", {1200, 400});
    cmdExitTT1 = Button(picks, "E&xit", "Exit Table Test", {1200, 400});
    auto* pickButtons = new QHBoxLayout;
    pickButtons->addStretch(1);
    pickButtons->addWidget(cmdCalcTT1);
    pickButtons->addWidget(cmdExitTT1);
    sstTabTest->addTab(scrolled(picks, pickButtons), "Inputs / Outputs");

    TableInTest = new QLabel(values);
    TableInTest->setToolTip("Mode In Test");
    fgTable = new FlexGrid(10, values);
    fgTable->setObjectName("fgTable");
    fgTable->setToolTip("Edit Input Values");
    fgTable->setTopTwips(400);
    fgTable->setHeightTwips(3000);
    fgTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // In a narrow window the grid keeps its scroll bars in view and scrolls
    // its values past the columns that name each row.
    fgTable->setLeastColumns(3);
    txtEdit = new CellTextEditor(fgTable);
    txtEdit->setToolTip("Edit Value");
    txtEdit->hide();
    comTtEnums = new ItemListEditor(fgTable);
    comTtEnums->setToolTip("Select Input");
    comTtEnums->hide();
    // Beside the grid rather than in it: the button stays usable while a run
    // has the grid disabled. It is placed over a cell, outside the layout.
    ShowEnums = Button(values, "Customize", "Enter Custom Input Values", {1000, 300});
    ShowEnums->setMinimumSize(0, 0);  // it takes its cell's size
    ShowEnums->hide();
    picPercent = new PercentBox(values);
    picPercent->setMinimumSize(FontTwips(picPercent->font()).size({6000, 400}));
    picPercent->hide();
    cmdCanxTT = Button(values, "Cancel Test", nullptr, {1500, 400});
    cmdCanxTT->hide();
    cmdCalcTT = Button(values, "&Calc", "Calc Test", {1200, 400});
    cmdExitTT = Button(values, "E&xit", "Exit Table Test", {1200, 400});
    // The mode line, the grid taking the growth, the progress of a run and
    // its Cancel, and Calc and Exit at the bottom right.
    auto* valueLayout = new QVBoxLayout(values);
    valueLayout->addWidget(TableInTest);
    valueLayout->addWidget(fgTable, 1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(picPercent, 1);
    progress->addWidget(cmdCanxTT);
    valueLayout->addLayout(progress);
    auto* valueButtons = new QHBoxLayout;
    valueButtons->addStretch(1);
    valueButtons->addWidget(cmdCalcTT);
    valueButtons->addWidget(cmdExitTT);
    sstTabTest->addTab(scrolled(values, valueButtons), "Values");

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
    connect(fgTable, &FlexGrid::keyPressed, this, [this](int code) { fgTable_KeyPress(code); });
    connect(fgTable, &FlexGrid::dblClicked, this, [this] { EditTableCell(0); });
    connect(fgTable, &FlexGrid::gotFocus, this, [this] { fgTable_GotFocus(); });
    connect(fgTable, &FlexGrid::enterCell, this, [this] { fgTable_EnterCell(); });
    connect(fgTable, &QTableWidget::cellClicked, this, [this] { fgTable_EnterCell(); });
    connect(fgTable, &FlexGrid::scrolled, this, [this] { fgTable_Scroll(); });
    // The "Customize" button stays over its cell as the window is sized.
    connect(fgTable, &FlexGrid::cellsMoved, this, [this] {
        if (!ShowEnums->isHidden()) placeShowEnums();
    });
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
        fitSubWindow(*sub);
        Form_Activate();
    }
}

void frmMain::fitSubWindow(QMdiSubWindow& sub) {
    // At least as large as its contents need, filling the main window's
    // client area where that is larger; a shown main window grows only where
    // it cannot hold that, so that a size the user gave it stays.
    const QSize least = sub.minimumSizeHint();
    QMdiArea* area = sub.mdiArea();
    if (area == nullptr) {
        sub.resize(sub.size().expandedTo(least));
        return;
    }
    QWidget* top = area->window();
    const QSize client = area->viewport()->size();
    // Never past the screen: there the area scrolls.
    const QSize room = placement::AreaRoomOnScreen(*top).expandedTo(top->size());
    if (top->isVisible() && !top->isMaximized() && !top->isFullScreen())
        top->resize(top->size().expandedTo(top->size() - client + least).boundedTo(room));
    sub.resize(RoomIn(*area, least));
}

void frmMain::hideWindow() {
    if (auto* sub = mdi_.calcSubWindow()) sub->hide();
}

bool frmMain::windowVisible() const {
    auto* sub = mdi_.calcSubWindow();
    return sub != nullptr && !sub->isHidden();
}

void frmMain::Form_Load() {
    resize(sizeHint());
    if (QMdiSubWindow* sub = mdi_.calcSubWindow(); sub != nullptr && sub->mdiArea() != nullptr)
        new AreaFollower(*sub);
    s_.FirstOpen = kTrue;
    SetColumns(fgInputs, kInputColumns);
    SetColumns(fgOutputs, kOutputColumns);
    SetColumns(fgTable, kTableColumns);
    if (!sstTabTest->isHidden()) fe_.topic(301);
    if (!sstSingTest->isHidden()) fe_.topic(200);
    showWindow();
}

void frmMain::Form_Activate() {
    // The area's top left corner as far as the area has scrolled.
    if (auto* sub = mdi_.calcSubWindow()) {
        const QMdiArea* area = sub->mdiArea();
        sub->move(area != nullptr ? -QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value())
                                  : QPoint(0, 0));
    }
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
