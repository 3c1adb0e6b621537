/*
 * Relates initial weight, ending weight and burnt fuel through a chart value that falls as weight
 * rises. The fuel mode subtracts the values at the two weights; the weight modes share a routine
 * that reads the value at the known weight, shifts it by the fuel and lets a second chart turn it
 * back into a weight. Each mode first reads its inputs and clears old messages, then derives the
 * band value, and writes its outputs even when a step has failed. Chart messages pass through one
 * shared buffer, so each is handed to the record before the next call reuses it.
 */
#include "gross_weight.h"

#include "chart_backend.h"
#include "family_buffers.h"
#include "input_checks.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

namespace {

// The weight before the fuel is burnt and the weight after it.
constexpr std::uint16_t kInitialWeight = 734;
constexpr std::uint16_t kEndingWeight = 731;
constexpr std::uint16_t kAltitude = 956;
constexpr std::uint16_t kConfiguration = 928;
constexpr std::uint16_t kQuantity = 1356;
constexpr HyperChartId kQuantityChart = 9;
constexpr HyperChartId kWeightChart = 20;
// Two axes vary, the configuration and the band value, each with a lower and an upper point, which
// makes 2 x 2 corners. The other two axes are passed as 0.
constexpr int kCorners = 4;

// The chain of hyper-charts 9 and 20, made once for each chart collection
// it is used in (a chain cannot be released, so making one for every
// calculation would grow the collection without end).
HyperChainId weight_chain() {
    static ChartLibraryId made_in = -1;
    static HyperChainId chain = -1;
    const ChartLibraryId current = Charts().current_library();
    if (chain != -1 && made_in == current) return chain;
    const HyperChartId ids[] = {kQuantityChart, kWeightChart};
    const std::int16_t flags[] = {0, 0};
    HyperChainId made = -1;
    // A failed creation returns before the two statics change, so the next call tries again.
    if (Charts().create_hyper_chain(2, ids, flags, &made) != 0) return -1;
    made_in = current;
    chain = made;
    return chain;
}

struct Inputs {
    double initial;   // 734
    double ending;    // 731
    double altitude;  // 956
    double configuration;
    double quantity;  // 1356
    double banded;
};

// Must run before anything that can report an error, because it empties the record's messages once
// the inputs are read.
Inputs read_inputs(PluginBlock* block) {
    // The values fill the structure by position, so this list must keep the order of its members.
    const Inputs in{GetInputValue(kInitialWeight, block), GetInputValue(kEndingWeight, block),
                    GetInputValue(kAltitude, block),      GetInputValue(kConfiguration, block),
                    GetInputValue(kQuantity, block),      GetInputValue(kBandedInput, block)};
    BeginComputation(block, UtilityMessageBuffer);
    return in;
}

// Two answers count as success too; every other nonzero status is a failure.
bool evaluated(std::int16_t status) {
    return status == 0 || status == CHT_TWO_ANSWERS;
}

// The other weight from a known one and the quantity (sign +1 or -1 on the
// stage-0 answers); undefined when the chain fails at any point. The chart
// gives the fuel that could still be taken on, which falls as the weight
// rises.
double weight_through_chain(const Inputs& in, double known, double band_value, double sign,
                            PluginBlock* block) {
    ChartBackend& charts = Charts();
    const HyperChainId chain = weight_chain();
    if (chain == -1) return kUndefined;
    UtilityMessageBuffer.ready();
    if (charts.hyper_chain_axes(chain, in.configuration, band_value, 0.0, 0.0,
                                UtilityMessageBuffer.text, &UtilityMessageBuffer.length) != 0) {
        AddErrorText(UtilityMessageBuffer.text, block);
        return kUndefined;
    }
    // Stage 0 needs the axes set above and gives each corner's chart 9 value at the known weight
    // and altitude.
    if (!evaluated(charts.hyper_chain_evaluate_y(chain, 0, known, in.altitude))) {
        ReportHyperChainCornerErrors(chain, block);
        return kUndefined;
    }
    if (CheckInputRange(kQuantity, block) != 0) return kUndefined;
    // Without fuel the weight does not change, so the known weight is returned and the second
    // stage skipped, provided the configuration is within its range.
    if (in.quantity == 0.0 && CheckInputRange(kConfiguration, block) == 0) return known;
    for (std::int32_t corner = 0; corner < kCorners; ++corner) {
        // Points at the chain's own stage-0 answer, so adding to it changes what stage 1 starts
        // from. When the initial weight is sought, a value of 30000 and 10000 of fuel leave 20000,
        // which belongs to a heavier aircraft; when the ending weight is sought, the fuel is added
        // instead.
        double* answer = nullptr;
        if (charts.hyper_chain_intermediate_values(chain, corner, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, &answer, nullptr,
                                                   nullptr, nullptr, nullptr) != 0 ||
            answer == nullptr) {
            AddErrorText(UtilityMessageBuffer.text, block);
            break;
        }
        *answer += sign * in.quantity;
    }
    if (!evaluated(charts.hyper_chain_evaluate_y(chain, 1, known, in.altitude))) {
        ReportHyperChainCornerErrors(chain, block);
        return kUndefined;
    }
    // Starts undefined, which is what the caller gets if the interpolation stores nothing.
    double weight = kUndefined;
    charts.hyper_chain_interpolate(chain, &weight);
    return weight;
}

}  // namespace

std::int16_t ReportHyperChainCornerErrors(HyperChainId chain, PluginBlock* block) {
    double lower[4] = {};
    double upper[4] = {};
    ChartBackend& charts = Charts();
    if (charts.hyper_chain_axes_values(chain, &lower[0], &upper[0], &lower[1], &upper[1], &lower[2],
                                       &upper[2], &lower[3], &upper[3]) != 0) {
        return -1;
    }
    std::int16_t remembered = 0;
    // An axis whose lower and upper values are equal has one distinct point, so its upper side is
    // skipped and the same message is not added twice.
    const auto last = [&](int axis) { return lower[axis] == upper[axis] ? 0 : 1; };
    for (int d = 0; d <= last(3); ++d) {
        for (int c = 0; c <= last(2); ++c) {
            for (int b = 0; b <= last(1); ++b) {
                for (int a = 0; a <= last(0); ++a) {
                    // The first axis is the lowest bit of the corner number: the upper point on
                    // the first two axes and the lower on the others gives 1 + 2 = 3.
                    const std::int32_t corner = a + 2 * (b + 2 * (c + 2 * d));
                    double* answer = nullptr;
                    std::int16_t status = 0;
                    UtilityMessageBuffer.ready();
                    charts.hyper_chain_intermediate_values(
                        chain, corner, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        &answer, nullptr, &status, UtilityMessageBuffer.text,
                        &UtilityMessageBuffer.length);
                    // A corner counts as failed when its answer is undefined; its status is only
                    // kept for the return value.
                    if (answer != nullptr && is_undefined(*answer)) {
                        AddErrorText(UtilityMessageBuffer.text, block);
                        remembered = status;
                    }
                }
            }
        }
    }
    return remembered;
}

std::int16_t ComputeUtilityMode7280(PluginBlock* block) {
    const Inputs in = read_inputs(block);
    double band = kUndefined;
    double band_value = kUndefined;
    double quantity = kUndefined;
    std::int16_t status = 0;
    // Captures by reference, so it writes the outputs and returns the status as they stand at the
    // call; both must be set before it.
    const auto write = [&] {
        SetOutputValues({{1259, band}, {1356, quantity}}, block);
        return status;
    };
    if (BandOfInput581(in.banded, &band, &band_value, block) != 0) {
        status = -1;
        return write();
    }
    double values[2] = {kUndefined, kUndefined};
    const double weights[2] = {in.ending, in.initial};
    for (int i = 0; i < 2; ++i) {
        double second = kUndefined;
        UtilityMessageBuffer.ready();
        Charts().hyper_chart_evaluate_y(kQuantityChart, weights[i], in.altitude, in.configuration,
                                        band_value, 0.0, 0.0, &values[i], &second,
                                        UtilityMessageBuffer.text, &UtilityMessageBuffer.length);
        if (is_undefined(values[i])) {
            AddErrorText(UtilityMessageBuffer.text, block);
            status = -1;
            return write();
        }
    }
    // The lighter ending weight leaves room for more fuel, so its value is expected to be the
    // larger: 30000 at the ending weight and 20000 at the initial weight give 10000 burnt, and
    // equal values give 0.
    if (values[0] < values[1]) {
        AddErrorText("\nEnding GW > Initial GW\n", block);
    } else {
        quantity = values[0] - values[1];
    }
    return write();
}

namespace {

// 7279 (the initial weight from the ending one, quantity taken off the
// stage-0 answers, never below the ending weight) and 7278 (the ending
// weight from the initial one, quantity added).
std::int16_t weight_mode(bool find_initial, PluginBlock* block) {
    const Inputs in = read_inputs(block);
    double band = kUndefined;
    double band_value = kUndefined;
    std::int16_t status = 0;
    double weight = kUndefined;
    if (BandOfInput581(in.banded, &band, &band_value, block) != 0) {
        status = -1;
    } else if (find_initial) {
        weight = weight_through_chain(in, in.ending, band_value, -1.0, block);
        // An initial weight below the ending weight would mean a negative burn, so the result is
        // dropped and the mode fails.
        if (weight < in.ending) {
            AddErrorText("\nMax fuel capacity exceeded\n", block);
            status = -1;
            weight = kUndefined;
        }
    } else {
        weight = weight_through_chain(in, in.initial, band_value, 1.0, block);
    }
    SetOutputValues(
        {{1259, band},
         {static_cast<std::uint16_t>(find_initial ? kInitialWeight : kEndingWeight), weight}},
        block);
    return status;
}

}  // namespace

std::int16_t ComputeUtilityMode7279(PluginBlock* block) {
    return weight_mode(true, block);
}

std::int16_t ComputeUtilityMode7278(PluginBlock* block) {
    return weight_mode(false, block);
}

}  // namespace tessily
