/*
 * Joins the names of the model's two lists into texts and gives the flag and result arrays one
 * element per list entry. APX_setup_list_arrays drives this: it empties the arrays, rebuilds the
 * texts, then sizes the arrays from the list counts, so the lists must be filled before it runs.
 * Texts and arrays do not follow a later change to a list until it runs again.
 */
#include "parametric/model_lists.h"

#include <type_traits>
#include <vector>

namespace orvan {

namespace {

std::string join_names(const std::vector<ApxListEntry>& entries) {
    std::string joined;
    // Room for a full-length name and a comma per entry, so names within kListNameChars join
    // without the string growing again.
    joined.reserve(entries.size() * (kListNameChars + 1));
    for (std::size_t e = 0; e < entries.size(); ++e) {
        if (e > 0) joined += ',';
        joined += entries[e].name;
    }
    return joined;
}

template <typename Arrays>
void size_each(Arrays& arrays, std::size_t count) {
    // A new array each time, so a smaller list gives its memory back.
    for (auto& array : arrays) array = std::decay_t<decltype(array)>(count);
}

void size_flags(ApxEntryFlags& flags, std::size_t list1, std::size_t list2) {
    size_each(flags.list1Flags, list1);
    size_each(flags.list2Flags, list2);
}

template <typename Results>
void size_results(Results& results, std::size_t list1, std::size_t list2) {
    size_each(results.list1Results, list1);
    size_each(results.list2Results, list2);
}

}  // namespace

std::string APX_join_list1_names(const ApxModelData& data) {
    return join_names(data.list1);
}

std::string APX_join_list2_names(const ApxModelData& data) {
    return join_names(data.list2);
}

void APX_setup_list_arrays(ParametricModel& model) {
    // Dropping the old arrays first keeps old and new from being held together, and an allocation
    // that throws part way leaves the remaining arrays empty, not sized to an earlier list.
    APX_free_list_arrays(model);
    ApxModelData& data = model.data;
    data.list1Names = APX_join_list1_names(data);
    data.list2Names = APX_join_list2_names(data);
    const std::size_t list1 = data.list1.size();
    const std::size_t list2 = data.list2.size();
    size_results(model.entryResults7024, list1, list2);
    size_flags(model.entryFlags7024, list1, list2);
    size_results(model.entryResults7023, list1, list2);
    size_flags(model.entryFlags7023, list1, list2);
}

void APX_free_list_arrays(ParametricModel& model) {
    size_results(model.entryResults7024, 0, 0);
    size_flags(model.entryFlags7024, 0, 0);
    size_results(model.entryResults7023, 0, 0);
    size_flags(model.entryFlags7023, 0, 0);
}

}  // namespace orvan
