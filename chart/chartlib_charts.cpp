// The CHT_ shells that evaluate one chart of the current library.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "chart.h"
#include "chartlib.h"
#include "chartlib_shell.h"

using chartlib::Chart;
using chartlib::ChartStatus;
using namespace chartlib::shell;

namespace {

// One of a chart export's three answers and the name of its parameter.
struct Answer {
    // Where the caller wants the answer. It may be null until EvaluateChart has checked it.
    double* pointer;
    // Passed with the pointer to the null check, so it should match the parameter's name in the
    // export.
    const char* parameter;
};
using Answers = std::array<Answer, 3>;

// The evaluation of a chart export with its three answers: the pointers, the
// undefined-input test, the current library and the chart's id, then one
// class operation whose failure text goes into the caller's buffer.
template <typename Evaluate>
CHT_status EvaluateChart(const char* exportName, ChartId id, double first, double second,
                         const Answers& answers, char* buff, std::int16_t* buff_len,
                         Evaluate&& evaluate) {
    // Short names for the three answers, used for the pointer check and again when an undefined
    // input is rejected.
    const Answer& a = answers[0];
    const Answer& b = answers[1];
    const Answer& c = answers[2];
    // Done before anything else, since both the undefined-input path and the evaluation are given
    // these pointers.
    if (!RequireOutputsAndBuffer(
            exportName,
            {{a.pointer, a.parameter}, {b.pointer, b.parameter}, {c.pointer, c.parameter}}, buff,
            buff_len)) {
        return NullPointerStatus();
    }
    return Guarded([&] {
        // Tested ahead of the library and the id, so an undefined input is reported as such even
        // when no library is current or the id names no chart. first and second are the export's
        // two chart inputs in its own order.
        if (IsUndefined(first) || IsUndefined(second)) {
            return RejectUndefinedInput({a.pointer, b.pointer, c.pointer}, buff, buff_len);
        }
        // The stream that evaluate writes to belongs to RelayFailureText, which takes the code
        // evaluate returns and deals with the caller's buffer.
        return OnChart(id, [&](const Chart& chart) {
            return RelayFailureText(
                buff, buff_len, [&](std::ostream& messages) { return evaluate(chart, messages); });
        });
    });
}

}  // namespace

extern "C" {

// Solves for y, with x as the first input and z as the second.
CHT_status CHT_ChartEvaluateY(ChartId id, double x, double z, double* y1, double* y2,
                              double* yLimit, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_ChartEvaluateY";
    // The outer braces are the std::array, the next its inner array, and the innermost one Answer
    // each. The lambda may capture by reference because EvaluateChart runs it before returning.
    return EvaluateChart(kName, id, x, z, {{{y1, "y1"}, {y2, "y2"}, {yLimit, "yLimit"}}}, buff,
                         buff_len, [&](const Chart& chart, std::ostream& messages) {
                             return chart.EvaluateY(x, z, y1, y2, yLimit, messages);
                         });
}

// Solves for x, so the inputs are y and z. The lambda repeats that order for Chart::EvaluateX, and
// since all are doubles the compiler would not notice a swap.
CHT_status CHT_ChartEvaluateX(ChartId id, double y, double z, double* x1, double* x2,
                              double* xLimit, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_ChartEvaluateX";
    return EvaluateChart(kName, id, y, z, {{{x1, "x1"}, {x2, "x2"}, {xLimit, "xLimit"}}}, buff,
                         buff_len, [&](const Chart& chart, std::ostream& messages) {
                             return chart.EvaluateX(y, z, x1, x2, xLimit, messages);
                         });
}

// Solves for z from x and y, with no tolerance from the caller.
CHT_status CHT_ChartEvaluateZ(ChartId id, double x, double y, double* z1, double* z2,
                              double* zLimit, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_ChartEvaluateZ";
    return EvaluateChart(kName, id, x, y, {{{z1, "z1"}, {z2, "z2"}, {zLimit, "zLimit"}}}, buff,
                         buff_len, [&](const Chart& chart, std::ostream& messages) {
                             return chart.EvaluateZ(x, y, z1, z2, zLimit, messages);
                         });
}

// Like CHT_ChartEvaluateZ but through EvaluateZY with a tolerance factor. Only x and y get the
// undefined-input test; toleranceFactor goes straight to the chart.
CHT_status CHT_ChartEvaluateZY(ChartId id, double x, double y, double toleranceFactor, double* z1,
                               double* z2, double* zLimit, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_ChartEvaluateZY";
    return EvaluateChart(kName, id, x, y, {{{z1, "z1"}, {z2, "z2"}, {zLimit, "zLimit"}}}, buff,
                         buff_len, [&](const Chart& chart, std::ostream& messages) {
                             return chart.EvaluateZY(x, y, toleranceFactor, z1, z2, zLimit,
                                                     messages);
                         });
}

// Calls the EvaluateZY overload that takes switches as well, and otherwise matches
// CHT_ChartEvaluateZY.
CHT_status CHT_ChartEvaluateZYEx(ChartId id, double x, double y, double toleranceFactor,
                                 int32_t switches, double* z1, double* z2, double* zLimit,
                                 char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_ChartEvaluateZYEx";
    // Only the low byte carries switches.
    const auto lowByte = static_cast<std::uint8_t>(static_cast<std::uint32_t>(switches) & 0xFFu);
    // Higher bits are dropped without an error: 0x102 arrives as 0x02, and -1 as 0xFF. The cast to
    // unsigned comes first so that the mask works on a plain bit pattern for negative values too.
    return EvaluateChart(kName, id, x, y, {{{z1, "z1"}, {z2, "z2"}, {zLimit, "zLimit"}}}, buff,
                         buff_len, [&](const Chart& chart, std::ostream& messages) {
                             return chart.EvaluateZY(x, y, toleranceFactor, lowByte, z1, z2, zLimit,
                                                     messages);
                         });
}

// Has its own body because EvaluateChart is built for two inputs and three answers, and this has
// one input and two answers.
CHT_status CHT_ChartSinglePointEvaluate(ChartId id, double input, double* xAnswer, double* yAnswer,
                                        char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_ChartSinglePointEvaluate";
    // Comes before the undefined test, so a null pointer is reported even when the input is
    // undefined too.
    if (!RequireOutputsAndBuffer(kName, {{xAnswer, "xAnswer"}, {yAnswer, "yAnswer"}}, buff,
                                 buff_len)) {
        return NullPointerStatus();
    }
    // An undefined input leaves the answers and the buffer as they were.
    if (IsUndefined(input)) return Code(ChartStatus::kUndefinedInput);
    // From here on the path is the same as in EvaluateChart: find the chart, run one operation,
    // relay its text.
    return Guarded([&] {
        return OnChart(id, [&](const Chart& chart) {
            return RelayFailureText(buff, buff_len, [&](std::ostream& messages) {
                return chart.SinglePointEvaluate(input, xAnswer, yAnswer, messages);
            });
        });
    });
}

}  // extern "C"
