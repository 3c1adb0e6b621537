/*
 * Handles units in two steps: blanks go when units are stored, so the label test compares text
 * already trimmed.
 */
#include "table_item.h"

#include "keyed_list.h"
#include "textconv/text_conversions.h"

namespace sheetwright {

std::string UnitsLabelOf(std::string_view units) {
    if (units.empty() || SameKey(units, "number")) {
        return {};
    }
    return std::string(units);
}

std::string StoredUnits(std::string_view units) {
    return textconv::Trimmed(units);
}

}  // namespace sheetwright
