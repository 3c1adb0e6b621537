// The printed report's PDF document is laid out on the paper of the user's
// locale: US letter where the locale measures as the United States do, A4
// elsewhere, as pdfinfo reads the page.
#include <QLocale>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "calculation/report_printer.h"
#include "temp_path.h"

namespace talvera::testing {
namespace {

// The locale the program's QLocale() gives, for the life of the object.
class ScopedDefaultLocale {
  public:
    explicit ScopedDefaultLocale(const char* name) { QLocale::setDefault(QLocale(name)); }
    ~ScopedDefaultLocale() { QLocale::setDefault(saved_); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

  private:
    QLocale saved_;
};

// The "Page size:" line pdfinfo reads from a PDF file.
std::string PageSize(const std::filesystem::path& pdf) {
    QProcess reader;
    reader.start("pdfinfo", {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(reader.waitForFinished(20000));
    for (const QString& line : QString::fromLatin1(reader.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:")) return line.mid(10).trimmed().toStdString();
    return {};
}

TEST(ReportPaper, TheReportsPdfIsOnLetterInTheUnitedStatesAndOnA4Elsewhere) {
    const struct {
        const char* locale;
        const char* page;
    } cases[] = {{"en_US", "612 x 792 pts (letter)"},
                 {"es_US", "612 x 792 pts (letter)"},
                 {"de_DE", "595 x 842 pts (A4)"},
                 {"en_GB", "595 x 842 pts (A4)"}};
    const std::filesystem::path pdf = test_support::unique_temp_path("report", ".pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const ScopedDefaultLocale locale(c.locale);
        PrintTextToPdf("Report\r\n" + std::string(80, '-') + "\r\n", pdf.string(), "Report");
        EXPECT_EQ(PageSize(pdf), c.page);
    }
    std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace talvera::testing
