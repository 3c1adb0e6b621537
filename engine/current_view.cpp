/*
 * Looks up an aircraft's plug-in side and hands it out only with its block.
 */
#include "current_view.h"

#include "aircraft_manager.h"

namespace orvan {

PluginAircraft* viewable_plugin(std::int16_t aircraft_id) {
    PluginAircraft* plugin = AircraftManager::instance().plugin(aircraft_id);
    return plugin == nullptr || plugin->block() == nullptr ? nullptr : plugin;
}

}  // namespace orvan
