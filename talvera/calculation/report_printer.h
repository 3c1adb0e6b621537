// Printing a plain text line by line in a fixed-pitch font, to the system's
// default printer or, where none exists, to a PDF file.
#pragma once

#include <string>

namespace talvera {

// Prints text (lines ending CR LF or LF) in "Courier" at 8 points. With a
// pdf_path the pages go to that PDF file; without one they go to the default
// printer, or to fallback_pdf_path when the system has no printer. Returns
// the PDF file written ("" for a printer); throws std::runtime_error on failure.
std::string PrintText(const std::string& text, const std::string& pdf_path,
                      const std::string& fallback_pdf_path);

// The text with every TAB expanded to the next column that is a multiple of 8.
std::string ExpandTabs(const std::string& line);

}  // namespace talvera
