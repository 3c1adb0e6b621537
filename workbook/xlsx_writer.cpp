#include "xlsx_writer.h"

#include <sys/mman.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <system_error>
#include <variant>
#include <vector>

#include "guarded.h"
#include "page_setup.h"
#include "support/classic_locale.h"

namespace sheetwright {

namespace {

// The memory one call into the writer may take at most, with a wide
// margin: a worksheet of the largest table the library builds, or packing
// the file, takes a small part of it.
constexpr std::size_t kWriterHeadroom = std::size_t{16} << 20;

// Whether the writer can have kWriterHeadroom bytes now: mapped (counted
// against the address space and the commit limit like the writer's own
// allocations) and at once given back. The writer cannot be trusted to fail
// cleanly when memory runs out, so it is called only with room to spare.
bool HasHeadroom() noexcept {
    void* room = ::mmap(nullptr, kWriterHeadroom, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
        return false;
    }
    ::munmap(room, kWriterHeadroom);
    return true;
}

// The default palette's colours behind colour indexes 3 and 15.
constexpr lxw_color_t kColourIndex3 = 0xFF0000;
constexpr lxw_color_t kColourIndex15 = 0xC0C0C0;

Status WriterError(lxw_error error) {
    if (error == LXW_NO_ERROR) {
        return {};
    }
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED) {
        return OutOfMemory();
    }
    return ErrorStatus(ErrorNumber::kPathFileAccessError,
                       std::string("The workbook cannot be written: ") + lxw_strerror(error));
}

// The reason in plain words: the system's, where a file operation left one.
Status WritingError(const std::string& folder, lxw_error error, int systemError) {
    if (error == LXW_NO_ERROR) {
        return {};
    }
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED || systemError == ENOMEM) {
        return OutOfMemory();
    }
    const bool fileOperation = error == LXW_ERROR_CREATING_XLSX_FILE ||
                               error == LXW_ERROR_CREATING_TMPFILE ||
                               error == LXW_ERROR_READING_TMPFILE ||
                               error == LXW_ERROR_ZIP_FILE_OPERATION ||
                               error == LXW_ERROR_ZIP_FILE_ADD || error == LXW_ERROR_ZIP_CLOSE;
    const std::string reason = fileOperation && systemError != 0
                                   ? std::generic_category().message(systemError)
                                   : std::string(lxw_strerror(error));
    return ErrorStatus(ErrorNumber::kPathFileAccessError,
                       "The workbook cannot be written in " + folder + ": " + reason);
}

std::uint8_t HorizontalOf(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::kLeft: return LXW_ALIGN_LEFT;
        case HorizontalAlignment::kCentre: return LXW_ALIGN_CENTER;
        case HorizontalAlignment::kRight: return LXW_ALIGN_RIGHT;
        case HorizontalAlignment::kGeneral: break;
    }
    return LXW_ALIGN_NONE;
}

Status WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const Cell& cell,
                 lxw_format* format) {
    if (const auto* number = std::get_if<double>(&cell.value)) {
        return WriterError(worksheet_write_number(sheet, row, column, *number, format));
    }
    if (const auto* text = std::get_if<std::string>(&cell.value); text && !text->empty()) {
        return WriterError(worksheet_write_string(sheet, row, column, text->c_str(), format));
    }
    return WriterError(worksheet_write_blank(sheet, row, column, format));
}

}  // namespace

XlsxWriter::XlsxWriter(const std::string& path, const std::string& folder,
                       const std::string& scratchFolder)
    : folder_(folder), scratchFolder_(scratchFolder) {
    const ClassicLocaleScope classic;
    lxw_workbook_options options{};
    // Each row leaves memory for a scratch file as the next one starts, so
    // a build holds one row of the file at a time.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = scratchFolder_.data();
    if (!HasHeadroom()) {
        startError_ = ENOMEM;
        return;
    }
    errno = 0;
    workbook_ = workbook_new_opt(path.c_str(), &options);
    startError_ = workbook_ == nullptr ? errno : 0;
}

XlsxWriter::~XlsxWriter() {
    if (workbook_ != nullptr) {
        lxw_workbook_free(workbook_);  // abandoned: nothing is written
    }
}

Status XlsxWriter::Started() const {
    if (workbook_ == nullptr && startError_ == ENOMEM) {
        return OutOfMemory();
    }
    if (workbook_ == nullptr) {
        return ErrorStatus(ErrorNumber::kPathFileAccessError,
                           "The workbook cannot be started in " + folder_);
    }
    return {};
}

Status XlsxWriter::WriteCells(lxw_worksheet* sheet, const SheetModel& model, std::int32_t row,
                              std::int32_t firstColumn, std::int32_t lastColumn) {
    for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
        const Cell& cell = model.At(row, column);
        lxw_format* format = FormatOf(cell.style);
        if (format == nullptr) {
            return OutOfMemory();
        }
        if (Status status = WriteCell(sheet, static_cast<lxw_row_t>(row - 1),
                                      static_cast<lxw_col_t>(column - 1), cell, format);
            status.Failed()) {
            return status;
        }
    }
    return {};
}

lxw_format* XlsxWriter::FormatOf(const CellStyle& style) {
    const std::uint32_t key = style.Key();
    if (const auto found = formats_.find(key); found != formats_.end()) {
        return found->second;
    }
    lxw_format* format = workbook_add_format(workbook_);
    if (format == nullptr) {
        return nullptr;
    }
    if (style.fontSize != 0) {
        format_set_font_size(format, style.fontSize);
    }
    if (style.italic) {
        format_set_italic(format);
    }
    if (style.horizontal != HorizontalAlignment::kGeneral) {
        format_set_align(format, HorizontalOf(style.horizontal));
    }
    if (style.vertical == VerticalAlignment::kTop) {
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    }
    if (style.wrap) {
        format_set_text_wrap(format);
    }
    if (style.left) format_set_left(format, LXW_BORDER_MEDIUM);
    if (style.top) format_set_top(format, LXW_BORDER_MEDIUM);
    if (style.right) format_set_right(format, LXW_BORDER_MEDIUM);
    if (style.bottom) format_set_bottom(format, LXW_BORDER_MEDIUM);
    if (style.fill != CellFill::kNone) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format,
                            style.fill == CellFill::kNotComputed ? kColourIndex3 : kColourIndex15);
    }
    formats_.emplace(key, format);
    return format;
}

Status XlsxWriter::AddSheet(const SheetModel& model) {
    const ClassicLocaleScope classic;
    if (!HasHeadroom()) {
        return OutOfMemory();
    }
    errno = 0;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook_, model.name.c_str());
    if (sheet == nullptr && errno == ENOMEM) {
        return OutOfMemory();
    }
    if (sheet == nullptr && errno != 0) {
        // The worksheet's scratch file could not be made.
        return WritingError(folder_, LXW_ERROR_CREATING_TMPFILE, errno);
    }
    if (sheet == nullptr) {
        return ErrorStatus(ErrorNumber::kInvalidArgument,
                           "The workbook refuses the worksheet name " + model.name);
    }
    for (const ColumnFormat& column : model.columnFormats) {
        const auto index = static_cast<lxw_col_t>(column.column - 1);
        lxw_format* format = FormatOf(column.style);
        if (format == nullptr) {
            return OutOfMemory();
        }
        if (Status status =
                WriterError(worksheet_set_column(sheet, index, index, column.width, format));
            status.Failed()) {
            return status;
        }
    }
    // Rows are written in order, each row once the one before is done. A
    // merge writes every cell of its range but can reach only the row in
    // hand: it is made on its last row, whose own cells are then written
    // again over the blanks it left.
    std::vector<CellRange> merges = model.merges;
    std::stable_sort(merges.begin(), merges.end(), [](const CellRange& a, const CellRange& b) {
        return a.lastRow < b.lastRow;
    });
    auto merge = merges.cbegin();
    for (std::int32_t row = 1; row <= model.rows; ++row) {
        if (Status status = WriteCells(sheet, model, row, 1, model.columns); status.Failed()) {
            return status;
        }
        for (; merge != merges.cend() && merge->lastRow == row; ++merge) {
            lxw_format* format = FormatOf(model.At(merge->firstRow, merge->firstColumn).style);
            if (format == nullptr) {
                return OutOfMemory();
            }
            Status status = WriterError(worksheet_merge_range(
                sheet, static_cast<lxw_row_t>(merge->firstRow - 1),
                static_cast<lxw_col_t>(merge->firstColumn - 1),
                static_cast<lxw_row_t>(merge->lastRow - 1),
                static_cast<lxw_col_t>(merge->lastColumn - 1), "", format));
            if (status.Succeeded()) {
                status = WriteCells(sheet, model, row, merge->firstColumn, merge->lastColumn);
            }
            if (status.Failed()) {
                return status;
            }
        }
    }
    return ApplyPageSetup(sheet, {1, 1, model.rows, model.columns}, model.page);
}

Status XlsxWriter::Close() {
    const ClassicLocaleScope classic;
    if (!HasHeadroom()) {
        return OutOfMemory();
    }
    errno = 0;
    if (workbook_->num_sheets == 0 && workbook_add_worksheet(workbook_, nullptr) == nullptr) {
        return errno == ENOMEM ? OutOfMemory()
                               : WritingError(folder_, LXW_ERROR_CREATING_TMPFILE, errno);
    }
    const lxw_error error = workbook_close(workbook_);
    const int systemError = errno;
    workbook_ = nullptr;  // closed, and freed, whatever the outcome
    return WritingError(folder_, error, systemError);
}

}  // namespace sheetwright
