// A client's road through libsheetwright.so alone: create the table by its
// identity, subscribe to Progress, import a table file, build the workbook.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/scoped_variable.h"
#include "common/temp_path.h"
#include "sheetwright/sheetwright.h"

namespace {

TEST(WorkbookClient, ImportsAndBuildsThroughTheLibrary) {
    // Only a unique path is chosen here. Pointing the documents variable at it keeps the workbook
    // out of the real documents folder and leaves the new folder with nothing but this test's
    // output.
    const std::filesystem::path documents = test_support::unique_temp_path("documents", "");
    const test_support::ScopedVariable documentsVariable("XDG_DOCUMENTS_DIR", documents.c_str());

    const std::string file = test_support::unique_temp_path("TV140509", ".TVT");
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before the import reads it. Two weights and two flap settings make four combinations,
    // matched by the four results 1, 2, 3 and N/C.
    std::ofstream(file, std::ios::binary)
        << "Table Calc For\tKR-410\t\t\r\nTest Date:\tDec 9 2026 02:05:09 PM\t\t\r\n"
           "Using TO data from:\tT.O. 1\t\t\r\nChange Note:\t\t\t\r\n"
           "Model File Version: 4.0700              Date: x\t\t\r\n"
           "Data Files Version: 1.0000              Date: y\t\t\r\n"
           "Testing:\tClimb\tCLIMB\t\t\r\n\r\n-- Fixed\t\t\r\n\r\n-- Iterated\t\t\t\t\r\n"
           "Weight\t 100\t 200\tlb\r\nFlaps\tUP\tDOWN\t\r\n\r\n-- Outputs\t\t\t\t\r\n"
           "Rate\tfpm\t\t\t\r\n\r\n\r\n\t1\t\r\n\t2\t\r\n\t3\t\r\n\t  N/C\t\r\n\r\n";

    std::shared_ptr<sheetwright::CTable> table;
    ASSERT_TRUE(sheetwright::CreateTable("Sheetwright.CTable", table).Succeeded());
    std::vector<std::int16_t> progress;
    // Subscribed before the import, so that the list below holds the values from both the import
    // and the build, in order.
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
    // rfind with position 0 tests only the start of the name: the caption and a space. What
    // follows is left open.
    EXPECT_EQ(written[0].rfind("KR-410 ", 0), 0u);
    std::filesystem::remove_all(documents);
    std::filesystem::remove(file);
}

// Another program's documents go the workbooks' way: into a folder of its
// own in the documents folder, under a name from a caption and the time,
// appearing only when published and never over another file.
TEST(WorkbookClient, PublishesADocumentIntoTheProgramsOwnDocumentsFolder) {
    const std::filesystem::path documents = test_support::unique_temp_path("documents", "");
    const test_support::ScopedVariable documentsVariable("XDG_DOCUMENTS_DIR", documents.c_str());
    std::string folder;
    const sheetwright::Status found = sheetwright::DocumentsSubfolder("Talvera", folder);
    ASSERT_TRUE(found.Succeeded()) << found.Description;
    EXPECT_EQ(folder, (documents / "Talvera").string());
    // Asking for the folder also makes it: nothing in this test has created it before.
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    std::vector<std::string> published(2);
    for (std::size_t i = 0; i < published.size(); ++i) {
        // The caption has blanks around it and a slash that would otherwise split the path; the
        // published name is expected to start with Takeoff_Landing. Both rounds use the same
        // caption in quick succession, so the second name has to be made different from the first.
        sheetwright::PartialDocument document(folder, " Takeoff/Landing ", "pdf");
        ASSERT_TRUE(document.Created().Succeeded()) << document.Created().Description;
        // This writes through the path, and the stream is closed before Write is called. Write
        // then has to continue after these bytes rather than at the start, which the contents read
        // back below confirm.
        std::ofstream(document.Path(), std::ios::binary) << "report " << i;
        // Until published the file is hidden.
        std::size_t hidden = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            hidden += entry.path().filename().string().front() == '.' ? 1u : 0u;
        }
        // In the second round the first document is already published under a visible name, so the
        // count is 1 again and not 2.
        EXPECT_EQ(hidden, 1u);
        ASSERT_TRUE(document.Write(" whole").Succeeded());
        const sheetwright::Status status = document.Publish(published[i]);
        ASSERT_TRUE(status.Succeeded()) << status.Description;
    }
    {
        // Never published: its file goes with it.
        const sheetwright::PartialDocument abandoned(folder, "Takeoff", "pdf");
        // The file exists at this point and is removed when the object goes out of scope, so the
        // count of two files below would show one left behind.
        ASSERT_TRUE(abandoned.Created().Succeeded());
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().string());
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(published[0], published[1]);
    for (std::size_t i = 0; i < published.size(); ++i) {
        const std::string name = std::filesystem::path(published[i]).filename().string();
        // The rest of the name depends on when the test runs, so only its fixed beginning is
        // compared.
        EXPECT_EQ(name.rfind("Takeoff_Landing 20", 0), 0u) << name;
        EXPECT_EQ(std::filesystem::path(name).extension(), ".pdf");
        std::ifstream in(published[i]);
        std::string contents;
        // The document has no line break, so one getline reads all of it.
        std::getline(in, contents);
        EXPECT_EQ(contents, "report " + std::to_string(i) + " whole");
    }

    // A folder that cannot be had is named in the error.
    const std::filesystem::path underFile = documents / "Talvera" / "x";
    // Overrides the setting made at the top of the test. The two are undone in reverse order at
    // the end of the scope, so the original value comes back last.
    const test_support::ScopedVariable underFileVariable("XDG_DOCUMENTS_DIR", underFile.c_str());
    std::ofstream(underFile) << "a file";
    // The documents folder is now a plain file, and the system refuses to make a folder beneath a
    // file with "Not a directory". The call has to pass that reason on together with the full path
    // it tried.
    const sheetwright::Status refused = sheetwright::DocumentsSubfolder("Talvera", folder);
    EXPECT_EQ(refused.Number, 75);
    EXPECT_EQ(refused.Description, std::string("The folder ")
                                       .append((underFile / "Talvera").string())
                                       .append(" cannot be made: Not a directory"));
    // The plain file lies inside documents too, so this removes everything the test made.
    std::filesystem::remove_all(documents);
}

}  // namespace
