// Building a large table's workbook (50 sheets, 30 outputs, 248 result
// columns) through the layout model and its format cache, against a bare
// libxlsxwriter loop that writes the same cells and merges with one format.
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <filesystem>
#include <memory>
#include <string>

#include "performance_table.h"
#include "workbook_build.h"

namespace {

namespace fs = std::filesystem;

// These sizes fix 50 * 30 * 248 = 372,000 result cells. LargeTable adds that many values and the
// bare loop reads that many back, so both sides must keep using the same constants.
constexpr int kSheets = 50;
constexpr int kOutputs = 30;
constexpr int kColumns = 248;
constexpr int kFixedInputs = 3;

// Adds one input whose values are 1000, 2000, ... up to values * 1000. Add hands the new input
// back through its last argument, and the value list is then fetched from it and filled in place.
void AddInput(sheetwright::TableInputCollection& inputs, const std::string& caption, int values) {
    std::shared_ptr<sheetwright::CTableInput> input;
    inputs.Add(caption, 1, "lb", "", input);
    std::shared_ptr<sheetwright::ValueList> list;
    input->get_Values(list);
    for (int i = 1; i <= values; ++i) {
        list->Add(static_cast<double>(i * 1000));
    }
}

std::unique_ptr<sheetwright::PerformanceTable> LargeTable() {
    auto table = std::make_unique<sheetwright::PerformanceTable>();
    table->put_Caption("KR-410");
    table->put_Comments(
        "T.O. 1K-KR41-1\nChange 4\nModel File Version: 4.0700\nData Files Version: 1.2000");
    for (int i = 1; i <= kFixedInputs; ++i) {
        AddInput(table->FixedInputs(), "Fixed " + std::to_string(i), 1);
    }
    // 50 weights and 248 temperatures, matching the sheet and column counts that the bare loop
    // writes.
    AddInput(table->VaryingInputs(), "Gross Weight", kSheets);
    AddInput(table->VaryingInputs(), "Temperature", kColumns);
    for (int r = 1; r <= kOutputs; ++r) {
        std::shared_ptr<sheetwright::CTableOutput> output;
        table->Outputs().Add("Output " + std::to_string(r), 1, "kias", "", output);
    }
    // The values repeat after 997 steps, running from 100.0 to 100.0 + 996 * 0.25 = 349.0, so the
    // cells differ without any random source and both benchmarks get the same numbers.
    for (int i = 0; i < kSheets * kOutputs * kColumns; ++i) {
        table->CalculatedValues().Add(100.0 + (i % 997) * 0.25);
    }
    return table;
}

fs::path BenchFolder() {
    return fs::temp_directory_path() / "orvan_bench_workbook";
}

void BM_WorkbookBuild(benchmark::State& state) {
    const auto table = LargeTable();
    const fs::path folder = BenchFolder();
    for (auto _ : state) {
        fs::path written;
        const sheetwright::Status status = sheetwright::BuildWorkbook(*table, folder, written);
        if (status.Failed()) {
            // SkipWithError does not leave the loop by itself, hence the break.
            state.SkipWithError(status.Description.c_str());
            break;
        }
        // The removal is inside the timed loop, here and in the bare loop, so both times include
        // deleting one file.
        fs::remove(written);
    }
    fs::remove_all(folder);
}

// The same cells, merges and sheets, every one with one format.
void BM_BareLibxlsxwriterLoop(benchmark::State& state) {
    const auto table = LargeTable();
    const fs::path folder = BenchFolder();
    // libxlsxwriter does not create directories, and the other benchmark removes this folder when
    // it ends.
    fs::create_directories(folder);
    const std::string path = (folder / "bare.xlsx").string();
    // Columns 0 and 1 hold labels and fixed inputs, and results fill columns 2 to 249.
    const int lastColumn = kColumns + 1;  // 0-based
    // Rows 0 to 2 are the title, 3 to 5 the fixed inputs and 6 the temperature headings, so the
    // outputs start at row 7.
    const int firstOutputRow = kFixedInputs + 4;
    for (auto _ : state) {
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_format* format = workbook_add_format(book);
        format_set_font_size(format, 8);
        format_set_border(format, LXW_BORDER_MEDIUM);
        // Runs on across the sheets and is reset only for a new workbook. It ends at 372,000.
        std::size_t index = 0;
        const auto& results = table->CalculatedValues().Items();
        for (int w = 0; w < kSheets; ++w) {
            // Sheet names must be unique and at most 31 characters. The longest here, "Gross
            // Weight 50000 lb", has 21.
            lxw_worksheet* sheet = workbook_add_worksheet(
                book, ("Gross Weight " + std::to_string((w + 1) * 1000) + " lb").c_str());
            worksheet_set_column(sheet, 0, 1, 20, format);
            worksheet_merge_range(sheet, 0, 0, 2, static_cast<lxw_col_t>(lastColumn),
                                  "KR-410 Performance Data\n / \nGross Weight", format);
            for (int i = 0; i < kFixedInputs; ++i) {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(3 + i), 0, "Fixed", format);
                worksheet_write_string(sheet, static_cast<lxw_row_t>(3 + i), 1, "1000 lb", format);
            }
            worksheet_merge_range(sheet, 3, 2, kFixedInputs + 2, static_cast<lxw_col_t>(lastColumn),
                                  "T.O. 1K-KR41-1\nChange 4", format);
            worksheet_write_string(sheet, kFixedInputs + 3, 1, "Temperature lb", format);
            for (int c = 0; c < kColumns; ++c) {
                worksheet_write_number(sheet, kFixedInputs + 3, static_cast<lxw_col_t>(c + 2),
                                       (c + 1) * 1000.0, format);
            }
            for (int r = 0; r < kOutputs; ++r) {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(firstOutputRow + r), 1,
                                       ("Output " + std::to_string(r + 1) + " kias").c_str(),
                                       format);
            }
            // Columns are the outer loop, so the 30 outputs of one column are consecutive results:
            // sheet w, column c, output r is at (w * 248 + c) * 30 + r. Swapping the loops would
            // put values in other cells.
            for (int c = 0; c < kColumns; ++c) {
                for (int r = 0; r < kOutputs; ++r) {
                    worksheet_write_number(sheet, static_cast<lxw_row_t>(firstOutputRow + r),
                                           static_cast<lxw_col_t>(c + 2),
                                           std::get<double>(results[index++]), format);
                }
            }
        }
        // Closing is what assembles and writes the file and frees the book, so it has to stay
        // inside the timed loop.
        if (workbook_close(book) != LXW_NO_ERROR) {
            state.SkipWithError("bare workbook not written");
            break;
        }
        fs::remove(path);
    }
    fs::remove_all(folder);
}

BENCHMARK(BM_WorkbookBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareLibxlsxwriterLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
