// The set of open chart libraries and the current one. Opening a chart
// collection file gives it a new library id and makes it current; every
// id-taking operation of the chart library then looks in the current
// library. Ids are drawn from a process-wide counter, one per open attempt,
// and never reused.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "chain.h"
#include "chart_status.h"
#include "chartcol.h"

namespace chartlib {

// The counter every library id of the process is drawn from; it starts at 1.
IdCounter& ChartLibraryIdCounter();
// Draws the next ChartLibraryId from the process-wide counter.
inline ChartLibraryId NextChartLibraryId() {
    return ChartLibraryIdCounter().Next();
}

class ChartManager {
  public:
    // No library open and none current. Ids are drawn from idCounter.
    explicit ChartManager(IdCounter& idCounter = ChartLibraryIdCounter());
    // Destroys every library still open.
    virtual ~ChartManager();
    ChartManager(const ChartManager&) = delete;
    ChartManager& operator=(const ChartManager&) = delete;

    // Reads the chart collection file at path into a new library and makes
    // it current: kSuccess with *id the new library's id, or kCannotOpenFile
    // with *id = kNoChartLibrary and the current library unchanged. An id is
    // drawn either way. id must not be null.
    ChartStatus OpenLibrary(const char* path, ChartLibraryId* id);
    // kSuccess (also when id is already current, kNoChartLibrary included),
    // or kUnknownId with nothing changed when no open library has id.
    ChartStatus SetCurrentLibrary(ChartLibraryId id);
    // Destroys the library and everything made in it; closing the current
    // library leaves none current. kSuccess, or kUnknownId.
    ChartStatus CloseLibrary(ChartLibraryId id);
    bool DoesLibraryExist(ChartLibraryId id) const { return chartCollections.contains(id); }

    // kNoChartLibrary when none is current.
    ChartLibraryId GetCurrentLibraryId() const { return currentLibraryId; }
    // The current library's collection, or null when there is no current
    // library (its id is kNoChartLibrary or its collection is null).
    ChartCollection* GetCurrentCollection() const;

  private:
    IdCounter& idCounter;
    ChartLibraryId currentLibraryId = kNoChartLibrary;
    ChartCollection* currentCollection = nullptr;  // owned by chartCollections
    std::map<ChartLibraryId, std::unique_ptr<ChartCollection>> chartCollections;
};

// The manager of the process: built when the chart library is loaded, and
// destroyed, with every library still open, when it is unloaded.
extern ChartManager chartLibraryManager;

}  // namespace chartlib
