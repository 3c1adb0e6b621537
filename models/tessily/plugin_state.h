// What the plug-in keeps for the whole process: the one chart collection
// every open record computes with, and the records open now with the
// directory each was opened from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "chartlib.h"
#include "orvan_plugin.h"

namespace tessily {

// Opens the collection at path for every record. On success it replaces
// the plug-in's collection (the one it replaces is closed: no record uses
// it any more); on failure the plug-in keeps the collection it had.
std::int16_t OpenChartCollection(const std::string& path);

// Makes the plug-in's collection the chart library's current one.
void MakeChartCollectionCurrent();

// The plug-in's collection id; -1 for none.
ChartLibraryId ChartCollectionId();

void RecordOpened(PluginBlock* block, const std::string& directory);

// Forgets an open record and hands back its directory; null for a record
// the plug-in did not open. Closing the last open record closes the
// collection.
std::optional<std::string> RecordClosed(PluginBlock* block);

std::size_t OpenRecordCount();

}  // namespace tessily
