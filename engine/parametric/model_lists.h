// What is built from the model data's two named lists once the data file is
// read: the joined name texts and the per-entry flag and result arrays of
// modes 7023 and 7024, sized to the lists.
#pragma once

#include <string>

#include "parametric/parametric_model.h"

namespace orvan {

// The entries' names in list order separated by "," (empty for no entries).
std::string APX_join_list1_names(const ApxModelData& data);
std::string APX_join_list2_names(const ApxModelData& data);

// Rebuilds both joined texts and sizes every per-entry array to the current
// list counts, zero-filled; arrays of an earlier set-up are dropped first.
void APX_setup_list_arrays(ParametricModel& model);
// Empties every per-entry array.
void APX_free_list_arrays(ParametricModel& model);

}  // namespace orvan
