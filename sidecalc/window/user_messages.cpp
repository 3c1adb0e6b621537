/*
 * Maps the message kind to a box icon, none unless it is Information or Critical, then blocks in
 * the box until the user closes it.
 */
#include "user_messages.h"

#include <placement/window_placement.h>

namespace sidecalc {

void MessageBoxes::Show(const QString& text, MessageIcon icon) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    if (icon == MessageIcon::Information) shown = QMessageBox::Information;
    if (icon == MessageIcon::Critical) shown = QMessageBox::Critical;
    placement::CentredMessageBox box(shown, QStringLiteral("Sidecalc"), text, QMessageBox::Ok, owner_);
    box.exec();
}

}  // namespace sidecalc
