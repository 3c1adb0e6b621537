// Version information: the interface's and a registered model's.
#include "exports/shell.h"
#include "model_registry.h"

using namespace orvan;

double ORVAN_icd_version(void) {
    return ORVAN_ICD_VERSION;
}

ORVAN_status ORVAN_show_version_info(int16_t model_id, double* model_version, double* data_version,
                                     char* model_date, char* data_date) {
    return shell::guarded([&]() -> std::int16_t {
        // Cleared before the checks, so a call refused below has also dropped the earlier status.
        engine().last_status = ORVAN_OK;
        if (!engine().initialized) return ORVAN_NOT_INITIALIZED;
        if (shell::any_null(model_version, data_version, model_date, data_date)) {
            return ORVAN_BAD_ARGUMENT;
        }
        VersionInfo info;
        // The caller's number goes in with the request, so *data_version must hold a value before
        // the call.
        info.data_version = *data_version;
        const std::int16_t status = REG_version_info(engine().directory, model_id, info);
        // These two leave the caller's buffers untouched; any other status, even a negative one,
        // still fills them and is returned at the end.
        if (status == ORVAN_UNKNOWN_MODEL || status == ORVAN_FILE_FAILURE) return status;
        *model_version = info.model_version;
        shell::copy_text(model_date, ORVAN_DATE_CHARS, info.model_date.view());
        if (info.data_filled) {
            *data_version = info.data_version;
            // Without data_filled, the caller's data version and date both stay as they were.
            shell::copy_text(data_date, ORVAN_DATE_CHARS, info.data_date.view());
        }
        return status;
    });
}
