// The window's controls, tab by tab, with the rule each entry box follows.
#include <algorithm>
#include <array>
#include <utility>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "calculator_window.h"
#include "number_box.h"

namespace sidecalc {

namespace {

// The box's text after its check, and the check's message.
std::optional<std::string> Applied(QLineEdit& box, const BoxCheck& check) {
    // The check's text replaces the box's own before the message is returned, so a box that is
    // refused already shows the corrected form. The comparison matters because QLineEdit::setText
    // drops the selection, moves the caret to the end and clears the undo history, even for an
    // equal text.
    const QString text = QString::fromStdString(check.text);
    if (box.text() != text) box.setText(text);
    return check.message;
}

// A disabled box that still reads as a result: the enabled box's colours.
QPalette ReadableWhenDisabled(QPalette palette) {
    // Only the disabled colour group is changed, and its values come from the active group of the
    // same palette, so the box looks the same whether enabled or not.
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    }
    return palette;
}

// A grown page keeps its controls at their natural size, together at its
// top left; the room below and beside them takes the growth.
void KeepControlsAtTopLeft(QGridLayout& grid) {
    // rowCount() and columnCount() are one past the last used index, so the stretch falls on a
    // new, empty row and column: a grid filled in rows 0 to 3 gets it on row 4. This has to run
    // after the page is filled, or a later control could land in the stretched row.
    grid.setRowStretch(grid.rowCount(), 1);
    grid.setColumnStretch(grid.columnCount(), 1);
}

}  // namespace

// Builds the pages first, then stretches their grids, connects the tab signal and sets the focus
// order. The last step looks controls up as descendants of this window, so they must already sit
// in tabs_, which was created with the window as its parent.
void CalculatorWindow::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("comHelp"));
    // A picture without a caption, shipped with the program rather than
    // looked up in an icon theme, and a tip that says what it does.
    help->setIcon(QIcon(QStringLiteral(":/icons/help.png")));
    help->setToolTip(QStringLiteral("Sidecalc Help (F1)"));
    help->setAccessibleName(QStringLiteral("Help"));
    // Without a focus policy, a click on the button leaves the focus in the entry box. The box's
    // leaving check therefore does not run just because the user asks for help.
    help->setFocusPolicy(Qt::NoFocus);
    connect(help, &QToolButton::clicked, this, &CalculatorWindow::ShowHelp);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // The pages must be added in the order of TabIndex and of kFirstBoxes: a rule's tab number is
    // used directly as the page index, and the current index picks the box that gets the focus.
    tabs_->addTab(BuildAirspeedTab(), QStringLiteral("Airspeed"));
    tabs_->addTab(BuildTemperatureConversionTab(), QStringLiteral("Temp Conv"));
    tabs_->addTab(BuildTemperatureAtAltitudeTab(), QStringLiteral("Temp At Alt"));
    tabs_->addTab(BuildDensityRatioTab(), QStringLiteral("Dens Ratio"));
    tabs_->addTab(BuildDensityAltitudeTab(), QStringLiteral("Dens Alt"));
    tabs_->addTab(BuildGrossWeightTab(), QStringLiteral("Effect GWT"));
    tabs_->addTab(BuildDistanceTab(), QStringLiteral("Feet<-->NM"));
    // Every tab's caption in view, whole, whatever the style would do: the
    // window is at least as wide as all of them.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        // Done here rather than in the builders because AddButton spans its row over columnCount()
        // columns, which would take in the stretch column if that were added first.
        if (auto* grid = qobject_cast<QGridLayout*>(tabs_->widget(tab)->layout()))
            KeepControlsAtTopLeft(*grid);
    }
    // A tab change by the user hands the focus to the new tab's first box. ShowTabOf blocks this
    // signal while it switches tabs, so returning to a refused box does not make a detour through
    // the first one.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { OnTabBarFocus(); });

    layout->addWidget(tabs_);
    layout->addWidget(help, 0, Qt::AlignRight);
    SetFocusOrder();
}

void CalculatorWindow::SetFocusOrder() {
    // The tab control first, then each tab's controls in the order they are
    // used; the controls of hidden tabs are passed over.
    const char* const order[] = {"txtAirspd", "txtASalt",     "txtDtemp",  "optTrue", "optCal",
                                 "optMach",   "asCalc",       "txtFah",    "txtCels", "tcCalc",
                                 "txtTalt",   "outDeltaTemp", "outTemp",   "taCalc",  "taDeltaCalc",
                                 "DrAlt",     "DrTemp",       "DensRatio", "DrCalc",  "DrCalcTemp",
                                 "DaAlt",     "DaTemp",       "DensAlt",   "DaCalc",  "DaCalcTemp",
                                 "NormGwt",   "EgwBa",        "EgwCalc",   "txtFtNm", "txtNmFt",
                                 "FnmCalc"};
    // The chain is built in pairs, tab bar to txtAirspd, txtAirspd to txtASalt and so on, each
    // step starting where the last one ended.
    QWidget* previous = tabs_->tabBar();
    for (const char* name : order) {
        // findChild gives null for a name no control carries, so an entry in the list must match
        // an objectName exactly. Result boxes are absent because they take the focus by click
        // only.
        QWidget* next = findChild<QWidget*>(QLatin1String(name));
        setTabOrder(previous, next);
        previous = next;
    }
}

QWidget* CalculatorWindow::BuildAirspeedTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // The entry boxes evenly spaced at the top, beside the speed type frame
    // however tall it is.
    auto* entries = new QGridLayout;
    grid->addLayout(entries, 0, 0, Qt::AlignTop);
    // Enter walks down the boxes: airspeed to altitude, altitude to delta temperature, and from
    // there to the checked speed type. Moving the focus this way also runs the check of the box
    // being left.
    AddEntry(*entries, 0, "txtAirspd", "Airspeed",
             Numeric(kAirspeedTab, [this] { FocusBox("txtASalt"); }));
    AddEntry(*entries, 1, "txtASalt", "Altitude",
             Numeric(kAirspeedTab, [this] { FocusBox("txtDtemp"); }));
    AddEntry(*entries, 2, "txtDtemp", "Delta Temp",
             Range(kAirspeedTab, kDeviationRange, [this] {
                 // This runs when Enter is pressed, by which time the loop below has filled
                 // kind_buttons_. While the rule is being made the array still holds null
                 // pointers.
                 for (QRadioButton* kind : kind_buttons_) {
                     if (kind->isChecked()) kind->setFocus(Qt::OtherFocusReason);
                 }
             }));

    auto* frame = new QGroupBox(QStringLiteral(" Speed Type "), page);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* kinds = new QVBoxLayout(frame);
    const std::array<std::pair<const char*, const char*>, 3> buttons = {
        {{"optTrue", "True"}, {"optCal", "Calibrated"}, {"optMach", "Mach"}}};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        kind_buttons_[i] = new QRadioButton(QString::fromLatin1(buttons[i].second), frame);
        kind_buttons_[i]->setObjectName(QString::fromLatin1(buttons[i].first));
        kinds->addWidget(kind_buttons_[i]);
    }
    // Radio buttons in one parent exclude each other, so with one checked from the start a click
    // only moves the choice. The Enter step of the delta temperature box relies on finding a
    // checked one.
    kind_buttons_[0]->setChecked(true);
    grid->addWidget(frame, 0, 1);
    // Room the results below give this column goes beside the boxes, not
    // between their labels and them.
    entries->setColumnStretch(entries->columnCount(), 1);

    const std::array<std::pair<const char*, const char*>, 4> results = {{{"txtTrue", "True"},
                                                                         {"txtCal", "Calibrated"},
                                                                         {"txtMach", "Mach"},
                                                                         {"txtEquiv", "Equiv"}}};
    // Matched to results by index, so both arrays must keep the same order and length.
    const std::array<const char*, 4> frames = {"Frame2", "Frame3", "Frame4", "Frame5"};
    auto* result_row = new QGridLayout;
    for (std::size_t i = 0; i < results.size(); ++i) {
        auto* box_frame = new QGroupBox(QString::fromLatin1(results[i].second), page);
        box_frame->setObjectName(QString::fromLatin1(frames[i]));
        auto* inner = new QGridLayout(box_frame);
        // The null label puts the box in column 0 without a caption, since the frame's title
        // already names it.
        AddResult(*inner, 0, results[i].first, nullptr);
        result_row->addWidget(box_frame, 0, static_cast<int>(i));
    }
    grid->addLayout(result_row, 1, 0, 1, 2);
    AddButton(*grid, 2, "asCalc", "Calc", [this] { asCalc_Click(); });
    return page;
}

QWidget* CalculatorWindow::BuildTemperatureConversionTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    BoxRule fahrenheit{kTempConvTab,
                       [this](QLineEdit& box) {
                           // The text is written back before converting, so that whatever reads
                           // the box next meets the replaced text.
                           Applied(box, {ZeroIfEmpty(box.text().toStdString()), std::nullopt});
                           ConvertFahrenheit();
                           // An empty optional means no refusal: leaving this box never sends the
                           // focus back, whatever was typed.
                           return std::optional<std::string>();
                       },
                       [this] { ConvertFahrenheit(true); }, [this] { from_fahrenheit_ = true; }};
    BoxRule celsius{kTempConvTab,
                    [this](QLineEdit& box) {
                        Applied(box, {ZeroIfEmpty(box.text().toStdString()), std::nullopt});
                        ConvertCelsius();
                        return std::optional<std::string>();
                    },
                    [this] { ConvertCelsius(true); }, [this] { from_fahrenheit_ = false; }};
    // The flag is set when the box gains the focus and survives the move to the Calc button, so it
    // still tells which of the two boxes was entered last.
    AddEntry(*grid, 0, "txtFah", "Fahrenheit", std::move(fahrenheit));
    AddEntry(*grid, 1, "txtCels", "Celsius", std::move(celsius));
    AddButton(*grid, 2, "tcCalc", "Calc", [this] { tcCalc_Click(); });
    return page;
}

QWidget* CalculatorWindow::BuildTemperatureAtAltitudeTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // No Enter action is given on this tab, and OnEnter returns at once for an empty function.
    AddEntry(*grid, 0, "txtTalt", "Altitude", Numeric(kTempAtAltTab));
    AddEntry(*grid, 1, "outDeltaTemp", "Delta Temp (C)", Range(kTempAtAltTab, kDeviationRange));
    AddEntry(*grid, 2, "outTemp", "Temperature (C)", Range(kTempAtAltTab, kTemperatureRange));
    AddButton(*grid, 3, "taCalc", "Calc Temp", [this] { taCalc_Click(true); });
    AddButton(*grid, 3, "taDeltaCalc", "Calc Delta Temp", [this] { taCalc_Click(false); });
    return page;
}

QWidget* CalculatorWindow::BuildDensityRatioTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Enter goes round in a circle here: altitude, temperature, ratio and back to altitude.
    AddEntry(*grid, 0, "DrAlt", "Altitude", Numeric(kDensRatioTab, [this] { FocusBox("DrTemp"); }));
    // The temperature and the ratio are each a result as much as an input.
    AddEntry(*grid, 1, "DrTemp", "Temperature (C)",
             Result(Range(kDensRatioTab, kTemperatureRange, [this] { FocusBox("DensRatio"); })));
    AddEntry(*grid, 2, "DensRatio", "Density Ratio",
             Result(Range(kDensRatioTab, kRatioRange, [this] { FocusBox("DrAlt"); })));
    QLineEdit* smoe = AddResult(*grid, 3, "Smoe", "SMOE");
    // Being disabled, this box takes no focus even by click, unlike the other results. The palette
    // set next replaces the tooltip colour that AddResult gave it.
    smoe->setEnabled(false);
    smoe->setPalette(ReadableWhenDisabled(QPalette()));  // drawn like the entry boxes
    boxes_.at("DrAlt")->setText(QStringLiteral("0"));
    AddButton(*grid, 4, "DrCalc", "Calc DR", [this] { DrCalc_Click(false); });
    AddButton(*grid, 4, "DrCalcTemp", "CalcTemp", [this] { DrCalc_Click(true); });
    return page;
}

QWidget* CalculatorWindow::BuildDensityAltitudeTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddEntry(*grid, 0, "DaAlt", "Altitude", Numeric(kDensAltTab, [this] { FocusBox("DaTemp"); }));
    // The temperature and the density altitude are each a result as much as
    // an input.
    AddEntry(*grid, 1, "DaTemp", "Temperature (C)",
             Result(Range(kDensAltTab, kTemperatureRange, [this] { FocusBox("DensAlt"); })));
    AddEntry(*grid, 2, "DensAlt", "Density Altitude",
             Result(Numeric(kDensAltTab, [this] { FocusBox("DaAlt"); })));
    AddButton(*grid, 3, "DaCalc", "Calc DA", [this] { DaCalc_Click(false); });
    AddButton(*grid, 3, "DaCalcTemp", "CalcTemp", [this] { DaCalc_Click(true); });
    return page;
}

QWidget* CalculatorWindow::BuildGrossWeightTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Enter calculates from here instead of moving on, and it does so without this box's leaving
    // check, which runs when the focus goes. The name passed says which box the key came from; the
    // button passes null.
    AddEntry(*grid, 0, "NormGwt", "Gross Weight", Numeric(kGwtTab, [this] { EgwCalc("NormGwt"); }));
    AddEntry(*grid, 1, "EgwBa", "Bank Angle", Numeric(kGwtTab, [this] { EgwCalc("EgwBa"); }));
    AddButton(*grid, 2, "EgwCalc", "Calc", [this] { EgwCalc(nullptr); });
    AddResult(*grid, 3, "EffGwt", "Effective Gross Wt");
    return page;
}

QWidget* CalculatorWindow::BuildDistanceTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Unlike on the temperature tab, leaving a box here does not convert; that waits for Enter or
    // the button.
    const auto zero_if_empty = [](QLineEdit& box) {
        Applied(box, {ZeroIfEmpty(box.text().toStdString()), std::nullopt});
        return std::optional<std::string>();
    };
    AddEntry(*grid, 0, "txtFtNm", "Feet",
             {kFeetTab, zero_if_empty, [this] { FnmCalc(true); }, [this] { from_feet_ = true; }});
    AddEntry(*grid, 1, "txtNmFt", "NM",
             {kFeetTab, zero_if_empty, [this] { FnmCalc(false); }, [this] { from_feet_ = false; }});
    // from_feet_ is read at the click, not now. Opening the tab focuses txtFtNm and sets it true;
    // clicking into txtNmFt makes it false, and pressing Calc leaves it so, giving FnmCalc(false).
    AddButton(*grid, 2, "FnmCalc", "Calc", [this] { FnmCalc(from_feet_); });
    return page;
}

QLineEdit* CalculatorWindow::AddEntry(QGridLayout& grid, int row, const char* name,
                                      const char* label, BoxRule rule) {
    auto* box = new NumberBox;
    // The object name must equal the key in boxes_: RefuseLater finds its way back to a box by
    // passing objectName() to FocusBox. Names must also be unique, because emplace keeps the first
    // entry for a key.
    box->setObjectName(QString::fromLatin1(name));
    auto* caption = new QLabel(QString::fromLatin1(label));
    caption->setBuddy(box);
    grid.addWidget(caption, row, 0);
    grid.addWidget(box, row, 1);
    // Being a key in rules_ is what makes the event filter treat the box as an entry box.
    rules_.emplace(box, std::move(rule));
    boxes_.emplace(name, box);
    return box;
}

QLineEdit* CalculatorWindow::AddResult(QGridLayout& grid, int row, const char* name,
                                       const char* label) {
    auto* box = new NumberBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);  // can be copied from, is not in the Tab order
    QPalette tooltip_colour = box->palette();
    tooltip_colour.setColor(QPalette::Base, tooltip_colour.color(QPalette::ToolTipBase));
    box->setPalette(tooltip_colour);
    if (label != nullptr) {
        grid.addWidget(new QLabel(QString::fromLatin1(label)), row, 0);
        grid.addWidget(box, row, 1);
    } else {
        grid.addWidget(box, row, 0);
    }
    // Entered in boxes_ but not in rules_: Text and SetText reach the box by name, while the event
    // filter leaves its events alone.
    boxes_.emplace(name, box);
    return box;
}

QPushButton* CalculatorWindow::AddButton(QGridLayout& grid, int row, const char* name,
                                         const char* caption, std::function<void()> click) {
    // The buttons of a row sit together at its right end.
    QLayoutItem* item = grid.itemAtPosition(row, 0);
    // The first button of a row finds the cell empty and creates the layout; the next finds that
    // layout and joins it. On the Temp At Alt tab, taCalc creates row 3 and taDeltaCalc is put to
    // its right.
    auto* buttons = item != nullptr ? qobject_cast<QHBoxLayout*>(item->layout()) : nullptr;
    if (buttons == nullptr) {
        buttons = new QHBoxLayout;
        // The stretch comes before any button and so pushes them to the right.
        buttons->addStretch();
        grid.addLayout(buttons, row, 0, 1, std::max(grid.columnCount(), 2));
    }
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    buttons->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, click = std::move(click)] {
        // Asked at each click: pressing the button may itself have taken the focus from a box
        // whose text fails, and then the calculation must not run.
        if (MayAct()) click();
    });
    return button;
}

CalculatorWindow::BoxRule CalculatorWindow::Numeric(int tab, std::function<void()> enter) {
    // The leave function both rewrites the box and returns the message, if there is one. The last
    // member stays empty, so gaining the focus does nothing beyond selecting the text.
    return {tab,
            [](QLineEdit& box) { return Applied(box, NumericBoxCheck(box.text().toStdString())); },
            std::move(enter),
            {}};
}

CalculatorWindow::BoxRule CalculatorWindow::Range(int tab, const BoxRange& range,
                                                  std::function<void()> enter) {
    // The range is copied into the check, which runs long after this call, so the rule does not
    // depend on the caller's object.
    return {tab,
            [range](QLineEdit& box) {
                return Applied(box, RangeBoxCheck(box.text().toStdString(), range));
            },
            std::move(enter),
            {}};
}

CalculatorWindow::BoxRule CalculatorWindow::Result(BoxRule rule) {
    // Left empty, the box waits for its calculation: it is not made "0",
    // which a ratio box would refuse, keeping the user from the button.
    rule.leave = [check = std::move(rule.leave)](QLineEdit& box) -> std::optional<std::string> {
        // Passing a blank text also frees a box that was refused: if DensRatio is refused and the
        // user clears it, the next check returns nothing, refused_ is reset and the buttons act
        // again.
        if (IsBlank(box.text().toStdString())) return std::nullopt;
        return check(box);
    };
    return rule;
}

}  // namespace sidecalc
