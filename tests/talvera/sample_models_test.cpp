// The program over the real engine library and the build's sample model
// directory: listing, opening the step-programmed aircraft, its mode menus.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <filesystem>
#include <map>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/engine_binding.h"
#include "calculation/flex_grid.h"
#include "front_end_harness.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/mode_menus.h"

namespace talvera::testing {
namespace {

class SampleModelsTest : public ::testing::Test {
  protected:
    SampleModelsTest() : h(engine) {
        h.writeSettings("user", "Wendra/Talvera.ini",
                        std::string("[Settings]\nDefaultPath=") + TALVERA_SAMPLE_MODELS + "\n");
        h.start();
    }
    ~SampleModelsTest() override {
        h.window->close();
        QApplication::processEvents();
    }

    void openSample(const QString& aircraft = "SAMPLE TWIN TRAINER") {
        OnNextModal([this, aircraft](QWidget* modal) {
            auto* dialog = static_cast<frmAcOpen*>(modal);
            for (int i = 0; i < dialog->lstAircraft->count(); ++i)
                listed.push_back(dialog->lstAircraft->item(i)->text());
            auto found = dialog->lstAircraft->findItems(aircraft, Qt::MatchExactly);
            if (!found.isEmpty()) dialog->lstAircraft->setCurrentItem(found.front());
            dialog->cmdAcOpen_Click();
        });
        h.window->mnuOpenAircraft_Click();
        QApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    // Opens the aircraft and picks the single-point item of the category's
    // menu with this caption; false where either is missing.
    bool pickSinglePoint(const QString& aircraft, short category, const QString& caption) {
        openSample(aircraft);
        if (h.window->windowTitle() != "Talvera   " + aircraft) return false;
        for (QAction* action : h.window->modeMenus().singleParent(category)->actions()) {
            if (action->text() != caption) continue;
            action->trigger();
            return true;
        }
        return false;
    }

    EngineBinding engine{TALVERA_PROGRAM_DIR "/liborvan32.so", TALVERA_PROGRAM_DIR "/libchart.so"};
    Harness<EngineBinding> h;
    std::vector<QString> listed;
};

TEST_F(SampleModelsTest, OpensTheStepProgrammedAircraftAndListsItsModesByCategory) {
    openSample();
    EXPECT_THAT(listed, ::testing::Contains(QString("SAMPLE TWIN TRAINER")));
    EXPECT_EQ(h.window->windowTitle(), "Talvera   SAMPLE TWIN TRAINER");
    EXPECT_EQ(h.front_end.state.AcftTechOrder, "INVENTED STEP-PROGRAMMED MODEL");
    EXPECT_DOUBLE_EQ(h.front_end.state.ModelFile.Version, double(4.07f));
    EXPECT_EQ(h.front_end.state.ModelFile.Date, "Tue Mar 04 09:30:00 2025");
    auto& menus = h.window->modeMenus();
    EXPECT_EQ(menus.captions(false, 3),
              (QStringList{"-", "TAKEOFF GROUND ROLL AND DISTANCE", "-"}));
    EXPECT_EQ(menus.captions(true, 1), (QStringList{"-", "CRUISE ENDURANCE AND RANGE", "-"}));
    // The step-language exercises live in the tests' model folder, not here.
    EXPECT_EQ(menus.captions(false, 0), QStringList{"-"});
    EXPECT_FALSE(menus.singleParent(0)->menuAction()->isEnabled());
    EXPECT_GT(menus.captions(false, 5).size(), 3);
    EXPECT_TRUE(menus.singleParent(3)->menuAction()->isEnabled());
    EXPECT_FALSE(menus.singleParent(2)->menuAction()->isEnabled());
    EXPECT_EQ(engine.get_current_aircraft(), h.front_end.state.CurAircraft);

    h.window->calcWindow().CloseAircraft();
    EXPECT_EQ(menus.captions(false, 3), QStringList{"-"});
    EXPECT_EQ(engine.get_current_aircraft(), -27);
}

TEST_F(SampleModelsTest, PickingTheTakeoffModeFillsTheGridsWithTheEnginesDefaults) {
    openSample();
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    auto& calc = h.calc();
    EXPECT_EQ(calc.ModeInTest->text(),
              "  Single Point Calc For TAKEOFF GROUND ROLL AND DISTANCE TAKEOFF ( 5001)");
    ASSERT_EQ(calc.fgInputs->rows(), 7);
    EXPECT_EQ(calc.fgInputs->text(1, 4), "15000");
    EXPECT_EQ(calc.fgOutputs->text(1, 2), "1128.125");
}

TEST_F(SampleModelsTest, CalcShowsOutputsAndAFailingInputShowsTheEnginesErrors) {
    openSample();
    h.window->modeMenus().singleParent(3)->actions().at(1)->trigger();
    auto& calc = h.calc();
    // Defaults W 15000, H 2000, T 10, flaps up, both engines: G = 950,
    // D = 1.25 G = 1187.5, F = 1 + 0.0125 T + H / 32000 = 1.1875; the ground
    // roll G F = 1128.125, the takeoff distance D F = 1410.15625 and the air
    // distance (D - G) F = 282.03125.
    QStringList shown;
    for (int r = 1; r < calc.fgOutputs->rows(); ++r) shown << calc.fgOutputs->text(r, 2);
    EXPECT_EQ(shown,
              (QStringList{"1128.125", "1410.15625", "1.1875", "282.03125", "1.0", "FLAPS UP"}));
    EXPECT_FALSE(calc.sstSingTest->isTabEnabled(1));
    EXPECT_FALSE(calc.sstSingTest->isTabEnabled(2));

    // A weight beyond the ground-roll equations: the user agrees to it.
    calc.fgInputs->setText(1, 4, "25000");
    calc.cmdCalc_Click();
    EXPECT_EQ(calc.fgOutputs->text(1, 2), "N/C");
    QStringList errors;
    for (int i = 0; i < calc.lstCalcErrors->count(); ++i) errors << calc.lstCalcErrors->item(i)->text();
    EXPECT_THAT(errors, ::testing::Contains(QString("Limit Error in : GROUND ROLL.")));
    EXPECT_TRUE(calc.sstSingTest->isTabEnabled(1));

    // Decimal limiting on the same outputs.
    calc.fgInputs->setText(1, 4, "15000");
    calc.cmdDec_Click();
    shown.clear();
    for (int r = 1; r < calc.fgOutputs->rows(); ++r) shown << calc.fgOutputs->text(r, 2);
    EXPECT_EQ(shown, (QStringList{"1128", "1410", "1.188", "282.0", "1.0", "FLAPS UP"}));
}

// The plug-in aircraft's no-flap landing above 103880 lb: the model warns
// with kind 4 (input against a threshold), the weight's input id 730 as the
// first value, operator 4 (greater) and the weight limit as the second.
TEST_F(SampleModelsTest, CalcListsThePlugInModelsWarningInTwoLines) {
    ASSERT_TRUE(pickSinglePoint("TESSILY FOUR-ENGINE TURBOPROP", 4, "LANDING - NO FLAP"));
    auto& calc = h.calc();
    EXPECT_EQ(calc.ModeInTest->text(), "  Single Point Calc For LANDING - NO FLAP LANDING ( 6005)");
    EXPECT_FALSE(calc.sstSingTest->isTabEnabled(2));

    int weightRow = 0;
    for (int r = 1; r < calc.fgInputs->rows(); ++r)
        if (calc.fgInputs->text(r, 0) == "730") weightRow = r;
    ASSERT_GT(weightRow, 0);
    calc.fgInputs->setText(weightRow, 4, "104000");
    calc.cmdCalc_Click();

    QStringList warnings;
    for (int i = 0; i < calc.lstCalcWarnings->count(); ++i)
        warnings << calc.lstCalcWarnings->item(i)->text();
    // Five blanks, "Input ", 730, " > ", "Threshold ", 103880.
    EXPECT_EQ(warnings, (QStringList{"GW>103,880 - No Flap not recommended",
                                     "     Input 730 > Threshold 103880"}));
    EXPECT_TRUE(calc.sstSingTest->isTabEnabled(2));
}

// The single rotorcraft's cruise at 160 kt and 20000 ft: past its
// never-exceed speed and its power available. Both limits are outputs of
// the mode, so each warning's second line names the input or output and
// the limit by the ids the grids show.
TEST_F(SampleModelsTest, CalcListsTheRotorcraftsLimitWarningsByTheirIds) {
    ASSERT_TRUE(pickSinglePoint("SAMPLE SINGLE ROTORCRAFT", 1, "CRUISE"));
    auto& calc = h.calc();
    const std::map<QString, QString> point{
        {"730", "5000"}, {"417", "20000"}, {"1144", "-24.6"}, {"1090", "160"}};
    for (int r = 1; r < calc.fgInputs->rows(); ++r) {
        const auto value = point.find(calc.fgInputs->text(r, 0).trimmed());
        if (value != point.end()) calc.fgInputs->setText(r, 4, value->second);
    }
    calc.cmdCalc_Click();

    QStringList warnings;
    for (int i = 0; i < calc.lstCalcWarnings->count(); ++i)
        warnings << calc.lstCalcWarnings->item(i)->text();
    const auto detail = [&warnings](const QString& text) {
        const auto at = warnings.indexOf(text);
        return at >= 0 && at + 1 < warnings.size() ? warnings.at(at + 1) : QString();
    };
    EXPECT_EQ(detail("EQUIVALENT AIRSPEED ABOVE NEVER-EXCEED SPEED"),
              "     Input 1090 > Output 1765")
        << warnings.join(" | ").toStdString();
    EXPECT_EQ(detail("POWER REQUIRED ABOVE POWER AVAILABLE"), "     Output 1182 > Output 1785");
}

}  // namespace
}  // namespace talvera::testing
