// The help pages as the program shows them: every topic a window can ask
// for has its section, the help window's search finds the words a user
// looks for, and every toolbar button and every button without a caption
// shows a picture or a tip.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>

#include "front_end_harness.h"
#include "help_anchors.h"
#include "scripted_engine.h"
#include "shell/help_window.h"

namespace talvera::testing {
namespace {

using test_support::NamesAnchor;

constexpr char kHelpFile[] = TALVERA_HELP_FILE;

// The shown help window, its search box and its page.
struct ShownHelp {
    QWidget* frame = nullptr;
    QLineEdit* search = nullptr;
    QTextBrowser* page = nullptr;
};

ShownHelp FindShownHelp() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowTitle() == "Talvera Help") {
            return {top, top->findChild<QLineEdit*>(), top->findChild<QTextBrowser*>()};
        }
    }
    return {};
}

TEST(HelpPages, EveryTopicAWindowAsksForHasItsSection) {
    HelpWindows windows;
    const long topics[] = {0,   100, 101, 104, 105, 109, 110, 111, 112, 113, 114,
                           115, 116, 117, 118, 119, 120, 200, 301, 308, 309};
    for (long topic : topics) {
        windows.show_topic(std::string(kHelpFile) + ">Main", topic);
        const ShownHelp help = FindShownHelp();
        ASSERT_NE(help.page, nullptr);
        EXPECT_TRUE(NamesAnchor(*help.page->document(), HelpAnchor(topic)))
            << topic << " " << HelpAnchor(topic);
    }
    windows.close_all();
}

TEST(HelpPages, SearchFindsTheWordsAUserLooksFor) {
    HelpWindows windows;
    windows.show_search(std::string(kHelpFile) + ">Main");
    const ShownHelp help = FindShownHelp();
    ASSERT_NE(help.search, nullptr);
    ASSERT_NE(help.page, nullptr);
    // Words from the topics of different windows, each searched from where
    // the one before left off; a word above the last find is found again
    // from the top.
    const char* words[] = {
        "Step By Must Be Greater Than Zero!",   // table set-up message
        "~/Documents/Talvera/",                 // printed reports without a printer
        ".TVT",                                 // table files
        "Sheetwright",                          // workbooks
        "Input value less than Minimum Value",  // single-point message
        "Value must be numeric",                // custom values dialog
        "Drive Not Valid!",                     // selection dialog
        "Limit Decimals Displayed",             // options
        "toggle decimals",                      // any case
    };
    for (const char* word : words) {
        SCOPED_TRACE(word);
        help.search->setText(QString::fromLatin1(word));
        QTest::keyClick(help.search, Qt::Key_Return);
        EXPECT_EQ(help.page->textCursor().selectedText().toLower(),
                  QString::fromLatin1(word).toLower());
    }
    help.search->setText(QStringLiteral("zebra crossing"));
    QTest::keyClick(help.search, Qt::Key_Return);
    EXPECT_FALSE(help.page->textCursor().hasSelection());
    windows.close_all();
}

bool DrawsSomething(const QIcon& icon) {
    const QImage picture = icon.pixmap(QSize(16, 16)).toImage();
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) drawn += qAlpha(picture.pixel(x, y)) > 0;
    }
    return drawn > picture.width() * picture.height() / 8;
}

TEST(HelpPages, ToolbarButtonsShowPicturesAndButtonsWithoutWordsCarryTips) {
    ScriptedEngine engine;
    Harness<ScriptedEngine> h(engine);
    mdiTalvera& window = h.start();
    auto* toolbar = window.findChild<QToolBar*>("tbToolBar");
    ASSERT_NE(toolbar, nullptr);
    int buttons = 0;
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator()) continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_TRUE(DrawsSomething(action->icon()));
        EXPECT_TRUE(action->icon().name().isEmpty());  // not an icon theme's
        EXPECT_FALSE(action->toolTip().isEmpty());
        ++buttons;
    }
    EXPECT_EQ(buttons, 5);
    // The windows' own buttons (Qt's inner tool buttons aside): the move
    // buttons of the table tab read as arrows only.
    int symbols = 0;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString text = button->text();
        bool words = false;
        for (QChar c : text) words = words || c.isLetter();
        if (words) continue;
        SCOPED_TRACE(button->objectName().toStdString() + " " + text.toStdString());
        EXPECT_FALSE(button->toolTip().isEmpty());
        ++symbols;
    }
    EXPECT_GE(symbols, 8);
    window.close();
}

}  // namespace
}  // namespace talvera::testing
