/*
 * Builds two small windows in code: an about box with the program's icon, title, version and
 * maker, and a technical support notice. The about box sizes its icon from its own font, so a font
 * change leads from changeEvent back to showIcon. The support window's button sets topic 0 on the
 * front end before it accepts the dialog.
 */
#include "shell/about_dialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvera {

namespace {

// The icon stands as tall as this many lines of the box's text.
constexpr int kIconLines = 3;

}  // namespace

QString VersionText() { return QStringLiteral("Version ") + QStringLiteral(TALVERA_VERSION); }

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/icons/talvera.png")); }

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    // Closing deletes the box, so it must be made with new, and no pointer to it may be used after
    // it closes. The OK button takes the same path through close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString("About ") + kProgramTitle);
    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    showIcon();
    lblTitle = new QLabel(kProgramTitle, this);
    lblVersion = new QLabel(VersionText(), this);
    auto* developed = new QGroupBox(" Developed By ", this);
    auto* details = new QVBoxLayout(developed);
    details->addWidget(new QLabel("Wendra Performance Engineering, Flight Performance Team", developed));
    details->addWidget(new QLabel("1 Airfield Road, Hangar 4", developed));
    details->addWidget(new QLabel("Voice: +1 555 0100    Fax: +1 555 0101", developed));
    details->addWidget(new QLabel("E-mail: performance@wendra.example", developed));
    details->addWidget(new QLabel("Web: https://wendra.example/talvera", developed));
    cmdOK = new QPushButton("OK", this);
    // The icon beside the program's title and version.
    auto* heading = new QGridLayout;
    heading->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    heading->addWidget(lblTitle, 0, 1);
    heading->addWidget(lblVersion, 1, 1);
    heading->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(developed);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
}

void frmAbout::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The null test covers a font change that arrives before the constructor has made the label.
    if (event->type() == QEvent::FontChange && picIcon != nullptr) showIcon();
}

void frmAbout::showIcon() {
    const int side = kIconLines * fontMetrics().height();
    picIcon->setPixmap(ProgramIcon().pixmap(QSize(side, side), devicePixelRatioF()));
}

frmTechSup::frmTechSup(FrontEnd& front_end, QWidget* parent) : QDialog(parent) {
    setObjectName("frmTechSup");
    setWindowTitle("Technical Support");
    auto* picture = new QLabel(
        "Technical support: performance@wendra.example\nVoice: +1 555 0100 (weekdays)", this);
    picture->setFrameShape(QFrame::Box);
    cmdOK = new QPushButton("OK", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // The front end is captured by reference and must outlive this window.
    connect(cmdOK, &QPushButton::clicked, this, [this, &front_end] {
        front_end.topic(0);
        accept();
    });
}

}  // namespace talvera
