// Reading a worksheet's page set-up back: its facts as read_workbook.py
// names them; what a header or footer prints is in printed_header.h.
#pragma once

#include <map>
#include <string>

#include "printed_header.h"
#include "workbook_reading.h"

namespace workbook_test {

using PageReading = std::map<std::string, std::string>;

inline PageReading PageOf(const WorkbookReading& book, int sheet) {
    PageReading page;
    for (const auto& [key, value] : book.page) {
        if (key.first == sheet) {
            page[key.second] = value;
        }
    }
    return page;
}

}  // namespace workbook_test
