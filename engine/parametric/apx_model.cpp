/*
 * Keeps one model in a process-wide slot and does the work around it: creating it, sizing its
 * arrays to its lists, and releasing it. The list set-up reads the lists as they stand, so it must
 * run again after they change. APX_free_model_data empties a model that stays in the slot, while
 * APX_free_model destroys the model itself.
 */
#include "apx_model.h"

#include <utility>

#include "aircraft_list.h"

namespace orvan {

namespace {

std::unique_ptr<ParametricModel>& model_slot() {
    static std::unique_ptr<ParametricModel> model;
    return model;
}

std::string join_names(const std::vector<ApxListEntry>& entries) {
    std::string joined;
    for (const ApxListEntry& entry : entries) {
        // The test looks at the text so far, not the position: "A", "", "B" give "A,,B", but a
        // leading empty name adds no comma.
        if (!joined.empty()) joined += ',';
        joined += entry.name;
    }
    return joined;
}

template <typename Value>
void size_per_entry(std::array<std::vector<Value>, 2>& arrays, const ApxModelData& data) {
    // assign replaces old elements too, so each result or flag restarts at zero.
    arrays[0].assign(data.list1.size(), Value{});
    arrays[1].assign(data.list2.size(), Value{});
}

}  // namespace

ParametricModel& APX_make_model() {
    // An earlier model is destroyed here, so references and pointers to it become invalid.
    model_slot() = std::make_unique<ParametricModel>();
    return *model_slot();
}

ParametricModel* APX_model() {
    return model_slot().get();
}

void APX_read_xpt(XptStream stream, ApxModelData& /*data*/) {
    stream.reset();
}

std::string APX_join_list1_names(const ApxModelData& data) {
    return join_names(data.list1);
}

std::string APX_join_list2_names(const ApxModelData& data) {
    return join_names(data.list2);
}

void APX_setup_list_arrays(ParametricModel& model) {
    model.data.list1_names = APX_join_list1_names(model.data);
    model.data.list2_names = APX_join_list2_names(model.data);
    size_per_entry(model.lists.results_7023, model.data);
    size_per_entry(model.lists.results_7024, model.data);
    size_per_entry(model.lists.flags_7023, model.data);
    size_per_entry(model.lists.flags_7024, model.data);
}

void APX_read_cfg(const std::filesystem::path& /*path*/, ParametricModel& /*model*/) {}

std::int16_t APX_calc(std::int16_t aircraft_id) {
    AircraftRecord* record = ACFT_find(aircraft_id);
    if (record == nullptr) return -1;
    record->errors.clear();
    return 0;
}

void APX_free_model_data(ParametricModel& model) {
    // The companion value and the conditions are kept.
    model.data = ApxModelData{};
    model.lists = ListArrays{};
}

void APX_free_model() {
    model_slot().reset();
}

}  // namespace orvan
