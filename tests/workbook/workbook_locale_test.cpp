// A workbook built by a client whose numeric locale writes a decimal comma
// is the same, byte for byte, as one built in the classic locale, and the
// client's locale is left as it was.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/comma_locale.h"
#include "table_fixture.h"
#include "workbook_build.h"

namespace {

using namespace workbook_test;

// Every part of the workbook but the one that records when it was made,
// each named and in full.
std::string WorkbookParts(const std::string& path) {
    const std::string command =
        std::string(WORKBOOK_PYTHON) +
        " -c 'import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for n in sorted(z.namelist()):\n"
        "    if n != \"docProps/core.xml\":\n"
        "        sys.stdout.write(n + \"\\n\" + z.read(n).decode() + \"\\n\")' '" +
        path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string parts;
    char buffer[65536];
    for (std::size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        parts.append(buffer, n);
    }
    return parts;
}

// A table whose inputs and results have fractions, as the writer formats
// them itself.
std::string BuiltParts(const TempFolder& folder) {
    PerformanceTable table;
    table.put_Caption("Locale");
    AddInputs(table.FixedInputs(), {{"Temperature", "deg C", {15.25}}});
    AddInputs(table.VaryingInputs(), {{"Weight", "lb", {1000.5, 2000.25}}, {"Flaps", "", {0.5, 1.5}}});
    AddOutputs(table, {"Speed"});
    for (const double result : {1234.5, 0.125, -7.75, 1e-5}) {
        table.CalculatedValues().Add(result);
    }
    std::filesystem::path written;
    const sheetwright::Status status = sheetwright::BuildWorkbook(table, folder.path(), written);
    EXPECT_TRUE(status.Succeeded()) << status.Description;
    return written.string();
}

TEST(WorkbookLocale, AWorkbookIsTheSameBytesInACommaDecimalLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    TempFolder classicFolder;
    TempFolder commaFolder;
    const std::string classic = BuiltParts(classicFolder);
    const char* comma = comma_locale();
    if (comma == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef cannot "
                        "make de_DE.UTF-8 (the locales package provides both)";
    }
    const std::string commaBuilt = BuiltParts(commaFolder);
    char after[16];
    std::snprintf(after, sizeof after, "%.1f", 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(after, "2,5") << "the client's locale is back after the build";

    const std::string expected = WorkbookParts(classic);
    const std::string got = WorkbookParts(commaBuilt);
    ASSERT_NE(expected.find("<v>1234.5</v>"), std::string::npos);
    ASSERT_NE(expected.find("width=\"20.7109375\""), std::string::npos);
    ASSERT_NE(expected.find("header=\"0.5\""), std::string::npos);
    EXPECT_TRUE(got == expected) << "in the comma locale:\n" << got.substr(0, 4000);
}

}  // namespace
