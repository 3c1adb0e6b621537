#include "page_setup.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "guarded.h"
#include "performance_table.h"
#include "text_encoding.h"

namespace sheetwright {

namespace {

constexpr std::uint8_t kLetterPaper = 1;
constexpr const char* kPrintDateAndTime = "&D &T";
constexpr std::array<const char*, 3> kSectionCodes{"&L", "&C", "&R"};

// One character of a text as the header language spells it, and how many
// of the format's characters that takes.
struct Spelling {
    std::string code;
    std::size_t length;
};

// Characters an XML file holds, less the carriage return it would read
// back as a line feed.
bool IsWritable(char32_t c) {
    return IsXmlCharacter(c) && c != U'\r';
}

// Whether text starts with the rest of the format's character escape
// "_xHHHH_", after its underscore.
bool StartsEscapeTail(std::string_view text) {
    constexpr std::string_view kHex = "0123456789ABCDEFabcdef";
    return text.size() >= 6 && text[0] == 'x' && text[5] == '_' &&
           text.substr(1, 4).find_first_not_of(kHex) == std::string_view::npos;
}

Spelling Spell(std::string_view c, std::string_view rest) {
    if (c == "_" && StartsEscapeTail(rest)) {
        // The underscore escaped in turn, so a reader shows the text as typed.
        return {"_x005F_", 7};
    }
    if (c == "&") {
        // "&&" prints one "&". Bold switched on and off again after it keeps
        // the writer from reading "&G" or "&[Picture]" as an image's place.
        if (rest.starts_with("G") || rest.starts_with("[Picture]")) {
            return {"&&&B&B", 6};
        }
        return {"&&", 2};
    }
    return {std::string(c), Utf16Length(c)};
}

// The spelling of text, character by character, up to the first limit
// characters (more can never fit).
std::vector<Spelling> SpellingOf(const std::string& text, std::size_t limit) {
    const std::string utf8 = ReplacedCharacters(AsUtf8(text), IsWritable, " ");
    std::vector<Spelling> spelling;
    for (std::size_t i = 0; i < utf8.size() && spelling.size() <= limit;) {
        std::size_t n = 1;
        while (i + n < utf8.size() && IsUtf8Continuation(utf8[i + n])) {
            ++n;
        }
        const std::string_view all(utf8);
        spelling.push_back(Spell(all.substr(i, n), all.substr(i + n)));
        i += n;
    }
    return spelling;
}

// How many characters of spelling fit in length, and the length they take.
std::pair<std::size_t, std::size_t> Fitting(const std::vector<Spelling>& spelling,
                                            std::size_t length) {
    std::size_t count = 0;
    std::size_t used = 0;
    for (; count < spelling.size() && used + spelling[count].length <= length; ++count) {
        used += spelling[count].length;
    }
    return {count, used};
}

Status WriterError(lxw_error error) {
    if (error == LXW_NO_ERROR) {
        return {};
    }
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) {
        return OutOfMemory();
    }
    return ErrorStatus(ErrorNumber::kPathFileAccessError,
                       std::string("The page set-up cannot be written: ") + lxw_strerror(error));
}

}  // namespace

PageTexts PageTextsOf(const PerformanceTable& table) {
    PageTexts texts;
    table.get_Consumer(texts.consumer);
    table.get_ClassificationBanner(texts.banner);
    texts.caption = table.Caption();
    table.get_Producer(texts.producer);
    return texts;
}

std::string HeaderFooterText(const std::array<HeaderFooterSection, 3>& sections) {
    std::size_t budget = kMaximumHeaderFooterLength;
    std::array<std::vector<Spelling>, 3> spellings;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (!sections[s].codes.empty() || !sections[s].text.empty()) {
            budget -= std::min(budget, std::string_view(kSectionCodes[s]).size() +
                                           sections[s].codes.size());
        }
        spellings[s] = SpellingOf(sections[s].text, budget);
    }
    // The largest share that every text may take in full for the three to
    // fit: texts shorter than the share stay whole.
    std::size_t share = budget;
    const auto total = [&spellings](std::size_t length) {
        std::size_t sum = 0;
        for (const auto& spelling : spellings) {
            sum += Fitting(spelling, length).second;
        }
        return sum;
    };
    while (share > 0 && total(share) > budget) {
        --share;
    }
    std::string text;
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const std::size_t count = Fitting(spellings[s], share).first;
        if (sections[s].codes.empty() && count == 0) {
            continue;  // an empty section is left out, code and all
        }
        text += kSectionCodes[s];
        text += sections[s].codes;
        for (std::size_t i = 0; i < count; ++i) {
            text += spellings[s][i].code;
        }
    }
    return text;
}

std::string PageHeader(const PageTexts& texts) {
    return HeaderFooterText(
        {{{"", "\n" + texts.consumer}, {"", texts.banner}, {"", "\n" + texts.caption}}});
}

std::string PageFooter(const PageTexts& texts) {
    return HeaderFooterText(
        {{{kPrintDateAndTime, ""}, {"", "\n" + texts.banner}, {"", texts.producer}}});
}

Status ApplyPageSetup(lxw_worksheet* sheet, const CellRange& printArea, const PageTexts& texts) {
    if (Status status = WriterError(worksheet_print_area(
            sheet, static_cast<lxw_row_t>(printArea.firstRow - 1),
            static_cast<lxw_col_t>(printArea.firstColumn - 1),
            static_cast<lxw_row_t>(printArea.lastRow - 1),
            static_cast<lxw_col_t>(printArea.lastColumn - 1)));
        status.Failed()) {
        return status;
    }
    // No rows or columns repeat on every page: the print titles stay empty.
    lxw_header_footer_options margin{};
    margin.margin = kHeaderFooterMarginInches;
    if (Status status =
            WriterError(worksheet_set_header_opt(sheet, PageHeader(texts).c_str(), &margin));
        status.Failed()) {
        return status;
    }
    if (Status status =
            WriterError(worksheet_set_footer_opt(sheet, PageFooter(texts).c_str(), &margin));
        status.Failed()) {
        return status;
    }
    worksheet_set_margins(sheet, kPageMarginInches, kPageMarginInches, kPageMarginInches,
                          kPageMarginInches);
    // Grid lines on the screen only; row and column headings are not printed
    // unless asked for.
    worksheet_gridlines(sheet, LXW_SHOW_SCREEN_GRIDLINES);
    worksheet_center_horizontally(sheet);
    worksheet_center_vertically(sheet);
    worksheet_set_landscape(sheet);
    worksheet_set_paper(sheet, kLetterPaper);
    worksheet_fit_to_pages(sheet, 1, 1);
    return {};
}

}  // namespace sheetwright
