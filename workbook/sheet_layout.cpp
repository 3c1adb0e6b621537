/*
 * Computes one worksheet as a grid of styled cells, and checks that the texts for it fit.
 * LayOutWorksheet drives a SheetCanvas through fixed steps that take their rows from the
 * TableShape: the title in rows 1 to 3, then F fixed inputs, the headings of varying inputs 2 to
 * V, and the outputs. Varying input 1 has no row, since each of its values gets a worksheet and
 * stands in the title. CheckCellTexts builds its texts with the same helpers as the layout, so the
 * two must change together. Later steps overwrite style fields set by earlier ones, so their order
 * matters.
 */
#include "sheet_layout.h"

#include "page_setup.h"
#include "performance_table.h"
#include "text_encoding.h"
#include "textconv/text_conversions.h"
#include "worksheet_names.h"

namespace sheetwright {

namespace {

constexpr const char* kNotComputed = "N/C";
constexpr const char* kNotApplicable = "N/A";

// The characters a cell's text keeps: those an XML document holds, and the
// controls, which the writer escapes.
bool IsCellCharacter(char32_t c) {
    return IsXmlCharacter(c) || IsControlCharacter(c);
}

// Text and units label joined by a blank; an empty label keeps the blank.
std::string Labelled(const std::string& text, const std::string& label) {
    return text + " " + label;
}

// The texts of the layout's cells.
std::string TitleText(const PerformanceTable& table, std::int32_t worksheet) {
    // Two line breaks make three lines, one for each of the three rows the title is merged over.
    return table.Caption() + " Performance Data\n" + table.SecondaryCaption() + " / " +
           table.TertiaryCaption() + "\n" + WorksheetTitle(table, worksheet);
}

std::string FixedValueText(const TableInput& input) {
    // Takes the first value only, so the input must have at least one: front() on an empty list is
    // undefined.
    return Labelled(ValueText(input.Values().Items().front()), input.UnitsLabel());
}

template <typename Item>
std::string CaptionText(const Item& item) {
    return Labelled(item.Caption(), item.UnitsLabel());
}

// Fails when text, as a cell would hold it, is longer than a cell can be.
Status CheckCellText(const std::string& text, const std::string& what) {
    // Converts as SheetCanvas::Put does, so the length is that of the text as written, after any
    // replaced characters. A text that reads as a number becomes one and has no length to check.
    const CellValue value = CellValueOf(text);
    const auto* cellText = std::get_if<std::string>(&value);
    if (cellText == nullptr) {
        return {};
    }
    const std::size_t length = Utf16Length(*cellText);
    if (length <= kMaximumCellCharacters) {
        return {};
    }
    return ErrorStatus(ErrorNumber::kInvalidArgument,
                       what + " has " + std::to_string(length) +
                           " characters; a worksheet cell holds at most " +
                           std::to_string(kMaximumCellCharacters));
}

template <typename Items, typename TextOf>
Status CheckItemTexts(const Items& items, std::int32_t first, std::int32_t last, const char* kind,
                      TextOf textOf) {
    // Both ends are included and count from 1. When last is below first nothing is checked and the
    // result is success: varying inputs 2 to 1, for a table with a single one, pass.
    for (std::int32_t i = first; i <= last; ++i) {
        const std::string what = std::string(kind) + " " + std::to_string(i);
        if (Status status = CheckCellText(textOf(items.At(i)), what); status.Failed()) {
            return status;
        }
    }
    return {};
}

Status CheckValueTexts(const std::vector<Value>& values, std::size_t count,
                       const std::string& owner) {
    // The caller keeps count within values.size(). Numbers are passed over, since only a text can
    // be too long; the message counts from 1, so values[0] is reported as item 1.
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto* text = std::get_if<std::string>(&values[i])) {
            const std::string what = owner + ", item " + std::to_string(i + 1) + ",";
            if (Status status = CheckCellText(*text, what); status.Failed()) {
                return status;
            }
        }
    }
    return {};
}

// The formats a worksheet's cells start from, and the operations the layout
// applies to ranges of them, in the order it applies them.
class SheetCanvas {
  public:
    SheetCanvas(std::string name, std::int32_t rows, std::int32_t columns) {
        model_.name = std::move(name);
        model_.rows = rows;
        model_.columns = columns;
        // Columns A and B are labels: right-aligned, B then left-aligned.
        CellStyle labelColumn;
        labelColumn.horizontal = HorizontalAlignment::kRight;
        CellStyle valueColumn;
        valueColumn.horizontal = HorizontalAlignment::kLeft;
        model_.columnFormats = {{1, kLabelColumnWidth, labelColumn},
                                {2, kLabelColumnWidth, valueColumn}};
        // The grid has its full size from here on, with each cell empty and in the default style.
        // At does no bounds check, so ranges must stay within rows and columns.
        model_.cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        for (std::int32_t row = 1; row <= rows; ++row) {
            model_.At(row, 1).style = labelColumn;
            // With one column, At(1, 2) would land on index 1, which is the cell of row 2, column
            // 1.
            if (columns >= 2) {
                model_.At(row, 2).style = valueColumn;
            }
        }
    }

    template <typename Change>
    void ForEach(const CellRange& range, Change change) {
        // Both bounds are inclusive, and a range whose last row or column comes before its first
        // changes nothing, which WriteVaryingInputLabels relies on when V is 1.
        for (std::int32_t row = range.firstRow; row <= range.lastRow; ++row) {
            for (std::int32_t column = range.firstColumn; column <= range.lastColumn; ++column) {
                change(row, column, model_.At(row, column).style);
            }
        }
    }

    // A medium outline with no inner lines.
    void Box(const CellRange& range) {
        // All four edges are assigned, not added, so a box wipes the lines earlier boxes left on
        // its cells. For columns 3 to 5 of row 6, column 3 gets left, column 5 right, and all
        // three top and bottom.
        ForEach(range, [&](std::int32_t row, std::int32_t column, CellStyle& style) {
            style.left = column == range.firstColumn;
            style.right = column == range.lastColumn;
            style.top = row == range.firstRow;
            style.bottom = row == range.lastRow;
        });
    }

    // Centred, bottom-aligned, unwrapped and merged; the file format has no
    // merge of a single cell, so one stays unmerged.
    void MergeCentred(const CellRange& range) {
        // Resets alignment and wrapping on the whole range, so SetTextBlock must come after it to
        // keep its top alignment and wrap.
        SetHorizontal(range, HorizontalAlignment::kCentre);
        ForEach(range, [](std::int32_t, std::int32_t, CellStyle& style) {
            style.vertical = VerticalAlignment::kBottom;
            style.wrap = false;
        });
        if (range.lastRow > range.firstRow || range.lastColumn > range.firstColumn) {
            model_.merges.push_back(range);
        }
    }

    void SetHorizontal(const CellRange& range, HorizontalAlignment alignment) {
        ForEach(range, [&](std::int32_t, std::int32_t, CellStyle& style) {
            style.horizontal = alignment;
        });
    }

    void SetFontSize(const CellRange& range, std::uint8_t size) {
        ForEach(range, [&](std::int32_t, std::int32_t, CellStyle& style) {
            style.fontSize = size;
        });
    }

    // The top-left cell of a wrapped text block.
    void SetTextBlock(std::int32_t row, std::int32_t column, HorizontalAlignment alignment) {
        CellStyle& style = Style(row, column);
        style.horizontal = alignment;
        style.vertical = VerticalAlignment::kTop;
        style.wrap = true;
    }

    CellStyle& Style(std::int32_t row, std::int32_t column) {
        return model_.At(row, column).style;
    }

    // Every text is written as the cell it reads as.
    void Put(std::int32_t row, std::int32_t column, const std::string& text) {
        model_.At(row, column).value = CellValueOf(text);
    }
    void Put(std::int32_t row, std::int32_t column, double number) {
        model_.At(row, column).value = number;
    }

    // Moves the model out, so the canvas must not be used afterwards.
    SheetModel Take() { return std::move(model_); }

  private:
    SheetModel model_;
};

// The headings of varying inputs 2..V, a row each: input j divides every
// heading of input j - 1 into as many equal parts as it has values, so
// input V heads single columns.
void WriteColumnHeadings(SheetCanvas& canvas, const PerformanceTable& table,
                         const TableShape& shape) {
    // Worked case with 6 columns, 2 values in input 2 and 3 in input 3: input 2 gets width 3 and
    // heads columns 3-5 and 6-8; input 3 gets width 1 and heads columns 3 to 8 singly, its values
    // running 1, 2, 3, 1, 2, 3.
    std::int32_t width = shape.columns;
    for (std::int32_t j = 2; j <= shape.varyingInputs; ++j) {
        const std::vector<Value>& values = table.VaryingInputs().At(j).Values().Items();
        const auto count = static_cast<std::int32_t>(values.size());
        // Needs at least one value in each varying input, since count divides here. A width that
        // fell to 0 would also keep the loop below from advancing.
        width /= count;  // exact: the column count is the product of the counts
        // Input 2 comes right below the fixed inputs: with F = 2 these end in row 5 and input 2
        // takes row 2 + 2 + 2 = 6, the same row as its label in WriteVaryingInputLabels.
        const std::int32_t row = shape.fixedInputs + j + 2;
        std::size_t m = 0;
        for (std::int32_t left = 3; left < 3 + shape.columns; left += width) {
            const CellRange range{row, left, row, left + width - 1};
            canvas.Box(range);
            if (width > 1) {
                canvas.MergeCentred(range);
            } else {
                canvas.Style(row, left).horizontal = HorizontalAlignment::kCentre;
            }
            canvas.Put(row, left, ValueText(values[m]));
            m = m + 1 == values.size() ? 0 : m + 1;
        }
    }
}

void WriteTitle(SheetCanvas& canvas, const PerformanceTable& table, const TableShape& shape,
                std::int32_t worksheet) {
    const CellRange title{1, 1, 3, shape.lastColumn};
    canvas.Box(title);
    canvas.MergeCentred(title);
    canvas.SetTextBlock(1, 1, HorizontalAlignment::kCentre);
    canvas.Put(1, 1, TitleText(table, worksheet));
}

// The fixed inputs and, beside them, the comments. Without fixed inputs
// neither has a row, and the comment box would overlap the title: both are
// left out.
void WriteFixedInputs(SheetCanvas& canvas, const PerformanceTable& table,
                      const TableShape& shape) {
    const std::int32_t f = shape.fixedInputs;
    if (f == 0) {
        return;
    }
    canvas.Box({4, 1, f + 3, 2});
    for (std::int32_t i = 1; i <= f; ++i) {
        const TableInput& input = table.FixedInputs().At(i);
        canvas.Put(3 + i, 1, input.Caption());
        canvas.Put(3 + i, 2, FixedValueText(input));
    }
    const CellRange comments{4, 3, f + 3, shape.lastColumn};
    canvas.Box(comments);
    canvas.MergeCentred(comments);
    canvas.SetTextBlock(4, 3, HorizontalAlignment::kRight);
    canvas.Put(4, 3, table.Comments());
}

void WriteVaryingInputLabels(SheetCanvas& canvas, const PerformanceTable& table,
                             const TableShape& shape) {
    const std::int32_t f = shape.fixedInputs;
    // Rows F + 4 to F + V + 2, one for each input from 2 on. With V = 1 the last row is F + 3,
    // before the first, and the box, the alignment and the loop all do nothing.
    const CellRange labels{f + 4, 1, f + shape.varyingInputs + 2, 2};
    canvas.Box(labels);
    canvas.SetHorizontal(labels, HorizontalAlignment::kRight);
    for (std::int32_t j = 2; j <= shape.varyingInputs; ++j) {
        const TableInput& input = table.VaryingInputs().At(j);
        canvas.Put(f + j + 2, 2, CaptionText(input));
        canvas.Style(f + j + 2, 2).italic = true;
    }
}

// The output labels and one box of results per column. Without outputs
// there are no rows for either.
void WriteOutputs(SheetCanvas& canvas, const PerformanceTable& table, const TableShape& shape,
                  std::int32_t worksheet) {
    const std::int32_t r = shape.outputs;
    if (r == 0) {
        return;
    }
    // The first row after the headings: with F = 2 and V = 3, headings fill rows 6 and 7 and
    // outputs start in row 8.
    const std::int32_t firstRow = shape.fixedInputs + shape.varyingInputs + 3;
    const CellRange labels{firstRow, 1, shape.lastRow, 2};
    canvas.Box(labels);
    canvas.SetHorizontal(labels, HorizontalAlignment::kRight);
    for (std::int32_t k = 1; k <= r; ++k) {
        const TableOutput& output = table.Outputs().At(k);
        canvas.Put(firstRow - 1 + k, 2, CaptionText(output));
    }
    const std::vector<Value>& results = table.CalculatedValues().Items();
    // Results lie worksheet by worksheet, then column by column, then output by output. With 2
    // outputs and 3 columns, worksheet 2 starts at index 6, and its second column's first output
    // is at 8. The factors are widened first so that the product is not formed in std::int32_t.
    std::size_t index = static_cast<std::size_t>(r) * static_cast<std::size_t>(shape.columns) *
                        static_cast<std::size_t>(worksheet - 1);
    // index runs on through both loops, so swapping them would put results in the wrong cells.
    for (std::int32_t c = 1; c <= shape.columns; ++c) {
        const std::int32_t column = c + 2;
        canvas.Box({firstRow, column, shape.lastRow, column});
        for (std::int32_t k = 1; k <= r; ++k) {
            const std::int32_t row = firstRow - 1 + k;
            const Value& v = results[index++];
            if (const auto* text = std::get_if<std::string>(&v)) {
                // Only the two markers get a fill and centring; other results keep the general
                // alignment their cells started with.
                if (*text == kNotComputed || *text == kNotApplicable) {
                    CellStyle& style = canvas.Style(row, column);
                    style.fill = *text == kNotComputed ? CellFill::kNotComputed
                                                       : CellFill::kNotApplicable;
                    style.horizontal = HorizontalAlignment::kCentre;
                }
                canvas.Put(row, column, *text);
            } else {
                canvas.Put(row, column, std::get<double>(v));
            }
        }
    }
}

}  // namespace

std::string ValueText(const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return textconv::NumberText(std::get<double>(value));
}

CellValue CellValueOf(const std::string& text) {
    if (textconv::IsNumericText(text)) {
        return textconv::LeadingNumber(text);
    }
    // The two noncharacters no XML document holds become U+FFFD.
    return ReplacedCharacters(AsUtf8(text), IsCellCharacter, "\xEF\xBF\xBD");
}

Status CheckCellTexts(const PerformanceTable& table, const TableShape& shape) {
    // Stops at the first text that is too long, so one failure is reported even when several
    // exist. Titles differ by worksheet through the value of varying input 1, so each one is
    // measured.
    for (std::int32_t w = 1; w <= shape.worksheets; ++w) {
        const std::string what = "The title of worksheet " + std::to_string(w);
        if (Status status = CheckCellText(TitleText(table, w), what); status.Failed()) {
            return status;
        }
    }
    // WriteFixedInputs leaves the comments out when there are no fixed inputs, so their length
    // does not matter then.
    if (shape.fixedInputs > 0) {
        if (Status status = CheckCellText(table.Comments(), "The comments"); status.Failed()) {
            return status;
        }
    }
    const auto caption = [](const TableInput& input) { return input.Caption(); };
    const auto fixedValue = [](const TableInput& input) { return FixedValueText(input); };
    const auto label = [](const auto& item) { return CaptionText(item); };
    Status status = CheckItemTexts(table.FixedInputs(), 1, shape.fixedInputs, "Fixed input", caption);
    if (status.Succeeded()) {
        status = CheckItemTexts(table.FixedInputs(), 1, shape.fixedInputs,
                                "The value of fixed input", fixedValue);
    }
    if (status.Succeeded()) {
        status = CheckItemTexts(table.VaryingInputs(), 2, shape.varyingInputs, "Varying input",
                                label);
    }
    // The status in the loop condition keeps an earlier failure from being overwritten by a later
    // success.
    for (std::int32_t j = 2; status.Succeeded() && j <= shape.varyingInputs; ++j) {
        const ValueList& values = table.VaryingInputs().At(j).Values();
        status = CheckValueTexts(values.Items(), values.Items().size(),
                                 "Varying input " + std::to_string(j));
    }
    if (status.Succeeded()) {
        status = CheckItemTexts(table.Outputs(), 1, shape.outputs, "Output", label);
    }
    if (status.Succeeded()) {
        status = CheckValueTexts(table.CalculatedValues().Items(),
                                 static_cast<std::size_t>(shape.cells), "Calculated values");
    }
    return status;
}

std::string WorksheetTitle(const PerformanceTable& table, std::int32_t worksheet) {
    const TableInput& input = table.VaryingInputs().At(1);
    const Value& value = input.Values().Items()[static_cast<std::size_t>(worksheet - 1)];
    return input.Caption() + " " + ValueText(value) + " " + input.UnitsLabel();
}

std::vector<std::string> WorksheetNames(const PerformanceTable& table, const TableShape& shape) {
    const TableInput& input = table.VaryingInputs().At(1);
    std::vector<std::string> wanted;
    for (std::int32_t w = 1; w <= shape.worksheets; ++w) {
        wanted.push_back(ShortenedSheetName(
            input.Caption(), ValueText(input.Values().Items()[static_cast<std::size_t>(w - 1)]),
            input.UnitsLabel()));
    }
    return ValidSheetNames(wanted);
}

SheetModel LayOutWorksheet(const PerformanceTable& table, const TableShape& shape,
                           std::int32_t worksheet, std::string name) {
    SheetCanvas canvas(std::move(name), shape.lastRow, shape.lastColumn);
    const CellRange whole{1, 1, shape.lastRow, shape.lastColumn};
    canvas.SetFontSize(whole, kTableFontSize);
    // Comes before the other boxes: drawn last, it would clear their inner lines, as Box assigns
    // every edge of each cell.
    canvas.Box(whole);
    WriteTitle(canvas, table, shape, worksheet);
    WriteFixedInputs(canvas, table, shape);
    WriteVaryingInputLabels(canvas, table, shape);
    WriteColumnHeadings(canvas, table, shape);
    WriteOutputs(canvas, table, shape, worksheet);
    SheetModel model = canvas.Take();
    model.page = PageTextsOf(table);
    return model;
}

}  // namespace sheetwright
