/*
 * Evaluates charts through the backend that Charts() returns and turns its statuses into results,
 * messages and undefined values. The four single-chart wrappers share evaluate, which decides when
 * a corner extension or a double answer still counts as success. Chains pass the result of one
 * step to the next through evaluate_step, and the Z range functions combine panel limits with
 * trial evaluations. Texts travel in a MessageBuffer, the caller's own or the shared one, and
 * functions given a PluginBlock add the text to it on failure.
 */
#include "chart_access.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart_backend.h"
#include "plugin_values.h"
#include "record_access.h"

namespace tessily {

// One object for the whole process. The fixed chart sequences at the end report through it, so a
// failure text must reach the block before another evaluation uses the buffer.
MessageBuffer ChartMessageBuffer;

namespace {

constexpr double kCloseAnswers = 0.0001;    // X answers this close are one answer
constexpr double kZRangeTolerance = 0.001;  // of the panel Z range
constexpr int kMaxBisectionEvaluations = 101;

constexpr ChartId kChart6 = 6;
constexpr ChartId kChart7 = 7;
constexpr ChartId kChart8 = 8;
constexpr ChartId kChart10 = 10;
constexpr ChartId kChart11 = 11;
constexpr ChartId kChart12 = 12;
constexpr ChartId kChart34 = 34;

// Relies on the corner codes being consecutive, with lower left the smallest and upper left the
// largest.
bool is_corner(std::int16_t status) {
    return status <= CHT_CORNER_UPPER_LEFT && status >= CHT_CORNER_LOWER_LEFT;
}

bool accepted(std::int16_t status) {
    return status == 0 || status == CHT_TWO_ANSWERS;
}

// y and y_keep_z make the same chart call and differ only when it finds two answers.
enum class Solve { y, y_keep_z, x, z };

// The chart library gives no text for a chart the collection lacks, nor
// for a call without a collection: the failure is named here, so that it
// says why as every other chart failure does.
void name_missing_chart(std::int16_t status, ChartId chart, MessageBuffer& buffer) {
    if (status == CHT_UNKNOWN_ID) {
        buffer.assign("Chart " + std::to_string(chart) + kMissingChartText);
    } else if (status == CHT_NO_CURRENT_LIBRARY) {
        buffer.assign(kNoCollectionText);
    }
}

// The handling every wrapper shares; what differs is the chart call and
// what "two answers" and other failures leave in the first result.
std::int16_t evaluate(Solve solve, ChartId chart, double in1, double in2, double* r1, double* r2,
                      double* limit, MessageBuffer& buffer) {
    buffer.ready();
    ChartBackend& charts = Charts();
    std::int16_t status = 0;
    switch (solve) {
        case Solve::y:
        case Solve::y_keep_z:
            status = charts.evaluate_y(chart, in1, in2, r1, r2, limit, buffer.text, &buffer.length);
            break;
        case Solve::x:
            status = charts.evaluate_x(chart, in1, in2, r1, r2, limit, buffer.text, &buffer.length);
            break;
        case Solve::z:
            status = charts.evaluate_z(chart, in1, in2, r1, r2, limit, buffer.text, &buffer.length);
            break;
    }
    const bool inverse = solve == Solve::x || solve == Solve::z;
    if (status == 0) return 0;
    name_missing_chart(status, chart, buffer);
    if (is_corner(status)) {
        // An extension without a limiting value is an answer.
        if (*limit == kUndefined) {
            if (inverse) ChartMessageBuffer.clear();
            return 0;
        }
        *r1 = kUndefined;
        buffer.append(kLimitExceededText);
        return status;
    }
    if (status == CHT_TWO_ANSWERS) {
        // Two answers become a success with the second input passed through as the result: in2 =
        // 3.5 gives r1 = 3.5.
        if (solve == Solve::y_keep_z) {
            *r1 = in2;
            return 0;
        }
        // X answers 2.00003 and 2.00009 differ by 0.00006, so the first is returned as the single
        // answer. Z answers are not merged this way.
        if (solve == Solve::x && std::fabs(*r1 - *r2) <= kCloseAnswers) {
            ChartMessageBuffer.clear();
            return 0;
        }
        return status;
    }
    // A failed X or Z solve leaves no stale number behind; for Y, r1 stays as the chart call left
    // it.
    if (inverse) *r1 = kUndefined;
    return status;
}

std::int16_t evaluate_step(const ChainStep& step, double* result, MessageBuffer& buffer) {
    const double carried = *result;
    // Feed 0 puts the carried value first and the step's own value second; any other feed swaps
    // them.
    const double first = step.feed == 0 ? carried : step.value;
    const double second = step.feed == 0 ? step.value : carried;
    double other = kUndefined;
    double limit = kUndefined;
    switch (step.kind) {
        case kStepX:
            return EvaluateChartX(step.chart, first, second, result, &other, &limit, buffer);
        case kStepY:
            // With the carried value as second input, two answers keep that value and the chain
            // goes on; with feed 0 they end the chain.
            if (step.feed == 0) {
                return EvaluateChartY(step.chart, first, second, result, &other, &limit, buffer);
            }
            return EvaluateChartYKeepZ(step.chart, first, second, result, &other, &limit, buffer);
        case kStepZ:
            return EvaluateChartZ(step.chart, first, second, result, &other, &limit, buffer);
        case kStepSinglePoint:
        case kStepSinglePointX:
        case kStepSinglePointY: {
            double x_answer = kUndefined;
            buffer.ready();
            // One call gives both answers, and result keeps the y answer unless the step kind asks
            // for x. Only first goes to the chart; second is not used.
            const std::int16_t status = Charts().single_point(step.chart, first, &x_answer, result,
                                                              buffer.text, &buffer.length);
            if (status != 0) {
                x_answer = kUndefined;
                *result = kUndefined;
                name_missing_chart(status, step.chart, buffer);
            }
            if (step.kind == kStepSinglePointX) *result = x_answer;
            return status;
        }
        default:
            buffer.assign(kBadChainStepText);
            buffer.length = static_cast<std::int16_t>(std::strlen(kBadChainStepText));
            return -1;
    }
}

// Moves the failing end of [low, high] in until the chart answers there.
double bisect_end(ChartId chart, double x, double low, double high, double tolerance,
                  bool failing_low) {
    MessageBuffer buffer;
    double second = kUndefined;
    double limit = kUndefined;
    double y = kUndefined;
    double mid = (low + high) / 2.0;
    // Each pass halves the interval, so the gap at pass n is the starting width divided by 2^n.
    // With a tolerance of a thousandth of that width, the first answering midpoint from pass 10 on
    // (1/1024 of the width) ends the search. If none answers, the last midpoint is returned after
    // 101 passes.
    for (int n = 1; n <= kMaxBisectionEvaluations; ++n) {
        mid = (low + high) / 2.0;
        const bool answers = EvaluateChartYKeepZ(chart, x, mid, &y, &second, &limit, buffer) == 0;
        const double gap = failing_low ? mid - low : high - mid;
        if (answers && gap <= tolerance) break;
        // With a failing low end, an answering midpoint becomes the new high and a failing one the
        // new low. With a failing high end the two are reversed, so the boundary stays between
        // them.
        if (answers == failing_low) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return mid;
}

void add_failure(const MessageBuffer& buffer, PluginBlock* block) {
    AddErrorText(buffer.text, block);
}

}  // namespace

// Two distinct answers come back as CHT_TWO_ANSWERS, so a caller that tests for 0 treats them as a
// failure.
std::int16_t EvaluateChartY(ChartId chart, double x, double z, double* y1, double* y2,
                            double* y_limit, MessageBuffer& buffer) {
    return evaluate(Solve::y, chart, x, z, y1, y2, y_limit, buffer);
}

std::int16_t EvaluateChartYKeepZ(ChartId chart, double x, double z, double* y1, double* y2,
                                 double* y_limit, MessageBuffer& buffer) {
    return evaluate(Solve::y_keep_z, chart, x, z, y1, y2, y_limit, buffer);
}

std::int16_t EvaluateChartX(ChartId chart, double y, double z, double* x1, double* x2,
                            double* x_limit, MessageBuffer& buffer) {
    return evaluate(Solve::x, chart, y, z, x1, x2, x_limit, buffer);
}

std::int16_t EvaluateChartZ(ChartId chart, double x, double y, double* z1, double* z2,
                            double* z_limit, MessageBuffer& buffer) {
    return evaluate(Solve::z, chart, x, y, z1, z2, z_limit, buffer);
}

std::int16_t EvaluateChainEnh(std::span<const ChainStep> steps, double start, double* result,
                              std::int16_t* counter, MessageBuffer& buffer) {
    ChartMessageBuffer.clear();
    *result = start;
    *counter = 0;
    std::int16_t status = 0;
    // An empty chain succeeds with result equal to start. Any nonzero status ends the loop, two
    // answers included, and counter includes the step that stopped it.
    while (static_cast<std::size_t>(*counter) < steps.size()) {
        status = evaluate_step(steps[static_cast<std::size_t>(*counter)], result, buffer);
        *counter = static_cast<std::int16_t>(*counter + 1);
        if (status != 0) break;
    }
    return status;
}

bool LookUpY(ChartId chart, double x, double z, double* value, MessageBuffer& buffer,
             PluginBlock* block) {
    double second = kUndefined;
    double limit = kUndefined;
    if (EvaluateChartY(chart, x, z, value, &second, &limit, buffer) == 0) return true;
    AddErrorText(buffer.text, block);
    return false;
}

bool EvaluateChainAccepted(std::span<const ChainStep> steps, double start, double* result,
                           MessageBuffer& buffer, PluginBlock* block) {
    std::int16_t counter = 0;
    if (accepted(EvaluateChainEnh(steps, start, result, &counter, buffer))) return true;
    AddErrorText(buffer.text, block);
    return false;
}

// Joins the Z ranges of the panels that cover x: 1 to 4 and 3 to 8 give 1 to 8, and a gap between
// panels does not show. Returns -1 when x is outside the chart, no panel covers it or a query
// fails; a late query failure can leave the range of the earlier panels in the outputs.
std::int16_t GetPanelZRange(ChartId chart, double x, double* lowest_z, double* highest_z) {
    *lowest_z = kUndefined;
    *highest_z = kUndefined;
    ChartBackend& charts = Charts();
    double x_min = 0.0;
    double x_max = 0.0;
    if (charts.chart_x_min(chart, &x_min) != 0 || charts.chart_x_max(chart, &x_max) != 0) return -1;
    if (x < x_min || x > x_max) return -1;
    std::int32_t count = 0;
    if (charts.chart_panel_count(chart, &count) != 0) return -1;
    std::int16_t status = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        XYZId panel = 0;
        if (charts.chart_panel_id(chart, i, &panel) != 0) return -1;
        double panel_x_min = 0.0;
        double panel_x_max = 0.0;
        if (charts.panel_x_min(panel, &panel_x_min) != 0 ||
            charts.panel_x_max(panel, &panel_x_max) != 0) {
            return -1;
        }
        if (x < panel_x_min || x > panel_x_max) continue;
        double z_min = 0.0;
        double z_max = 0.0;
        if (charts.panel_z_min(panel, &z_min) != 0 || charts.panel_z_max(panel, &z_max) != 0) {
            return -1;
        }
        status = 0;
        if (*lowest_z == kUndefined || z_min < *lowest_z) *lowest_z = z_min;
        if (*highest_z == kUndefined || z_max > *highest_z) *highest_z = z_max;
    }
    return status;
}

std::int16_t FindValidZRange(ChartId chart, double x, double* lowest_z, double* highest_z) {
    const std::int16_t status = GetPanelZRange(chart, x, lowest_z, highest_z);
    if (*lowest_z == kUndefined || *highest_z == kUndefined) return status;
    // Taken from the full panel range before either end moves: 2 to 12 gives 0.01.
    const double tolerance = (*highest_z - *lowest_z) * kZRangeTolerance;
    MessageBuffer buffer;
    double y = kUndefined;
    double second = kUndefined;
    double limit = kUndefined;
    if (EvaluateChartYKeepZ(chart, x, *lowest_z, &y, &second, &limit, buffer) != 0) {
        *lowest_z = bisect_end(chart, x, *lowest_z, *highest_z, tolerance, true);
    }
    if (EvaluateChartYKeepZ(chart, x, *highest_z, &y, &second, &limit, buffer) != 0) {
        *highest_z = bisect_end(chart, x, *lowest_z, *highest_z, tolerance, false);
    }
    return status;
}

double CombineValues(double a, std::int32_t operation, double b) {
    if (operation == kDivide && b == 0.0) return kUndefined;
    // An undefined operand makes arithmetic undefined and a comparison 0, even kNotEqual, so a
    // test on a missing value reads as false. kSmaller and kLarger skip this and compare the
    // kUndefined number itself. The range test needs the arithmetic codes to lie together from
    // kAdd to kDivide.
    if ((is_undefined(a) || is_undefined(b)) && operation != kSmaller && operation != kLarger) {
        return operation >= kAdd && operation <= kDivide ? kUndefined : 0.0;
    }
    switch (operation) {
        case kAdd:
            return a + b;
        case kSubtract:
            return a - b;
        case kMultiply:
            return a * b;
        case kDivide:
            return a / b;
        case kEqual:
            return a == b ? 1.0 : 0.0;
        case kNotEqual:
            return a != b ? 1.0 : 0.0;
        case kGreater:
            return a > b ? 1.0 : 0.0;
        case kGreaterEqual:
            return a >= b ? 1.0 : 0.0;
        case kLess:
            return a < b ? 1.0 : 0.0;
        case kLessEqual:
            return a <= b ? 1.0 : 0.0;
        case kSmaller:
            return a < b ? a : b;
        case kLarger:
            return a <= b ? b : a;
        default:
            return kUndefined;
    }
}

std::int16_t EvaluateChart34(double x, double* y, PluginBlock* block) {
    double second = kUndefined;
    double limit = kUndefined;
    if (EvaluateChartY(kChart34, x, 0.0, y, &second, &limit, ChartMessageBuffer) != 0) {
        add_failure(ChartMessageBuffer, block);
        return -1;
    }
    return 0;
}

std::int16_t EvaluateCharts7To6(double a, double b, double c, double d, double* result,
                                PluginBlock* block) {
    double x7 = kUndefined;
    double y8 = kUndefined;
    double second = kUndefined;
    double limit = kUndefined;
    // Chart 7 gives x7 at y = a and z = b, chart 8 gives y8 at x = d and z = c, and chart 6 is
    // solved for x at y = x7 and z = y8. The first failure skips the remaining charts, so the
    // buffer holds that chart's text. Two answers are accepted from the X solves but not from
    // chart 8.
    if (!accepted(EvaluateChartX(kChart7, a, b, &x7, &second, &limit, ChartMessageBuffer)) ||
        EvaluateChartY(kChart8, d, c, &y8, &second, &limit, ChartMessageBuffer) != 0 ||
        !accepted(EvaluateChartX(kChart6, x7, y8, result, &second, &limit, ChartMessageBuffer))) {
        add_failure(ChartMessageBuffer, block);
        return -1;
    }
    return 0;
}

std::int16_t EvaluateCharts12To10(double a, double b, double c, double d, double* result,
                                  PluginBlock* block) {
    // Chart 12 is read at x = d and z = c; its y becomes the z of chart 11 at x = a, and that y
    // becomes the x of chart 10 at z = b.
    const ChainStep steps[] = {
        {kChart12, 0, kStepY, c},
        {kChart11, 1, kStepY, a},
        {kChart10, 0, kStepY, b},
    };
    return EvaluateChainAccepted(steps, d, result, ChartMessageBuffer, block) ? 0 : -1;
}

}  // namespace tessily
