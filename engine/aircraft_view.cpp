/*
 * Finds the open aircraft that the manager names as current and fills the caller's slot with the
 * view for its kind, or answers a status and leaves the slot alone.
 */
#include "aircraft_view.h"

#include "aircraft_list.h"
#include "aircraft_manager.h"

namespace orvan {

AircraftStatus view_of_current_aircraft(ViewSlot& view) {
    AircraftManager& manager = AircraftManager::instance();
    const std::int16_t id = manager.current_id();
    AircraftRecord* record = id < 0 ? nullptr : ACFT_find(id);
    if (record == nullptr) return AircraftStatus::no_aircraft;
    if (record->plug_in != 0) {
        PluginAircraft* plugin = manager.plugin(id);
        if (plugin == nullptr || plugin->block() == nullptr) return AircraftStatus::failure;
        make_plugin_view(view, *plugin);
    } else {
        make_data_view(view, id, *record);
    }
    return AircraftStatus::ok;
}

}  // namespace orvan
