#include "sheetwright_qt/qt_desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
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

// Whether the desktop names an application for files of path's type. When
// it cannot be asked, the opening's own answer stands.
bool HasApplicationFor(const QString& path) {
    constexpr int kQueryMilliseconds = 3000;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QMimeDatabase().mimeTypeForFile(path).name()});
    if (!query.waitForFinished(kQueryMilliseconds) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

void QtDesktop::ShowTableDialog(CTable& table, const std::string& caption) {
    frmTableDialog dialog;
    dialog.setWindowTitle(QString::fromStdString(caption));
    dialog.objTable = &table;
    dialog.exec();
}

bool QtDesktop::ShowWorkbook(const std::string& path) {
    if (!HasDisplay()) {
        return false;
    }
    const QString file = QFile::decodeName(QByteArray::fromStdString(path));
    // Opened even when no application is named: the desktop may still find
    // one, and the user is then told where the file is besides.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file)) && HasApplicationFor(file);
}

void InstallQtDesktop() {
    InstallDesktop(std::make_shared<QtDesktop>());
}

}  // namespace sheetwright
