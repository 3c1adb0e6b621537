// Models for the scripted engine: three models registered in the order
// Zulu, alpha, Mike; alpha has climb and utility modes, among them one whose
// name reads like a separator line.
#pragma once

#include "scripted_engine.h"

namespace talvera::testing {

// Climb modes built here differ only in id, name and mask. They share input id 101 and output id
// 201, so those ids are unique within a mode, not across a model.
inline FakeMode ClimbMode(short id, const std::string& name, short mask = 2) {
    FakeMode mode{.id = id, .category = 0, .name = name, .mask = mask};
    mode.inputs = {FakeInput{.id = 101, .type = 0, .name = "GROSS WEIGHT", .units = "LB",
                             .minimum = 10000, .maximum = 20000, .default_value = 15000}};
    mode.outputs = {FakeOutput{.id = 201, .type = 0, .name = "RATE OF CLIMB", .units = "FPM",
                               .value = 1234.5}};
    return mode;
}

inline FakeMode UtilityMode() {
    FakeMode mode{.id = 7001, .category = 5, .name = "  TEMPERATURE CONVERSION  "};
    // Each default_position is a place in items counted from zero, not an item's value: 0 gives
    // FLAPS UP, whose value is 1, and 1 gives LEVEL, whose value is 0.
    mode.inputs = {
        FakeInput{.id = 121, .type = 0, .name = "TEMPERATURE", .units = "C", .minimum = -60,
                  .maximum = 60, .default_value = 15},
        FakeInput{.id = 103, .type = 2, .name = "OPERATING ENGINES", .minimum = 1, .maximum = 4,
                  .default_value = 2},
        FakeInput{.id = 102, .type = 1, .name = "FLAP SETTING",
                  .items = {{1, "FLAPS UP"}, {2, "FLAPS DOWN"}}, .default_position = 0},
        FakeInput{.id = 104, .type = 3, .name = "RUNWAY SLOPE", .units = "PERCENT",
                  .items = {{-2, "2% DOWNHILL"}, {0, "LEVEL"}, {2, "2% UPHILL"}},
                  .default_position = 1},
    };
    // NOT COMPUTED sets no value, so it keeps FakeOutput's default.
    mode.outputs = {
        FakeOutput{.id = 221, .type = 0, .name = "TEMPERATURE F", .units = "F", .value = 59},
        FakeOutput{.id = 222, .type = 0, .name = "NOT COMPUTED", .units = "FT"},
        FakeOutput{.id = 223, .type = 1, .name = "FLAPS", .items = {{1, "FLAPS UP"}}, .value = 1},
    };
    return mode;
}

inline std::vector<FakeModel> ThreeModels() {
    FakeModel zulu{.id = 11, .title = "Zulu", .line1 = "TO ZULU", .line2 = "ZULU NOTE"};
    zulu.modes = {ClimbMode(2001, "ZULU CLIMB")};
    // DialogCentringTest finds this title by exact match, case included. A plain byte sort would
    // put it after Zulu, a caseless one first.
    FakeModel alpha{.id = 12, .title = "alpha", .line1 = "TO 1C-ALPHA-1", .line2 = "CHANGE 3"};
    // Categories run 0, 5, 0, 0, 5, so they are not grouped, and the climb masks are 1, 3 and the
    // default 2. DialogCentringTest picks category 5 modes by menu position, so adding or moving
    // one can change what it opens.
    alpha.modes = {ClimbMode(2058, "CLIMB ONE", 1), UtilityMode(), ClimbMode(2059, "CLIMB TWO", 3),
                   ClimbMode(2060, "A CLIMB MODE WHOSE NAME IS LONGER THAN FORTY CHARACTERS"),
                   FakeMode{.id = 7002, .category = 5, .name = "-"}};
    FakeModel mike{.id = 13, .title = "Mike", .line1 = "TO MIKE", .line2 = ""};
    // A mode with no inputs.
    mike.modes = {FakeMode{.id = 3001, .category = 1, .name = "MIKE CRUISE",
                           .outputs = {FakeOutput{.id = 301, .name = "RANGE", .units = "NM"}}}};
    return {zulu, alpha, mike};
}

}  // namespace talvera::testing
