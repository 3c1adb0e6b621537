// The calculator window on each of its tabs, with every entry box filled and
// every calculation run, and its help window, at the platform's font and at
// one half as large again: each shows its texts whole. Where a folder for
// pictures is given, each is saved there as it was checked.
#include "calculator_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fit_check.h"
#include "engine_fixture.h"
#include "help_window.h"
#include "user_messages.h"

namespace {

using ::testing::IsEmpty;

#ifdef SIDECALC_SCREENSHOT_DIR
constexpr const char* kPictureFolder = SIDECALC_SCREENSHOT_DIR;
#else
constexpr const char* kPictureFolder = nullptr;
#endif

class QuietMessages final : public sidecalc::UserMessages {
  public:
    void Show(const QString&, sidecalc::MessageIcon) override {}
};

class SidecalcWindowFitTest : public ::testing::TestWithParam<double> {
  protected:
    SidecalcWindowFitTest()
        : font_(GetParam()),
          window_(sidecalc_test::RealEngine(), messages_, QStringLiteral(SIDECALC_HELP_FOLDER)) {
        window_.show();
        settle();
    }

    static void settle() { test_support::Settle(); }

    // The window's clipped texts; the window saved as a picture on the way.
    std::vector<std::string> clipped(QWidget& window, const std::string& name) {
        return test_support::SettledClippedTexts(window, kPictureFolder, "sidecalc_" + name, GetParam());
    }

    test_support::ScaledAppFont font_;
    QuietMessages messages_;
    sidecalc::CalculatorWindow window_;
};

TEST_P(SidecalcWindowFitTest, EveryTabShowsItsTextsWholeWithResultsInTheBoxes) {
    auto* tabs = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        settle();
        QWidget* page = tabs->widget(tab);
        for (QLineEdit* box : page->findChildren<QLineEdit*>())
            if (box->isEnabled() && !box->isReadOnly() && box->text().isEmpty()) box->setText("15");
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            button->click();
            settle();
        }
        const std::string name = std::string("tab").append(std::to_string(tab));
        EXPECT_THAT(clipped(window_, name), IsEmpty()) << tabs->tabText(tab).toStdString();
    }
}

TEST_P(SidecalcWindowFitTest, TheHelpWindowShowsItsTextsWhole) {
    auto* help = window_.findChild<QToolButton*>(QStringLiteral("comHelp"));
    ASSERT_NE(help, nullptr);
    help->click();
    settle();
    ASSERT_NE(window_.Help(), nullptr);
    EXPECT_THAT(clipped(*window_.Help(), "help"), IsEmpty());
    window_.Help()->close();
}

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, SidecalcWindowFitTest, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.param > 1.0 ? std::string("OneAndAHalf")
                                                     : std::string("PlatformFont");
                         });

}  // namespace
