// The model's description file (prefix and ".mdl"): the reader that builds
// a new calculation record from it, the reader of its header that fills the
// model's information texts, and the release of a record at close, which
// first writes the user-modified description (prefix and ".mdu") when the
// aircraft was opened for a user copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculation_record.h"
#include "orvan_plugin.h"

namespace tessily {

inline constexpr char kModelPrefix[] = "Tessily";
inline constexpr char kDescriptionExtension[] = ".mdl";
inline constexpr char kCollectionExtension[] = ".col";
inline constexpr char kUserCopyExtension[] = "mdu";
inline constexpr char kUserCopyTitle[] = "MDL - USER MODIFIED FILES";
inline constexpr char kUserCopyCreator = 'P';

// What the description file holds.
struct DescriptionFile {
    std::int16_t header_value = 0;
    std::string model_name;
    std::string model_description;
    std::vector<ModeDescription> modes;
};

// The whole file, or nothing when it cannot be opened or is refused: an
// unknown creator letter, a negative count, a count the rest of the file
// cannot hold, or a file that ends inside a record.
std::optional<DescriptionFile> ReadDescriptionFile(const std::string& path);

// Creates the record (stored in *record at once, before anything can fail),
// registers a user of the air-data block and reads the description. 0, or
// -1 when the file cannot be opened or is refused (the record then exists
// without modes).
std::int16_t ReadModelDescription(const char* prefix, const char* directory, std::int16_t user_copy,
                                  PluginBlock** record);

// The information texts: title the model name, description2 its
// description, description1 the chart collection's technical-order summary,
// data version and data date from the collection's header. 0, or -1 when
// the description file cannot be opened.
std::int16_t ReadModelInfo(const char* prefix, const char* chart_prefix, const char* directory,
                           char* title, char* description1, char* description2,
                           double* data_version, char* data_date);
// The same from the collection header's layout without supplement fields.
std::int16_t ReadModelInfoWithoutSupplement(const char* prefix, const char* chart_prefix,
                                            const char* directory, char* title, char* description1,
                                            char* description2, double* data_version,
                                            char* data_date);

enum class UserCopy { write, skip };

// Removes the record's user of the air-data block, writes the user-modified
// description into directory when asked and the record was opened for one,
// frees the record and sets *record to null. Always 0.
std::int16_t ReleaseCalculationRecord(PluginBlock** record, const std::string& directory,
                                      UserCopy user_copy);

}  // namespace tessily
