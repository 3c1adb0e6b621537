/*
 * Converts the current time with localtime_r, which shares no static buffer.
 */
#include "local_clock.h"

namespace sheetwright {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace sheetwright
