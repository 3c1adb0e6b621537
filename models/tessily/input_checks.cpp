/*
 * Checks the inputs of a mode computation and classifies some of them. A range check finds an
 * input of the current mode by id and holds its recorded value, not one passed by the caller,
 * against its list of items; a failure adds a text to the record and gives -1. The speed
 * conversions refuse a bad speed before they compute the other two kinds. The band, RCR and CG
 * routines build on the range check, and the last two also read charts and add warnings. Some
 * results stay untouched when a check fails, so callers must initialise them.
 */
#include "input_checks.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart_access.h"
#include "performance_math.h"
#include "plugin_values.h"
#include "record_access.h"
#include "support/classic_format.h"

namespace tessily {

namespace {

constexpr std::size_t kRangeMessageCapacity = 256;
constexpr ChartId kCgChart = 3;
constexpr ChartId kRcrChart = 195;
constexpr double kMinimumRcrOperand = 895;
constexpr double kAftLimitOperand = 658;
constexpr double kForwardLimitOperand = 8196;
// The area a caller must start from: FindCgArea never stores it, so finding it at the end means
// that no area was chosen.
constexpr double kAreaUnset = 99.0;

PluginInputEntry* find_input(PluginBlock* block, std::int16_t id) {
    PluginModeEntry* mode = CurrentModeEntry(block);
    if (mode == nullptr || mode->inputs == nullptr) return nullptr;
    for (std::int16_t i = 0; i < mode->input_count; ++i) {
        // Both ids are compared as signed 16-bit numbers, the type the callers pass.
        if (static_cast<std::int16_t>(mode->inputs[i].input_id) == id) return &mode->inputs[i];
    }
    return nullptr;
}

bool acceptable(const PluginInputEntry& input) {
    // Comes before the test for missing limits, so an infinite or NaN value is refused even where
    // no limits are recorded.
    if (!std::isfinite(input.value)) return false;
    if (input.items == nullptr || input.item_count < 1) return true;  // no limits recorded
    switch (input.type) {
        case ORVAN_PLUGIN_TYPE_ENUM_ID:
        case ORVAN_PLUGIN_TYPE_ENUM_VALUE:
            for (std::int16_t i = 0; i < input.item_count; ++i) {
                // A choice has to equal one of the items exactly; there is no tolerance.
                if (input.items[i].value == input.value) return true;
            }
            return false;
        case ORVAN_PLUGIN_TYPE_REAL:
        case ORVAN_PLUGIN_TYPE_INTEGER:
            // Items 1 and 2 are the inclusive minimum and maximum. Item 0 takes no part, so with
            // fewer than three items there is no range to test.
            if (input.item_count < 3) return true;
            return input.items[1].value <= input.value && input.value <= input.items[2].value;
        default:
            return true;
    }
}

// The message cut to what the Part's 256-byte buffer holds.
std::string cut(std::string text) {
    // One byte is kept for the terminating null, which leaves at most 255 characters.
    if (text.size() > kRangeMessageCapacity - 1) text.resize(kRangeMessageCapacity - 1);
    return text;
}

// Adds the range check's text for the input's value: with the limits it
// recorded (the minimum, or first choice, and the last item), when it
// recorded any.
void report_out_of_range(const PluginInputEntry& input, PluginBlock* block) {
    const std::int16_t id = static_cast<std::int16_t>(input.input_id);
    // The length is bounded by the array, so a name that fills it without a terminating null is
    // not read past its end.
    const std::string name(input.name, ::strnlen(input.name, sizeof input.name));
    std::string text = format_classic("Input value of %f out of range for\nID %d - %s",
                                      input.value, id, name.c_str());
    if (input.items != nullptr && input.item_count >= 2) {
        text += format_classic("\nUse value between %f and %f", input.items[1].value,
                               input.items[input.item_count - 1].value);
    }
    AddErrorText(cut(text).c_str(), block);
}

// A speed check refuses a negative speed, and one that is no number.
std::int16_t refuse_speed(double speed, const char* text, PluginBlock* block) {
    if (std::isfinite(speed) && speed >= 0.0) return 0;
    AddErrorText(text, block);
    return -1;
}

struct Conversion {
    std::int16_t given;
    std::int16_t a;
    std::int16_t b;
};

void convert(const Conversion& kinds, double speed, double pressure_altitude, double deviation,
             double* a, double* b) {
    ConvertAirspeed(kinds.given, speed, kinds.a, a, pressure_altitude, deviation);
    ConvertAirspeed(kinds.given, speed, kinds.b, b, pressure_altitude, deviation);
}

}  // namespace

std::int16_t CheckInputRange(std::int16_t id, PluginBlock* block) {
    const PluginInputEntry* input = find_input(block, id);
    if (input == nullptr) {
        AddErrorText(cut(format_classic("Invalid input ID %d.", id)).c_str(), block);
        return -1;
    }
    if (acceptable(*input)) return 0;
    report_out_of_range(*input, block);
    return -1;
}

std::int16_t RefuseNonFiniteInputs(PluginBlock* block) {
    PluginModeEntry* mode = CurrentModeEntry(block);
    if (mode == nullptr || mode->inputs == nullptr) return 0;
    bool refused = false;
    for (std::int16_t i = 0; i < mode->input_count; ++i) {
        const PluginInputEntry& input = mode->inputs[i];
        if (std::isfinite(input.value)) continue;
        // Only the first refused input clears the older messages; clearing again would lose the
        // texts of the inputs refused before it.
        if (!refused) ClearMessages(block);
        refused = true;
        report_out_of_range(input, block);
    }
    if (!refused) return 0;
    // Every output becomes undefined, so no earlier result is left standing beside the error.
    for (std::int16_t i = 0; mode->outputs != nullptr && i < mode->output_count; ++i) {
        mode->outputs[i].value = kUndefined;
    }
    return -1;
}

std::int16_t ConvertFromMach(double mach, double pressure_altitude, double deviation, double* a,
                             double* b, double* cas, PluginBlock* block) {
    if (refuse_speed(mach, kMachInvalidText, block) != 0) return -1;
    // Here a receives the true airspeed and b the calibrated airspeed, which is also copied to
    // cas.
    convert({kMachNumber, kTrueAirspeed, kCalibratedAirspeed}, mach, pressure_altitude, deviation,
            a, b);
    *cas = *b;
    return 0;
}

std::int16_t ConvertFromTas(double tas, double pressure_altitude, double deviation, double* a,
                            double* b, double* cas, PluginBlock* block) {
    if (refuse_speed(tas, kTasInvalidText, block) != 0) return -1;
    // Here a receives the Mach number, while b is again the calibrated airspeed.
    convert({kTrueAirspeed, kMachNumber, kCalibratedAirspeed}, tas, pressure_altitude, deviation, a,
            b);
    *cas = *b;
    return 0;
}

std::int16_t ConvertFromCas(double cas_given, double pressure_altitude, double deviation, double* a,
                            double* b, double* cas, PluginBlock* block) {
    if (refuse_speed(cas_given, kCasInvalidText, block) != 0) return -1;
    // Neither converted value is the calibrated airspeed here, so cas takes the given speed.
    convert({kCalibratedAirspeed, kMachNumber, kTrueAirspeed}, cas_given, pressure_altitude,
            deviation, a, b);
    *cas = cas_given;
    return 0;
}

std::int16_t BandOfInput581(double v, double* band, double* band_value, PluginBlock* block) {
    struct Band {
        double number;
        double value;
    };
    // Band 6 with an undefined value means that no band applies. It remains when the range check
    // fails, when v is above 1500 or when v is NaN, and it makes the function return -1.
    Band result{6.0, kUndefined};
    if (CheckInputRange(kBandedInput, block) == 0) {
        if (v <= 50.0) {
            result = {0.0, 1.0};
        } else if (v <= 260.0) {
            result = {1.0, 2.0};
        } else if (v <= 480.0) {
            result = {2.0, 3.0};
        } else if (v < 700.0) {
            // The one band whose value slides: between 480 and 700 it runs from 3 to 4, so 590
            // gives 4 - 110 / 220 = 3.5 and the value joins its neighbours without a step.
            result = {3.0, 4.0 - (700.0 - v) / 220.0};
        } else if (v <= 1050.0) {
            result = {4.0, 4.0};
        } else if (v <= 1500.0) {
            result = {5.0, 5.0};
        }
    }
    *band = result.number;
    *band_value = result.value;
    return is_undefined(result.value) ? -1 : 0;
}

std::int16_t CheckRcr(double x, double r, double* minimum, double* flag, PluginBlock* block) {
    // A negative x skips the check and counts as success, with minimum and flag left as the caller
    // set them.
    if (x < 0.0) return 0;
    double second = kUndefined;
    double limit = kUndefined;
    const std::int16_t status =
        EvaluateChartY(kRcrChart, x, 0.0, minimum, &second, &limit, ChartMessageBuffer);
    if (status != 0 && status != CHT_TWO_ANSWERS) {
        AddErrorText(ChartMessageBuffer.text, block);
        return -1;
    }
    if (*minimum > r && CheckInputRange(kRcrInput, block) == 0) {
        *flag = 1.0;
        AddWarning(ORVAN_WARNING_INPUT_OUTPUT, "RCR below Min Recommended RCR", kRcrInput,
                   ORVAN_RELATION_GREATER, kMinimumRcrOperand, block);
    }
    return 0;
}

std::int16_t FindCgArea(double c, double w, double* first, double* second, double* fourth,
                        double* area, PluginBlock* block) {
    std::int16_t status = 0;
    if (CheckInputRange(kCgInput, block) == 0) {
        double third = kUndefined;
        double* boundaries[] = {first, second, &third, fourth};
        // The number n is the chart's Z value and selects the boundary. A failed boundary sets the
        // status to -1, but the loop goes on so that each failure is reported.
        for (int n = 1; n <= 4; ++n) {
            double other = kUndefined;
            double limit = kUndefined;
            const std::int16_t answer = EvaluateChartY(kCgChart, w, n, boundaries[n - 1], &other,
                                                       &limit, ChartMessageBuffer);
            if (answer != 0 && answer != CHT_TWO_ANSWERS) {
                AddErrorText(ChartMessageBuffer.text, block);
                status = -1;
            }
        }
        // Without the fourth boundary no area is chosen. The tests run from the aft limit inwards,
        // then check the forward one: with boundaries 15, 28 and 30 for second, third and fourth,
        // a c of 31 gives area 3, 29 gives 2, 10 gives 1 and 20 gives 0.
        if (!is_undefined(*fourth)) {
            if (c > *fourth) {
                *area = 3.0;
                AddWarning(ORVAN_WARNING_INPUT_OUTPUT, "Aft CG Limit exceeded", kCgInput,
                           ORVAN_RELATION_GREATER, kAftLimitOperand, block);
            } else if (c > third) {
                *area = 2.0;
                AddWarning(ORVAN_WARNING_INPUT_OUTPUT, "Aircraft in Aft CG Caution Area", kCgInput,
                           ORVAN_RELATION_LESS, kAftLimitOperand, block);
            } else if (c < *second) {
                *area = 1.0;
                AddWarning(ORVAN_WARNING_INPUT_OUTPUT, "Fwd Gear Down CG Limit exceeded", kCgInput,
                           ORVAN_RELATION_LESS, kForwardLimitOperand, block);
            } else {
                *area = 0.0;
            }
        }
    }
    if (*area == kAreaUnset) {
        AddWarning(ORVAN_WARNING_NOTE, "Cannot determine CG Area", 0.0, 0, 0.0, block);
    }
    return status;
}

}  // namespace tessily
