/*
 * Builds a range's values by repeated addition and closes the list with the exact maximum.
 */
#include "tables/table_values.h"

#include "binding/workbook_export.h"

namespace talvera {

std::vector<double> RangeValues(double minimum, double maximum, double step) {
    constexpr std::size_t kMaxValues = 32767;
    std::vector<double> values;
    for (double x = minimum; x < maximum; x += step) {
        // The extra one counts the maximum still to be appended.
        if (values.size() + 1 >= kMaxValues) throw OverflowError();
        values.push_back(x);
    }
    values.push_back(maximum);
    return values;
}

}  // namespace talvera
