// The calculators program's help: its HTML pages, installed beside the
// program, shown in a window of our own that opens at their contents page.
#pragma once

#include <QString>
#include <QTextBrowser>

namespace sidecalc {

class HelpWindow final : public QTextBrowser {
    Q_OBJECT

  public:
    HelpWindow();

    // Shows the contents page on top of the other windows.
    void ShowContents(const QString& contents_page);
};

}  // namespace sidecalc
