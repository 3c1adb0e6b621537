// Opening the aircraft chosen in the selection dialog, closing it, and
// selecting a flight mode from the main window's mode menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cmath>

#include <textconv/text_conversions.h>

#include "calculation/calc_window.h"
#include "shell/aircraft_info_dialog.h"
#include "shell/aircraft_selection_dialog.h"
#include "shell/main_window.h"

namespace talvera {

// Runs one whole opening: it settles what happens to an aircraft already open, shows the selection
// dialog, and hands the result to OpenSelectedAcft. The question about closing is skipped on the
// first call, which only clears FirstOpen.
void frmMain::OpenAcft() {
    ClearInputs();
    if (s_.FirstOpen != kFalse) {
        s_.FirstOpen = kFalse;
    } else {
        s_.CurAircraft = fe_.engine.get_current_aircraft();
        if (s_.CurAircraft > 0) {
            s_.AcftName = textconv::Trimmed(s_.AcftName);
            MessageAnswer answer = fe_.messages.show(
                {"Close " + s_.AcftName + " & Open New Aircraft?", kProgramTitle,
                 MessageIcon::Question, MessageButtons::YesNo});
            if (answer != MessageAnswer::Yes) return;
            CloseAircraft();
        }
    }
    // Cleared before the dialog is shown because only a successful choice sets it. Cancelling
    // leaves it kFalse, and OpenSelectedAcft then closes instead of opening.
    s_.AcftSelected = kFalse;
    s_.ModelFile.Date.clear();
    s_.DataFiles.Date.clear();
    mdi_.acOpen().showModal();
    OpenSelectedAcft();
    if (fe_.engine.get_current_aircraft() > 0 && mdi_.isVisible())
        mdi_.menuBar()->setActiveAction(mdi_.mnuTest->menuAction());
    fe_.topic(0);
}

void frmMain::OpenSelectedAcft() {
    if (s_.AcftSelected != kTrue) {
        CloseAircraft();
        return;
    }
    s_.AcftSelected = kFalse;
    // Versions are checked before open_aircraft is called, so a negative status ends the attempt
    // without opening the model.
    s_.OpenStatus = fe_.engine.show_version_info(s_.ModelId, s_.ModelFile.Version,
                                                 s_.DataFiles.Version, s_.ModelFile.Date,
                                                 s_.DataFiles.Date);
    s_.ModelFile.Date = FixedField(s_.ModelFile.Date, kDateChars);
    s_.DataFiles.Date = FixedField(s_.DataFiles.Date, kDateChars);
    const Message cannot_open{"Cannot Open Aircraft " + std::to_string(s_.ModelId) + "!", "ERROR",
                              MessageIcon::Critical, MessageButtons::Ok};
    if (s_.OpenStatus < 0) {
        // Status -25 gets the information dialog, which reads the same OpenStatus, fills its
        // fields, reports the mismatch and hides itself. Other negative values get the plain
        // message.
        if (s_.OpenStatus == -25) {
            frmAcInfo info(fe_, &mdi_);
            info.showModal();
        } else {
            fe_.messages.show(cannot_open);
        }
        CloseAircraft();
        setBusy(false);
        return;
    }
    setBusy(true);
    s_.OpenStatus = fe_.engine.open_aircraft(s_.ModelId, 0);
    // Zero is a failure here too, unlike in the version check above. A positive result is the
    // aircraft's number, which set_current_aircraft takes next.
    if (s_.OpenStatus <= 0) {
        // An aircraft the engine did not open must not look open.
        setBusy(false);
        fe_.messages.show(cannot_open);
        CloseAircraft();
        return;
    }
    fe_.engine.set_current_aircraft(s_.OpenStatus);
    s_.CurAircraft = fe_.engine.get_current_aircraft();
    // Read again for the chosen model: the selection dialog put back only its name and id, so the
    // tech order and change note may still be those of the last model listed.
    fe_.engine.get_model_info(s_.ModelId, s_.AcftName, s_.AcftTechOrder, s_.AcftChangeNote);
    s_.AcftName = FixedField(s_.AcftName, kNameChars);
    s_.AcftTechOrder = FixedField(s_.AcftTechOrder, kDescriptionChars);
    s_.AcftChangeNote = FixedField(s_.AcftChangeNote, kDescriptionChars);
    mdi_.LoadModes();
    mdi_.EnableModes();
    mdi_.mnuAcftInfo->setEnabled(true);
    mdi_.mnuCloseAircraft->setEnabled(true);
    mdi_.setWindowTitle(QString::fromLatin1("Talvera   " + s_.AcftName));
    setBusy(false);
}

// Also serves when nothing is open: the engine call is skipped for a number of 0 or less, while
// the title, menus and test windows are reset all the same.
void frmMain::CloseAircraft() {
    s_.CurAircraft = fe_.engine.get_current_aircraft();
    if (s_.CurAircraft > 0) fe_.engine.close_aircraft(s_.CurAircraft);
    mdi_.setWindowTitle("Talvera");
    s_.AcftSelected = kFalse;
    mdi_.mnuAcftInfo->setEnabled(false);
    mdi_.mnuModeInfo->setEnabled(false);
    mdi_.mnuCloseAircraft->setEnabled(false);
    mdi_.toolbarButton("CalcTest")->setEnabled(false);
    mdi_.mnuCalc->setEnabled(false);
    mdi_.ClearModeEnable();
    mdi_.UnLoadMenus();
    cmdExitSingle_Click();
    cmdExitTT_Click();
}

void frmMain::LoadSelMode(double Mtype, int SelIndex) {
    // Rounds to the nearest whole number; in the default rounding mode halves go to the even one,
    // so 2.5 gives 2 and 3.5 gives 4.
    const auto category = static_cast<short>(std::nearbyint(Mtype));
    // SelIndex counts from 1 and the engine from 0: the first menu entry asks for index 0.
    s_.SelModeId =
        fe_.engine.get_nth_mode_id(category, kAllModeTypes, static_cast<short>(SelIndex - 1));
    cmdExitTT_Click();
    cmdExitSingle_Click();
    showWindow();
    // A category outside the word list leaves the former ModeClassName in place.
    if (category >= 0 && category < short(kCategoryWords.size()))
        s_.ModeClassName = kCategoryWords[category];
}

}  // namespace talvera
