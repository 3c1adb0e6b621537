// The CHT_ shells that evaluate one hyper-chart of the current library.
#include <cstdint>

#include "chartlib.h"
#include "chartlib_shell.h"
#include "hypchart.h"

using chartlib::ChartStatus;
using chartlib::HyperChart;
using namespace chartlib::shell;

namespace {

// The evaluation of a hyper-chart export. Only the two chart inputs are
// tested for the undefined value, never the axis values. Two answers are an
// answer, not a failure: the buffer is left alone for them.
template <typename Evaluate>
CHT_status EvaluateHyperChart(const char* exportName, HyperChartId id, double first, double second,
                              double* answer, double* secondAnswer, char* buff,
                              std::int16_t* buff_len, Evaluate&& evaluate) {
    // The pointer test comes first because both later paths need these pointers: the
    // undefined-input branch hands them to RejectUndefinedInput, and a normal evaluation passes
    // them on to the chart. A null pointer is therefore reported ahead of an undefined input or a
    // bad id.
    if (!RequireOutputsAndBuffer(exportName, {{answer, "answer"}, {secondAnswer, "second"}}, buff,
                                 buff_len)) {
        return NullPointerStatus();
    }
    return Guarded([&] {
        // One undefined input of the two is enough to stop here. The test runs before the chart is
        // looked up, so a call with both an undefined input and an unknown id is answered as
        // undefined input. Other arguments, such as the tolerance factor, reach the chart
        // untested.
        if (IsUndefined(first) || IsUndefined(second)) {
            return RejectUndefinedInput({answer, secondAnswer}, buff, buff_len);
        }
        return OnHyperChart(id, [&](const HyperChart& hyperChart) {
            // The chart writes its text to the messages stream, and RelayFailureText links that
            // stream to the caller's buffer. Naming kTwoAnswers as the last argument is what keeps
            // that status from being handled as a failure.
            return RelayFailureText(
                buff, buff_len,
                [&](std::ostream& messages) { return evaluate(hyperChart, messages); },
                ChartStatus::kTwoAnswers);
        });
    });
}

// Keeps bits 0 to 7 and drops the rest without reporting it. Going through uint32_t first makes
// the mask work on a plain bit pattern for negative values too: 511 gives 255, 256 gives 0 and -1
// gives 255.
std::uint8_t LowByte(std::int32_t switches) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(switches) & 0xFFu);
}

}  // namespace

extern "C" {

// The two chart inputs are passed twice: as arguments, so that they are tested for the undefined
// value, and through the capture, so that the chart receives them. Keep both uses in step when
// changing the signature, or the wrong value is tested.
CHT_status CHT_HyperChartEvaluateY(HyperChartId id, double x, double z, double a, double b,
                                   double c, double d, double* answer, double* second, char* buff,
                                   int16_t* buff_len) {
    return EvaluateHyperChart("CHT_HyperChartEvaluateY", id, x, z, answer, second, buff, buff_len,
                              [&](const HyperChart& hyperChart, std::ostream& messages) {
                                  return hyperChart.EvaluateY(x, z, a, b, c, d, answer, second,
                                                              messages);
                              });
}

// Here y and z are the tested pair, and the answers are found by EvaluateX. The rest of the path
// is shared with the other exports through EvaluateHyperChart.
CHT_status CHT_HyperChartEvaluateX(HyperChartId id, double y, double z, double a, double b,
                                   double c, double d, double* answer, double* second, char* buff,
                                   int16_t* buff_len) {
    return EvaluateHyperChart("CHT_HyperChartEvaluateX", id, y, z, answer, second, buff, buff_len,
                              [&](const HyperChart& hyperChart, std::ostream& messages) {
                                  return hyperChart.EvaluateX(y, z, a, b, c, d, answer, second,
                                                              messages);
                              });
}

CHT_status CHT_HyperChartEvaluateZ(HyperChartId id, double x, double y, double a, double b,
                                   double c, double d, double* answer, double* second, char* buff,
                                   int16_t* buff_len) {
    return EvaluateHyperChart("CHT_HyperChartEvaluateZ", id, x, y, answer, second, buff, buff_len,
                              [&](const HyperChart& hyperChart, std::ostream& messages) {
                                  return hyperChart.EvaluateZ(x, y, a, b, c, d, answer, second,
                                                              messages);
                              });
}

// toleranceFactor travels only in the capture, so an undefined value there is not caught by the
// shared test and goes to EvaluateZY as given.
CHT_status CHT_HyperChartEvaluateZY(HyperChartId id, double x, double y, double toleranceFactor,
                                    double a, double b, double c, double d, double* answer,
                                    double* second, char* buff, int16_t* buff_len) {
    return EvaluateHyperChart("CHT_HyperChartEvaluateZY", id, x, y, answer, second, buff, buff_len,
                              [&](const HyperChart& hyperChart, std::ostream& messages) {
                                  return hyperChart.EvaluateZY(x, y, toleranceFactor, a, b, c, d,
                                                               answer, second, messages);
                              });
}

CHT_status CHT_HyperChartEvaluateZYEx(HyperChartId id, double x, double y, double toleranceFactor,
                                      int32_t switches, double a, double b, double c, double d,
                                      double* answer, double* second, char* buff,
                                      int16_t* buff_len) {
    return EvaluateHyperChart("CHT_HyperChartEvaluateZYEx", id, x, y, answer, second, buff,
                              buff_len, [&](const HyperChart& hyperChart, std::ostream& messages) {
                                  // This call has one argument more than the one in
                                  // CHT_HyperChartEvaluateZY. A uint8_t converts silently to
                                  // double, so the byte must stay between toleranceFactor and a;
                                  // swapped with a neighbour, the call could still compile with
                                  // shifted values.
                                  return hyperChart.EvaluateZY(x, y, toleranceFactor,
                                                               LowByte(switches), a, b, c, d,
                                                               answer, second, messages);
                              });
}

// Has its own body because it takes one input and returns a coordinate pair, while
// EvaluateHyperChart tests two inputs and rejects undefined ones through RejectUndefinedInput.
CHT_status CHT_HyperChartSinglePointEvaluate(HyperChartId id, double input, double a, double b,
                                             double c, double d, double* xAnswer, double* yAnswer,
                                             char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_HyperChartSinglePointEvaluate";
    if (!RequireOutputsAndBuffer(kName, {{xAnswer, "xAnswer"}, {yAnswer, "yAnswer"}}, buff,
                                 buff_len)) {
        return NullPointerStatus();
    }
    // An undefined input leaves the answers and the buffer as they were.
    if (IsUndefined(input)) return Code(ChartStatus::kUndefinedInput);
    return Guarded([&] {
        return OnHyperChart(id, [&](const HyperChart& hyperChart) {
            // No extra status is named here, unlike in EvaluateHyperChart, so kTwoAnswers gets no
            // special treatment on this path. Both coordinates come from the single call below.
            return RelayFailureText(buff, buff_len, [&](std::ostream& messages) {
                return hyperChart.SinglePointEvaluate(input, a, b, c, d, xAnswer, yAnswer,
                                                      messages);
            });
        });
    });
}

}  // extern "C"
