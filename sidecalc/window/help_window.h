// The calculators program's help: its HTML pages, installed beside the
// program, shown in a window of our own that opens at their contents page,
// with a search over all of them.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

namespace sidecalc {

class HelpWindow final : public QWidget {
    Q_OBJECT

  public:
    HelpWindow();

    // Shows the contents page on top of the other windows; a closed help
    // window opens centred on the active window.
    void ShowContents(const QString& contents_page);

    // Finds the text after the last place found: on through the page shown,
    // then through the other pages of its folder in name order, and round to
    // the top of the page shown. False, with the page left as it was, when
    // no page holds it.
    bool Find(const QString& text);

    QTextBrowser& Page() const { return *page_; }
    QLineEdit& Search() const { return *search_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPointer<QWidget> asking_;  // the window it opens over
    QLineEdit* search_;
    QTextBrowser* page_;
};

}  // namespace sidecalc
