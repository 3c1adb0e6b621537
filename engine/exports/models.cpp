// Models: the registry's entries in registration order.
#include "exports/shell.h"
#include "model_registry.h"
#include "support/str.h"

using namespace orvan;

namespace {

// Null means the registry has no entry at n; the callers turn that into ORVAN_BAD_INDEX.
const ModelDescriptor* nth_model(std::int16_t n) {
    return ModelRegistry::instance().at(n);
}

}  // namespace

int16_t ORVAN_get_number_of_models(void) {
    // guarded and begin() in place of on_aircraft, because the registry can be read with no
    // current aircraft, which on_aircraft would ask for.
    return shell::guarded([]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        return ModelRegistry::instance().count();
    });
}

int16_t ORVAN_get_nth_model_id(int16_t n) {
    return shell::guarded([&]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        const ModelDescriptor* entry = nth_model(n);
        // The id and the error share the return value; the last-status word receives the same
        // number.
        return entry == nullptr ? std::int16_t{ORVAN_BAD_INDEX} : entry->model_id;
    });
}

ORVAN_status ORVAN_get_nth_model_file_prefix(int16_t n, char* prefix) {
    return shell::guarded([&]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        // The pointer is checked before the index, so a call with both wrong answers
        // ORVAN_BAD_ARGUMENT.
        if (prefix == nullptr) return ORVAN_BAD_ARGUMENT;
        const ModelDescriptor* entry = nth_model(n);
        if (entry == nullptr) return ORVAN_BAD_INDEX;
        shell::copy_text(prefix, ORVAN_PREFIX_CHARS, entry->file_prefix);
        return ORVAN_OK;
    });
}

ORVAN_status ORVAN_get_nth_model_file_prefixes(int16_t n, char* prefix, char* table_prefix) {
    return shell::guarded([&]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        if (prefix == nullptr || table_prefix == nullptr) return ORVAN_BAD_ARGUMENT;
        const ModelDescriptor* entry = nth_model(n);
        if (entry == nullptr) return ORVAN_BAD_INDEX;
        shell::copy_text(prefix, ORVAN_PREFIX_CHARS, entry->file_prefix);
        // A plug-in, or an entry without info, has an empty table prefix and the call still
        // succeeds. Testing for null here also keeps the other branch from reading through a null
        // info.
        const std::string_view table =
            entry->plug_in || entry->info == nullptr
                ? std::string_view()
                : trim_blanks(entry->info->prefix(ModelFilePrefix::polyindex));
        shell::copy_text(table_prefix, ORVAN_PREFIX_CHARS, table);
        return ORVAN_OK;
    });
}

ORVAN_status ORVAN_get_model_info(int16_t model_id, char* title, char* line1, char* line2) {
    return shell::guarded([&]() -> std::int16_t {
        if (const std::int16_t status = shell::begin()) return status;
        if (shell::any_null(title, line1, line2)) return ORVAN_BAD_ARGUMENT;
        // Looked up by model id, not by position as in the calls above, so a miss is
        // ORVAN_UNKNOWN_ID and not ORVAN_BAD_INDEX.
        const ModelDescriptor* entry = ModelRegistry::instance().find_model(model_id);
        if (entry == nullptr) return ORVAN_UNKNOWN_ID;
        // A plug-in's texts sit in the descriptor itself, so its info is not consulted.
        if (entry->plug_in) {
            shell::copy_text(title, ORVAN_NAME_CHARS, entry->title.view());
            shell::copy_text(line1, ORVAN_DESCRIPTION_CHARS, entry->descriptions[0].view());
            shell::copy_text(line2, ORVAN_DESCRIPTION_CHARS, entry->descriptions[1].view());
            return ORVAN_OK;
        }
        // Unlike the table prefix, a missing info is a failure here, and none of the three fields
        // is written.
        if (entry->info == nullptr) return ORVAN_FAILURE;
        shell::copy_text(title, ORVAN_NAME_CHARS, entry->info->title.view());
        shell::copy_text(line1, ORVAN_DESCRIPTION_CHARS, trim_blanks(entry->info->description(0)));
        shell::copy_text(line2, ORVAN_DESCRIPTION_CHARS, trim_blanks(entry->info->description(1)));
        return ORVAN_OK;
    });
}
