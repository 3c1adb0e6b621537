/*
 * Reads the five wind inputs into an array in the order of kWindInputs, then hands them by
 * position to the component calculation, so both orders must stay in step.
 */
#include "wind_inputs.h"

#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

WindInputs ReadWindInputs(const PluginBlock* block) {
    WindInputs wind{};
    for (int i = 0; i < 5; ++i) wind.values[i] = GetInputValue(kWindInputs[i], block);
    return wind;
}

bool RunwayWind(const WindInputs& wind, double* hw, double* xw, double* gust, MessageBuffer& buffer,
                PluginBlock* block) {
    const double* w = wind.values;
    WindComponentsWithGust(w[0], w[1], w[2], w[3], w[4], hw, xw, gust, buffer);
    // One undefined component fails the whole result.
    if (is_undefined(*hw) || is_undefined(*xw) || is_undefined(*gust)) {
        AddErrorText(buffer.text, block);
        return false;
    }
    return true;
}

}  // namespace tessily
