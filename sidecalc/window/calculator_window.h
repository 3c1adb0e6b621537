// The calculators program's one window: seven calculators on the tabs of
// SSTab1, the rules every entry box follows (selection on focus, the check
// when the focus leaves, the Enter key), help on F1 and the help button.
// The calculations themselves are the box-text functions of the calc
// library; this class moves texts between them and the boxes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QIcon>
#include <QString>
#include <QWidget>

#include "box_texts.h"
#include "engine_calculators.h"

class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace sidecalc {

class HelpWindow;
class UserMessages;

class CalculatorWindow final : public QWidget {
    Q_OBJECT

  public:
    // help_folder holds the help pages; the engine's calculators are bound
    // when the first calculation needs them.
    CalculatorWindow(EngineCalculators& engine, UserMessages& messages, QString help_folder,
                     QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    // The direction flags of the "Temp Conv" and "Feet<-->NM" tabs.
    bool FromFahrenheit() const { return from_fahrenheit_; }
    bool FromFeet() const { return from_feet_; }
    // The help window once help was shown, else null.
    HelpWindow* Help() const { return help_.get(); }

    // The program's own icon, shipped inside it.
    static QIcon ProgramIcon();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the window ends the program: the help goes with it.
    void closeEvent(QCloseEvent* event) override;

  private:
    enum TabIndex {
        kAirspeedTab,
        kTempConvTab,
        kTempAtAltTab,
        kDensRatioTab,
        kDensAltTab,
        kGwtTab,
        kFeetTab
    };

    // What an entry box does besides selecting its text on focus.
    struct BoxRule {
        int tab = 0;
        // The check when the focus leaves: the message that sends the focus
        // back, or nothing.
        std::function<std::optional<std::string>(QLineEdit&)> leave;
        std::function<void()> enter;     // on the Enter key
        std::function<void()> on_focus;  // besides selecting the text
    };

    void BuildWindow();
    void SetFocusOrder();
    QWidget* BuildAirspeedTab();
    QWidget* BuildTemperatureConversionTab();
    QWidget* BuildTemperatureAtAltitudeTab();
    QWidget* BuildDensityRatioTab();
    QWidget* BuildDensityAltitudeTab();
    QWidget* BuildGrossWeightTab();
    QWidget* BuildDistanceTab();

    QLineEdit* AddEntry(QGridLayout& grid, int row, const char* name, const char* label,
                        BoxRule rule);
    QLineEdit* AddResult(QGridLayout& grid, int row, const char* name, const char* label);
    QPushButton* AddButton(QGridLayout& grid, int row, const char* name, const char* caption,
                           std::function<void()> click);

    // Entry-box rules shared by the tabs.
    BoxRule Numeric(int tab, std::function<void()> enter = {});
    BoxRule Range(int tab, const BoxRange& range, std::function<void()> enter = {});
    // The rule of a box that is also a calculation's result: left empty, it
    // stays empty and passes; a typed text faces the rule's check.
    static BoxRule Result(BoxRule rule);

    void OnFocusIn(QLineEdit& box);
    void OnFocusOut(QLineEdit& box);
    void OnEnter(QLineEdit& box);
    void OnTabBarFocus();
    // The box's message, if any, and the focus back in it on its own tab,
    // once the focus change under way is over.
    void RefuseLater(QLineEdit& box, const std::optional<std::string>& message);
    // Whether the focus that left the box went outside its tab's page.
    bool LeavesItsTab(QLineEdit& box) const;
    // The refused box's check run again: its message while its text still
    // fails, else nothing, and the box is no longer refused.
    std::optional<std::string> CheckRefusedAgain();
    // Whether a button may act now: not while a refusal is pending, nor
    // while a box holds the text it was refused for.
    bool MayAct();

    void ShowHelp();
    void ShowTabOf(QLineEdit& box);
    void FocusBox(const std::string& name);
    std::string Text(const char* name) const;
    void SetText(const char* name, const std::string& text);

    // Runs a calculation: nothing while a box's refusal is pending; a refusal
    // shows its message and puts the focus in its box; a missing engine ends
    // the program after saying why.
    void Run(const std::function<Outcome()>& action);
    void Refuse(const Refusal& refusal);

    // The calculations behind the buttons and keys.
    void asCalc_Click();
    // Leaving a box converts what it can without a word; Enter and Calc
    // say why a text that is there does not convert.
    void ConvertFahrenheit(bool say_why = false);
    void ConvertCelsius(bool say_why = false);
    void ConvertTemperature(const char* from, const char* to,
                            std::optional<std::string> (*convert)(std::string_view), bool say_why);
    void tcCalc_Click();
    void taCalc_Click(bool temperature);
    void DrCalc_Click(bool temperature);
    void DaCalc_Click(bool temperature);
    void EgwCalc(const char* focus_after);
    void FnmCalc(bool from_feet);

    EngineCalculators& engine_;
    UserMessages& messages_;
    QString help_folder_;
    std::unique_ptr<HelpWindow> help_;
    QTabWidget* tabs_ = nullptr;
    std::map<QLineEdit*, BoxRule> rules_;
    std::map<std::string, QLineEdit*> boxes_;
    QRadioButton* kind_buttons_[3] = {nullptr, nullptr, nullptr};
    bool from_fahrenheit_ = false;
    bool from_feet_ = false;
    bool refusing_ = false;  // a failed box's message and focus are pending
    // The box whose text failed its check when last left: until its text
    // passes it keeps the focus, and no calculation runs.
    QLineEdit* refused_ = nullptr;
    // The box given the focus while the window was inactive: it selects its
    // text when the window's reactivation hands it the focus.
    QLineEdit* given_focus_ = nullptr;
};

}  // namespace sidecalc
