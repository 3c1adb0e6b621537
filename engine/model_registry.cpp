/*
 * Scans a directory for aircraft models, keeps a descriptor for each one accepted, and answers
 * version questions about them. A scan lists candidate names and sends each down one of two paths:
 * plug-in libraries are probed, while model files have their header, model id, model information,
 * table files and version checked. Only a candidate that passes gets a descriptor, so the registry
 * must have been created first or add refuses it. Version queries find the descriptor by model id;
 * plug-ins answer from what the probe stored, the other kinds from their files, read again at each
 * query.
 */
#include "model_registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "model_file.h"
#include "orvan32.h"
#include "plugin_host.h"
#include "record_io.h"
#include "record_stream.h"
#include "side_files.h"
#include "support/lists.h"
#include "support/str.h"

namespace orvan {

namespace {

constexpr const char* kParametricExtension = ".apx";
constexpr const char* kStepExtension = ".fpx";
constexpr const char* kUserCopyExtension = ".fpu";
// The table files a step-programmed model needs, probed in this order.
constexpr const char* kTableExtensions[] = {".pxf", ".pyf", ".plm", ".pnx"};

// The parametric model's data carry no header of their own: these stand for
// them in its version information.
constexpr double kParametricDataVersion = 2.0;
// model_file.h declares constants of the same two names in orvan with another type or text. Code
// inside this unnamed namespace finds these first; a use further down, outside it, would be
// ambiguous.
constexpr const char* kParametricDataDate = "Fri Nov 11 09:23:23 1994";

// unique_ptr calls its deleter only for a non-null pointer, so fclose is not reached when the open
// failed.
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using OwnedStream = std::unique_ptr<std::FILE, StreamCloser>;

// Null when the file cannot be opened; callers test for that before reading.
OwnedStream open_for_reading(const std::filesystem::path& path) {
    return OwnedStream{std::fopen(path.c_str(), "rb")};
}

std::string lower(std::string_view text) {
    std::string folded(text);
    // The cast to unsigned char keeps bytes above 127 from being passed on as negative values
    // where char is signed.
    for (char& c : folded) c = static_cast<char>(STR_tolower(static_cast<unsigned char>(c)));
    return folded;
}

// The text after the name's last dot; empty without a dot.
std::string extension_of(const std::string& name) {
    // Only the last dot counts: "rotor.v2.fpx" gives "fpx" here and "rotor.v2" in prefix_of.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string prefix_of(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The plug-in suffix is the extension with its dot.
bool is_plugin_extension(const std::string& extension) {
    // The length test comes first: once it holds, the suffix has at least one character, so
    // front() and substr(1) are valid.
    return kPluginSuffix.size() == extension.size() + 1 && kPluginSuffix.front() == '.' &&
           lower(extension) == kPluginSuffix.substr(1);
}

// No separator is inserted, so directory has to end with its own.
std::string join(const std::string& directory, std::string_view name) {
    return directory + std::string(name);
}

void register_plugin(const std::string& directory, const std::string& name) {
    const std::string path = join(directory, name);
    const PluginProbe probe = probe_plugin(path, directory);
    if (probe.status != PluginProbeStatus::accepted) return;

    ModelRegistry& registry = ModelRegistry::instance();
    const std::int16_t key = registry.add();
    // add returns -1 when the registry is not set up; no entry has that key, so find gives null
    // and the plug-in is dropped.
    ModelDescriptor* entry = registry.find(key);
    if (entry == nullptr) return;
    entry->plug_in = true;
    entry->library_path = path;
    entry->file_prefix = lower(prefix_of(name));
    entry->file_type = lower(extension_of(name));
    entry->model_id = probe.info.model_id;
    entry->title.assign(probe.info.title.view());
    entry->descriptions[0].assign(probe.info.line1.view());
    entry->descriptions[1].assign(probe.info.line2.view());
    entry->model_version = probe.info.model_version;
    entry->model_date.assign(probe.info.model_date.view());
    entry->data_version = probe.info.data_version;
    entry->data_date.assign(probe.info.data_date.view());
    // An empty record rather than null, so that code following info works for a plug-in as well.
    entry->info = std::make_unique<ModelInfo>();
}

bool table_files_exist(const std::string& directory, const ModelInfo& info) {
    const std::string prefix = REG_table_prefix(info);
    // Existing means that the file can be opened for reading; each stream is closed again at once,
    // and the search stops at the first file that fails. One prefix serves all four.
    return std::all_of(
        std::begin(kTableExtensions), std::end(kTableExtensions), [&](const char* extension) {
            return open_for_reading(find_side_file(directory, prefix, extension)) != nullptr;
        });
}

void register_model_file(const std::string& directory, const std::string& name) {
    OwnedStream stream = open_for_reading(join(directory, name));
    if (stream == nullptr) return;
    const std::optional<ModelFileHeader> header = read_model_file_header(stream.get());
    if (!header) return;
    // The creator letter tells the reader which number formats the file uses. Reading the header
    // left the stream at the body, so the model id has to be read next and the model information
    // after it.
    RecordReader reader(stream.get(), header->creator);
    const std::int16_t model_id = reader.read_short();
    auto info = std::make_unique<ModelInfo>();
    // The truncation test also covers the model id read above, whose own result is not checked.
    const bool info_read = read(reader, *info) && !reader.truncated();
    // All refusals come before add, so a rejected file leaves no empty entry behind and uses up no
    // key. The same tests apply to ".apx" and ".fpx" names.
    if (!info_read || !table_files_exist(directory, *info) ||
        !model_version_supported(header->version)) {
        return;
    }

    ModelRegistry& registry = ModelRegistry::instance();
    ModelDescriptor* entry = registry.find(registry.add());
    if (entry == nullptr) return;
    entry->model_id = model_id;
    entry->file_prefix = lower(prefix_of(name));
    entry->file_type = lower(extension_of(name));
    // The descriptor takes ownership; aircraft opened later borrow this record, so it must outlive
    // them.
    entry->info = std::move(info);
}

// The model file of a registered model under one extension, found without
// regard to case.
std::filesystem::path model_path(const std::string& directory, const ModelDescriptor& entry,
                                 const char* extension) {
    return find_side_file(directory, entry.file_prefix, extension);
}

std::int16_t parametric_version(const std::string& directory, const ModelDescriptor& entry,
                                VersionInfo& info) {
    OwnedStream stream = open_for_reading(model_path(directory, entry, kParametricExtension));
    if (stream == nullptr) return ORVAN_FILE_FAILURE;
    const std::optional<ModelFileHeader> header = read_model_file_header(stream.get());
    if (!header) return ORVAN_FILE_FAILURE;
    // Date and version are stored before the version is judged, so a caller told that the model is
    // too new can still show them. The data fields are constants and are filled in that case too,
    // unlike in step_version.
    info.model_date = header->date;
    info.model_version = header->version;
    info.data_version = kParametricDataVersion;
    info.data_date.assign(kParametricDataDate);
    info.data_filled = true;
    return model_version_supported(header->version) ? std::int16_t{ORVAN_OK}
                                                    : std::int16_t{ORVAN_MODEL_TOO_NEW};
}

// The integer part of a data version, as whole hundredths divided out. Kept
// in floating point: the version comes from a file or the caller, and NaN or
// a value beyond any integer type must not be converted to one. NaN has no
// integer part and compares below nothing.
double data_version_whole(double data_version) {
    // For 2.5 the hundredths are 250, divided back to 2.5 and cut to 2.
    const double hundredths = std::trunc(data_version * 100.0);
    return std::trunc(hundredths / 100.0);
}

std::int16_t step_version(const std::string& directory, const ModelDescriptor& entry,
                          VersionInfo& info) {
    std::filesystem::path path = model_path(directory, entry, kUserCopyExtension);
    // A user copy takes precedence over the step-programmed file. If it exists but cannot be
    // opened or has no valid header, the query fails; there is no falling back to the ".fpx" file.
    if (!std::filesystem::exists(path)) path = model_path(directory, entry, kStepExtension);
    OwnedStream stream = open_for_reading(path);
    if (stream == nullptr) return ORVAN_FILE_FAILURE;
    const std::optional<ModelFileHeader> header = read_model_file_header(stream.get());
    if (!header) return ORVAN_FILE_FAILURE;
    info.model_date = header->date;
    info.model_version = header->version;
    // Returns before data_filled is set, which tells the caller that only the model's own fields
    // are valid.
    if (!model_version_supported(header->version)) return ORVAN_MODEL_TOO_NEW;
    stream.reset();

    info.data_filled = true;
    const std::string_view prefix =
        entry.info ? entry.info->prefix(ModelFilePrefix::index) : std::string_view();
    OwnedStream data = open_for_reading(find_side_file(directory, prefix, ".pnx"));
    std::optional<ModelFileHeader> data_header;
    if (data != nullptr) data_header = read_model_file_header(data.get());
    if (data_header) {
        info.data_date = data_header->date;
        info.data_version = data_header->version;
    } else {
        // data_version is left alone here, so the comparison below then runs on the value the
        // caller passed in.
        info.data_date.assign("");
    }
    // Only the whole part of the data version counts: a 4.07 model accepts data 4.5 (4.07 is not
    // below 4) but reports data 5.2 as newer (4.07 is below 5). A NaN data version compares false
    // and gives ORVAN_OK.
    return static_cast<double>(header->version) < data_version_whole(info.data_version)
               ? std::int16_t{ORVAN_DATA_NEWER}
               : std::int16_t{ORVAN_OK};
}

}  // namespace

constinit ProcessObject<ModelRegistry> ModelRegistry::the_registry_;

void ModelRegistry::create() {
    destroy();
    ready_ = true;
}

// The two remembered pointers refer to descriptors owned by entries_, so they are dropped along
// with them. Descriptor pointers handed out earlier, and model information borrowed from them,
// dangle after this call.
void ModelRegistry::destroy() {
    clear_cache();
    found_model_ = nullptr;
    entries_.clear();
    next_key_ = 0;
    ready_ = false;
}

std::int16_t ModelRegistry::add() {
    if (!ready_) return -1;
    // The new entry may take the model id of the remembered one, and the last entry with an id
    // wins, so the remembered model must be forgotten. The cache by key can stay: each descriptor
    // has its own allocation and does not move when the vector grows.
    found_model_ = nullptr;
    const auto key = static_cast<std::int16_t>(next_key_ + 1);
    entries_.push_back(Entry{key, std::make_unique<ModelDescriptor>()});
    next_key_ = key;
    return key;
}

ModelDescriptor* ModelRegistry::find(std::int16_t key) {
    // The null test matters because a cleared cache holds key -1, which callers may pass in after
    // a failed add.
    if (cached_ != nullptr && key == cached_key_) return cached_;
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [key](const Entry& entry) { return entry.key == key; });
    if (it == entries_.end()) {
        clear_cache();
        return nullptr;
    }
    cached_key_ = key;
    cached_ = it->descriptor.get();
    return cached_;
}

std::int16_t ModelRegistry::key_of_model(std::int16_t model_id) const {
    std::int16_t key = -1;
    for (const Entry& entry : entries_) {
        // The walk runs on after a match so that later entries override earlier ones: with model
        // 12 under keys 2 and 5, the result is 5.
        if (entry.descriptor->model_id == model_id) key = entry.key;
    }
    return key;
}

std::int16_t ModelRegistry::key_at(std::int16_t n) const {
    if (n < 0 || n >= count()) return -1;
    return entries_[static_cast<std::size_t>(n)].key;
}

ModelDescriptor* ModelRegistry::find_model(std::int16_t model_id) {
    // Set a new entry's model_id before anything looks models up: a lookup between add and that
    // assignment could remember an older entry with the same id and keep returning it. Misses are
    // not remembered and walk the list again.
    if (found_model_ != nullptr && found_model_->model_id == model_id) return found_model_;
    const std::int16_t key = key_of_model(model_id);
    ModelDescriptor* found = key < 0 ? nullptr : find(key);
    if (found != nullptr) found_model_ = found;
    return found;
}

ModelDescriptor* ModelRegistry::at(std::int16_t n) {
    const std::int16_t key = key_at(n);
    return key < 0 ? nullptr : find(key);
}

void ModelRegistry::clear_cache() {
    cached_key_ = -1;
    cached_ = nullptr;
}

ScanResult REG_list_candidates(const std::string& directory, std::vector<std::string>& names) {
    const std::string plugin_suffix(kPluginSuffix);
    const LST_handle list = LST_find_files(directory.c_str(), kParametricExtension, kStepExtension,
                                           plugin_suffix.c_str(), "");
    // This return leaves names as the caller passed it; the other outcomes replace its contents.
    if (list == LST_NO_LIST) return ScanResult::no_list;
    const std::int16_t count = LST_count(list);
    names.clear();
    for (std::int16_t n = 0; n < count; ++n) {
        const auto* name = static_cast<const char*>(LST_get_nth(list, n));
        // Each name is copied into a string of its own before the list is destroyed.
        if (name != nullptr) names.emplace_back(name);
    }
    LST_destroy(list);
    return names.empty() ? ScanResult::no_candidates : ScanResult::scanned;
}

void REG_examine_candidate(const std::string& directory, const std::string& name) {
    // The listing matches a suffix anywhere in the name, but this test uses the real extension. A
    // name such as "x.fpx.bak" therefore goes to the model-file path and is judged by its
    // contents.
    if (is_plugin_extension(extension_of(name))) {
        register_plugin(directory, name);
    } else {
        register_model_file(directory, name);
    }
}

// The result scanned means that candidates were examined, not that one was accepted. Existing
// entries are kept, so scanning twice without create in between registers the models twice.
ScanResult REG_scan(const std::string& directory) {
    std::vector<std::string> names;
    const ScanResult result = REG_list_candidates(directory, names);
    if (result != ScanResult::scanned) return result;
    for (const std::string& name : names) REG_examine_candidate(directory, name);
    return ScanResult::scanned;
}

std::string REG_table_prefix(const ModelInfo& info) {
    return lower(trim_blanks(info.prefix(ModelFilePrefix::equation)));
}

std::int16_t REG_version_info(const std::string& directory, std::int16_t model_id,
                              VersionInfo& info) {
    const ModelDescriptor* entry = ModelRegistry::instance().find_model(model_id);
    if (entry == nullptr) return ORVAN_UNKNOWN_MODEL;
    switch (entry->kind()) {
        case ModelKind::plug_in:
            info.model_version = entry->model_version;
            info.data_version = entry->data_version;
            info.model_date = entry->model_date;
            info.data_date = entry->data_date;
            info.data_filled = true;
            return ORVAN_OK;
        case ModelKind::parametric:
            return parametric_version(directory, *entry, info);
        // Leaves the switch for the step-programmed reading below, which also gives the function a
        // return on its last path.
        case ModelKind::step_programmed:
            break;
    }
    return step_version(directory, *entry, info);
}

}  // namespace orvan
