// The CHT_ shells that evaluate one curve family (XYZ) of the current library
// directly, without a chart: no chart range check and no chart prefix.
#include <string>
#include <string_view>

#include "chartlib.h"
#include "chartlib_shell.h"
#include "xyz.h"

using chartlib::ChartStatus;
using chartlib::XYZ;
using namespace chartlib::shell;

namespace {

// The texts an empty axis name or units stands for.
constexpr std::string_view kDefaultUnits = "N/D";

// The caller's text, or its default when the caller's is empty.
std::string_view OrDefault(const char* text, std::string_view fallback) {
    // Reads the first character without a null test, so RequirePointers must have passed the text
    // first. Only a zero-length text takes the default: "" for xUnits becomes "N/D", while " " is
    // kept as given. The view refers to the caller's own characters or to a literal, so nothing is
    // copied and it must not outlive the call.
    return text[0] == '\0' ? fallback : std::string_view(text);
}

// Joins the shared wrappers for the evaluations below: solve gets the curve family and a message
// stream and returns a ChartStatus, which leaves here as the numeric code. The pointers must have
// been checked beforehand, since nothing in here tests them again.
template <typename Solve>
CHT_status SolveOnXYZ(XYZId id, char* buff, std::int16_t* buff_len, Solve&& solve) {
    // Outermost on purpose: an exception from the lookup, from the solve or from building the
    // message text ends as a status instead of reaching a C caller.
    return Guarded([&] {
        // Without a current library (-4) or with an unknown id (-2) the solve never runs, so the
        // answers, the buffer and its length stay as the caller left them.
        return OnXYZ(id, [&](XYZ& xyz) {
            // No status is exempted here, so every negative one copies its text to the caller,
            // -200 for two answers included. On success the buffer and its length are not touched.
            return RelayFailureText(buff, buff_len,
                                    [&](std::ostream& messages) { return solve(xyz, messages); });
        });
    });
}

// The pointers of a direct evaluation: its answers, the axis texts, then the
// message buffer and its length.
bool RequirePointers(const char* exportName, std::initializer_list<Named> answers,
                     std::initializer_list<const char*> texts, const char* buff,
                     const std::int16_t* buff_len) {
    if (!RequireOutputs(exportName, answers)) return false;
    // The texts arrive without their parameter names, so a development build prints "text
    // parameter is NULL in CHT_XYZEvaluateY" whichever of them is null.
    for (const char* text : texts) {
        if (!RequireArguments(exportName, {{text, "text"}})) return false;
    }
    // Only the two pointers are tested; the capacity that buff_len points to is left to the code
    // that fills the buffer.
    return RequireBuffer(buff, buff_len, exportName);
}

}  // namespace

extern "C" {

CHT_status CHT_XYZEvaluateY(XYZId id, double x, double z, double* yAnswer, double* yLimit,
                            const char* xName, const char* xUnits, const char* yName,
                            const char* yUnits, const char* zName, const char* zUnits, char* buff,
                            int16_t* buff_len) {
    constexpr const char* kName = "CHT_XYZEvaluateY";
    // With yLimit null, a development build prints "NULL yLimit parameter in CHT_XYZEvaluateY" and
    // aborts; a release build returns -208 with yAnswer still unwritten.
    if (!RequirePointers(kName, {{yAnswer, "yAnswer"}, {yLimit, "yLimit"}},
                         {xName, xUnits, yName, yUnits, zName, zUnits}, buff, buff_len))
        return NullPointerStatus();
    return SolveOnXYZ(id, buff, buff_len, [&](XYZ& xyz, std::ostream& messages) {
        // The six texts share one type, so a swapped pair would still compile; keep name before
        // units, in the order X, Y, Z.
        return xyz.SolveForY(x, z, yAnswer, yLimit, OrDefault(xName, "X"),
                             OrDefault(xUnits, kDefaultUnits), OrDefault(yName, "Y"),
                             OrDefault(yUnits, kDefaultUnits), OrDefault(zName, "Z"),
                             OrDefault(zUnits, kDefaultUnits), messages);
    });
}

// Both answer pointers are required, even from a caller that expects a single X.
CHT_status CHT_XYZEvaluateX(XYZId id, double y, double z, double* xAnswer1, double* xAnswer2,
                            double* xLimit, const char* xName, const char* xUnits,
                            const char* yName, const char* yUnits, const char* zName,
                            const char* zUnits, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_XYZEvaluateX";
    if (!RequirePointers(kName,
                         {{xAnswer1, "xAnswer1"}, {xAnswer2, "xAnswer2"}, {xLimit, "xLimit"}},
                         {xName, xUnits, yName, yUnits, zName, zUnits}, buff, buff_len))
        return NullPointerStatus();
    return SolveOnXYZ(id, buff, buff_len, [&](XYZ& xyz, std::ostream& messages) {
        return xyz.SolveForX(y, z, xAnswer1, xAnswer2, xLimit, OrDefault(xName, "X"),
                             OrDefault(xUnits, kDefaultUnits), OrDefault(yName, "Y"),
                             OrDefault(yUnits, kDefaultUnits), OrDefault(zName, "Z"),
                             OrDefault(zUnits, kDefaultUnits), messages);
    });
}

// Takes no texts for Z, the value being solved for, because SolveForZ accepts only those of X and
// Y.
CHT_status CHT_XYZEvaluateZ(XYZId id, double x, double y, double* zAnswer1, double* zAnswer2,
                            double* zLimit, const char* xName, const char* xUnits,
                            const char* yName, const char* yUnits, char* buff, int16_t* buff_len) {
    constexpr const char* kName = "CHT_XYZEvaluateZ";
    if (!RequirePointers(kName,
                         {{zAnswer1, "zAnswer1"}, {zAnswer2, "zAnswer2"}, {zLimit, "zLimit"}},
                         {xName, xUnits, yName, yUnits}, buff, buff_len))
        return NullPointerStatus();
    return SolveOnXYZ(id, buff, buff_len, [&](XYZ& xyz, std::ostream& messages) {
        return xyz.SolveForZ(x, y, zAnswer1, zAnswer2, zLimit, OrDefault(xName, "X"),
                             OrDefault(xUnits, kDefaultUnits), OrDefault(yName, "Y"),
                             OrDefault(yUnits, kDefaultUnits), messages);
    });
}

// Differs from CHT_XYZEvaluateZ in the solver it calls and in toleranceFactor, which is handed on
// unchecked.
CHT_status CHT_XYZEvaluateZY(XYZId id, double x, double y, double toleranceFactor, double* zAnswer1,
                             double* zAnswer2, double* zLimit, const char* xName,
                             const char* xUnits, const char* yName, const char* yUnits, char* buff,
                             int16_t* buff_len) {
    constexpr const char* kName = "CHT_XYZEvaluateZY";
    if (!RequirePointers(kName,
                         {{zAnswer1, "zAnswer1"}, {zAnswer2, "zAnswer2"}, {zLimit, "zLimit"}},
                         {xName, xUnits, yName, yUnits}, buff, buff_len))
        return NullPointerStatus();
    return SolveOnXYZ(id, buff, buff_len, [&](XYZ& xyz, std::ostream& messages) {
        return xyz.SolveForZY(x, y, toleranceFactor, zAnswer1, zAnswer2, zLimit,
                              OrDefault(xName, "X"), OrDefault(xUnits, kDefaultUnits),
                              OrDefault(yName, "Y"), OrDefault(yUnits, kDefaultUnits), messages);
    });
}

// One input yields both coordinates, and only the Z texts are passed, with "Z" and "N/D" as their
// defaults.
CHT_status CHT_XYZSinglePointEvaluate(XYZId id, double input, double* xAnswer, double* yAnswer,
                                      const char* zName, const char* zUnits, char* buff,
                                      int16_t* buff_len) {
    constexpr const char* kName = "CHT_XYZSinglePointEvaluate";
    if (!RequirePointers(kName, {{xAnswer, "xAnswer"}, {yAnswer, "yAnswer"}}, {zName, zUnits}, buff,
                         buff_len))
        return NullPointerStatus();
    return SolveOnXYZ(id, buff, buff_len, [&](XYZ& xyz, std::ostream& messages) {
        return xyz.SinglePointEvaluate(input, xAnswer, yAnswer, OrDefault(zName, "Z"),
                                       OrDefault(zUnits, kDefaultUnits), messages);
    });
}

// Has no message buffer, so it bypasses SolveOnXYZ and a failure is reported by its status alone.
// An empty path passes the null check and goes on to WriteTangentFile.
CHT_status CHT_XYZCreateTangentXYZ(XYZId id, double intercept, const char* path) {
    if (!RequireArguments("CHT_XYZCreateTangentXYZ", {{path, "path"}})) return NullPointerStatus();
    return Guarded([&] {
        return OnXYZ(id, [&](const XYZ& xyz) {
            // The path is copied into a string inside Guarded, so running out of memory here
            // returns -208 rather than throwing.
            return Code(xyz.WriteTangentFile(intercept, std::string(path)));
        });
    });
}

}  // extern "C"
