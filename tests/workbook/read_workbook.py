"""Prints what a workbook holds, one fact per line, tab-separated, for the
workbook tests: sheets in order, merged ranges, column widths and every
cell's value, type, font, alignment, borders and fill."""
import sys

import openpyxl
from openpyxl.worksheet.merge import MergedCellRange
from openpyxl.worksheet.worksheet import Worksheet

# openpyxl replaces the cells of a merged range (all but the first) by
# placeholders, copies the last cell's borders into the first and spreads
# the first cell's borders over the range's edges; the tests check each
# cell as the file holds it, so the cells are kept as they are.
Worksheet._clean_merge_range = lambda self, merged: None
MergedCellRange._get_borders = lambda self: None


def text(value):
    return str(value).replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


def border(side):
    return side.style if side is not None and side.style else "-"


def main(path):
    book = openpyxl.load_workbook(path)
    for index, sheet in enumerate(book.worksheets):
        print("sheet", index, text(sheet.title), sep="\t")
        for merged in sheet.merged_cells.ranges:
            print("merge", index, merged.coord, sep="\t")
        for letter, dimension in sorted(sheet.column_dimensions.items()):
            if dimension.customWidth:
                print("width", index, letter, repr(dimension.width), sep="\t")
        for row in sheet.iter_rows():
            for cell in row:
                fill = "-"
                if cell.fill is not None and cell.fill.fill_type == "solid":
                    fill = cell.fill.fgColor.rgb
                fields = [
                    "cell", index, cell.coordinate,
                    cell.data_type if cell.value is not None else "e",
                    text(cell.value) if cell.value is not None else "",
                    repr(cell.font.sz), "i" if cell.font.i else "-",
                    cell.alignment.horizontal or "general",
                    cell.alignment.vertical or "bottom",
                    "w" if cell.alignment.wrap_text else "-",
                    ",".join(border(s) for s in (cell.border.left, cell.border.top,
                                                 cell.border.right, cell.border.bottom)),
                    fill,
                ]
                print(*fields, sep="\t")


if __name__ == "__main__":
    main(sys.argv[1])
