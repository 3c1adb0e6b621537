// The calculation of the current aircraft's current mode.
#include "exports/shell.h"

using namespace orvan;

ORVAN_status ORVAN_calc(void) {
    return shell::serialised(
        [] {
            // The result is not kept as the last status: the model runs
            // leave theirs.
            const std::int16_t kept = engine().last_status;
            const std::int16_t result =
                shell::on_aircraft([](auto& view) { return view.calculate(); });
            engine().last_status = kept;
            return result;
        },
        std::int16_t{ORVAN_FAILURE});
}
