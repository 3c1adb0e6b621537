// The main of the Qt test programs: one application object for all tests,
// on the offscreen platform unless the caller chose another.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef QT_TEST_OFFSCREEN_SCREENS
    // The offscreen platform's own screen is 800 x 600, smaller than the
    // windows a program opens: a program measuring them at their own sizes
    // names a file that describes a larger one.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QT_TEST_OFFSCREEN_SCREENS);
#endif
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
