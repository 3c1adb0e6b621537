// The aircraft's current-record slots, filled from its table sets.
#include "aircraft_record.h"

namespace orvan {

// The null test runs first, so record is not dereferenced when null. A false result can still
// change the slot: a failed look-up overwrites it with record 0, while a missing set leaves the
// previous equation there.
bool ACFT_load_equation(AircraftRecord* record, std::int16_t n) {
    return record != nullptr && TBL_get_pyf(record->equations.get(), n, record->current_equation);
}

bool ACFT_load_polyindex(AircraftRecord* record, std::int16_t n) {
    return record != nullptr &&
           TBL_get_pxf(record->polyindexes.get(), n, record->current_polyindex);
}

bool ACFT_load_index(AircraftRecord* record, std::int16_t n) {
    return record != nullptr && TBL_get_pnx(record->indexes.get(), n, record->current_index);
}

bool ACFT_load_limit(AircraftRecord* record, std::int16_t n) {
    return record != nullptr && TBL_get_plm(record->limits.get(), n, record->current_limit);
}

}  // namespace orvan
