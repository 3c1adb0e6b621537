// Our help viewer: one window per help window type, showing the program's
// HTML help file. Topic ids map to anchors of the file through one table.
#pragma once

#include <QPointer>
#include <QString>
#include <map>
#include <string>

#include "shell/html_help.h"

class QLineEdit;
class QTextBrowser;
class QWidget;

namespace talvera {

// The anchor of a topic id in the help file; "contents" for an id without a
// topic of its own.
const char* HelpAnchor(long topic_id);

class HelpWindows final : public HelpDisplay {
  public:
    ~HelpWindows() override;
    void show_topic(const std::string& file_text, long topic_id) override;
    void show_contents(const std::string& file_text) override;
    void show_search(const std::string& file_text) override;
    void close_all() override;

  private:
    struct Window {
        QPointer<QWidget> frame;
        QTextBrowser* browser = nullptr;
        QLineEdit* search = nullptr;
    };
    Window& window_for(const std::string& file_text);
    void show_anchor(Window& window, const char* anchor);

    std::map<std::string, Window> windows_;
};

}  // namespace talvera
