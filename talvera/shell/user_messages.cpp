/*
 * Translates the program's own message description into a Qt message box, runs it modally and
 * translates the pressed button back. Callers therefore need no Qt types.
 */
#include "shell/user_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace talvera {

namespace {

QMessageBox::Icon box_icon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::None: break;
    }
    // Reached for None; the switch has no default, so a compiler can warn when a new icon is not
    // mapped.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons box_buttons(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

}  // namespace

// Blocks until the box is answered. Closing it without a button counts as Qt's escape button:
// Cancel for OkCancel, No for YesNo, Ok when it stands alone.
MessageAnswer MessageBoxes::show(const Message& message) {
    // Engine and file texts are 8-bit; shown as Latin-1.
    // Centred on its window by the main window's dialog centring.
    QMessageBox box(box_icon(message.icon), QString::fromLatin1(message.caption),
                    QString::fromLatin1(message.text), box_buttons(message.buttons),
                    QApplication::activeWindow());
    switch (box.exec()) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return MessageAnswer::Ok;
    }
}

void MessageBoxes::beep() { QApplication::beep(); }

}  // namespace talvera
