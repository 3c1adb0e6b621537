"""Prints what a workbook holds, one fact per line, tab-separated, for the
workbook tests: sheets in order, merged ranges, column widths and every
cell's value, type, font, alignment, borders and fill; and each sheet's page
set-up."""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ElementTree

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


MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELATIONSHIP = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def raw_headers_and_footers(path):
    """Each sheet's header and footer as the file spells them: openpyxl
    splits them into sections by a pattern that an escaped "&" can fool."""
    with zipfile.ZipFile(path) as archive:
        book = ElementTree.fromstring(archive.read("xl/workbook.xml"))
        relations = ElementTree.fromstring(archive.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in relations}
        spelled = []
        for sheet in book.find(MAIN + "sheets"):
            target = targets[sheet.get(RELATIONSHIP + "id")]
            part = target.lstrip("/") if target.startswith("/") else posixpath.join("xl", target)
            found = ElementTree.fromstring(archive.read(part)).find(MAIN + "headerFooter")
            if found is None:
                spelled.append(("", ""))
            else:
                spelled.append((found.findtext(MAIN + "oddHeader", default=""),
                                found.findtext(MAIN + "oddFooter", default="")))
        return spelled


def print_page_setup(index, sheet, raw):
    def fact(key, value):
        print("page", index, key, text(value) if value is not None else "None", sep="\t")

    area = sheet.print_area
    fact("print_area", area if area is None or isinstance(area, str) else ",".join(area))
    fact("print_title_rows", sheet.print_title_rows)
    fact("print_title_cols", sheet.print_title_cols)
    for name, item in (("header", sheet.oddHeader), ("footer", sheet.oddFooter)):
        for section in ("left", "center", "right"):
            fact(name + "_" + section, getattr(item, section).text)
    fact("header_raw", raw[0])
    fact("footer_raw", raw[1])
    margins = sheet.page_margins
    for side in ("left", "right", "top", "bottom", "header", "footer"):
        fact("margin_" + side, repr(getattr(margins, side)))
    setup = sheet.page_setup
    fact("orientation", setup.orientation)
    fact("paper_size", setup.paperSize)
    # The format's defaults where the file leaves a value out.
    fact("fit_to_width", 1 if setup.fitToWidth is None else setup.fitToWidth)
    fact("fit_to_height", 1 if setup.fitToHeight is None else setup.fitToHeight)
    fact("fit_to_page", bool(sheet.sheet_properties.pageSetUpPr is not None
                             and sheet.sheet_properties.pageSetUpPr.fitToPage))
    options = sheet.print_options
    fact("centred_horizontally", bool(options.horizontalCentered))
    fact("centred_vertically", bool(options.verticalCentered))
    fact("print_headings", bool(options.headings))
    fact("print_gridlines", bool(options.gridLines))


def main(path):
    book = openpyxl.load_workbook(path)
    raw = raw_headers_and_footers(path)
    for index, sheet in enumerate(book.worksheets):
        print("sheet", index, text(sheet.title), sep="\t")
        print_page_setup(index, sheet, raw[index])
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
