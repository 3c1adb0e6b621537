// The CHT_ shells that open, close, select and describe chart libraries.
#include <string>

#include "chartlib.h"
#include "chartlib_shell.h"
#include "chartmgr.h"

using chartlib::chartLibraryManager;
using chartlib::ChartStatus;
using chartlib::CopyWrappedToBuffer;
using chartlib::TOInformation;
using chartlib::shell::Code;
using chartlib::shell::Guarded;
using chartlib::shell::NullPointerStatus;
using chartlib::shell::RequireOutputs;

namespace {

// The version this library reports to its callers.
constexpr double kLibraryVersion = CHT_LIBRARY_VERSION;

// Copies text into one of the caller's text pairs when both pointers are given.
void CopyIfWanted(char* buffer, std::int16_t* length, const std::string& text) {
    // Makes every text pair optional. If only one half of a pair is given, the text is skipped and
    // the caller gets no error for it.
    if (buffer != nullptr && length != nullptr) CopyWrappedToBuffer(buffer, length, text);
}

}  // namespace

extern "C" {

CHT_status CHT_OpenChartLibrary(const char* path, ChartLibraryId* id) {
    if (!RequireOutputs("CHT_OpenChartLibrary", {{id, "id"}})) return NullPointerStatus();
    // The id is set to -1 before the path is looked at, so a null path leaves the caller with -1
    // and not with an old value. The number drawn from NextChartLibraryId in that case is
    // discarded, not returned.
    return Guarded([&] {
        *id = -1;
        if (path == nullptr) {
            // A path that names nothing opens nothing, but still takes an id
            // like any other open attempt.
            chartlib::NextChartLibraryId();
            return Code(ChartStatus::kCannotOpenFile);
        }
        // The manager receives the caller's own id pointer, so any id it assigns replaces the -1
        // directly.
        return Code(chartLibraryManager.OpenLibrary(path, id));
    });
}

CHT_status CHT_CloseChartLibrary(ChartLibraryId id) {
    // The id is not checked here; whatever the manager answers for it is turned into a CHT_status
    // by Code.
    return Guarded([&] { return Code(chartLibraryManager.CloseLibrary(id)); });
}

CHT_status CHT_SetCurrentChartLibrary(ChartLibraryId id) {
    return Guarded([&] { return Code(chartLibraryManager.SetCurrentLibrary(id)); });
}

ChartLibraryId CHT_GetCurrentChartLibrary(void) {
    // Returns the id itself, with neither Guarded nor a status around it, so this call has no
    // separate way to report an error.
    return chartLibraryManager.GetCurrentLibraryId();
}

double CHT_GetLibraryVersion(void) {
    // This is a constant fixed when the library is built. It is unrelated to data_version, which
    // the information exports below read from the file at the given path.
    return kLibraryVersion;
}

CHT_status CHT_GetTOInformation(const char* path, char* to_name, int16_t* to_name_len,
                                char* to_date, int16_t* to_date_len, char* change,
                                int16_t* change_len, char* change_date, int16_t* change_date_len,
                                double* data_version, char* data_date, int16_t* data_date_len) {
    // Only data_version is mandatory. The text pairs are left out of this test because
    // CopyIfWanted accepts null for them.
    if (!RequireOutputs("CHT_GetTOInformation", {{data_version, "data_version"}}))
        return NullPointerStatus();
    return Guarded([&] {
        TOInformation information;
        // A null path counts as a file that cannot be opened, not as a null pointer error, just as
        // in CHT_OpenChartLibrary.
        if (path == nullptr) return Code(ChartStatus::kCannotOpenFile);
        // Reading goes into a local object first. If it fails, the function returns before the
        // copies below, so none of them touches the caller's version or texts.
        const ChartStatus status = chartlib::ReadTOInformation(path, &information);
        if (status != ChartStatus::kSuccess) return Code(status);
        *data_version = information.dataVersion;
        CopyIfWanted(to_name, to_name_len, information.technicalOrderName);
        CopyIfWanted(to_date, to_date_len, information.toDate);
        // The prefix is added whatever the number holds: "3" gives "Change 3", and an empty number
        // still gives the bare prefix.
        CopyIfWanted(change, change_len, "Change " + information.changeNumber);
        CopyIfWanted(change_date, change_date_len, information.changeDate);
        CopyIfWanted(data_date, data_date_len, information.dataDate);
        return Code(ChartStatus::kSuccess);
    });
}

// Follows the same steps as CHT_GetTOInformation, but uses the extended reader and adds the
// supplement pair and its date. The parameters are many neighbouring pointers of the same types,
// so the compiler will not notice two swapped pairs.
CHT_status CHT_GetExtendedTOInformation(const char* path, char* to_name, int16_t* to_name_len,
                                        char* to_date, int16_t* to_date_len, char* change,
                                        int16_t* change_len, char* change_date,
                                        int16_t* change_date_len, char* supplement,
                                        int16_t* supplement_len, char* supplement_date,
                                        int16_t* supplement_date_len, double* data_version,
                                        char* data_date, int16_t* data_date_len) {
    if (!RequireOutputs("CHT_GetExtendedTOInformation", {{data_version, "data_version"}}))
        return NullPointerStatus();
    return Guarded([&] {
        TOInformation information;
        if (path == nullptr) return Code(ChartStatus::kCannotOpenFile);
        const ChartStatus status = chartlib::ReadExtendedTOInformation(path, &information);
        if (status != ChartStatus::kSuccess) return Code(status);
        *data_version = information.dataVersion;
        CopyIfWanted(to_name, to_name_len, information.technicalOrderName);
        CopyIfWanted(to_date, to_date_len, information.toDate);
        // The prefix is shorter than in CHT_GetTOInformation: number "3" gives "Chg 3" here and
        // "Change 3" there. Callers that compare or parse the text depend on this difference.
        CopyIfWanted(change, change_len, "Chg " + information.changeNumber);
        CopyIfWanted(change_date, change_date_len, information.changeDate);
        // Built like the change text, so a supplement number "2" gives "Sup 2" and an empty one
        // leaves only the prefix.
        CopyIfWanted(supplement, supplement_len, "Sup " + information.supplementNumber);
        CopyIfWanted(supplement_date, supplement_date_len, information.supplementDate);
        CopyIfWanted(data_date, data_date_len, information.dataDate);
        return Code(ChartStatus::kSuccess);
    });
}

}  // extern "C"
