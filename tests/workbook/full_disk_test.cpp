// A disk that fills during a build: the writer does not check its writes to
// its scratch files, so the build reads the finished workbook back before
// publishing it. On a small tmpfs, at sizes that fill it at different
// moments of the build, a build either publishes a whole workbook, the same
// as on a roomy disk, or fails with the disk error and leaves nothing.
#include <filesystem>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/small_tmpfs.h"
#include "demo_table.h"
#include "table_fixture.h"
#include "workbook_build.h"
#include "workbook_reading.h"

namespace {

using namespace workbook_test;
namespace fs = std::filesystem;

struct Built {
    sheetwright::Status status;
    fs::path file;
};

Built BuildDemonstration(const fs::path& folder) {
    PerformanceTable table;
    EXPECT_TRUE(sheetwright::FillDemonstrationTable(table).Succeeded());
    Built built;
    built.status = sheetwright::BuildWorkbook(table, folder, built.file);
    return built;
}

// What a reader finds in a workbook: its sheets and every cell, texts with
// their value (the demonstration's results are drawn at random).
struct Opened {
    std::vector<std::string> sheets;
    std::map<std::pair<int, std::string>, std::string> cells;
    bool operator==(const Opened&) const = default;
};

Opened Open(const fs::path& file) {
    const WorkbookReading reading = ReadWorkbook(file.string());
    Opened opened{reading.sheets, {}};
    for (const auto& [at, cell] : reading.cells) {
        opened.cells[at] = cell.type == "s" ? "s:" + cell.value : cell.type;
    }
    return opened;
}

TEST(FullDisk, ARoomyDiskStillGetsTheWholeCheckedWorkbook) {
    TempFolder roomy;
    const Built built = BuildDemonstration(roomy.path() / "Sheetwright");
    ASSERT_TRUE(built.status.Succeeded()) << built.status.Description;
    const Opened opened = Open(built.file);
    EXPECT_FALSE(opened.sheets.empty());
    EXPECT_GT(opened.cells.size(), 100u);
    EXPECT_EQ(FilesIn(roomy.path() / "Sheetwright"),
              std::vector<std::string>{built.file.filename().string()});
}

TEST(FullDisk, ADiskThatFillsGivesTheWholeWorkbookOrTheDiskErrorAndNothingLeft) {
    TempFolder roomy;
    const Built reference = BuildDemonstration(roomy.path());
    ASSERT_TRUE(reference.status.Succeeded()) << reference.status.Description;
    const Opened whole = Open(reference.file);
    int published = 0, refused = 0;
    for (const std::size_t kib : {16, 36, 40, 44, 64}) {
        SCOPED_TRACE(std::to_string(kib) + " KiB");
        test_support::SmallTmpfs disk(kib * 1024);
        if (!disk.Missing().empty()) GTEST_SKIP() << "a small disk needs " << disk.Missing();
        const fs::path folder = disk.Point() / "Sheetwright";
        const Built built = BuildDemonstration(folder);
        if (built.status.Succeeded()) {
            ++published;
            EXPECT_EQ(FilesIn(folder), std::vector<std::string>{built.file.filename().string()});
            EXPECT_EQ(Open(built.file), whole);
        } else {
            ++refused;
            EXPECT_EQ(built.status.Number, 75) << built.status.Description;
            EXPECT_NE(built.status.Description.find(folder.string()), std::string::npos)
                << built.status.Description;
            EXPECT_TRUE(built.file.empty());
            EXPECT_EQ(fs::exists(folder) ? FilesIn(folder) : std::vector<std::string>{},
                      std::vector<std::string>{});
        }
    }
    // The sizes reach from a disk the build cannot fill to one it fills.
    EXPECT_GT(published, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
