#include "chartmgr.h"

#include <cassert>
#include <limits>
#include <utility>

namespace chartlib {

namespace {

// A collection keeps its library id in 16 bits; a larger id would wrap onto
// an id still in use, so such an open is refused.
constexpr ChartLibraryId kLargestLibraryId = std::numeric_limits<std::int16_t>::max();

}  // namespace

IdCounter& ChartLibraryIdCounter() {
    static IdCounter counter(1);
    return counter;
}

ChartManager chartLibraryManager;

ChartManager::ChartManager(IdCounter& idCounter) : idCounter(idCounter) {}

ChartManager::~ChartManager() = default;

ChartStatus ChartManager::OpenLibrary(const char* path, ChartLibraryId* id) {
    assert(id != nullptr && "NULL id parameter in ChartManager::OpenLibrary");
    *id = kNoChartLibrary;
    // Drawn before anything can fail: every attempt uses up an id.
    const ChartLibraryId newId = idCounter.Next();
    if (newId < 1 || newId > kLargestLibraryId) return ChartStatus::kCannotOpenFile;
    try {
        auto collection = std::make_unique<ChartCollection>(static_cast<std::int16_t>(newId));
        if (!collection->Read(path)) return ChartStatus::kCannotOpenFile;
        chartCollections.emplace(newId, std::move(collection));
    } catch (...) {
        // No memory for the collection or its entry: the open fails whole.
        chartCollections.erase(newId);
        return ChartStatus::kCannotOpenFile;
    }
    SetCurrentLibrary(newId);
    *id = newId;
    return ChartStatus::kSuccess;
}

ChartStatus ChartManager::SetCurrentLibrary(ChartLibraryId id) {
    if (id == currentLibraryId) return ChartStatus::kSuccess;
    const auto found = chartCollections.find(id);
    if (found == chartCollections.end()) return ChartStatus::kUnknownId;
    currentLibraryId = id;
    currentCollection = found->second.get();
    return ChartStatus::kSuccess;
}

ChartStatus ChartManager::CloseLibrary(ChartLibraryId id) {
    const auto found = chartCollections.find(id);
    if (found == chartCollections.end()) return ChartStatus::kUnknownId;
    if (id == currentLibraryId) {
        currentLibraryId = kNoChartLibrary;
        currentCollection = nullptr;
    }
    chartCollections.erase(found);
    return ChartStatus::kSuccess;
}

ChartCollection* ChartManager::GetCurrentCollection() const {
    if (currentLibraryId == kNoChartLibrary || currentCollection == nullptr) return nullptr;
    return currentCollection;
}

}  // namespace chartlib
