/*
 * Shows the model's and data files' versions and dates, the tech order and the change note in
 * read-only fields. showModal starts the dialog, and the first focus on the button or a queued
 * timer, whichever comes first, has ShowAcInfo fill it from the shared state. A negative
 * OpenStatus there adds an error message and hides the dialog again, which ends exec. The caller
 * must therefore set OpenStatus and the version fields beforehand.
 */
#include "shell/aircraft_info_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include <textconv/text_conversions.h>

#include "calculation/cell_editors.h"
#include "calculation/font_twips.h"
#include "calculation/output_format.h"

namespace talvera {

namespace {

// Each byte becomes exactly one character, so lengths counted in bytes stay the same on screen.
QString Latin1(const std::string& text) { return QString::fromLatin1(text); }

}  // namespace

frmAcInfo::frmAcInfo(FrontEnd& front_end, QWidget* parent)
    : QDialog(parent), fe_(front_end), s_(front_end.state) {
    setObjectName("frmAcInfo");
    setWindowTitle("Aircraft Name");
    AcInfo = new QGroupBox(" Aircraft Information ", this);
    auto* form = new QFormLayout(AcInfo);
    // The addresses of the members let the loop create them by index: i = 2 makes Text3 beside
    // "Data File - Version".
    QLineEdit** fields[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    const char* labels[] = {"Model - Version", "Date", "Data File - Version",
                            "Date",            "Tech Order", "Change Info"};
    for (int i = 0; i < 6; ++i) {
        *fields[i] = new QLineEdit(AcInfo);
        (*fields[i])->setReadOnly(true);
        form->addRow(new QLabel(labels[i], AcInfo), *fields[i]);
    }
    cmdOkay = new QPushButton("&Okay", this);
    cmdOkay->setToolTip("Exit Aircraft Info");
    cmdOkay->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AcInfo);
    layout->addWidget(cmdOkay, 0, Qt::AlignHCenter);
    // As wide as drawn, as high as the fields need.
    resize(std::max(FontTwips(font()).across(7800), sizeHint().width()), sizeHint().height());
    connect(cmdOkay, &QPushButton::clicked, this, [this] { cmdOkay_Click(); });
    cmdOkay->installEventFilter(this);
    InstallKeyPreview(this, [this](int key) { return Form_KeyDown(key); });
}

void frmAcInfo::showModal() {
    filled_ = false;
    // The button is the first control to get the focus, so the dialog is
    // filled as it opens; without a focus event (no window system) it is
    // filled all the same.
    QTimer::singleShot(0, this, [this] {
        if (!filled_) ShowAcInfo();
    });
    exec();
}

void frmAcInfo::ShowAcInfo() {
    // Set before the message below can appear, so that the timer queued by showModal does not fill
    // the dialog a second time.
    filled_ = true;
    // These three results are written back to the shared state, whereas the dates below are
    // adjusted for display only.
    s_.AcftName = FixedField(s_.AcftName, kNameChars);
    s_.AcftTechOrder = FixedField(s_.AcftTechOrder, kDescriptionChars);
    s_.AcftChangeNote = FixedField(s_.AcftChangeNote, kDescriptionChars);
    Text2->setText(Latin1(FixedField(s_.ModelFile.Date, 24)));
    Text4->setText(Latin1(FixedField(s_.DataFiles.Date, 24)));
    Text1->setText(Latin1(VersionText(s_.ModelFile.Version)));
    Text3->setText(Latin1(VersionText(s_.DataFiles.Version)));
    Text5->setText(Latin1(s_.AcftTechOrder));
    Text6->setText(Latin1(s_.AcftChangeNote));
    setWindowTitle(Latin1(s_.AcftName + " ( #" + std::to_string(s_.ModelId) + " )"));
    for (QLineEdit* field : {Text1, Text2, Text3, Text4, Text5, Text6}) WidenToText(*field);
    // Runs after the fields were widened, because they raise the minimum size; expandedTo lets the
    // dialog grow but not shrink.
    resize(size().expandedTo(minimumSizeHint()));
    if (s_.OpenStatus < 0) {
        fe_.messages.show({"Data Files Not Compatible With Model!", "ERROR", MessageIcon::Critical,
                           MessageButtons::Ok});
        hide();
    }
}

void frmAcInfo::cmdOkay_Click() {
    fe_.topic(0);
    accept();
}

// Topic 118 is set on each key before the key is examined, so key 112 shows that topic. Key 13
// presses the button only while the button has the focus.
bool frmAcInfo::Form_KeyDown(int key) {
    fe_.topic(118);
    if (key == 13 && QApplication::focusWidget() == cmdOkay) {
        cmdOkay_Click();
        return true;
    }
    if (key != 112) return false;
    fe_.show_topic();
    return true;
}

bool frmAcInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmdOkay && event->type() == QEvent::FocusIn) {
        // Focus that comes back from another window (the incompatibility
        // message itself) does not fill the dialog again.
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons, such as tabbing back to the button, do fill it again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ShowAcInfo();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAcInfo::closeEvent(QCloseEvent* event) {
    fe_.topic(0);
    QDialog::closeEvent(event);
}

}  // namespace talvera
