/*
 * Shows HTML help pages in a text browser with a search line above. Opening records the active
 * window, and the show event that follows centres this one over it and forgets it. Enter searches
 * on from the cursor, loading the folder's other pages when the current one has no further match.
 */
#include "help_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <placement/window_placement.h>

namespace sidecalc {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 480;

}  // namespace

HelpWindow::HelpWindow() : search_(new QLineEdit(this)), page_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("SidecalcHelp"));
    setWindowTitle(QStringLiteral("Sidecalc Help"));
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setToolTip(QStringLiteral("Type a word and press Enter to find it in the help"));
    page_->setOpenLinks(true);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Search:"), this);
    label->setBuddy(search_);
    row->addWidget(label);
    row->addWidget(search_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(page_, 1);
    connect(search_, &QLineEdit::returnPressed, this, [this] { Find(search_->text()); });
    // As help viewers on Linux close.
    placement::CloseWithKeys(*this, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    resize(kWidth, kHeight);
}

void HelpWindow::ShowContents(const QString& contents_page) {
    page_->setSource(QUrl::fromLocalFile(contents_page));
    // It opens over the window the user asked from; once open it stays
    // where the user puts it.
    if (!isVisible()) asking_ = QApplication::activeWindow();
    // The window to centre on must be recorded before this call, which delivers the show event
    // that reads it.
    show();
    raise();
    activateWindow();
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Placed as it shows, when its frame is known.
    if (!event->spontaneous() && asking_ != nullptr && asking_ != this)
        placement::CentreOn(*this, *asking_);
    asking_ = nullptr;
}

bool HelpWindow::Find(const QString& text) {
    if (text.isEmpty()) return false;
    // A match moves the cursor onto the found text, so repeating the search goes on from there.
    if (page_->find(text)) return true;
    const QUrl shown = page_->source();
    const QFileInfo file(shown.toLocalFile());
    const QStringList pages =
        QDir(file.absolutePath()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    const qsizetype at = pages.indexOf(file.fileName());
    // With pages a, b, c and b shown, at is 1 and the steps load c, a, then b again from its top.
    // A page missing from the list gives -1, so the steps begin at the first name; an empty list
    // skips the loop and its modulo.
    for (qsizetype step = 1; step <= pages.size(); ++step) {
        page_->setSource(QUrl::fromLocalFile(file.absolutePath() + QLatin1Char('/') +
                                             pages[(at + step) % pages.size()]));
        page_->moveCursor(QTextCursor::Start);
        if (page_->find(text)) return true;
    }
    page_->setSource(shown);
    return false;
}

}  // namespace sidecalc
