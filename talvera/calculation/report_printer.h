// Printing a plain text line by line in a fixed-pitch font, to the system's
// default printer or as a PDF document.
#pragma once

#include <QLocale>
#include <QPageSize>
#include <string>

namespace talvera {

// Whether the system has a default printer to print on.
bool PrinterAvailable();

// Prints text (lines ending CR LF or LF) in "Courier" at 8 points on the
// default printer; throws std::runtime_error on failure.
void PrintText(const std::string& text);

// The paper a report printed as a PDF document is laid out on in locale:
// US letter where the locale measures as the United States do, A4
// elsewhere. A printer keeps the paper it is set up with.
QPageSize::PageSizeId ReportPaper(const QLocale& locale);

// The bytes of a PDF document holding text as PrintText lays it out, on the
// paper of the user's locale (ReportPaper of QLocale()), with title as the
// document's title; throws std::runtime_error on failure. It is made whole
// in memory, so that a file is only ever given all of it.
std::string PdfOfText(const std::string& text, const std::string& title);

// Writes PdfOfText(text, title) into the file pdf_path (its bytes as they
// are), whole or not at all; throws std::runtime_error on failure.
void PrintTextToPdf(const std::string& text, const std::string& pdf_path, const std::string& title);

// The text with every TAB expanded to the next column that is a multiple of 8.
std::string ExpandTabs(const std::string& line);

}  // namespace talvera
