// A workbook as read back by openpyxl (read_workbook.py): sheets, merged
// ranges, column widths and every cell with its value and style.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace workbook_test {

// Runs a Python reader on a workbook file and turns its printed lines into lookup tables for
// tests. ReadWorkbook gathers the whole output, cuts each line at its tabs and lets the first
// field choose the table the rest goes into. Text fields are unescaped only after the cut, so an
// escaped tab cannot split a field.
struct ReadCell {
    std::string type;  // "n" number, "s" text, "e" empty
    std::string value;
    double fontSize = 0;
    bool italic = false;
    std::string horizontal;
    std::string vertical;
    bool wrap = false;
    std::string borders;  // left,top,right,bottom
    std::string fill;
    // Throws when value does not start with a number, as in an empty cell.
    double Number() const { return std::stod(value); }
};

struct WorkbookReading {
    std::vector<std::string> sheets;
    std::map<int, std::vector<std::string>> merges;
    std::map<std::pair<int, std::string>, double> widths;
    std::map<std::pair<int, std::string>, ReadCell> cells;
    // Each sheet's page set-up facts (read_workbook.py names them).
    std::map<std::pair<int, std::string>, std::string> page;

    // The cell at coordinate ("B7") of sheet (from 0); an empty cell when
    // the file holds none there.
    ReadCell Cell(int sheet, const std::string& coordinate) const {
        const auto found = cells.find({sheet, coordinate});
        if (found != cells.end()) {
            return found->second;
        }
        ReadCell empty;
        // A default ReadCell has a blank type, so "e" is set for an absent cell to compare like a
        // reported empty one.
        empty.type = "e";
        return empty;
    }
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) {
        fields.push_back(field);
    }
    // getline gives no field after a final tab: "a\t" would yield one field, not two. Without this
    // a cell line with an empty fill would have 11 fields and be dropped by ReadWorkbook.
    if (!line.empty() && line.back() == '\t') {
        fields.emplace_back();
    }
    return fields;
}

inline std::string Unescaped(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            // Any other escaped character stands for itself, so a doubled backslash gives one; a
            // lone backslash at the end is kept.
            plain.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
        } else {
            plain.push_back(text[i]);
        }
    }
    return plain;
}

inline WorkbookReading ReadWorkbook(const std::string& path) {
    WorkbookReading reading;
    const std::string command =
        std::string(WORKBOOK_PYTHON) + " " + WORKBOOK_READER + " '" + path + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return reading;
    }
    std::string output;
    char buffer[65536];
    // A chunk may end inside a line, so lines are split only once all output is in.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        output.append(buffer, n);
    }
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> f = SplitTabs(line);
        if (f[0] == "sheet") {
            reading.sheets.push_back(Unescaped(f[2]));
        } else if (f[0] == "merge") {
            reading.merges[std::stoi(f[1])].push_back(f[2]);
        } else if (f[0] == "width") {
            reading.widths[{std::stoi(f[1]), f[2]}] = std::stod(f[3]);
        } else if (f[0] == "page" && f.size() == 4) {
            reading.page[{std::stoi(f[1]), f[2]}] = Unescaped(f[3]);
        } else if (f[0] == "cell" && f.size() == 12) {
            // The values follow the order of ReadCell's fields; reordering those means reordering
            // these. A font size of "None" becomes 0.
            ReadCell cell{f[3], Unescaped(f[4]), f[5] == "None" ? 0.0 : std::stod(f[5]),
                          f[6] == "i", f[7], f[8], f[9] == "w", f[10], f[11]};
            reading.cells[{std::stoi(f[1]), f[2]}] = cell;
        }
    }
    return reading;
}

}  // namespace workbook_test
