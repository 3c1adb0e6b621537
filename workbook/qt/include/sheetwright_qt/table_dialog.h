// The header and footer dialog: the user picks a table's classification
// banner and types its user organisation before the workbook is built.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace sheetwright {

class CTable;

inline constexpr const char* kDefaultDialogCaption = "Excel Sheetwright";

class frmTableDialog : public QDialog {
    Q_OBJECT

  public:
    explicit frmTableDialog(QWidget* parent = nullptr);

    // The table whose texts OK writes.
    CTable* objTable = nullptr;

    QTabWidget* SSTab1 = nullptr;
    QLabel* lblClassificationBanner = nullptr;
    QComboBox* cboClassification = nullptr;
    QLabel* lblConsumer = nullptr;
    QLineEdit* txtUserOrganization = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

  private:
    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
};

}  // namespace sheetwright
