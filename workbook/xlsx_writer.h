// The thin writer that turns worksheet models into an .xlsx file through
// libxlsxwriter, with one format per distinct cell style.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "sheet_model.h"
#include "sheetwright/status.h"

struct lxw_workbook;
struct lxw_format;
struct lxw_worksheet;

namespace sheetwright {

class XlsxWriter {
  public:
    // Nothing reaches path before Close; the rows written so far wait in
    // unnamed files in scratchFolder. Failures to write name folder, the
    // folder of path. Every call into the writer first makes sure that memory
    // enough for it is to be had, else answers error 7 without calling it.
    // The writer formats numbers through the C library, so every call into
    // it runs in the classic locale: a workbook is the same bytes whatever
    // the client's locale.
    XlsxWriter(const std::string& path, const std::string& folder, const std::string& scratchFolder);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // Fails when the workbook could not be started (see Status).
    Status Started() const;
    // Adds one worksheet holding the model's cells, merges and columns. Its
    // rows are written out before the next worksheet is added.
    Status AddSheet(const SheetModel& model);
    // Writes the file; a workbook without worksheets gets one empty sheet.
    Status Close();

  private:
    Status WriteCells(lxw_worksheet* sheet, const SheetModel& model, std::int32_t row,
                      std::int32_t firstColumn, std::int32_t lastColumn);
    // The workbook's format for style, made on first use; null when memory
    // runs out.
    lxw_format* FormatOf(const CellStyle& style);

    std::string folder_;
    std::string scratchFolder_;

    lxw_workbook* workbook_ = nullptr;
    int startError_ = 0;  // the errno of a workbook that could not be started
    std::unordered_map<std::uint32_t, lxw_format*> formats_;
};

}  // namespace sheetwright
