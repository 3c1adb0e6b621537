// The view of the current aircraft, made in place for the one call of an
// export: a data-driven aircraft's view is its id and record, a plug-in
// aircraft's its plug-in side and calculation record, so nothing is allocated
// and the call goes straight to the view's operation.
#pragma once

#include <cstdint>

#include "aircraft_list.h"
#include "aircraft_record.h"
#include "data_aircraft_view.h"
#include "plugin_aircraft_view.h"

namespace orvan {

// The plug-in side of an open plug-in aircraft when it has its calculation
// record; else null.
PluginAircraft* viewable_plugin(std::int16_t aircraft_id);

// Answers use(view) on the view of the current aircraft, or refused(status)
// when there is none: no_aircraft without a current aircraft, failure for a
// plug-in aircraft without its calculation record. Both must answer the same
// type.
template <typename Use, typename Refused>
auto with_current_view(Use&& use, Refused&& refused) {
    AircraftList& list = AircraftList::instance();
    AircraftRecord* record = list.current_record();
    if (record == nullptr) return refused(AircraftStatus::no_aircraft);
    if (record->plug_in == 0) {
        DataView view(list.current_id(), *record);
        return use(view);
    }
    PluginAircraft* plugin = viewable_plugin(list.current_id());
    if (plugin == nullptr) return refused(AircraftStatus::failure);
    PluginView view(*plugin);
    return use(view);
}

}  // namespace orvan
