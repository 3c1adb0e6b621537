// How every worksheet prints: its print area, the table's texts in the
// headers and footers, margins, centring, landscape letter paper, one page.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "sheet_model.h"
#include "sheetwright/status.h"

struct lxw_worksheet;

namespace sheetwright {

class PerformanceTable;

// The format keeps at most this many characters, codes included, in one
// header or footer.
inline constexpr std::size_t kMaximumHeaderFooterLength = 255;
inline constexpr double kPageMarginInches = 1.0;
inline constexpr double kHeaderFooterMarginInches = 0.5;

// The texts of table that the headers and footers print.
PageTexts PageTextsOf(const PerformanceTable& table);

// One of the left, centre and right sections of a header or footer:
// codes of the format's language, then a text printed as typed.
struct HeaderFooterSection {
    std::string codes;
    std::string text;
};

// A header or footer in the format's language. Texts are taken as UTF-8
// (else Latin-1); characters the file cannot hold print as blanks. When
// the whole would pass kMaximumHeaderFooterLength, the longest texts are
// cut first, at whole characters, so that a short text (the banner) stays
// whole.
std::string HeaderFooterText(const std::array<HeaderFooterSection, 3>& sections);

// On top: a line feed and the user organisation, the banner, a line feed
// and the caption. Below: the print date and time, a line feed and the
// banner, the producer.
std::string PageHeader(const PageTexts& texts);
std::string PageFooter(const PageTexts& texts);

// Sets up a written worksheet for printing printArea on one landscape
// letter page with the table's header and footer.
Status ApplyPageSetup(lxw_worksheet* sheet, const CellRange& printArea, const PageTexts& texts);

}  // namespace sheetwright
