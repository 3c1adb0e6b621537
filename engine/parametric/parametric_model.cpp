/*
 * Builds a model in a fixed order: data file, list arrays, configuration file, opening defaults. A
 * unique_ptr owns the model throughout, so a refusal or an exception frees it half filled, and the
 * caller gets a null model with a status and a reason.
 */
#include "parametric/parametric_model.h"

#include <cstdio>
#include <exception>
#include <new>
#include <utility>

#include "parametric/cfg_reader.h"
#include "parametric/model_lists.h"
#include "parametric/xpt_reader.h"

namespace orvan {

namespace {

// unique_ptr does not call its deleter on null, so a failed fopen never reaches fclose.
struct StreamCloser {
    void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using XptStream = std::unique_ptr<std::FILE, StreamCloser>;

ParametricOpenResult refused(ParametricOpenStatus status, std::string error) {
    ParametricOpenResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

ParametricOpenResult open_model(const std::filesystem::path& xpt, const std::filesystem::path& cfg,
                                std::int16_t model_id) {
    auto model = std::make_unique<ParametricModel>();
    // Any failure to open the file counts as a missing one: the read is skipped, data_read stays
    // false and the open goes on.
    if (XptStream stream{std::fopen(xpt.c_str(), "rb")}) {
        const XptResult read = APX_read_xpt(stream.get(), model->data);
        if (read.status == XptStatus::out_of_memory) {
            return refused(ParametricOpenStatus::out_of_memory, xpt.string() + ": " + read.error);
        }
        if (read.status != XptStatus::read) {
            return refused(ParametricOpenStatus::damaged, xpt.string() + ": " + read.error);
        }
        model->data_read = true;
    }
    // The sizes come from the lists just read, so this cannot move above the read.
    APX_setup_list_arrays(*model);
    APX_read_cfg(cfg, *model);
    // Comes last, so a default it sets replaces whatever the same field held before.
    APX_apply_opening_defaults(model->conditions, model_id);
    ParametricOpenResult result;
    result.model = std::move(model);
    return result;
}

}  // namespace

ParametricOpenResult APX_open_model(const std::filesystem::path& xpt,
                                    const std::filesystem::path& cfg, std::int16_t model_id) {
    // bad_alloc derives from std::exception, so its handler must stand first, or running out of
    // memory would be reported as damage.
    try {
        return open_model(xpt, cfg, model_id);
    } catch (const std::bad_alloc&) {
        return refused(ParametricOpenStatus::out_of_memory, "not enough memory for the model");
    } catch (const std::exception& error) {
        return refused(ParametricOpenStatus::damaged,
                       std::string("the model files could not be read: ") + error.what());
    }
}

}  // namespace orvan
