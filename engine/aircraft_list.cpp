/*
 * Keeps the open records in a vector and finds them by a linear search on id, with a one-entry
 * cache in front of find for repeated ids. The current aircraft and the cache each hold an id and
 * a raw pointer to the heap record, not to the vector's entry, so they stay valid when the vector
 * grows or shifts. Removal ends that validity, so both removal methods clear the cache first and
 * then move or reset the current aircraft.
 */
#include "aircraft_list.h"

#include <algorithm>
#include <utility>

namespace orvan {

constinit ProcessObject<AircraftList> AircraftList::the_list_;

void AircraftList::add(std::int16_t id, std::unique_ptr<AircraftRecord> record) {
    entries_.push_back(Entry{id, std::move(record)});
    if (entries_.size() == 1) make_current(&entries_.front());
}

std::unique_ptr<AircraftRecord> AircraftList::remove(std::int16_t id) {
    clear_cache();
    auto it = locate(id);
    if (it == entries_.end()) return nullptr;
    std::unique_ptr<AircraftRecord> record = std::move(it->record);
    it = entries_.erase(it);
    // erase has returned the entry after the removed one. With 1, 2, 3 open, removing current 2
    // selects 3; removing current 3 yields end() and wraps to 1.
    if (current_ == id) {
        if (entries_.empty()) {
            make_current(nullptr);
        } else {
            make_current(it == entries_.end() ? &entries_.front() : &*it);
        }
    }
    return record;
}

std::vector<std::unique_ptr<AircraftRecord>> AircraftList::remove_all() {
    clear_cache();
    std::vector<std::unique_ptr<AircraftRecord>> records;
    records.reserve(entries_.size());
    for (Entry& entry : entries_) records.push_back(std::move(entry.record));
    entries_.clear();
    make_current(nullptr);
    return records;
}

AircraftRecord* AircraftList::find(std::int16_t id) {
    if (entries_.empty()) {
        clear_cache();
        return nullptr;
    }
    // The null test keeps find(-1) from matching the -1 that clear_cache leaves.
    if (cached_record_ != nullptr && id == cached_id_) return cached_record_;
    ++searches_;
    const auto it = locate(id);
    if (it == entries_.end()) {
        clear_cache();
        return nullptr;
    }
    cached_id_ = id;
    cached_record_ = it->record.get();
    return cached_record_;
}

void AircraftList::clear_cache() {
    cached_id_ = -1;
    cached_record_ = nullptr;
}

std::int16_t AircraftList::id_at(std::size_t n) const {
    return n < entries_.size() ? entries_[n].id : std::int16_t{-1};
}

bool AircraftList::set_current(std::int16_t id) {
    const auto it = locate(id);
    if (it == entries_.end()) return false;
    make_current(&*it);
    return true;
}

void AircraftList::make_current(const Entry* entry) {
    current_ = entry == nullptr ? std::int16_t{-1} : entry->id;
    current_record_ = entry == nullptr ? nullptr : entry->record.get();
}

std::vector<AircraftList::Entry>::iterator AircraftList::locate(std::int16_t id) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [id](const Entry& entry) { return entry.id == id; });
}

AircraftRecord* ACFT_find(std::int16_t aircraft_id) {
    return AircraftList::instance().find(aircraft_id);
}

}  // namespace orvan
