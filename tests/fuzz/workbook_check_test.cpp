// The table file target's check of a written workbook: a workbook the
// writer made whole passes; one that no reader opens is found, whether its
// XML is not well-formed or its archive is cut or damaged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_bytes.h"
#include "workbook_check.h"
#include "xlsx_writer.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class WorkbookCheck : public testing::Test {
  protected:
    void SetUp() override { fs::create_directories(folder_); }
    void TearDown() override { fs::remove_all(folder_); }

    // A one-cell workbook written with the given worksheet name as given.
    Bytes Written(const std::string& sheetName) {
        const fs::path path = folder_ / "check.xlsx";
        sheetwright::XlsxWriter writer(path.string(), folder_.string(), folder_.string());
        sheetwright::SheetModel model;
        model.name = sheetName;
        model.rows = 1;
        model.columns = 1;
        model.cells.resize(1);
        model.cells[0].value = std::string("text");
        EXPECT_TRUE(writer.AddSheet(model).Succeeded());
        EXPECT_TRUE(writer.Close().Succeeded());
        return test_support::ReadFileBytes(path);
    }

    fs::path folder_ =
        fs::temp_directory_path() / ("workbook_check_" + std::to_string(::getpid()));
};

TEST_F(WorkbookCheck, PassesAWholeWorkbookAndFindsOneNoReaderOpens) {
    const Bytes whole = Written("Sheet");
    EXPECT_EQ(orvan_fuzz::WorkbookFault(whole), "");
    // The writer passes a control character in a name into its XML.
    const std::string control = orvan_fuzz::WorkbookFault(Written("a\x01" "b"));
    EXPECT_NE(control.find("not well-formed"), std::string::npos) << control;
    EXPECT_NE(orvan_fuzz::WorkbookFault(Bytes(whole.begin(), whole.begin() + whole.size() / 2)),
              "");
    EXPECT_NE(orvan_fuzz::WorkbookFault({}), "");
    // A changed byte in the first member's data.
    Bytes damaged = whole;
    const std::size_t data = 30 + (whole[26] | whole[27] << 8) + (whole[28] | whole[29] << 8);
    damaged[data + 3] ^= 0x5A;
    EXPECT_NE(orvan_fuzz::WorkbookFault(damaged), "");
}

}  // namespace
