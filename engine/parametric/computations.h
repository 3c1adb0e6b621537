// The computations of the parametric model's six modes. Each works on its
// own copy of the condition block and request flags, writes its results in
// place, and changes the model data only in its working values.
#pragma once

#include <vector>

#include "parametric/computation_steps.h"
#include "parametric/condition_block.h"
#include "parametric/model_data.h"

namespace orvan {

// Hover takeoff (5048): up to three conditions of the units at the takeoff
// point, the speeds at the cruise point, the power at the maximum weight and
// the polar pick.
void APX_compute_5048(ConditionBlock block, ApxResultBlock<kResults5048>& results,
                      ApxRequestFlags<kFlags5048> flags, ApxModelData& data);
// Hover landing (6007) at the landing point.
void APX_compute_6007(ConditionBlock block, ApxResultBlock<kResults6007>& results,
                      ApxRequestFlags<kFlags6007> flags, ApxModelData& data);
// Cruise (3158 and 7176) at the cruise point and three airspeeds.
// Each wanted one-unit result that one unit cannot give is left undefined and
// listed in unheld (emptied first).
void APX_compute_3158(ConditionBlock block, ApxResultBlock<kResultsCruise>& results,
                      ApxRequestFlags<kFlagsCruise> flags, ApxModelData& data,
                      std::vector<ApxUnheldResult>& unheld);
// Cruise by power setting (7023): per list entry, and scalar results; and
// the limits of its power required and airspeed.
void APX_compute_7023(ConditionBlock block, ApxEntryResults7023& results,
                      const ApxEntryFlags& flags, ApxModelData& data, ApxCruiseLimits& limits);
// Hover by power setting (7024): per list entry, and scalar results; and the
// power available its power required is held against.
void APX_compute_7024(ConditionBlock block, ApxEntryResults7024& results,
                      const ApxEntryFlags& flags, ApxModelData& data, ApxCruiseLimits& limits);

}  // namespace orvan
