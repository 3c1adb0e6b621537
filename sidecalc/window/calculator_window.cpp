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

#include <placement/window_placement.h>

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
    setWindowIcon(ProgramIcon());
    BuildWindow();
    // Every event passes here before its control sees it, so that F1 works
    // wherever the focus is and each entry box follows its rule.
    qApp->installEventFilter(this);
    // Closing the window ends the program.
    placement::CloseWithKeys(*this, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    tabs_->setCurrentIndex(kAirspeedTab);
    boxes_.at("txtAirspd")->setFocus();
}

CalculatorWindow::~CalculatorWindow() {
    // The boxes' rules go before the widgets do: events that closing the
    // help and the boxes raise must no longer reach the filter.
    qApp->removeEventFilter(this);
}

QIcon CalculatorWindow::ProgramIcon() {
    return QIcon(QStringLiteral(":/icons/sidecalc.png"));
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
        // Passed on once the click is over, unless the focus went on by then
        // (back to a refused box).
        if (event->type() == QEvent::FocusIn) {
            QTimer::singleShot(0, this, [this] {
                if (tabs_->tabBar()->hasFocus()) OnTabBarFocus();
            });
        }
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
            if (IsEnter(*static_cast<QKeyEvent*>(event))) OnEnter(*box);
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
    const bool told = refused_ == &box;
    const std::optional<std::string> message = rules_.at(&box).leave(box);
    if (!message) {
        if (refused_ == &box) refused_ = nullptr;
        return;
    }
    // The user was told once already: another tab only brings them back to
    // the box, without the same message over and over.
    RefuseLater(box, told && LeavesItsTab(box) ? std::nullopt : message);
}

bool CalculatorWindow::LeavesItsTab(QLineEdit& box) const {
    // The focus has already gone on when the box hears it left.
    const QWidget* page = tabs_->widget(rules_.at(&box).tab);
    const QWidget* next = QApplication::focusWidget();
    return next == nullptr || !page->isAncestorOf(next);
}

void CalculatorWindow::OnEnter(QLineEdit& box) {
    const auto& enter = rules_.at(&box).enter;
    if (!enter || refusing_) return;
    // The refused box has not been left since it was corrected, if it was:
    // the key never acts on a text that fails its check.
    if (const std::optional<std::string> message = CheckRefusedAgain()) {
        RefuseLater(*refused_, *message);
        return;
    }
    enter();
}

void CalculatorWindow::RefuseLater(QLineEdit& box, const std::optional<std::string>& message) {
    // No other box is checked meanwhile, and no button acts; the box stays
    // refused after its message, until its text passes.
    refused_ = &box;
    refusing_ = true;
    QTimer::singleShot(0, this, [this, &box, message] {
        // The message stands over the box's own tab, whichever tab the
        // focus was going to.
        ShowTabOf(box);
        if (message) messages_.Show(QString::fromStdString(*message));
        FocusBox(box.objectName().toStdString());
        refusing_ = false;
    });
}

std::optional<std::string> CalculatorWindow::CheckRefusedAgain() {
    if (refused_ == nullptr) return std::nullopt;
    std::optional<std::string> message = rules_.at(refused_).leave(*refused_);
    if (!message) refused_ = nullptr;
    return message;
}

bool CalculatorWindow::MayAct() {
    if (refusing_) return false;
    const std::optional<std::string> message = CheckRefusedAgain();
    if (!message) return true;
    // A press on the button took the focus from the box, checked it and
    // gave it back with the message. A click that reaches a window whose
    // focus was elsewhere (it was not active) brings the message now.
    if (!refused_->hasFocus()) RefuseLater(*refused_, *message);
    return false;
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

void CalculatorWindow::ShowTabOf(QLineEdit& box) {
    if (const auto rule = rules_.find(&box); rule != rules_.end()) {
        // Straight to the box, not by way of its tab's first box.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(rule->second.tab);
    }
}

void CalculatorWindow::FocusBox(const std::string& name) {
    QLineEdit* box = boxes_.at(name);
    ShowTabOf(*box);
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
