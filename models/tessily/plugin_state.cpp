#include "plugin_state.h"

#include <map>

#include "chart_backend.h"

namespace tessily {

namespace {

ChartLibraryId collection_id = -1;

// Made as the library loads rather than at the first open: the C library
// registers its destructor then, while the engine keeps a fork on another
// thread from landing in the middle (a child forked during the registration
// would never end).
std::map<PluginBlock*, std::string> records_by_block;

std::map<PluginBlock*, std::string>& open_records() {
    return records_by_block;
}

void close_collection() {
    if (collection_id != -1) Charts().close_library(collection_id);
    collection_id = -1;
}

}  // namespace

std::int16_t OpenChartCollection(const std::string& path) {
    ChartLibraryId opened = -1;
    const std::int16_t status = Charts().open_library(path.c_str(), &opened);
    if (status != 0) {
        // The chart library may have made nothing current; the kept
        // collection is made current again at every calculation.
        return status;
    }
    close_collection();
    collection_id = opened;
    return 0;
}

void MakeChartCollectionCurrent() {
    Charts().set_current_library(collection_id);
}

ChartLibraryId ChartCollectionId() {
    return collection_id;
}

void RecordOpened(PluginBlock* block, const std::string& directory) {
    open_records()[block] = directory;
}

std::optional<std::string> RecordClosed(PluginBlock* block) {
    auto& records = open_records();
    const auto it = records.find(block);
    if (it == records.end()) return std::nullopt;
    std::string directory = std::move(it->second);
    records.erase(it);
    if (records.empty()) close_collection();
    return directory;
}

std::size_t OpenRecordCount() {
    return open_records().size();
}

}  // namespace tessily
