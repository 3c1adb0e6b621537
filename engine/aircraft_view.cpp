#include "aircraft_view.h"

#include "aircraft_list.h"
#include "aircraft_manager.h"
#include "orvan32.h"

namespace orvan {

std::int16_t view_of_current_aircraft(std::unique_ptr<AircraftView>& view) {
    AircraftManager& manager = AircraftManager::instance();
    const std::int16_t id = manager.current_id();
    AircraftRecord* record = id < 0 ? nullptr : ACFT_find(id);
    if (record == nullptr) return ORVAN_NO_AIRCRAFT;
    if (record->plug_in != 0) {
        PluginAircraft* plugin = manager.plugin(id);
        if (plugin == nullptr || plugin->block() == nullptr) return ORVAN_FAILURE;
        view = make_plugin_view(*plugin);
    } else {
        view = make_data_view(id, *record);
    }
    return ORVAN_OK;
}

}  // namespace orvan
