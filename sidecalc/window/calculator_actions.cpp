// The calculations behind the window's buttons and keys: box texts in, the
// calculators' functions, box texts out.
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include "airspeed_calculator.h"
#include "calculator_window.h"
#include "density_altitude_calculator.h"
#include "density_ratio_calculator.h"
#include "distance_calculator.h"
#include "engine_library.h"
#include "gross_weight_calculator.h"
#include "temperature_calculators.h"
#include "user_messages.h"

namespace sidecalc {

namespace {

// The busy pointer while a calculation runs.
struct BusyCursor {
    // Qt keeps override cursors on a stack, so this push needs exactly one matching restore.
    // Leaving that to the destructor covers exceptions too.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// Runs an action that may call the engine and reports how it ended. A refusal is shown after the
// action has returned, so the boxes it wrote back are already up to date. An EngineUnavailable
// leaves the action before its write-back, so the boxes keep their texts.
void CalculatorWindow::Run(const std::function<Outcome()>& action) {
    Outcome outcome;
    try {
        // The scope of the try block ends the busy pointer before either message is shown.
        const BusyCursor busy;  // a search can take a moment
        outcome = action();
    } catch (const EngineUnavailable& missing) {
        messages_.Show(QString::fromLocal8Bit(missing.what()), MessageIcon::Critical);
        close();
        // Ends the event loop with code 1, so that the program's exit status tells of the failure.
        QCoreApplication::exit(1);
        return;
    }
    if (outcome.refusal) Refuse(*outcome.refusal);
}

// The message comes first; once Show returns, the focus goes to the box the refusal names, ready
// for correction.
void CalculatorWindow::Refuse(const Refusal& refusal) {
    messages_.Show(QString::fromStdString(refusal.message));
    FocusBox(refusal.box);
}

void CalculatorWindow::asCalc_Click() {
    Run([this] {
        // The kind starts as True and changes only if button 1 or 2 is checked, so button 0 needs
        // no test.
        AirspeedBoxes boxes{Text("txtAirspd"), Text("txtASalt"), Text("txtDtemp"),
                            SpeedKind::True,   Text("txtTrue"),  Text("txtCal"),
                            Text("txtMach"),   Text("txtEquiv")};
        if (kind_buttons_[1]->isChecked()) boxes.kind = SpeedKind::Calibrated;
        if (kind_buttons_[2]->isChecked()) boxes.kind = SpeedKind::Mach;
        const Outcome outcome = CalculateAirspeed(boxes, engine_);
        // The texts go back even when the outcome is a refusal, so changes made to them before it
        // are seen.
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

// Converts the text of one box into the other. When convert gives nothing the target box keeps its
// text, and a message appears only if say_why is set and the source is not blank: "abc" is
// reported, an empty box is passed over silently.
void CalculatorWindow::ConvertTemperature(const char* from, const char* to,
                                          std::optional<std::string> (*convert)(std::string_view),
                                          bool say_why) {
    const std::string source = Text(from);
    if (auto converted = convert(source)) {
        SetText(to, *converted);
    } else if (say_why && !IsBlank(source)) {
        Refuse({NotNumericMessage(source), from});
    }
}

void CalculatorWindow::ConvertFahrenheit(bool say_why) {
    ConvertTemperature("txtFah", "txtCels", &CelsiusFromFahrenheit, say_why);
}

void CalculatorWindow::ConvertCelsius(bool say_why) {
    ConvertTemperature("txtCels", "txtFah", &FahrenheitFromCelsius, say_why);
}

// The focus ends on the source box either way, since a refused conversion names that same box.
void CalculatorWindow::tcCalc_Click() {
    if (from_fahrenheit_) {
        ConvertFahrenheit(true);
        FocusBox("txtFah");
    } else {
        ConvertCelsius(true);
        FocusBox("txtCels");
    }
}

// Called without Run, because these two calculations do not use the engine and so cannot throw
// EngineUnavailable. It therefore has to deal with the refusal itself.
void CalculatorWindow::taCalc_Click(bool temperature) {
    TemperatureAtAltitudeBoxes boxes{Text("txtTalt"), Text("outDeltaTemp"), Text("outTemp")};
    const Outcome outcome = temperature ? CalculateTemperatureAtAltitude(boxes)
                                        : CalculateDeviationAtAltitude(boxes);
    SetText("txtTalt", boxes.altitude);
    SetText("outDeltaTemp", boxes.deviation);
    SetText("outTemp", boxes.temperature);
    if (outcome.refusal) {
        Refuse(*outcome.refusal);
    } else {
        FocusBox("txtTalt");
    }
}

void CalculatorWindow::DrCalc_Click(bool temperature) {
    Run([this, temperature] {
        DensityRatioBoxes boxes{Text("DrAlt"), Text("DrTemp"), Text("DensRatio"), Text("Smoe")};
        // The search runs with its default limit of 1,000,000 evaluations, on this thread, so the
        // window handles no input until it ends.
        const Outcome outcome = temperature ? FindTemperatureForRatio(boxes, engine_)
                                            : CalculateDensityRatio(boxes, engine_);
        SetText("DrAlt", boxes.altitude);
        SetText("DrTemp", boxes.temperature);
        SetText("DensRatio", boxes.ratio);
        // The search clears the SMOE once its inputs are read, so a search that then fails leaves
        // this box empty.
        SetText("Smoe", boxes.smoe);
        return outcome;
    });
}

// The flag picks the unknown: true searches for the temperature, false calculates the density
// altitude. Both take the engine, hence the call through Run.
void CalculatorWindow::DaCalc_Click(bool temperature) {
    Run([this, temperature] {
        DensityAltitudeBoxes boxes{Text("DaAlt"), Text("DaTemp"), Text("DensAlt")};
        const Outcome outcome = temperature ? FindTemperatureForDensityAltitude(boxes, engine_)
                                            : CalculateDensityAltitude(boxes, engine_);
        SetText("DaAlt", boxes.altitude);
        SetText("DaTemp", boxes.temperature);
        SetText("DensAlt", boxes.density_altitude);
        return outcome;
    });
}

// Needs no engine, so it does without Run. A null focus_after sends a refusal through Refuse,
// which focuses the faulty box; otherwise the named box gets the focus.
void CalculatorWindow::EgwCalc(const char* focus_after) {
    GrossWeightBoxes boxes{Text("NormGwt"), Text("EgwBa"), Text("EffGwt")};
    Outcome outcome = CalculateEffectiveGrossWeight(boxes);
    SetText("NormGwt", boxes.gross_weight);
    SetText("EgwBa", boxes.bank_angle);
    SetText("EffGwt", boxes.effective);
    // Enter gives the focus back to its own box, whatever the outcome.
    if (focus_after != nullptr) {
        // Shown directly, since Refuse would also move the focus to the box at fault.
        if (outcome.refusal) messages_.Show(QString::fromStdString(outcome.refusal->message));
        FocusBox(focus_after);
        return;
    }
    if (outcome.refusal) Refuse(*outcome.refusal);
}

void CalculatorWindow::FnmCalc(bool from_feet) {
    Run([this, from_feet] {
        DistanceBoxes boxes{Text("txtFtNm"), Text("txtNmFt")};
        Outcome outcome =
            from_feet ? FeetToNauticalMiles(boxes, engine_) : NauticalMilesToFeet(boxes, engine_);
        SetText("txtFtNm", boxes.feet);
        SetText("txtNmFt", boxes.nautical_miles);
        // Success returns the focus to the source box; after a refusal Run moves it to the refused
        // one.
        if (!outcome.refusal) FocusBox(from_feet ? "txtFtNm" : "txtNmFt");
        return outcome;
    });
}

}  // namespace sidecalc
