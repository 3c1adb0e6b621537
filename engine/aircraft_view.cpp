#include "aircraft_view.h"

#include "aircraft_list.h"
#include "aircraft_manager.h"

namespace orvan {

AircraftStatus view_of_current_aircraft(std::unique_ptr<AircraftView>& view) {
    AircraftManager& manager = AircraftManager::instance();
    const std::int16_t id = manager.current_id();
    AircraftRecord* record = id < 0 ? nullptr : ACFT_find(id);
    if (record == nullptr) return AircraftStatus::no_aircraft;
    if (record->plug_in != 0) {
        PluginAircraft* plugin = manager.plugin(id);
        if (plugin == nullptr || plugin->block() == nullptr) return AircraftStatus::failure;
        view = make_plugin_view(*plugin);
    } else {
        view = make_data_view(id, *record);
    }
    return AircraftStatus::ok;
}

}  // namespace orvan
