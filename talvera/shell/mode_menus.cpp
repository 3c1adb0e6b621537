/*
 * Builds and maintains paired item lists, one under each of two submenus, for every flight-mode
 * category. The two lists of a category are filled and emptied together, so an index means the
 * same item in both. A click is turned into that index and handed to the callback given at
 * construction.
 */
#include "shell/mode_menus.h"

#include <QAction>
#include <QMenu>
#include <algorithm>

namespace talvera {

ModeMenus::ModeMenus(QMenu* single_point, QMenu* table,
                     std::function<void(bool, short, int)> picked)
    : QObject(single_point), picked_(std::move(picked)) {
    // The table's order only decides how the parents appear; the lists are indexed by category
    // code, so Takeoff is shown first but stored at 3.
    for (const CategoryMenu& menu : kCategoryMenus) {
        List& single = single_[menu.category];
        single.parent = single_point->addMenu(menu.caption);
        single.parent->setObjectName(QString("mnuMode") + menu.stem);
        single.parent->menuAction()->setEnabled(false);
        List& tab = table_[menu.category];
        tab.parent = table->addMenu(menu.caption);
        tab.parent->setObjectName(QString("mnuTable") + menu.stem);
        tab.parent->menuAction()->setEnabled(false);
        // Creates item 0 in both lists, so later items count from 1.
        addSeparator(menu.category);
    }
}

QStringList ModeMenus::captions(bool table, short category) const {
    // A separator's "-" caption stays in the list, not on the line: some
    // styles draw a separator's text.
    QStringList texts;
    for (QAction* item : (table ? table_ : single_)[category].items)
        texts << (item->isSeparator() ? QString(kSeparatorCaption) : item->text());
    return texts;
}

void ModeMenus::addTo(List& list, bool table, short category, const QString& caption,
                      bool separator) {
    // A mode's own name is always a clickable item, whatever it reads.
    auto* item = new QAction(caption, list.parent);
    item->setSeparator(separator);
    list.parent->addAction(item);
    list.items.push_back(item);
    // The index is looked up at click time from the item's place in its list: in separator, A, B a
    // click on B passes 2.
    connect(item, &QAction::triggered, this, [this, item, table, category] {
        const List& owner = (table ? table_ : single_)[category];
        auto at = std::find(owner.items.begin(), owner.items.end(), item);
        if (at != owner.items.end()) picked_(table, category, int(at - owner.items.begin()));
    });
}

void ModeMenus::addItem(short category, const QString& caption) {
    addTo(single_[category], false, category, caption, false);
    addTo(table_[category], true, category, caption, false);
}

void ModeMenus::addSeparator(short category) {
    addTo(single_[category], false, category, QString(), true);
    addTo(table_[category], true, category, QString(), true);
}

void ModeMenus::removeItems(short category) {
    for (List* list : {&single_[category], &table_[category]}) {
        // Stopping at one item keeps the leading separator. The pointer leaves the list before the
        // action is deleted, so the list never holds a dangling one.
        while (list->items.size() > 1) {
            QAction* item = list->items.back();
            list->items.pop_back();
            list->parent->removeAction(item);
            delete item;
        }
    }
}

void ModeMenus::setParentsEnabled(short category, bool enabled) {
    single_[category].parent->menuAction()->setEnabled(enabled);
    table_[category].parent->menuAction()->setEnabled(enabled);
}

}  // namespace talvera
