// The about box and the technical support window.
#pragma once

#include <QDialog>
#include <QIcon>

#include "shell/front_end.h"

class QLabel;
class QPushButton;

namespace talvera {

// "Version " and the program's major.minor.revision.
QString VersionText();

// The program's own picture, shipped inside it.
QIcon ProgramIcon();

class frmAbout : public QDialog {
    Q_OBJECT
  public:
    explicit frmAbout(QWidget* parent);
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* picIcon = nullptr;
    QPushButton* cmdOK = nullptr;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // The program's icon drawn at a size that follows the box's font.
    void showIcon();
};

class frmTechSup : public QDialog {
    Q_OBJECT
  public:
    frmTechSup(FrontEnd& front_end, QWidget* parent);
    QPushButton* cmdOK = nullptr;
};

}  // namespace talvera
