// One open parametric aircraft's model: its data, its condition block and the
// request flags and results of its modes. Each aircraft owns its own, so two
// open aircraft never share, overwrite or free each other's; the blocks keep
// their values from one calculation to the next, as the modes rely on it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parametric/computation_steps.h"
#include "parametric/condition_block.h"
#include "parametric/model_data.h"

namespace orvan {

struct ParametricModel {
    ApxModelData data;
    bool data_read = false;  // false: the data file was missing
    ConditionBlock conditions;
    ApxRequestFlags<kFlags5048> flags5048{};
    ApxRequestFlags<kFlags6007> flags6007{};
    ApxRequestFlags<kFlagsCruise> flagsCruise{};
    ApxResultBlock<kResults5048> results5048{};
    ApxResultBlock<kResults6007> results6007{};
    ApxResultBlock<kResultsCruise> resultsCruise{};
    std::vector<ApxUnheldResult> unheldCruise;  // of the last cruise calculation
    ApxEntryFlags entryFlags7024;
    ApxEntryFlags entryFlags7023;
    ApxEntryResults7023 entryResults7023;
    ApxCruiseLimits limits7023;  // of the last cruise by power setting
    ApxCruiseLimits limits7024;  // of the last hover by power setting
    ApxEntryResults7024 entryResults7024;
};

enum class ParametricOpenStatus : std::int16_t {
    opened = 0,
    damaged = 1,        // the data or configuration file is cut short or malformed
    out_of_memory = 2,  // the model could not be held
};

struct ParametricOpenResult {
    std::unique_ptr<ParametricModel> model;  // null unless opened
    ParametricOpenStatus status = ParametricOpenStatus::opened;
    std::string error;  // why the open was refused
};

// Opens the model of one aircraft: the data file xpt (a missing one leaves the
// data empty), the list texts and per-entry arrays, the configuration file cfg
// (a missing one leaves the blocks as the defaults make them), then the
// defaults of opening for model_id. Throws nothing: memory that runs out is
// out_of_memory, anything else a read throws refuses the files as damaged.
ParametricOpenResult APX_open_model(const std::filesystem::path& xpt,
                                    const std::filesystem::path& cfg, std::int16_t model_id);

struct AircraftRecord;

// Calculates the current mode of the open aircraft aircraft_id: 0, or -1 when
// no open aircraft has that id.
std::int16_t APX_calc(std::int16_t aircraft_id);
// The same on the aircraft's record: its inputs copied into its model's
// condition block, the mode's computation run, the results copied to its
// outputs by fixed variable ids. Always 0.
std::int16_t APX_calc_aircraft(AircraftRecord& record);
}  // namespace orvan
