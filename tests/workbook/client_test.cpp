// A client's road through libsheetwright.so alone: create the table by its
// identity, subscribe to Progress, import a table file, build the workbook.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/temp_path.h"
#include "sheetwright/sheetwright.h"

namespace {

TEST(WorkbookClient, ImportsAndBuildsThroughTheLibrary) {
    const std::filesystem::path documents = test_support::unique_temp_path("documents", "");
    ASSERT_EQ(setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1), 0);

    const std::string file = test_support::unique_temp_path("TV140509", ".TVT");
    std::ofstream(file, std::ios::binary)
        << "Table Calc For\tC-130H\t\t\r\nTest Date:\tDec 9 2026 02:05:09 PM\t\t\r\n"
           "Using TO data from:\tT.O. 1\t\t\r\nChange Note:\t\t\t\r\n"
           "Model File Version: 4.0700              Date: x\t\t\r\n"
           "Data Files Version: 1.0000              Date: y\t\t\r\n"
           "Testing:\tClimb\tCLIMB\t\t\r\n\r\n-- Fixed\t\t\r\n\r\n-- Iterated\t\t\t\t\r\n"
           "Weight\t 100\t 200\tlb\r\nFlaps\tUP\tDOWN\t\r\n\r\n-- Outputs\t\t\t\t\r\n"
           "Rate\tfpm\t\t\t\r\n\r\n\r\n\t1\t\r\n\t2\t\r\n\t3\t\r\n\t  N/C\t\r\n\r\n";

    std::shared_ptr<sheetwright::CTable> table;
    ASSERT_TRUE(sheetwright::CreateTable("Sheetwright.CTable", table).Succeeded());
    std::vector<std::int16_t> progress;
    table->AdviseProgress([&](std::int16_t& value, std::string&) { progress.push_back(value); });
    const sheetwright::Status imported = table->ImportFalvexCTableOutputFile(file);
    ASSERT_TRUE(imported.Succeeded()) << imported.Description;
    const sheetwright::Status built = table->BuildAndDisplayWorkbook(false, "Excel Sheetwright");
    ASSERT_TRUE(built.Succeeded()) << built.Description;

    EXPECT_EQ(progress, (std::vector<std::int16_t>{0, 25, 50, 75, 100, 100}));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(documents / "Sheetwright")) {
        written.push_back(entry.path().filename().string());
    }
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].rfind("C-130H ", 0), 0u);
    std::filesystem::remove_all(documents);
    std::filesystem::remove(file);
}

}  // namespace
