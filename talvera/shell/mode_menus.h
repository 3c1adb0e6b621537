// The flight-mode menus: per category a parent under Test > "&Single Point"
// and one under Test > "&Table", each with an item list whose item 0 is a
// separator. Items are added and removed as aircraft open and close.
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace talvera {

// Categories in the order the Test submenus show them, with their captions
// and name stems.
struct CategoryMenu {
    short category;
    const char* caption;
    const char* stem;  // "Takeoff" gives mnuModeTakeoff, mnuTableTakeoff, mnuTakeoffModes ...
};
inline constexpr std::array<CategoryMenu, 8> kCategoryMenus = {{
    {3, "Takeoff", "Takeoff"},
    {0, "Climb", "Climb"},
    {1, "Cruise", "Cruise"},
    {2, "Descent", "Descent"},
    {4, "Landing", "Landing"},
    {5, "Utility", "Utility"},
    {6, "Hover", "Hover"},
    {7, "Loiter", "Loiter"},
}};

// The caption a separator of a list stands for.
inline constexpr const char* kSeparatorCaption = "-";

class ModeMenus : public QObject {
    Q_OBJECT
  public:
    // Builds the sixteen parents (disabled) under the two Test submenus. A
    // click on item Index of a category calls picked(table, category, Index).
    ModeMenus(QMenu* single_point, QMenu* table,
              std::function<void(bool table, short category, int index)> picked);

    QMenu* singleParent(short category) const { return single_[category].parent; }
    QMenu* tableParent(short category) const { return table_[category].parent; }
    // Captions of a category's list, item 0 included.
    QStringList captions(bool table, short category) const;

    // Adds the next item to both lists of the category: a mode's name, or
    // the separator line that closes the list.
    void addItem(short category, const QString& caption);
    void addSeparator(short category);
    // Removes every item but item 0 from both lists of the category.
    void removeItems(short category);
    void setParentsEnabled(short category, bool enabled);

  private:
    struct List {
        QMenu* parent = nullptr;
        std::vector<QAction*> items;
    };
    void addTo(List& list, bool table, short category, const QString& caption, bool separator);

    std::array<List, 8> single_;
    std::array<List, 8> table_;
    std::function<void(bool, short, int)> picked_;
};

}  // namespace talvera
