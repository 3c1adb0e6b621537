/*
 * Builds the modal dialog that edits a table's classification banner and user organization. The
 * constructor creates the widgets, wires the two buttons to their handlers and sets the starting
 * selection; the table itself comes later, through objTable, which the caller sets before running
 * the dialog. Nothing reaches the table until OK is clicked, and Cancel closes without touching
 * it.
 */
#include "sheetwright_qt/table_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "sheetwright/table.h"

namespace sheetwright {

frmTableDialog::frmTableDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(kDefaultDialogCaption));
    setModal(true);

    // Qt parents own the widgets and delete them with the dialog, so the members need no delete.
    SSTab1 = new QTabWidget(this);
    auto* page = new QWidget(SSTab1);
    auto* rows = new QGridLayout(page);
    lblClassificationBanner = new QLabel(QStringLiteral("Classification Banner:"), page);
    cboClassification = new QComboBox(page);
    cboClassification->addItems({QStringLiteral("UNCLASSIFIED"), QStringLiteral("CONFIDENTIAL"),
                                 QStringLiteral("SECRET"), QStringLiteral("TOP SECRET")});
    lblConsumer = new QLabel(QStringLiteral("User Organization:"), page);
    txtUserOrganization = new QLineEdit(QStringLiteral("User"), page);
    rows->addWidget(lblClassificationBanner, 0, 0);
    rows->addWidget(cboClassification, 0, 1);
    rows->addWidget(lblConsumer, 1, 0);
    rows->addWidget(txtUserOrganization, 1, 1);
    SSTab1->addTab(page, QStringLiteral("Header and Footer"));

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &frmTableDialog::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmTableDialog::CancelButton_Click);
    // Runs last because it uses cboClassification, which must exist by then.
    Form_Load();
}

void frmTableDialog::Form_Load() {
    // The dialog always opens on the first banner, whatever the table holds.
    cboClassification->setCurrentIndex(0);
}

void frmTableDialog::OKButton_Click() {
    // Without a table, OK still closes the dialog and the entries are dropped.
    if (objTable != nullptr) {
        objTable->put_ClassificationBanner(cboClassification->currentText().toStdString());
        objTable->put_Consumer(txtUserOrganization->text().toStdString());
    }
    accept();
}

void frmTableDialog::CancelButton_Click() {
    reject();
}

}  // namespace sheetwright
