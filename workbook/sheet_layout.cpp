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

// Text and units label joined by a blank; an empty label keeps the blank.
std::string Labelled(const std::string& text, const std::string& label) {
    return text + " " + label;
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
        model_.cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
        for (std::int32_t row = 1; row <= rows; ++row) {
            model_.At(row, 1).style = labelColumn;
            if (columns >= 2) {
                model_.At(row, 2).style = valueColumn;
            }
        }
    }

    template <typename Change>
    void ForEach(const CellRange& range, Change change) {
        for (std::int32_t row = range.firstRow; row <= range.lastRow; ++row) {
            for (std::int32_t column = range.firstColumn; column <= range.lastColumn; ++column) {
                change(row, column, model_.At(row, column).style);
            }
        }
    }

    // A medium outline with no inner lines.
    void Box(const CellRange& range) {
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

    SheetModel Take() { return std::move(model_); }

  private:
    SheetModel model_;
};

// Writes the headings of varying input j over span columns from first, and
// beneath each one those of the inputs after it: depth first.
void WriteColumnHeadings(SheetCanvas& canvas, const PerformanceTable& table,
                         const TableShape& shape, std::int32_t first, std::int32_t span,
                         std::int32_t j, std::int32_t baseRow) {
    const ValueList& values = table.VaryingInputs().At(j).Values();
    const std::int32_t count = values.Count();
    const std::int32_t width = span / count;  // exact: span is the product of the counts
    const std::int32_t row = baseRow + j - 1;
    for (std::int32_t m = 1; m <= count; ++m) {
        const std::int32_t left = first + (m - 1) * width;
        const CellRange range{row, left, row, left + width - 1};
        canvas.Box(range);
        if (width > 1) {
            canvas.MergeCentred(range);
        } else {
            canvas.Style(row, left).horizontal = HorizontalAlignment::kCentre;
        }
        canvas.Put(row, left, ValueText(values.Items()[static_cast<std::size_t>(m - 1)]));
        if (j < shape.varyingInputs) {
            WriteColumnHeadings(canvas, table, shape, left, width, j + 1, baseRow);
        }
    }
}

void WriteTitle(SheetCanvas& canvas, const PerformanceTable& table, const TableShape& shape,
                std::int32_t worksheet) {
    const CellRange title{1, 1, 3, shape.lastColumn};
    canvas.Box(title);
    canvas.MergeCentred(title);
    canvas.SetTextBlock(1, 1, HorizontalAlignment::kCentre);
    canvas.Put(1, 1,
               table.Caption() + " Performance Data\n" + table.SecondaryCaption() + " / " +
                   table.TertiaryCaption() + "\n" + WorksheetTitle(table, worksheet));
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
        canvas.Put(3 + i, 2,
                   Labelled(ValueText(input.Values().Items().front()), input.UnitsLabel()));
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
    const CellRange labels{f + 4, 1, f + shape.varyingInputs + 2, 2};
    canvas.Box(labels);
    canvas.SetHorizontal(labels, HorizontalAlignment::kRight);
    for (std::int32_t j = 2; j <= shape.varyingInputs; ++j) {
        const TableInput& input = table.VaryingInputs().At(j);
        canvas.Put(f + j + 2, 2, Labelled(input.Caption(), input.UnitsLabel()));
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
    const std::int32_t firstRow = shape.fixedInputs + shape.varyingInputs + 3;
    const CellRange labels{firstRow, 1, shape.lastRow, 2};
    canvas.Box(labels);
    canvas.SetHorizontal(labels, HorizontalAlignment::kRight);
    for (std::int32_t k = 1; k <= r; ++k) {
        const TableOutput& output = table.Outputs().At(k);
        canvas.Put(firstRow - 1 + k, 2, Labelled(output.Caption(), output.UnitsLabel()));
    }
    const std::vector<Value>& results = table.CalculatedValues().Items();
    std::size_t index = static_cast<std::size_t>(r) * static_cast<std::size_t>(shape.columns) *
                        static_cast<std::size_t>(worksheet - 1);
    for (std::int32_t c = 1; c <= shape.columns; ++c) {
        const std::int32_t column = c + 2;
        canvas.Box({firstRow, column, shape.lastRow, column});
        for (std::int32_t k = 1; k <= r; ++k) {
            const std::int32_t row = firstRow - 1 + k;
            const Value& v = results[index++];
            if (const auto* text = std::get_if<std::string>(&v)) {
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
    return AsUtf8(text);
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
    canvas.Box(whole);
    WriteTitle(canvas, table, shape, worksheet);
    WriteFixedInputs(canvas, table, shape);
    WriteVaryingInputLabels(canvas, table, shape);
    WriteColumnHeadings(canvas, table, shape, 3, shape.columns,
                        2, shape.fixedInputs + 3);
    WriteOutputs(canvas, table, shape, worksheet);
    SheetModel model = canvas.Take();
    model.page = PageTextsOf(table);
    return model;
}

}  // namespace sheetwright
