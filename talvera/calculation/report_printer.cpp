/*
 * Lays plain Latin-1 text out in fixed-pitch lines and pages, for a printer or as a PDF. Both go
 * through the same painting routine, so lines, tabs and page breaks follow one rule. A PDF is
 * built completely in memory before its file is opened, so a failure in layout leaves an existing
 * file untouched. Failures to paint or write are thrown as std::runtime_error.
 */
#include "calculation/report_printer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace talvera {

namespace {

void PrintOn(QPagedPaintDevice& printer, const std::string& text) {
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("The printer cannot be opened");
    QFont font("Courier", 8);
    // The hint steers the substitute where Courier is not installed; the report's columns line up
    // only in a fixed-pitch font.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    // Taken from the painter's font, which is resolved for the device; metrics of the plain font
    // would be in screen pixels.
    const QFontMetrics metrics(painter.font());
    const int line_height = metrics.lineSpacing();
    const int page_height = painter.viewport().height();
    int y = metrics.ascent();
    std::size_t start = 0;
    // The equality lets an empty text, or the end after a final line feed, count as one more empty
    // line; the break below then ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Tested before drawing, so a page is opened only once there is a line to put on it. y is
        // the line's baseline, hence the restart at the ascent.
        if (y > page_height) {
            if (!printer.newPage()) throw std::runtime_error("The printer refused a new page");
            y = metrics.ascent();
        }
        painter.drawText(0, y, QString::fromLatin1(ExpandTabs(line)));
        y += line_height;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Ended explicitly because the painter's destructor could not report a failure.
    if (!painter.end()) throw std::runtime_error("The document cannot be ended");
}

}  // namespace

std::string ExpandTabs(const std::string& line) {
    std::string expanded;
    for (char c : line) {
        // Stops stand at every eighth column of the expanded line: after "ab" a tab adds 6 blanks,
        // and at column 8 it adds a full 8.
        if (c == '\t')
            expanded.append(8 - expanded.size() % 8, ' ');
        else
            expanded += c;
    }
    return expanded;
}

QPageSize::PageSizeId ReportPaper(const QLocale& locale) {
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                   : QPageSize::A4;
}

bool PrinterAvailable() { return !QPrinterInfo::defaultPrinter().isNull(); }

void PrintText(const std::string& text) {
    QPrinter printer(QPrinter::HighResolution);
    PrintOn(printer, text);
}

std::string PdfOfText(const std::string& text, const std::string& title) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The margins and resolution the printer's own PDF output has, on
        // the paper of the user's locale.
        QPrinter page(QPrinter::HighResolution);
        // This printer is only asked for its layout and resolution; the painting goes to the
        // writer.
        page.setOutputFormat(QPrinter::PdfFormat);
        QPageLayout layout = page.pageLayout();
        layout.setPageSize(QPageSize(ReportPaper(QLocale())));
        QPdfWriter writer(&pdf);
        writer.setResolution(page.resolution());
        writer.setPageLayout(layout);
        writer.setTitle(QString::fromLatin1(title));
        PrintOn(writer, text);
    }
    return pdf.data().toStdString();
}

void PrintTextToPdf(const std::string& text, const std::string& pdf_path, const std::string& title) {
    const std::string pdf = PdfOfText(text, title);
    // The path's own bytes: a name that is no text of the locale stays the
    // name given.
    const int file = ::open(pdf_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Holds the first error met; once it is set, the later steps are skipped or leave it
    // unchanged.
    int failure = file < 0 ? errno : 0;
    // A write may take only part of the data, so each round continues at done. An interrupted call
    // is repeated, and a write of nothing counts as an I/O error so that the loop cannot spin.
    for (std::size_t done = 0; failure == 0 && done < pdf.size();) {
        const ssize_t written = ::write(file, pdf.data() + done, pdf.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            failure = EIO;
        else if (errno != EINTR)
            failure = errno;
    }
    // Brings out errors that appear only when the data reaches the device, while the file is still
    // open.
    if (failure == 0 && ::fsync(file) != 0) failure = errno;
    if (file >= 0 && ::close(file) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        // Removes the partial file, but only if the open succeeded; otherwise whatever stands at
        // the path is left alone.
        if (file >= 0) ::unlink(pdf_path.c_str());
        throw std::runtime_error("The report could not be written to " + pdf_path + ": " +
                                 std::strerror(failure));
    }
}

}  // namespace talvera
