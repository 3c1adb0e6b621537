/*
 * Shows the help file in top-level windows that are kept in a map under the window type's name,
 * the part of the file text after ">". Each show call gets its window from window_for, which
 * builds one when none is open for that type, and then scrolls it to an anchor and raises it.
 * Topic ids become anchors through a fixed table. Closing empties the map, and the destructor does
 * the same.
 */
#include "shell/help_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <placement/window_placement.h>

#include "calculation/font_twips.h"

namespace talvera {

namespace {

struct TopicAnchor {
    long id;
    const char* anchor;
};

// Several ids may share an anchor, as 100 and 101 do. An id not listed, 0 among them, falls
// through to "contents".
constexpr TopicAnchor kTopicAnchors[] = {
    {100, "calculation-window"}, {101, "calculation-window"}, {104, "file-menu"},
    {105, "open-aircraft"},      {109, "close-aircraft"},     {110, "print"},
    {111, "exit"},               {112, "test-menu"},          {113, "single-point"},
    {114, "table"},              {115, "tools"},              {116, "view-menu"},
    {117, "library-info"},       {118, "aircraft-info"},      {119, "mode-info"},
    {120, "help-menu"},          {200, "single-point"},       {301, "table"},
    {308, "custom-numeric-values"}, {309, "custom-enumerated-values"},
};

}  // namespace

const char* HelpAnchor(long topic_id) {
    for (const auto& entry : kTopicAnchors)
        if (entry.id == topic_id) return entry.anchor;
    return "contents";
}

HelpWindows::~HelpWindows() { close_all(); }

HelpWindows::Window& HelpWindows::window_for(const std::string& file_text) {
    std::string file = file_text;
    std::string type;
    // "x.chm>Main" gives file "x.chm" and type "Main"; without the mark the type stays empty,
    // which is a map key like any other.
    if (auto mark = file_text.find('>'); mark != std::string::npos) {
        file = file_text.substr(0, mark);
        type = file_text.substr(mark + 1);
    }
    Window& window = windows_[type];
    // The frame deletes itself when closed, which turns this QPointer null. The browser and search
    // pointers are plain and die with the frame, so they may be used only after this test has
    // passed or rebuilt them.
    if (!window.frame) {
        auto* frame = new QWidget(nullptr, Qt::Window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowTitle("Talvera Help");
        frame->resize(FontTwips(frame->font()).size({9600, 7800}));
        auto* layout = new QVBoxLayout(frame);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("Search:", frame));
        window.search = new QLineEdit(frame);
        row->addWidget(window.search);
        layout->addLayout(row);
        window.browser = new QTextBrowser(frame);
        layout->addWidget(window.browser);
        QTextBrowser* browser = window.browser;
        QLineEdit* search = window.search;
        QObject::connect(search, &QLineEdit::returnPressed, browser, [browser, search] {
            // The search runs on from the cursor; when nothing follows, it starts once more from
            // the top, so repeated Enter cycles through the matches.
            if (!browser->find(search->text())) {
                browser->moveCursor(QTextCursor::Start);
                browser->find(search->text());
            }
        });
        // As help viewers on Linux close.
        placement::CloseWithKeys(*frame, {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
        // Loaded only when the window is built; later calls scroll the page already there. The
        // type is given outright because the file's ending need not say HTML.
        window.browser->setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(file)),
                                  QTextDocument::HtmlResource);
        window.frame = frame;
    }
    return window;
}

void HelpWindows::show_anchor(Window& window, const char* anchor) {
    window.browser->scrollToAnchor(anchor);
    window.frame->show();
    window.frame->raise();
}

void HelpWindows::show_topic(const std::string& file_text, long topic_id) {
    show_anchor(window_for(file_text), HelpAnchor(topic_id));
}

void HelpWindows::show_contents(const std::string& file_text) {
    show_anchor(window_for(file_text), "contents");
}

void HelpWindows::show_search(const std::string& file_text) {
    Window& window = window_for(file_text);
    show_anchor(window, "contents");
    window.search->setFocus();
}

void HelpWindows::close_all() {
    for (auto& [type, window] : windows_)
        if (window.frame) window.frame->close();
    windows_.clear();
}

}  // namespace talvera
