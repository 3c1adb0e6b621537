#include "calculator_window.h"

#include <array>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "help_window.h"
#include "user_messages.h"

namespace sidecalc {

namespace {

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
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] { OnTabBarFocus(); });
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || !rules_.contains(box)) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            if (IsBoxChange(*static_cast<QFocusEvent*>(event)) || box == given_focus_) {
                OnFocusIn(*box);
            }
            break;
        case QEvent::FocusOut:
            if (IsBoxChange(*static_cast<QFocusEvent*>(event))) OnFocusOut(*box);
            break;
        case QEvent::KeyPress:
            if (IsEnter(*static_cast<QKeyEvent*>(event)) && rules_.at(box).enter && !refusing_) {
                rules_.at(box).enter();
            }
            break;
        default:
            break;
    }
    return false;
}

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    if (help_) help_->close();
    QWidget::closeEvent(event);
}

void CalculatorWindow::OnFocusIn(QLineEdit& box) {
    given_focus_ = nullptr;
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
    // After a message box the window may still be inactive: then the box
    // gets its focus-in only when the window is activated again, and that
    // one is no change of box to the filter.
    given_focus_ = box->hasFocus() ? nullptr : box;
}

std::string CalculatorWindow::Text(const char* name) const {
    return boxes_.at(name)->text().toStdString();
}

void CalculatorWindow::SetText(const char* name, const std::string& text) {
    QLineEdit* box = boxes_.at(name);
    const QString shown = QString::fromStdString(text);
    if (box->text() != shown) box->setText(shown);
}

}  // namespace sidecalc
