#include "calculator_window.h"

#include <array>
#include <utility>

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "airspeed_calculator.h"
#include "density_altitude_calculator.h"
#include "density_ratio_calculator.h"
#include "distance_calculator.h"
#include "engine_library.h"
#include "gross_weight_calculator.h"
#include "help_window.h"
#include "temperature_calculators.h"
#include "user_messages.h"

namespace sidecalc {

namespace {

enum Tab { kAirspeedTab, kTempConvTab, kTempAtAltTab, kDensRatioTab, kDensAltTab, kGwtTab, kFeetTab };

// The box each tab passes the focus to.
constexpr std::array<const char*, 7> kFirstBoxes = {"txtAirspd", "txtFah",  "txtTalt", "DrAlt",
                                                    "DaAlt",     "NormGwt", "txtFtNm"};

constexpr char kHelpContents[] = "/contents.html";
constexpr char kHelpMissing[] = "Unable to display Help.\nMake sure the file is installed.";

// Focus that moves because the window itself is deactivated or a popup
// opens is no change of box.
bool IsBoxChange(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

std::optional<std::string> Applied(QLineEdit& box, const BoxCheck& check) {
    const QString text = QString::fromStdString(check.text);
    if (box.text() != text) box.setText(text);
    return check.message;
}

}  // namespace

CalculatorWindow::CalculatorWindow(EngineCalculators& engine, UserMessages& messages,
                                   QString help_folder, QWidget* parent)
    : QWidget(parent), engine_(engine), messages_(messages), help_folder_(std::move(help_folder)) {
    setObjectName(QStringLiteral("Sidecalc"));
    setWindowTitle(QStringLiteral("Sidecalc"));
    BuildWindow();
    // Every event passes here before its control sees it, so that F1 works
    // wherever the focus is and each entry box follows its rule.
    qApp->installEventFilter(this);
    tabs_->setCurrentIndex(kAirspeedTab);
    boxes_.at("txtAirspd")->setFocus();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::BuildWindow() {
    auto* layout = new QVBoxLayout(this);
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("comHelp"));
    help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    help->setFocusPolicy(Qt::NoFocus);
    connect(help, &QToolButton::clicked, this, &CalculatorWindow::ShowHelp);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(BuildAirspeedTab(), QStringLiteral("Airspeed"));
    tabs_->addTab(BuildTemperatureConversionTab(), QStringLiteral("Temp Conv"));
    tabs_->addTab(BuildTemperatureAtAltitudeTab(), QStringLiteral("Temp At Alt"));
    tabs_->addTab(BuildDensityRatioTab(), QStringLiteral("Dens Ratio"));
    tabs_->addTab(BuildDensityAltitudeTab(), QStringLiteral("Dens Alt"));
    tabs_->addTab(BuildGrossWeightTab(), QStringLiteral("Effect GWT"));
    tabs_->addTab(BuildDistanceTab(), QStringLiteral("Feet<-->NM"));
    tabs_->setUsesScrollButtons(false);  // every tab's caption in view
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { OnTabBarFocus(); });

    layout->addWidget(tabs_);
    layout->addWidget(help, 0, Qt::AlignRight);
    SetFocusOrder();
}

void CalculatorWindow::SetFocusOrder() {
    // The tab control first, then each tab's controls in the order they are
    // used; the controls of hidden tabs are passed over.
    const char* const order[] = {
        "txtAirspd", "txtASalt", "txtDtemp", "optTrue",  "optCal",      "optMach",
        "asCalc",    "txtFah",   "txtCels",  "tcCalc",   "txtTalt",     "outDeltaTemp",
        "outTemp",   "taCalc",   "taDeltaCalc", "DrAlt", "DrTemp",      "DensRatio",
        "DrCalc",    "DrCalcTemp", "DaAlt",  "DaTemp",   "DensAlt",     "DaCalc",
        "DaCalcTemp", "NormGwt", "EgwBa",    "EgwCalc",  "txtFtNm",     "txtNmFt",
        "FnmCalc"};
    QWidget* previous = tabs_->tabBar();
    for (const char* name : order) {
        QWidget* next = findChild<QWidget*>(QLatin1String(name));
        setTabOrder(previous, next);
        previous = next;
    }
}

QWidget* CalculatorWindow::BuildAirspeedTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddEntry(*grid, 0, "txtAirspd", "Airspeed", Numeric(kAirspeedTab, [this] { FocusBox("txtASalt"); }));
    AddEntry(*grid, 1, "txtASalt", "Altitude", Numeric(kAirspeedTab, [this] { FocusBox("txtDtemp"); }));
    AddEntry(*grid, 2, "txtDtemp", "Delta Temp",
             Range(kAirspeedTab, -60, 60, kDeviationRangeMessage, [this] {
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
    kind_buttons_[0]->setChecked(true);
    grid->addWidget(frame, 0, 2, 3, 1);

    const std::array<std::pair<const char*, const char*>, 4> results = {
        {{"txtTrue", "True"}, {"txtCal", "Calibrated"}, {"txtMach", "Mach"}, {"txtEquiv", "Equiv"}}};
    const std::array<const char*, 4> frames = {"Frame2", "Frame3", "Frame4", "Frame5"};
    auto* result_row = new QGridLayout;
    for (std::size_t i = 0; i < results.size(); ++i) {
        auto* box_frame = new QGroupBox(QString::fromLatin1(results[i].second), page);
        box_frame->setObjectName(QString::fromLatin1(frames[i]));
        auto* inner = new QGridLayout(box_frame);
        AddResult(*inner, 0, results[i].first, nullptr);
        result_row->addWidget(box_frame, 0, static_cast<int>(i));
    }
    grid->addLayout(result_row, 3, 0, 1, 3);
    AddButton(*grid, 4, 2, "asCalc", "Calc", [this] { asCalc_Click(); });
    return page;
}

QWidget* CalculatorWindow::BuildTemperatureConversionTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    BoxRule fahrenheit{kTempConvTab,
                       [this](QLineEdit& box) {
                           Applied(box, {ZeroIfEmpty(box.text().toStdString()), std::nullopt});
                           ConvertFahrenheit();
                           return std::optional<std::string>();
                       },
                       [this] { ConvertFahrenheit(); }, [this] { from_fahrenheit_ = true; }};
    BoxRule celsius{kTempConvTab,
                    [this](QLineEdit& box) {
                        Applied(box, {ZeroIfEmpty(box.text().toStdString()), std::nullopt});
                        ConvertCelsius();
                        return std::optional<std::string>();
                    },
                    [this] { ConvertCelsius(); }, [this] { from_fahrenheit_ = false; }};
    AddEntry(*grid, 0, "txtFah", "Fahrenheit", std::move(fahrenheit));
    AddEntry(*grid, 1, "txtCels", "Celsius", std::move(celsius));
    AddButton(*grid, 2, 1, "tcCalc", "Calc", [this] { tcCalc_Click(); });
    return page;
}

QWidget* CalculatorWindow::BuildTemperatureAtAltitudeTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddEntry(*grid, 0, "txtTalt", "Altitude", Numeric(kTempAtAltTab));
    AddEntry(*grid, 1, "outDeltaTemp", "Delta Temp (C)",
             Range(kTempAtAltTab, -60, 60, kDeviationRangeMessage));
    AddEntry(*grid, 2, "outTemp", "Temperature (C)",
             Range(kTempAtAltTab, -100, 100, kTemperatureRangeMessage));
    AddButton(*grid, 3, 0, "taCalc", "Calc Temp", [this] { taCalc_Click(true); });
    AddButton(*grid, 3, 1, "taDeltaCalc", "Calc Delta Temp", [this] { taCalc_Click(false); });
    return page;
}

QWidget* CalculatorWindow::BuildDensityRatioTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddEntry(*grid, 0, "DrAlt", "Altitude", Numeric(kDensRatioTab, [this] { FocusBox("DrTemp"); }));
    AddEntry(*grid, 1, "DrTemp", "Temperature (C)",
             Range(kDensRatioTab, -100, 100, kTemperatureRangeMessage,
                   [this] { FocusBox("DensRatio"); }));
    AddEntry(*grid, 2, "DensRatio", "Density Ratio", Ratio(kDensRatioTab, [this] { FocusBox("DrAlt"); }));
    QLineEdit* smoe = AddResult(*grid, 3, "Smoe", "SMOE");
    smoe->setEnabled(false);
    smoe->setPalette(QPalette());  // drawn like the entry boxes
    boxes_.at("DrAlt")->setText(QStringLiteral("0"));
    AddButton(*grid, 4, 0, "DrCalc", "Calc DR", [this] { DrCalc_Click(false); });
    AddButton(*grid, 4, 1, "DrCalcTemp", "CalcTemp", [this] { DrCalc_Click(true); });
    return page;
}

QWidget* CalculatorWindow::BuildDensityAltitudeTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddEntry(*grid, 0, "DaAlt", "Altitude", Numeric(kDensAltTab, [this] { FocusBox("DaTemp"); }));
    AddEntry(*grid, 1, "DaTemp", "Temperature (C)",
             Range(kDensAltTab, -100, 100, kTemperatureRangeMessage,
                   [this] { FocusBox("DensAlt"); }));
    AddEntry(*grid, 2, "DensAlt", "Density Altitude", Numeric(kDensAltTab, [this] { FocusBox("DaAlt"); }));
    AddButton(*grid, 3, 0, "DaCalc", "Calc DA", [this] { DaCalc_Click(false); });
    AddButton(*grid, 3, 1, "DaCalcTemp", "CalcTemp", [this] { DaCalc_Click(true); });
    return page;
}

QWidget* CalculatorWindow::BuildGrossWeightTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    AddEntry(*grid, 0, "NormGwt", "Gross Weight", Numeric(kGwtTab, [this] { EgwCalc("NormGwt"); }));
    AddEntry(*grid, 1, "EgwBa", "Bank Angle", Numeric(kGwtTab, [this] { EgwCalc("EgwBa"); }));
    AddButton(*grid, 2, 1, "EgwCalc", "Calc", [this] { EgwCalc(nullptr); });
    AddResult(*grid, 3, "EffGwt", "Effective Gross Wt");
    return page;
}

QWidget* CalculatorWindow::BuildDistanceTab() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const auto zero_if_empty = [](QLineEdit& box) {
        Applied(box, {ZeroIfEmpty(box.text().toStdString()), std::nullopt});
        return std::optional<std::string>();
    };
    AddEntry(*grid, 0, "txtFtNm", "Feet",
             {kFeetTab, zero_if_empty, [this] { FnmCalc(true); }, [this] { from_feet_ = true; }});
    AddEntry(*grid, 1, "txtNmFt", "NM",
             {kFeetTab, zero_if_empty, [this] { FnmCalc(false); }, [this] { from_feet_ = false; }});
    AddButton(*grid, 2, 1, "FnmCalc", "Calc", [this] { FnmCalc(from_feet_); });
    return page;
}

QLineEdit* CalculatorWindow::AddEntry(QGridLayout& grid, int row, const char* name,
                                      const char* label, BoxRule rule) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    auto* caption = new QLabel(QString::fromLatin1(label));
    caption->setBuddy(box);
    grid.addWidget(caption, row, 0);
    grid.addWidget(box, row, 1);
    rules_.emplace(box, std::move(rule));
    boxes_.emplace(name, box);
    return box;
}

QLineEdit* CalculatorWindow::AddResult(QGridLayout& grid, int row, const char* name,
                                       const char* label) {
    auto* box = new QLineEdit;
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
    boxes_.emplace(name, box);
    return box;
}

QPushButton* CalculatorWindow::AddButton(QGridLayout& grid, int row, int column, const char* name,
                                         const char* caption, std::function<void()> click) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    grid.addWidget(button, row, column);
    connect(button, &QPushButton::clicked, this, [this, click = std::move(click)] {
        if (!refusing_) click();
    });
    return button;
}

CalculatorWindow::BoxRule CalculatorWindow::Numeric(int tab, std::function<void()> enter) {
    return {tab, [](QLineEdit& box) { return Applied(box, NumericBoxCheck(box.text().toStdString())); },
            std::move(enter), {}};
}

CalculatorWindow::BoxRule CalculatorWindow::Range(int tab, double low, double high,
                                                  const char* message, std::function<void()> enter) {
    return {tab,
            [low, high, message](QLineEdit& box) {
                return Applied(box, RangeBoxCheck(box.text().toStdString(), low, high, message));
            },
            std::move(enter), {}};
}

CalculatorWindow::BoxRule CalculatorWindow::Ratio(int tab, std::function<void()> enter) {
    return {tab, [](QLineEdit& box) { return Applied(box, RatioBoxCheck(box.text().toStdString())); },
            std::move(enter), {}};
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_F1 && widget != nullptr && widget->window() == this) {
            ShowHelp();
            return true;  // the key goes no further
        }
    }
    // The filter sees every object's events: only this window's tab control
    // and entry boxes are of concern.
    if (watched == tabs_->tabBar()) {
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, this, [this] { OnTabBarFocus(); });
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || !rules_.contains(box)) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            if (IsBoxChange(*static_cast<QFocusEvent*>(event))) OnFocusIn(*box);
            break;
        case QEvent::FocusOut:
            if (IsBoxChange(*static_cast<QFocusEvent*>(event))) OnFocusOut(*box);
            break;
        case QEvent::KeyPress:
            if (IsEnter(*static_cast<QKeyEvent*>(event)) && rules_.at(box).enter && !refusing_) {
                rules_.at(box).enter();
            }
            break;
        default: break;
    }
    return false;
}

void CalculatorWindow::OnFocusIn(QLineEdit& box) {
    // Whole text selected, the caret at its end; once more after the event
    // that brought the focus (a mouse press would place the caret).
    box.selectAll();
    QTimer::singleShot(0, &box, [&box] {
        if (box.hasFocus()) box.selectAll();
    });
    if (const auto& on_focus = rules_.at(&box).on_focus) on_focus();
}

void CalculatorWindow::OnFocusOut(QLineEdit& box) {
    if (refusing_) return;
    const std::optional<std::string> message = rules_.at(&box).leave(box);
    if (!message) return;
    // Given back once the focus change under way is over; no other box is
    // checked meanwhile, and no button acts.
    refusing_ = true;
    QTimer::singleShot(0, this, [this, &box, text = QString::fromStdString(*message)] {
        messages_.Show(text);
        FocusBox(box.objectName().toStdString());
        refusing_ = false;
    });
}

void CalculatorWindow::OnTabBarFocus() {
    if (refusing_) return;
    const int tab = tabs_->currentIndex();
    if (tab < 0 || tab >= static_cast<int>(kFirstBoxes.size())) return;
    QLineEdit* first = boxes_.at(kFirstBoxes[static_cast<std::size_t>(tab)]);
    if (!first->hasFocus()) first->setFocus(Qt::TabFocusReason);
}

void CalculatorWindow::ShowHelp() {
    const QString contents = help_folder_ + QString::fromLatin1(kHelpContents);
    if (!QFileInfo::exists(contents)) {
        messages_.Show(QString::fromLatin1(kHelpMissing), MessageIcon::Information);
        return;
    }
    if (!help_) help_ = std::make_unique<HelpWindow>();
    help_->ShowContents(contents);
}

void CalculatorWindow::FocusBox(const std::string& name) {
    QLineEdit* box = boxes_.at(name);
    if (const auto rule = rules_.find(box); rule != rules_.end()) {
        // Straight to the box, not by way of its tab's first box.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(rule->second.tab);
    }
    box->setFocus(Qt::OtherFocusReason);
}

std::string CalculatorWindow::Text(const char* name) const {
    return boxes_.at(name)->text().toStdString();
}

void CalculatorWindow::SetText(const char* name, const std::string& text) {
    QLineEdit* box = boxes_.at(name);
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown) box->setText(shown);
}

void CalculatorWindow::Run(const std::function<Outcome()>& action) {
    Outcome outcome;
    try {
        outcome = action();
    } catch (const EngineUnavailable& missing) {
        messages_.Show(QString::fromLocal8Bit(missing.what()), MessageIcon::Critical);
        close();
        QCoreApplication::exit(1);
        return;
    }
    if (outcome.refusal) Refuse(*outcome.refusal);
}

void CalculatorWindow::Refuse(const Refusal& refusal) {
    messages_.Show(QString::fromStdString(refusal.message));
    FocusBox(refusal.box);
}

void CalculatorWindow::asCalc_Click() {
    Run([this] {
        AirspeedBoxes boxes{Text("txtAirspd"), Text("txtASalt"), Text("txtDtemp"), SpeedKind::True,
                            Text("txtTrue"),   Text("txtCal"),   Text("txtMach"),  Text("txtEquiv")};
        if (kind_buttons_[1]->isChecked()) boxes.kind = SpeedKind::Calibrated;
        if (kind_buttons_[2]->isChecked()) boxes.kind = SpeedKind::Mach;
        const Outcome outcome = CalculateAirspeed(boxes, engine_);
        SetText("txtASalt", boxes.altitude);
        SetText("txtDtemp", boxes.deviation);
        SetText("txtAirspd", boxes.airspeed);
        SetText("txtTrue", boxes.true_speed);
        SetText("txtCal", boxes.calibrated);
        SetText("txtMach", boxes.mach);
        SetText("txtEquiv", boxes.equivalent);
        return outcome;
    });
}

void CalculatorWindow::ConvertFahrenheit() {
    if (auto celsius = CelsiusFromFahrenheit(Text("txtFah"))) SetText("txtCels", *celsius);
}

void CalculatorWindow::ConvertCelsius() {
    if (auto fahrenheit = FahrenheitFromCelsius(Text("txtCels"))) SetText("txtFah", *fahrenheit);
}

void CalculatorWindow::tcCalc_Click() {
    if (from_fahrenheit_) {
        ConvertFahrenheit();
        FocusBox("txtFah");
    } else {
        ConvertCelsius();
        FocusBox("txtCels");
    }
}

void CalculatorWindow::taCalc_Click(bool temperature) {
    TemperatureAtAltitudeBoxes boxes{Text("txtTalt"), Text("outDeltaTemp"), Text("outTemp")};
    if (temperature) {
        CalculateTemperatureAtAltitude(boxes);
    } else {
        CalculateDeviationAtAltitude(boxes);
    }
    SetText("txtTalt", boxes.altitude);
    SetText("outDeltaTemp", boxes.deviation);
    SetText("outTemp", boxes.temperature);
    FocusBox("txtTalt");
}

void CalculatorWindow::DrCalc_Click(bool temperature) {
    Run([this, temperature] {
        DensityRatioBoxes boxes{Text("DrAlt"), Text("DrTemp"), Text("DensRatio"), Text("Smoe")};
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome outcome = temperature ? FindTemperatureForRatio(boxes, engine_)
                                            : CalculateDensityRatio(boxes, engine_);
        QApplication::restoreOverrideCursor();
        SetText("DrAlt", boxes.altitude);
        SetText("DrTemp", boxes.temperature);
        SetText("DensRatio", boxes.ratio);
        SetText("Smoe", boxes.smoe);
        return outcome;
    });
}

void CalculatorWindow::DaCalc_Click(bool temperature) {
    Run([this, temperature] {
        DensityAltitudeBoxes boxes{Text("DaAlt"), Text("DaTemp"), Text("DensAlt")};
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const Outcome outcome = temperature ? FindTemperatureForDensityAltitude(boxes, engine_)
                                            : CalculateDensityAltitude(boxes, engine_);
        QApplication::restoreOverrideCursor();
        SetText("DaAlt", boxes.altitude);
        SetText("DaTemp", boxes.temperature);
        SetText("DensAlt", boxes.density_altitude);
        return outcome;
    });
}

void CalculatorWindow::EgwCalc(const char* focus_after) {
    GrossWeightBoxes boxes{Text("NormGwt"), Text("EgwBa"), Text("EffGwt")};
    Outcome outcome = CalculateEffectiveGrossWeight(boxes);
    SetText("NormGwt", boxes.gross_weight);
    SetText("EgwBa", boxes.bank_angle);
    SetText("EffGwt", boxes.effective);
    // Enter gives the focus back to its own box, whatever the outcome.
    if (focus_after != nullptr) {
        if (outcome.refusal) messages_.Show(QString::fromStdString(outcome.refusal->message));
        FocusBox(focus_after);
        return;
    }
    if (outcome.refusal) Refuse(*outcome.refusal);
}

void CalculatorWindow::FnmCalc(bool from_feet) {
    Run([this, from_feet] {
        DistanceBoxes boxes{Text("txtFtNm"), Text("txtNmFt")};
        Outcome outcome = from_feet ? FeetToNauticalMiles(boxes, engine_)
                                    : NauticalMilesToFeet(boxes, engine_);
        SetText("txtFtNm", boxes.feet);
        SetText("txtNmFt", boxes.nautical_miles);
        if (!outcome.refusal) FocusBox(from_feet ? "txtFtNm" : "txtNmFt");
        return outcome;
    });
}

}  // namespace sidecalc
