// The open aircraft of the process, by aircraft id, in the order of opening,
// with the current aircraft and the one-entry look-up cache of ACFT_find. The
// aircraft manager hands out the ids and decides what opening and closing
// mean; this list only keeps the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "aircraft_record.h"
#include "process_object.h"

namespace orvan {

class AircraftList {
  public:
    // The process-wide list. Inline and set up before anything runs
    // (constant initialisation): every export reaches the current aircraft
    // through it.
    static AircraftList& instance() { return *the_list_; }

    // Appends the record under id. The first aircraft of an empty list becomes
    // current; later ones do not.
    void add(std::int16_t id, std::unique_ptr<AircraftRecord> record);
    // Takes the aircraft out of the list and hands its record back (null for
    // an unknown id). When it was current, the next one (after the last, the
    // first) becomes current. The look-up cache is cleared either way.
    std::unique_ptr<AircraftRecord> remove(std::int16_t id);
    // Removes every aircraft, in list order, handing the records back.
    std::vector<std::unique_ptr<AircraftRecord>> remove_all();

    // The record of aircraft id, or null. A hit on the cached id does not
    // search the list; a miss clears the cache. Never changes the current one.
    AircraftRecord* find(std::int16_t id);
    void clear_cache();

    std::size_t count() const { return entries_.size(); }
    // The aircraft id at position n, or -1 outside 0 to count - 1.
    std::int16_t id_at(std::size_t n) const;
    // The current aircraft's id, or -1 when no aircraft is open.
    std::int16_t current_id() const { return current_; }
    // The current aircraft's record, or null when no aircraft is open; kept
    // beside the id, so that reaching it neither searches nor touches the
    // look-up cache.
    AircraftRecord* current_record() const { return current_record_; }
    // Makes aircraft id current; false, with the current one kept, when unknown.
    bool set_current(std::int16_t id);

    // How many look-ups walked the list: the cache's effect is visible.
    std::size_t searches() const { return searches_; }

  private:
    struct Entry {
        std::int16_t id;
        std::unique_ptr<AircraftRecord> record;
    };

    std::vector<Entry>::iterator locate(std::int16_t id);
    void make_current(const Entry* entry);

    std::vector<Entry> entries_;
    std::int16_t current_ = -1;
    AircraftRecord* current_record_ = nullptr;
    std::int16_t cached_id_ = -1;
    AircraftRecord* cached_record_ = nullptr;
    std::size_t searches_ = 0;

    static constinit ProcessObject<AircraftList> the_list_;
};

// The record of an open aircraft by id, or null (the list's look-up).
AircraftRecord* ACFT_find(std::int16_t aircraft_id);

}  // namespace orvan
