#include "sheetwright_qt/qt_desktop.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>
#include <csignal>
#include <memory>
#include <unistd.h>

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

enum class DesktopAnswer { kApplication, kNone, kNotAsked, kLate };

// Ends a query that did not answer in time, with every process it started
// (its own process group): none of them is left running, and the query is
// not destroyed while it runs.
void EndQuery(std::unique_ptr<QProcess> query) {
    constexpr int kEndMilliseconds = 5000;
    const qint64 group = query->processId();
    if (group > 0) {
        ::kill(static_cast<pid_t>(-group), SIGKILL);
    }
    query->kill();  // the query itself, also where its group could not be made
    if (query->state() == QProcess::NotRunning || query->waitForFinished(kEndMilliseconds)) {
        return;
    }
    // Beyond any wait: it goes once it has ended.
    QProcess* left = query.release();
    QObject::connect(left, &QProcess::finished, left, &QObject::deleteLater);
}

// Whether the desktop names an application for files of path's type.
DesktopAnswer ApplicationFor(const QString& path, std::chrono::milliseconds wait) {
    auto query = std::make_unique<QProcess>();
    // A group of its own, so that the tools it starts end with it.
    query->setChildProcessModifier([] { ::setpgid(0, 0); });
    query->start(QStringLiteral("xdg-mime"),
                 {QStringLiteral("query"), QStringLiteral("default"),
                  QMimeDatabase().mimeTypeForFile(path).name()});
    if (!query->waitForStarted()) {
        return DesktopAnswer::kNotAsked;
    }
    if (!query->waitForFinished(static_cast<int>(wait.count()))) {
        EndQuery(std::move(query));
        return DesktopAnswer::kLate;
    }
    if (query->exitStatus() != QProcess::NormalExit || query->exitCode() != 0) {
        return DesktopAnswer::kNotAsked;
    }
    return query->readAllStandardOutput().trimmed().isEmpty() ? DesktopAnswer::kNone
                                                              : DesktopAnswer::kApplication;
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
    // one, and the user is then told where the file is besides. Where the
    // desktop cannot be asked, the opening's own answer stands; an answer
    // that came too late tells nothing, so the user is told.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
        return false;
    }
    const DesktopAnswer answer = ApplicationFor(file, answer_wait_);
    return answer == DesktopAnswer::kApplication || answer == DesktopAnswer::kNotAsked;
}

void InstallQtDesktop() {
    InstallDesktop(std::make_shared<QtDesktop>());
}

}  // namespace sheetwright
