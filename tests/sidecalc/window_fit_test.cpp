// The calculator window on each of its tabs, with every entry box filled and
// every calculation run, and its help window, at the platform's font and at
// one half as large again, at the window's first size, at its minimum size
// (after growing and shrinking back) and grown large: each shows its texts
// whole, every control lies inside its parent, the controls keep their
// natural height with the spare room below them, and the boxes keep the
// width of their numbers however wide the window. Where a folder for pictures
// is given, each is saved there as it was checked.
#include "calculator_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cctype>
#include <map>
#include <string>
#include <tuple>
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

enum class WindowSize { First, Minimum, Large };

// A size larger than the first one at either font.
const QSize kLargeSize(1200, 800);

// Controls drawn taller or shorter than they need, and a page whose controls
// spread over more height than they need together: spare room belongs below
// them, and no control is squeezed.
std::vector<std::string> OffNaturalHeight(const QWidget& page) {
    std::vector<std::string> found;
    for (const QWidget* child : page.findChildren<const QWidget*>()) {
        const bool control = qobject_cast<const QGroupBox*>(child) != nullptr ||
                             qobject_cast<const QLineEdit*>(child) != nullptr ||
                             qobject_cast<const QAbstractButton*>(child) != nullptr;
        if (!control || !child->isVisible() || child->height() == child->sizeHint().height())
            continue;
        found.push_back(test_support::fit_detail::Name(*child)
                            .append(" is ")
                            .append(std::to_string(child->height()))
                            .append(" pixels high, needs ")
                            .append(std::to_string(child->sizeHint().height())));
    }
    QRect used;
    for (const QWidget* child : page.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) used = used.united(child->geometry());
    if (used.height() > page.sizeHint().height())
        found.push_back(test_support::fit_detail::Name(page)
                            .append(" spreads its controls over ")
                            .append(std::to_string(used.height()))
                            .append(" pixels, they need ")
                            .append(std::to_string(page.sizeHint().height())));
    return found;
}

// The size's name, as the pictures are named.
const char* SizeName(WindowSize size) {
    switch (size) {
        case WindowSize::Minimum: return "minimum";
        case WindowSize::Large: return "large";
        case WindowSize::First: break;
    }
    return "first";
}

// The window shown at a font `scale` times the platform's.
struct ShownWindow {
    explicit ShownWindow(double scale)
        : font(scale),
          window(sidecalc_test::RealEngine(), messages, QStringLiteral(SIDECALC_HELP_FOLDER)) {
        window.show();
        test_support::Settle();
    }
    test_support::ScaledAppFont font;
    QuietMessages messages;
    sidecalc::CalculatorWindow window;
};

// The window's clipped texts; the window saved as a picture on the way.
std::vector<std::string> Clipped(QWidget& window, const std::string& name, double scale) {
    return test_support::SettledClippedTexts(window, kPictureFolder, "sidecalc_" + name, scale);
}

class SidecalcWindowFitTest : public ::testing::TestWithParam<std::tuple<double, WindowSize>> {
  protected:
    SidecalcWindowFitTest() : shown_(scale()), window_(shown_.window), first_(window_.size()) {}

    static double scale() { return std::get<0>(GetParam()); }
    static WindowSize size() { return std::get<1>(GetParam()); }
    static std::string sizeName() { return SizeName(size()); }

    static void settle() { test_support::Settle(); }

    // The window brought to the size under test: the minimum is reached by
    // growing first and shrinking back.
    void resizeWindow() {
        if (size() == WindowSize::First) return;
        window_.resize(kLargeSize);
        settle();
        ASSERT_EQ(window_.size(), kLargeSize.expandedTo(window_.minimumSize()));
        if (size() == WindowSize::Large) return;
        // Below its minimum the window does not shrink.
        window_.resize(1, 1);
        settle();
        EXPECT_EQ(window_.size(), window_.minimumSize());
        EXPECT_GE(window_.width(), window_.minimumSizeHint().width());
        EXPECT_GE(window_.height(), window_.minimumSizeHint().height());
        EXPECT_LE(window_.width(), first_.width());
        EXPECT_LE(window_.height(), first_.height());
    }

    ShownWindow shown_;
    sidecalc::CalculatorWindow& window_;
    QSize first_;
};

TEST_P(SidecalcWindowFitTest, EveryTabShowsItsTextsWholeWithResultsInTheBoxes) {
    resizeWindow();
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
        const std::string caption = tabs->tabText(tab).toStdString();
        const std::string name = sizeName().append("_tab").append(std::to_string(tab));
        EXPECT_THAT(Clipped(window_, name, scale()), IsEmpty()) << caption;
        EXPECT_THAT(test_support::ChildrenOutsideParents(window_), IsEmpty()) << caption;
        EXPECT_THAT(OffNaturalHeight(*page), IsEmpty()) << caption;
    }
}

// Every box's width, tab by tab, by the box's name.
std::map<std::string, int> BoxWidths(QTabWidget& tabs) {
    std::map<std::string, int> widths;
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        test_support::Settle();
        for (const QLineEdit* box : tabs.widget(tab)->findChildren<const QLineEdit*>())
            widths[box->objectName().toStdString()] = box->width();
    }
    return widths;
}

TEST_P(SidecalcWindowFitTest, TheBoxesKeepAWidthThatSuitsTheirNumbers) {
    auto* tabs = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    const std::map<std::string, int> first = BoxWidths(*tabs);
    resizeWindow();
    // A grown window leaves its boxes as they were, not stretched over the
    // room beside them.
    EXPECT_EQ(BoxWidths(*tabs), first);
    for (const QLineEdit* box : window_.findChildren<const QLineEdit*>()) {
        if (box->objectName().isEmpty()) continue;
        SCOPED_TRACE(box->objectName().toStdString());
        // Room for a signed seven-figure number with five decimals, and not
        // much more.
        const QFontMetrics metrics = box->fontMetrics();
        EXPECT_GE(box->width(), metrics.horizontalAdvance(QStringLiteral("-1234567.12345")));
        EXPECT_LE(box->width(), 20 * metrics.averageCharWidth());
    }
}

TEST_P(SidecalcWindowFitTest, TheTabsShowEveryCaptionWithoutScrolling) {
    resizeWindow();
    auto* bar = window_.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab) {
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab))) << bar->tabText(tab).toStdString();
    }
    for (const QToolButton* scroll : bar->findChildren<const QToolButton*>())
        EXPECT_FALSE(scroll->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    FontsAndSizes, SidecalcWindowFitTest,
    ::testing::Combine(::testing::Values(1.0, 1.5),
                       ::testing::Values(WindowSize::First, WindowSize::Minimum, WindowSize::Large)),
    [](const ::testing::TestParamInfo<std::tuple<double, WindowSize>>& info) {
        std::string size = SizeName(std::get<1>(info.param));
        size[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(size[0])));
        return test_support::ScaleName(std::get<0>(info.param)).append(size);
    });

class SidecalcHelpFitTest : public ::testing::TestWithParam<double> {};

TEST_P(SidecalcHelpFitTest, TheHelpWindowShowsItsTextsWhole) {
    ShownWindow shown(GetParam());
    auto* help = shown.window.findChild<QToolButton*>(QStringLiteral("comHelp"));
    ASSERT_NE(help, nullptr);
    help->click();
    test_support::Settle();
    ASSERT_NE(shown.window.Help(), nullptr);
    EXPECT_THAT(Clipped(*shown.window.Help(), "help", GetParam()), IsEmpty());
    shown.window.Help()->close();
}

INSTANTIATE_TEST_SUITE_P(PlatformFontAndOneAndAHalf, SidecalcHelpFitTest, ::testing::Values(1.0, 1.5),
                         [](const auto& info) { return test_support::ScaleName(info.param); });

}  // namespace
