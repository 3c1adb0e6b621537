// A table run in a locale that writes a decimal comma, as the desktop gives
// Talvera for most of Europe: the table file and the workbook hold their
// numbers with a decimal point, as the formats read them.
#include <QProcess>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "binding/sheetwright_export.h"
#include "comma_locale.h"
#include "table_window.h"

namespace talvera::testing {
namespace {

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parts of a workbook that hold numbers: the worksheets and the styles.
std::string NumberParts(const std::filesystem::path& workbook) {
    QProcess reader;
    reader.start(TALVERA_PYTHON,
                 {"-c",
                  "import sys, zipfile\n"
                  "z = zipfile.ZipFile(sys.argv[1])\n"
                  "for n in sorted(z.namelist()):\n"
                  "    if n.startswith('xl/worksheets/') or n == 'xl/styles.xml':\n"
                  "        sys.stdout.write(z.read(n).decode())\n",
                  QString::fromStdString(workbook.string())});
    EXPECT_TRUE(reader.waitForFinished(60000));
    return reader.readAllStandardOutput().toStdString();
}

TEST(TableRunLocale, ATableRunInACommaDecimalLocaleWritesNumbersWithAPoint) {
    TableWindow t(1, 1, 1234.5);
    SheetwrightExport sheetwright;
    t.h.front_end.workbook = &sheetwright;
    const auto documents = t.h.folder.path() / "documents";
    std::filesystem::create_directories(documents);
    const DocumentsFolder environment(documents);
    t.iterate(2, 2);

    std::string parts;
    std::string table_file;
    {
        const ScopedNumericLocale comma;
        if (!comma.Had()) {
            GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef cannot "
                            "make de_DE.UTF-8 (the locales package provides both)";
        }
        char native[16];
        std::snprintf(native, sizeof native, "%.1f", 2.5);
        ASSERT_STREQ(native, "2,5");
        t.calc().fgTable->setText(3, 5, "2,5");  // FIXED 0 as the grid shows it here
        t.calc().cmdCalcTT_Click();
    }
    const auto books = TableWindow::workbooksIn(documents);
    ASSERT_EQ(books.size(), 1u) << t.h.messages.shown.back().text;
    parts = NumberParts(books[0]);
    for (const auto& entry : std::filesystem::directory_iterator(t.h.front_end.table_dir))
        table_file += Contents(entry.path());

    EXPECT_NE(table_file.find("\t1234.5\t"), std::string::npos) << table_file;
    EXPECT_EQ(table_file.find("1234,5"), std::string::npos);
    EXPECT_NE(table_file.find("\t2.5\t"), std::string::npos) << table_file;
    EXPECT_EQ(table_file.find("2,5"), std::string::npos);
    EXPECT_NE(parts.find("<v>1234.5</v>"), std::string::npos);
    EXPECT_NE(parts.find("width=\"20.7109375\""), std::string::npos);
    EXPECT_NE(parts.find("header=\"0.5\""), std::string::npos);
    EXPECT_EQ(parts.find(",5\""), std::string::npos);
    EXPECT_EQ(parts.find("1234,5"), std::string::npos);
}

}  // namespace
}  // namespace talvera::testing
