// The open aircraft: opening them from model files or plug-in libraries,
// handing out their ids, the current aircraft, closing them (writing the user
// copy when asked to) and tearing all of them down.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "aircraft_record.h"
#include "plugin_host.h"

namespace orvan {

// Which file ORVAN_open_aircraft opens.
enum AircraftSource : std::int16_t {
    kOpenModelFile = 0,  // the model file; no user copy at close
    kOpenUserCopy = 1,   // the user copy when it exists; the user copy is written at close
};

class AircraftManager {
  public:
    // The process-wide manager, over the process-wide aircraft list.
    static AircraftManager& instance();
    ~AircraftManager();

    // An empty aircraft list and no waiting ids.
    void set_up();
    // Destroys every open aircraft in list order; a plug-in aircraft's
    // library is closed and unloaded each time.
    void tear_down();

    // Opens an aircraft of the registered model: its new id, or -1, -24,
    // -25, -31, -105 or the model-file reader's failure status (-37). A
    // failure leaves no aircraft, library or file behind and uses no id.
    std::int16_t open(const std::string& directory, std::int16_t model_id, std::int16_t which);
    // Closes the aircraft, writing its user copy first when it was opened
    // for one (a copy that cannot be written is silently not written): 0, or
    // -27 for an unknown id.
    std::int16_t close(const std::string& directory, std::int16_t aircraft_id);

    std::int16_t count() const;
    // The aircraft id at position n; -29 outside 0 to count - 1.
    std::int16_t id_at(std::int16_t n) const;
    // The current aircraft's id, or -27 when none is open.
    std::int16_t current_id() const;
    // 0, or -27 for an unknown id (the current aircraft is kept).
    std::int16_t set_current(std::int16_t aircraft_id);
    // The aircraft's model id, or -27 for an unknown id.
    std::int16_t model_id(std::int16_t aircraft_id) const;

    // The record of the current aircraft, or null when none is open.
    AircraftRecord* current_record() const;
    // The plug-in side of an open plug-in aircraft, or null.
    PluginAircraft* plugin(std::int16_t aircraft_id) const;

  private:
    std::int16_t open_plugin(const std::string& library_path, const std::string& directory,
                             std::int16_t model_id, std::int16_t which);
    std::int16_t open_model_file(const std::string& directory, std::int16_t model_id,
                                 std::int16_t which);
    void destroy(std::int16_t aircraft_id, AircraftRecord& record);
    // The id a new aircraft takes: the most recently closed one waiting, else
    // the number of open aircraft plus one.
    std::int16_t take_id();
    void add(std::unique_ptr<AircraftRecord> record, std::int16_t id);

    // Closed ids waiting for reuse, the most recent last. Unbounded, so that
    // the open and the waiting ids are always 1 to the highest id ever given
    // and a new id never repeats an open one.
    std::vector<std::int16_t> free_ids_;
    std::map<std::int16_t, std::unique_ptr<PluginAircraft>> plugins_;
};

}  // namespace orvan
