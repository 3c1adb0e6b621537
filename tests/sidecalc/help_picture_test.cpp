// Under a virtual X display, where Qt's style looks pictures up in the
// desktop's icon theme: the help button's picture is the program's own
// whatever theme is installed, so it never shows a theme's missing-icon glyph.
#include <QIcon>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

#include "calculator_window.h"
#include "engine_fixture.h"
#include "user_messages.h"

namespace {

class NoMessages final : public sidecalc::UserMessages {
  public:
    void Show(const QString&, sidecalc::MessageIcon) override {}
};

TEST(HelpPicture, ShipsWithTheProgramWhateverTheIconTheme) {
    for (const char* theme : {"", "hicolor", "Adwaita"}) {
        SCOPED_TRACE(theme);
        const QString before = QIcon::themeName();
        QIcon::setThemeName(QString::fromLatin1(theme));
        NoMessages messages;
        sidecalc::CalculatorWindow window(sidecalc_test::RealEngine(), messages, QString());
        const QIcon picture = window.findChild<QToolButton*>(QStringLiteral("comHelp"))->icon();
        QIcon::setThemeName(before);
        EXPECT_TRUE(picture.name().isEmpty()) << picture.name().toStdString();
        const QImage drawn = picture.pixmap(QSize(16, 16)).toImage();
        ASSERT_FALSE(drawn.isNull());
        // The middle of the disc is drawn in the picture's own blue.
        EXPECT_EQ(qAlpha(drawn.pixel(3, 8)), 255);
        EXPECT_GT(qBlue(drawn.pixel(3, 8)), qRed(drawn.pixel(3, 8)));
    }
}

}  // namespace
