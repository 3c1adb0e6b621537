#include "calculation/report_printer.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

namespace talvera {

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

std::string PrintText(const std::string& text, const std::string& pdf_path,
                      const std::string& fallback_pdf_path) {
    QPrinter printer(QPrinter::HighResolution);
    std::string written = pdf_path;
    if (written.empty() && QPrinterInfo::defaultPrinter().isNull()) written = fallback_pdf_path;
    if (!written.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(written));
    }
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
    return written;
}

}  // namespace talvera
