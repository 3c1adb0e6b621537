// The models the engine accepted when it scanned its model directory, one
// descriptor each, in the order of registration; the scan itself; and the
// version information of a registered model.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fixed_text.h"
#include "process_object.h"
#include "records.h"

namespace orvan {

inline constexpr std::size_t kModelDateChars = 26;
using DateText = FixedText<kModelDateChars>;

enum class ModelKind { plug_in, parametric, step_programmed };

struct ModelDescriptor {
    std::int16_t model_id = 0;
    bool plug_in = false;
    std::string library_path;  // plug-in only: directory + file name, never cut
    // Plug-in only, as the library's description gave them.
    NameText title;
    std::array<DescriptionText, 2> descriptions;
    double model_version = 0.0;
    DateText model_date;
    double data_version = 0.0;
    DateText data_date;
    // The file name without directory and extension, and the extension
    // without its dot, lower case. Kept whole: paths are built from them.
    std::string file_prefix;
    std::string file_type;
    // The model file's information (an empty record for a plug-in). Owned
    // here; open aircraft of the model borrow it.
    std::unique_ptr<ModelInfo> info;

    // Plug-in when flagged; else parametric for a type beginning 'a' or 'A';
    // else step-programmed.
    ModelKind kind() const {
        if (plug_in) return ModelKind::plug_in;
        const bool parametric = !file_type.empty() && (file_type[0] == 'a' || file_type[0] == 'A');
        return parametric ? ModelKind::parametric : ModelKind::step_programmed;
    }
};

class ModelRegistry {
  public:
    // The process-wide registry. Inline: every calculation asks it for its
    // aircraft's model. Made with the library (constant initialisation), so
    // that it goes at exit only after the engine's exit handler has run.
    static ModelRegistry& instance() { return *the_registry_; }

    // An empty registry that accepts entries; create on a set-up registry
    // empties it first.
    void create();
    // Every entry removed; add refuses until the next create.
    void destroy();
    bool ready() const { return ready_; }

    // Appends a new empty descriptor and returns its key (keys count from 1);
    // -1 when the registry is not set up.
    std::int16_t add();
    // The entry by key: the cached entry first, else a walk. A miss clears the
    // cache.
    ModelDescriptor* find(std::int16_t key);
    // The key of the last entry with that model id; -1 when none.
    std::int16_t key_of_model(std::int16_t model_id) const;
    // The key at a 0-based position; -1 outside.
    std::int16_t key_at(std::int16_t n) const;
    std::int16_t count() const { return static_cast<std::int16_t>(entries_.size()); }

    // The descriptor of the last entry with that model id, or null. Every
    // calculation asks for its aircraft's model: the last descriptor found is
    // kept and found again without a walk until an entry is added or the
    // registry destroyed (entries take their model id while being added).
    ModelDescriptor* find_model(std::int16_t model_id);
    // The descriptor at a 0-based position, or null.
    ModelDescriptor* at(std::int16_t n);

  private:
    struct Entry {
        std::int16_t key;
        std::unique_ptr<ModelDescriptor> descriptor;
    };

    void clear_cache();

    std::vector<Entry> entries_;
    std::int16_t next_key_ = 0;
    std::int16_t cached_key_ = -1;
    ModelDescriptor* cached_ = nullptr;
    ModelDescriptor* found_model_ = nullptr;
    bool ready_ = false;

    static constinit ProcessObject<ModelRegistry> the_registry_;
};

// What the directory scan found.
enum class ScanResult { scanned, no_list, no_candidates };

// The candidate names of directory: every name containing ".apx", then every
// name containing ".fpx", then every name containing the plug-in suffix, each
// group sorted, ASCII case ignored and the names lower-cased; a name
// containing two of the texts is listed twice. Empty when the directory is
// missing; nothing when no list could be made.
ScanResult REG_list_candidates(const std::string& directory, std::vector<std::string>& names);
// Examines one candidate and registers it when it is acceptable; a candidate
// that cannot be accepted is skipped without a trace.
void REG_examine_candidate(const std::string& directory, const std::string& name);
// Lists the candidates and examines each in list order.
ScanResult REG_scan(const std::string& directory);

// The table-file prefix a step-programmed model file names for its ".pyf"
// file, trimmed and lower-cased: the prefix under which all four table files
// must exist for the model to be registered.
std::string REG_table_prefix(const ModelInfo& info);

// The version information of a registered model.
struct VersionInfo {
    double model_version = 0.0;
    double data_version = 0.0;
    DateText model_date;
    DateText data_date;
    // The data version and date were filled; not when the model file was
    // refused first. An unreadable table file leaves the data version as the
    // caller set it and the data date empty.
    bool data_filled = false;
};

// Fills info for the model with that id; info.data_version holds the caller's
// value on entry. Status: 0; -24 model file too new
// (model version and date filled); -25 table data newer than the model file;
// -31 unknown model; -105 the model file could not be opened (nothing filled).
std::int16_t REG_version_info(const std::string& directory, std::int16_t model_id,
                              VersionInfo& info);

}  // namespace orvan
