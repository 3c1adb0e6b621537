#include "sheetwright_qt/qt_desktop.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <memory>

#include "sheetwright_qt/table_dialog.h"

namespace sheetwright {

namespace {

bool HasDisplay() {
    if (QGuiApplication::instance() == nullptr) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void QtDesktop::ShowTableDialog(CTable& table, const std::string& caption) {
    frmTableDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.objTable = &table;
    dialog.exec();
}

void QtDesktop::ShowWorkbook(const std::string& path) {
    if (HasDisplay()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
}

void InstallQtDesktop() {
    InstallDesktop(std::make_shared<QtDesktop>());
}

}  // namespace sheetwright
