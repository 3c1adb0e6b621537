#include "calculation/report_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace talvera {

namespace {

void PrintOn(QPrinter& printer, const std::string& text) {
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("The printer cannot be opened");
    QFont font("Courier", 8);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    painter.setFont(font);
    const QFontMetrics metrics(painter.font());
    const int line_height = metrics.lineSpacing();
    const int page_height = painter.viewport().height();
    int y = metrics.ascent();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (y > page_height) {
            if (!printer.newPage()) throw std::runtime_error("The printer refused a new page");
            y = metrics.ascent();
        }
        painter.drawText(0, y, QString::fromLatin1(ExpandTabs(line)));
        y += line_height;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (!painter.end()) throw std::runtime_error("The document cannot be ended");
}

}  // namespace

std::string ExpandTabs(const std::string& line) {
    std::string expanded;
    for (char c : line) {
        if (c == '\t')
            expanded.append(8 - expanded.size() % 8, ' ');
        else
            expanded += c;
    }
    return expanded;
}

bool PrinterAvailable() { return !QPrinterInfo::defaultPrinter().isNull(); }

void PrintText(const std::string& text) {
    QPrinter printer(QPrinter::HighResolution);
    PrintOn(printer, text);
}

void PrintTextToPdf(const std::string& text, const std::string& pdf_path, const std::string& title) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(pdf_path));
    printer.setDocName(QString::fromLatin1(title));
    PrintOn(printer, text);
}

}  // namespace talvera
