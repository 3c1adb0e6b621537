#include "shell/about_dialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace talvera {

QString VersionText() { return QStringLiteral("Version ") + QStringLiteral(TALVERA_VERSION); }

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString("About ") + kProgramTitle);
    picIcon = new QLabel(this);
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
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
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picIcon);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(developed);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::close);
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
    connect(cmdOK, &QPushButton::clicked, this, [this, &front_end] {
        front_end.topic(0);
        accept();
    });
}

}  // namespace talvera
