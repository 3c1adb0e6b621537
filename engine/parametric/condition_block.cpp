/*
 * Completes a condition block by taking an exact 0.0 as a value not given, so a zero cannot be
 * kept in the fields filled here. The weight test picks its defaults by model id; the remaining
 * fields are then filled one by one whatever the id.
 */
#include "parametric/condition_block.h"

namespace orvan {

namespace {

// Overwrites all eight selections, zeros included, so nothing set earlier in configIndex survives.
void set_config_index(ConditionBlock& conditions, const std::int8_t (&values)[2][2][2]) {
    for (int set = 0; set < 2; ++set) {
        for (int kind = 0; kind < 2; ++kind) {
            for (int variant = 0; variant < 2; ++variant) {
                conditions.configIndex[set][kind][variant] = values[set][kind][variant];
            }
        }
    }
}

void replace_zero(double& value, double replacement) {
    if (value == 0.0) value = replacement;
}

}  // namespace

void APX_apply_opening_defaults(ConditionBlock& conditions, std::int16_t model_id) {
    // The light and heavy models leave weight itself at 0.0, so a second call would reset their
    // selections again. Any other id fills both weights and keeps configIndex.
    if (conditions.weight == 0.0) {
        if (model_id >= kLightModelFirst && model_id <= kLightModelLast) {
            conditions.cruisePoint.weight = kLightCruiseWeight;
            // [1][0][0] and [1][1][0] are 2.
            set_config_index(conditions, {{{0, 0}, {0, 0}}, {{2, 0}, {2, 0}}});
        } else if (model_id == kHeavyModelA || model_id == kHeavyModelB) {
            conditions.cruisePoint.weight = kHeavyCruiseWeight;
            // [0][0][0] = 2, [0][1][0] = 1, [0][1][1] = 1, [1][0][0] = 2.
            set_config_index(conditions, {{{2, 0}, {1, 1}}, {{2, 0}, {0, 0}}});
        } else {
            conditions.cruisePoint.weight = kOtherWeight;
            conditions.weight = kOtherWeight;
        }
    }
    replace_zero(conditions.rotorSpeed, kDefaultRotorSpeed);
    replace_zero(conditions.fuelFlowFactor, kDefaultFactor);
    replace_zero(conditions.powerAvailableFactor, kDefaultFactor);
    replace_zero(conditions.powerRequiredFactor, kDefaultFactor);
    replace_zero(conditions.firstCondition, kDefaultFactor);
    replace_zero(conditions.lastCondition, kDefaultFactor);
}

}  // namespace orvan
