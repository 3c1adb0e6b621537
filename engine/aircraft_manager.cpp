#include "aircraft_manager.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "aircraft_list.h"
#include "exit_handler.h"
#include "model_file.h"
#include "model_registry.h"
#include "process_object.h"
#include "orvan32.h"
#include "record_stream.h"
#include "side_files.h"

namespace orvan {

namespace {

constexpr const char* kParametricExtension = ".apx";
constexpr const char* kStepExtension = ".fpx";
constexpr const char* kUserCopyExtension = ".fpu";

constexpr std::int16_t kFailure = ORVAN_FAILURE;
constexpr std::int16_t kNoAircraft = ORVAN_NO_AIRCRAFT;
constexpr std::int16_t kBadIndex = ORVAN_BAD_INDEX;
constexpr std::int16_t kUnknownModel = ORVAN_UNKNOWN_MODEL;
constexpr std::int16_t kFileFailure = ORVAN_FILE_FAILURE;
constexpr std::int16_t kModelTooNew = ORVAN_MODEL_TOO_NEW;

struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using OwnedStream = std::unique_ptr<std::FILE, StreamCloser>;

AircraftList& aircraft() {
    return AircraftList::instance();
}

// The file an aircraft of a model-file model opens, and whether it writes the
// user copy at close; nothing for a which that names no file.
struct ChosenFile {
    std::filesystem::path path;
    std::uint8_t save_on_close = 0;
};

std::optional<ChosenFile> choose_file(const std::string& directory, const ModelDescriptor& entry,
                                      std::int16_t which) {
    const char* extension =
        entry.kind() == ModelKind::parametric ? kParametricExtension : kStepExtension;
    const std::filesystem::path model_file =
        find_side_file(directory, entry.file_prefix, extension);
    if (which == kOpenModelFile) return ChosenFile{model_file, 0};
    if (which != kOpenUserCopy) return std::nullopt;
    const std::filesystem::path user_copy =
        find_side_file(directory, entry.file_prefix, kUserCopyExtension);
    std::error_code error;
    const bool has_copy = std::filesystem::is_regular_file(user_copy, error);
    return ChosenFile{has_copy ? user_copy : model_file, 1};
}

char type_letter(const ModelDescriptor& entry) {
    return entry.file_type.empty() ? '\0' : entry.file_type.front();
}

// At process exit, with the engine held for good by the handler: a call
// that was running on another thread has returned and no later one runs.
void close_open_aircraft() {
    AircraftManager::instance().tear_down();
}

// Made with the library rather than on first use: what the process's exit
// tears down must all have been made before the engine's exit handler
// registers, so that the handler runs before any of it goes.
ProcessObject<AircraftManager> the_manager;

}  // namespace

AircraftManager& AircraftManager::instance() {
    return *the_manager;
}

AircraftManager::~AircraftManager() {
    // The library is being unloaded (or the process ends after the handler
    // ran): the handler must not outlive the code it runs. The plug-in
    // aircraft still open close as their objects go.
    exit_handler::disarm();
}

void AircraftManager::set_up() {
    tear_down();
    free_ids_.clear();
}

void AircraftManager::tear_down() {
    AircraftList& list = aircraft();
    for (std::size_t n = 0; n < list.count(); ++n) {
        const std::int16_t id = list.id_at(n);
        if (AircraftRecord* record = list.find(id)) destroy(id, *record);
    }
    list.remove_all();
    plugins_.clear();
    free_ids_.clear();
    exit_handler::disarm();
}

std::int16_t AircraftManager::open(const std::string& directory, std::int16_t model_id,
                                   std::int16_t which) {
    const ModelDescriptor* entry = ModelRegistry::instance().find_model(model_id);
    if (entry == nullptr) return kUnknownModel;
    if (entry->kind() == ModelKind::plug_in) {
        return open_plugin(entry->library_path, directory, model_id, which);
    }
    return open_model_file(directory, model_id, which);
}

std::int16_t AircraftManager::open_plugin(const std::string& library_path,
                                          const std::string& directory, std::int16_t model_id,
                                          std::int16_t which) {
    std::unique_ptr<PluginAircraft> plugin = PluginAircraft::open(library_path, directory, which);
    if (plugin == nullptr) return kFailure;
    std::unique_ptr<AircraftRecord> record = ACFT_create();
    record->model_id = model_id;
    record->plug_in = 1;
    const std::int16_t id = take_id();
    if (id < 0) {
        plugin->close_and_unload();
        return kFailure;
    }
    plugins_[id] = std::move(plugin);
    add(std::move(record), id);
    // The aircraft a client leaves open are closed when the process ends (or
    // the engine library is unloaded), and a plug-in's close needs its own
    // static objects and those of the libraries it brought in. They were
    // made at its loading and opening, after the engine's, so they would be
    // gone before the engine's own; the handler, registered again now on
    // top of them, runs before them.
    exit_handler::arm(close_open_aircraft);
    return id;
}

std::int16_t AircraftManager::open_model_file(const std::string& directory, std::int16_t model_id,
                                              std::int16_t which) {
    const ModelDescriptor& entry = *ModelRegistry::instance().find_model(model_id);
    const std::optional<ChosenFile> chosen = choose_file(directory, entry, which);
    if (!chosen) return kFileFailure;
    OwnedStream stream{std::fopen(chosen->path.c_str(), "rb")};
    if (stream == nullptr) return kFileFailure;
    const std::optional<ModelFileHeader> header = read_model_file_header(stream.get());
    if (!header) return kBodyDamaged;
    if (!model_version_supported(header->version)) return kModelTooNew;

    RecordReader reader(stream.get(), header->creator);
    BodyReadResult body =
        ACFT_read_body(reader, directory, header->version, type_letter(entry), entry.info.get());
    stream.reset();
    // What the reader made goes with a refused aircraft's record.
    if (body.status != kBodyRead || body.record == nullptr) {
        if (body.status == kBodyRead) return kFailure;
        return body.status;
    }
    const std::int16_t id = take_id();
    if (id < 0) return kFailure;
    body.record->save_on_close = chosen->save_on_close;
    add(std::move(body.record), id);
    return id;
}

std::int16_t AircraftManager::close(const std::string& directory, std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return kNoAircraft;
    if (record->save_on_close == 1 && record->plug_in == 0) {
        if (const ModelDescriptor* entry = ModelRegistry::instance().find_model(record->model_id)) {
            // A copy that cannot be written is not written; the close goes on.
            write_user_copy(find_side_file(directory, entry->file_prefix, kUserCopyExtension),
                            *record);
        }
    }
    destroy(aircraft_id, *record);
    aircraft().remove(aircraft_id);
    plugins_.erase(aircraft_id);
    free_ids_.push_back(aircraft_id);
    // With no plug-in aircraft open there is nothing for the handler to
    // close before a plug-in's static objects go.
    if (plugins_.empty()) exit_handler::disarm();
    return ORVAN_OK;
}

void AircraftManager::destroy(std::int16_t aircraft_id, AircraftRecord& record) {
    // A parametric aircraft's model goes with its record.
    record.parametric.reset();

    if (record.plug_in != 0) {
        const auto it = plugins_.find(aircraft_id);
        if (it == plugins_.end() || it->second == nullptr) return;
        // Every aircraft is closed with its own record, so that each frees
        // its record and writes its own user copy; the plug-in keeps count
        // of its records for whatever it shares between them.
        it->second->close_and_unload();
        return;
    }
    record.errors.clear();
}

std::int16_t AircraftManager::count() const {
    return static_cast<std::int16_t>(aircraft().count());
}

std::int16_t AircraftManager::id_at(std::int16_t n) const {
    if (n < 0 || n >= count()) return kBadIndex;
    return aircraft().id_at(static_cast<std::size_t>(n));
}

std::int16_t AircraftManager::current_id() const {
    const std::int16_t id = aircraft().current_id();
    return id < 0 ? kNoAircraft : id;
}

std::int16_t AircraftManager::set_current(std::int16_t aircraft_id) {
    return aircraft().set_current(aircraft_id) ? std::int16_t{0} : kNoAircraft;
}

std::int16_t AircraftManager::model_id(std::int16_t aircraft_id) const {
    const AircraftRecord* record = ACFT_find(aircraft_id);
    return record == nullptr ? kNoAircraft : record->model_id;
}

AircraftRecord* AircraftManager::current_record() const {
    const std::int16_t id = aircraft().current_id();
    return id < 0 ? nullptr : ACFT_find(id);
}

PluginAircraft* AircraftManager::plugin(std::int16_t aircraft_id) const {
    const auto it = plugins_.find(aircraft_id);
    return it == plugins_.end() ? nullptr : it->second.get();
}

std::int16_t AircraftManager::take_id() {
    if (!free_ids_.empty()) {
        const std::int16_t id = free_ids_.back();
        free_ids_.pop_back();
        return id;
    }
    if (count() >= std::numeric_limits<std::int16_t>::max()) return kFailure;
    return static_cast<std::int16_t>(count() + 1);
}

void AircraftManager::add(std::unique_ptr<AircraftRecord> record, std::int16_t id) {
    aircraft().add(id, std::move(record));
}

}  // namespace orvan
