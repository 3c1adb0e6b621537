#include "help_window.h"

#include <QUrl>

namespace sidecalc {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 480;

}  // namespace

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("SidecalcHelp"));
    setWindowTitle(QStringLiteral("Sidecalc Help"));
    setOpenLinks(true);
    resize(kWidth, kHeight);
}

void HelpWindow::ShowContents(const QString& contents_page) {
    setSource(QUrl::fromLocalFile(contents_page));
    show();
    raise();
    activateWindow();
}

}  // namespace sidecalc
