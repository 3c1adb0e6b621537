// What the aircraft-level exports do with the current aircraft, once for each
// kind of aircraft: a plug-in aircraft works on its calculation record in
// place (PluginView), a data-driven aircraft on its records (DataView). Both
// views offer the same operations under the same names; the exports check
// their arguments and the engine, take the view of the current aircraft
// (current_view.h) and make one call; the views answer typed statuses that
// the shells turn into the engine's codes. The views are plain classes, not
// an interface: a table run makes many calls, and each is a direct call on a
// view made in place.
#pragma once

#include <cstdint>
#include <string_view>

#include "aircraft_status.h"

namespace orvan {

// Inputs and outputs share the item exports; they differ in the status for a
// wrong type.
enum class Side { input, output };

// An enumeration item named by its id (type 1) or by its value (type 3).
struct ItemKey {
    bool by_value = false;
    std::int16_t id = 0;
    double value = 0.0;
};

struct WarningRecord {
    std::int32_t kind = 0;
    std::string_view text;
    double first_value = 0.0;
    std::int32_t relation = 0;
    double second_value = 0.0;
    // A stand-in for a warning an aircraft cannot have, handed out with its
    // failure status.
    bool placeholder = false;
};

}  // namespace orvan
