// Iteration of the current mode's inputs during a calculation.
#include <cmath>

#include "exports/shell.h"

using namespace orvan;

ORVAN_status ORVAN_mode_iterator_on(int16_t input_id, int16_t order, double step, int16_t count) {
    return shell::guarded([&]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        // A step that is no finite number would make every trial one; it is
        // checked before the aircraft.
        if (!std::isfinite(step)) return ORVAN_BAD_ARGUMENT;
        return shell::on_aircraft(
            [&](auto& view) { return view.iterator_on(input_id, order, step, count); });
    });
}

ORVAN_status ORVAN_mode_iterator_off(int16_t input_id) {
    return shell::on_aircraft([&](auto& view) { return view.iterator_off(input_id); });
}
