// The four entry points the engine binds by name. Each is a shell: checks,
// one call into the plug-in's modules, and nothing thrown across.
#include <cstdint>
#include <string>

#include "build_date.h"
#include "description_file.h"
#include "mode_table.h"
#include "orvan_plugin.h"
#include "plugin_state.h"

namespace {

constexpr std::int16_t kModelId = 165;
constexpr double kModelVersion = 4.02;
constexpr std::int16_t kFailure = -1;

}  // namespace

extern "C" {

// The arguments are tested together before anything is written, so one null pointer leaves the
// caller's buffers untouched. The date, id and version are then stored ahead of ReadModelInfo, so
// they are set even when that call reports a failure.
int16_t ORVAN_info(const char* model_directory, int16_t* model_id, char* title, char* line1,
                   char* line2, double* model_version, char* model_date, double* data_version,
                   char* data_date) {
    if (model_directory == nullptr || model_id == nullptr || title == nullptr || line1 == nullptr ||
        line2 == nullptr || model_version == nullptr || model_date == nullptr ||
        data_version == nullptr || data_date == nullptr) {
        return kFailure;
    }
    try {
        tessily::FormatBuildDate(model_date, __DATE__, __TIME__);
        *model_id = kModelId;
        *model_version = kModelVersion;
        return tessily::ReadModelInfo(tessily::kModelPrefix, nullptr, model_directory, title, line1,
                                      line2, data_version, data_date);
    } catch (...) {
        return kFailure;
    }
}

// The short-circuit fixes the order: the description is read first, and the chart collection is
// replaced only once that succeeded, so a bad description leaves the collection of other open
// records alone. RecordOpened comes last, because ORVAN_close accepts just the blocks registered
// there.
int16_t ORVAN_open(const char* model_directory, int16_t user_copy, PluginBlock** block) {
    if (model_directory == nullptr || block == nullptr) return kFailure;
    *block = nullptr;
    try {
        const std::string directory = tessily::DirectoryWithSeparator(model_directory);
        if (tessily::ReadModelDescription(tessily::kModelPrefix, model_directory, user_copy,
                                          block) == 0 &&
            tessily::OpenChartCollection(directory + tessily::kModelPrefix +
                                         tessily::kCollectionExtension) == 0) {
            tessily::RecordOpened(*block, directory);
            return 0;
        }
        tessily::ReleaseCalculationRecord(block, directory, tessily::UserCopy::skip);
    } catch (...) {
        // The directory string went out of scope with the try block, so it cannot be passed on
        // here.
        tessily::ReleaseCalculationRecord(block, std::string(), tessily::UserCopy::skip);
    }
    return kFailure;
}

int16_t ORVAN_calculate(PluginBlock* block) {
    if (block == nullptr) return kFailure;
    try {
        // The chart library has a single current collection, which a failed open may have changed,
        // so it is selected again before the mode handler does its look-ups.
        tessily::MakeChartCollectionCurrent();
        return tessily::DispatchMode(block, tessily::kModeTable, tessily::kModeTableCount);
    } catch (...) {
        return kFailure;
    }
}

// A null block counts as already closed and gives 0. RecordClosed forgets the record before it is
// released, so a second close of the same pointer yields -1 and does not free it twice.
int16_t ORVAN_close(PluginBlock** block) {
    if (block == nullptr || *block == nullptr) return 0;
    try {
        // A record this plug-in did not open (or closed already) is not freed.
        const std::optional<std::string> directory = tessily::RecordClosed(*block);
        if (!directory) return kFailure;
        return tessily::ReleaseCalculationRecord(block, *directory, tessily::UserCopy::write);
    } catch (...) {
        return kFailure;
    }
}

}  // extern "C"
