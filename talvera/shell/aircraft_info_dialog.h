// The modal dialog that shows where the open aircraft's data come from, and
// that reports data files that do not fit their model.
#pragma once

#include <QDialog>

#include "shell/front_end.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace talvera {

class frmAcInfo : public QDialog {
    Q_OBJECT
  public:
    frmAcInfo(FrontEnd& front_end, QWidget* parent);

    void showModal();
    void ShowAcInfo();
    void cmdOkay_Click();

    QGroupBox* AcInfo = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* cmdOkay = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    bool Form_KeyDown(int key);

    FrontEnd& fe_;
    TypeDef& s_;
    bool filled_ = false;
};

}  // namespace talvera
