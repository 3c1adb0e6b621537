// How the computations ask a chart for Y, X or Z, what a corner extension or
// "two answers" means to them, how a chain of charts carries a value, how
// the charted range of a curve parameter is found at an X, how two chart
// results combine, and three chart roads several modes share.
#pragma once

#include <cstdint>
#include <span>

#include "chartlib.h"
#include "message_buffer.h"
#include "orvan_plugin.h"

namespace tessily {

// The buffer of this layer's own roads and of the shared checks.
extern MessageBuffer ChartMessageBuffer;

// Chain step kinds.
inline constexpr std::int16_t kStepSinglePoint = 115;   // 's'
inline constexpr std::int16_t kStepX = 120;             // 'x': X from Y and Z
inline constexpr std::int16_t kStepY = 121;             // 'y': Y from X and Z
inline constexpr std::int16_t kStepZ = 122;             // 'z': Z from X and Y
inline constexpr std::int16_t kStepSinglePointX = 235;  // carries the X answer
inline constexpr std::int16_t kStepSinglePointY = 236;  // as kStepSinglePoint

inline constexpr char kBadChainStepText[] = "Bad value sent to EvaluateChainEnh() function.";
inline constexpr char kLimitExceededText[] = "Limit exceeded.\n";
// A chart evaluation that fails for want of the chart or of a collection
// says so: "Chart <id>" and the first text, or the second.
inline constexpr char kMissingChartText[] = " is not in the chart collection\n";
inline constexpr char kNoCollectionText[] = "No chart collection is open\n";

// One step of a chain. Feed 0: the carried value is the chart's first input
// and value the second; any other feed the reverse.
struct ChainStep {
    ChartId chart = 0;
    std::int16_t feed = 0;
    std::int16_t kind = kStepY;
    double value = 0.0;
};

// Operations of CombineValues.
enum CombineOperation : std::int32_t {
    kAdd = 100,
    kSubtract = 101,
    kMultiply = 102,
    kDivide = 103,
    kEqual = 104,
    kNotEqual = 105,
    kGreater = 106,
    kGreaterEqual = 107,
    kLess = 108,
    kLessEqual = 109,
    kSmaller = 110,
    kLarger = 111,
};

// The wrappers: the chart library's answer after the plug-in's handling of
// corner extensions and two answers. A chart the collection lacks fails with
// a message that names it.
std::int16_t EvaluateChartY(ChartId chart, double x, double z, double* y1, double* y2,
                            double* y_limit, MessageBuffer& buffer);
std::int16_t EvaluateChartYKeepZ(ChartId chart, double x, double z, double* y1, double* y2,
                                 double* y_limit, MessageBuffer& buffer);
std::int16_t EvaluateChartX(ChartId chart, double y, double z, double* x1, double* x2,
                            double* x_limit, MessageBuffer& buffer);
std::int16_t EvaluateChartZ(ChartId chart, double x, double y, double* z1, double* z2,
                            double* z_limit, MessageBuffer& buffer);

// Runs the steps from start, each step's answer carried into the next, while
// they succeed; *counter ends one past the last step evaluated. The status
// of the last step evaluated; 0 for no steps.
std::int16_t EvaluateChainEnh(std::span<const ChainStep> steps, double start, double* result,
                              std::int16_t* counter, MessageBuffer& buffer);

// A chain whose two answers count as one: true when it ends with 0 or
// two answers; otherwise the buffer's message is added to the record.
bool EvaluateChainAccepted(std::span<const ChainStep> steps, double start, double* result,
                           MessageBuffer& buffer, PluginBlock* block);

// Y of a chart at (x, z) into value; false, with the buffer's message added
// to the record, on any status but 0.
bool LookUpY(ChartId chart, double x, double z, double* value, MessageBuffer& buffer,
             PluginBlock* block);

// The lowest and highest Z of the chart's panels that cover x; 0, or -1
// with both undefined when no panel does.
std::int16_t GetPanelZRange(ChartId chart, double x, double* lowest_z, double* highest_z);
// That range narrowed by bisection to where the chart answers at x.
std::int16_t FindValidZRange(ChartId chart, double x, double* lowest_z, double* highest_z);

double CombineValues(double a, std::int32_t operation, double b);

// The shared roads; each adds the chart library's message to the record's
// errors and returns -1 on a failure.
std::int16_t EvaluateChart34(double x, double* y, PluginBlock* block);
std::int16_t EvaluateCharts7To6(double a, double b, double c, double d, double* result,
                                PluginBlock* block);
std::int16_t EvaluateCharts12To10(double a, double b, double c, double d, double* result,
                                  PluginBlock* block);

}  // namespace tessily
