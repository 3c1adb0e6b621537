// The custom values dialog: its list boxes are the storage of the custom
// value lists of every table grid row, a sorted list of numbers for a numeric
// input and a choice of items for an enumerated one; it stays loaded while
// hidden, so the lists keep their contents.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "calculation/grid_text.h"
#include "shell/front_end.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace talvera {

class FlexGrid;

// The "All" entry of an item list and its item data.
inline constexpr const char* kAllItems = "All";
inline constexpr int kAllItemsData = 999;

class frmCustomValues : public QDialog {
    Q_OBJECT
  public:
    frmCustomValues(FrontEnd& front_end, FlexGrid& table_grid, QWidget* parent);

    void showModal();
    void Form_Activate();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void CustVals_Click();
    void ListEnums_Click(QListWidget* list, int clicked);

    // Removes every list but element 0 and creates elements 1..rows empty.
    void recreateLists(int rows);

    // The input the shown list is for: its name and units.
    QLabel* lblInput = nullptr;
    QLineEdit* CustText = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    std::vector<QListWidget*> CustVals;
    std::vector<QListWidget*> ListEnums;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QListWidget* newList(bool items);
    bool Form_KeyDown(int key);
    // The typed value, or nothing when it is refused (the message shown,
    // the focus back in the box).
    std::optional<TypedValue> validate();
    void addValue();

    FrontEnd& fe_;
    TypeDef& s_;
    FlexGrid& grid_;
    QStackedWidget* lists_ = nullptr;
    QListWidget* empty_ = nullptr;
    short inputId_ = 0;
    std::string units_;  // the input's, as the engine gives them: a typed value may name them
};

}  // namespace talvera
