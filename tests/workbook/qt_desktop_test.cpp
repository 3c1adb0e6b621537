// The Qt desktop opens a written workbook only on a display, and says when
// it could not, so that a client can tell the user where the workbook is.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "common/temp_path.h"
#include "sheetwright_qt/qt_desktop.h"

namespace {

TEST(QtDesktop, OffscreenAWorkbookIsNotShownAndTheDesktopSaysSo) {
    const std::filesystem::path file = test_support::unique_temp_path("shown", ".xlsx");
    std::ofstream(file) << "workbook";
    sheetwright::QtDesktop desktop;
    EXPECT_FALSE(desktop.ShowWorkbook(file.string()));
    std::filesystem::remove(file);
}

}  // namespace
