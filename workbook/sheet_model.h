// One worksheet as cells before any file exists: every cell's value and its
// whole style, the merged ranges and the column formats. The workbook writer
// turns it into the file as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sheetwright {

enum class HorizontalAlignment : std::uint8_t { kGeneral, kLeft, kCentre, kRight };
enum class VerticalAlignment : std::uint8_t { kBottom, kTop };
// The solid fills that mark a result: colour index 3 (red) for "N/C",
// colour index 15 (grey) for "N/A".
enum class CellFill : std::uint8_t { kNone, kNotComputed, kNotApplicable };

inline constexpr std::uint8_t kTableFontSize = 8;
inline constexpr double kLabelColumnWidth = 20.0;

struct CellStyle {
    std::uint8_t fontSize = 0;  // 0: the workbook's default font size
    bool italic = false;
    HorizontalAlignment horizontal = HorizontalAlignment::kGeneral;
    VerticalAlignment vertical = VerticalAlignment::kBottom;
    bool wrap = false;
    // Medium lines on the cell's edges.
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    CellFill fill = CellFill::kNone;

    bool operator==(const CellStyle&) const = default;

    // The style as one number, equal for equal styles: the key of the
    // writer's format cache.
    std::uint32_t Key() const {
        return static_cast<std::uint32_t>(fontSize) | (italic ? 1u << 8 : 0u) |
               static_cast<std::uint32_t>(horizontal) << 9 |
               static_cast<std::uint32_t>(vertical) << 11 | (wrap ? 1u << 12 : 0u) |
               (left ? 1u << 13 : 0u) | (top ? 1u << 14 : 0u) | (right ? 1u << 15 : 0u) |
               (bottom ? 1u << 16 : 0u) | static_cast<std::uint32_t>(fill) << 17;
    }
};

// Empty, a number or a text.
using CellValue = std::variant<std::monostate, double, std::string>;

struct Cell {
    CellValue value;
    CellStyle style;
};

// Rows and columns counted from 1, as the layout names them.
struct CellRange {
    std::int32_t firstRow;
    std::int32_t firstColumn;
    std::int32_t lastRow;
    std::int32_t lastColumn;
};

struct ColumnFormat {
    std::int32_t column;
    double width;
    CellStyle style;
};

// The table's texts that the worksheet's printed headers and footers carry.
struct PageTexts {
    std::string consumer;
    std::string banner;
    std::string caption;
    std::string producer;
};

struct SheetModel {
    std::string name;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    std::vector<Cell> cells;  // rows x columns, row by row
    std::vector<CellRange> merges;
    std::vector<ColumnFormat> columnFormats;
    PageTexts page;

    Cell& At(std::int32_t row, std::int32_t column) {
        return cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column - 1)];
    }
    const Cell& At(std::int32_t row, std::int32_t column) const {
        return cells[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns) +
                     static_cast<std::size_t>(column - 1)];
    }
};

}  // namespace sheetwright
