#include "calculation/grid_splitter.h"

#include <QEvent>
#include <QLayout>
#include <algorithm>

namespace talvera {

namespace {

// A pane's least and greatest heights, from its layout where it has one.
int LeastHeight(const QWidget& pane) {
    return pane.layout() != nullptr ? pane.layout()->totalMinimumSize().height() : pane.minimumHeight();
}
int GreatestHeight(const QWidget& pane) {
    return pane.layout() != nullptr ? pane.layout()->totalMaximumSize().height() : pane.maximumHeight();
}

}  // namespace

GridSplitter::GridSplitter(QWidget* upper, QWidget* lower, QWidget* parent)
    : QSplitter(Qt::Vertical, parent) {
    setChildrenCollapsible(false);
    for (QWidget* pane : {upper, lower}) {
        // The pane's own limits, so that a drag stops where its grid does.
        if (pane->layout() != nullptr) pane->layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        addWidget(pane);
    }
    connect(this, &QSplitter::splitterMoved, this, [this] {
        chosen_ = sizes().value(0);
        fit();
    });
}

void GridSplitter::resetSplit() {
    chosen_ = -1;
    fit();
}

void GridSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    fit();
}

bool GridSplitter::event(QEvent* event) {
    const bool handled = QSplitter::event(event);
    // A pane's limits changed (rows loaded, a font changed).
    if (event->type() == QEvent::LayoutRequest) fit();
    return handled;
}

void GridSplitter::fit() {
    if (fitting_ || count() != 2 || widget(0)->isHidden() || widget(1)->isHidden()) return;
    const QList<int> now = sizes();
    const int room = now.value(0) + now.value(1);
    if (room <= 0) return;
    const QWidget& upper = *widget(0);
    const int most = GreatestHeight(upper);
    int height = std::min(chosen_ >= 0 ? chosen_ : most, most);
    height = std::max(std::min(height, room - LeastHeight(*widget(1))), LeastHeight(upper));
    if (height == now.value(0)) return;
    fitting_ = true;
    setSizes({height, room - height});
    fitting_ = false;
}

}  // namespace talvera
