// A chart collection file opened through the chart library's C interface:
// every getter of every record, every evaluation at the middle and the
// corners of each record's limits, chains over the first records, close.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chartlib.h"
#include "fuzz_scratch.h"
#include "fuzz_targets.h"

namespace orvan_fuzz {
namespace {

// It has the 16-bit type of the length the library takes by address, so it can initialise
// Buffer::length directly.
constexpr std::int16_t kBufferSize = 512;

// A caller's message or text buffer with its length.
struct Buffer {
    std::array<char, kBufferSize> text{};
    std::int16_t length = kBufferSize;
    // Puts the full capacity back before each use, because the library gets length by address and
    // may have changed it in an earlier call. Call sites pass data() and &length together; the
    // order in which the two arguments are evaluated does not matter, as the second is just an
    // address.
    char* data() {
        length = kBufferSize;
        return text.data();
    }
};

// The values an evaluation is tried at: both limits and their middle.
std::array<double, 3> Probes(double low, double high) {
    // Limits of 2 and 10 give 2, 6 and 10. Element 1 is the middle, which callers pick out by that
    // index. Nothing is filtered: infinite or NaN limits from the file go on into the evaluations.
    return {low, low + (high - low) / 2.0, high};
}

// x, y and z minimum and maximum of one record, read by its six getters.
template <typename Id>
std::array<double, 6> Limits(Id id, const std::array<CHT_status (*)(Id, double*), 6>& getters) {
    std::array<double, 6> v{};
    // The order of the getters fixes the layout callers index: v[0] and v[1] are the x limits,
    // v[2] and v[3] y, v[4] and v[5] z. Statuses are ignored, so a limit that a getter leaves
    // unwritten stays 0.0.
    for (std::size_t i = 0; i < v.size(); ++i) getters[i](id, &v[i]);
    return v;
}

// The current library's ids of one record kind, in file order.
template <typename Id>
std::vector<Id> Ids(CHT_status (*count)(std::int32_t*), CHT_status (*nth)(std::int32_t, Id*)) {
    // Starting at zero makes the list empty when the count call fails without writing.
    std::int32_t n = 0;
    count(&n);
    std::vector<Id> ids;
    for (std::int32_t i = 0; i < n; ++i) {
        Id id = 0;
        // An id is kept when its status is 0, so the list can be shorter than n, and a position in
        // it need not be the record's index in the file.
        if (nth(i, &id) == 0) ids.push_back(id);
    }
    return ids;
}

// The first six getters take neither a path nor an id, so they depend on the library having been
// opened first. They can share b[0] because their texts are not used afterwards.
void ReadHeader(const std::string& path) {
    Buffer b[8];
    double version = 0.0;
    CHT_GetTechOrderName(b[0].data(), &b[0].length);
    CHT_GetTechOrderDate(b[0].data(), &b[0].length);
    CHT_GetChangeNumber(b[0].data(), &b[0].length);
    CHT_GetChangeDate(b[0].data(), &b[0].length);
    CHT_GetSupplementNumber(b[0].data(), &b[0].length);
    CHT_GetSupplementDate(b[0].data(), &b[0].length);
    // This call and the next take the path instead, and each fills several texts at once, so every
    // text needs a buffer of its own.
    CHT_GetTOInformation(path.c_str(), b[0].data(), &b[0].length, b[1].data(), &b[1].length,
                         b[2].data(), &b[2].length, b[3].data(), &b[3].length, &version,
                         b[4].data(), &b[4].length);
    CHT_GetExtendedTOInformation(path.c_str(), b[0].data(), &b[0].length, b[1].data(), &b[1].length,
                                 b[2].data(), &b[2].length, b[3].data(), &b[3].length, b[4].data(),
                                 &b[4].length, b[5].data(), &b[5].length, &version, b[6].data(),
                                 &b[6].length);
}

// Runs one XYZ record through its getters, then its evaluations. Statuses and results are not
// checked: the calls are made for their own sake, with a, c, d and e overwritten from one to the
// next.
void ExerciseXYZ(XYZId id) {
    Buffer b;
    std::int32_t curves = 0;
    std::int16_t flag = 0;
    std::array<double, 6> v{};
    CHT_GetXYZFileName(id, b.data(), &b.length);
    CHT_GetXYZNumberOfCurves(id, &curves);
    // Goes one step outside the range at both ends: with 3 curves, c takes -1, 0, 1, 2 and 3.
    for (std::int32_t c = -1; c <= curves; ++c) {
        std::int32_t points = 0;
        double z = 0, x = 0, y = 0, slope = 0;
        CHT_GetXYZCurvePointCount(id, c, &points);
        CHT_GetXYZNthCurveZValue(id, c, &z);
        CHT_GetXYZNthCurvePairLimited(id, c, &flag);
        CHT_GetXYZNthCurveNthPoint(id, c, 0, &x, &y, &slope);
        // With 5 points the three calls ask for indexes 0, 4 and 5, the last being the count
        // itself. If the count stays 0, they ask for 0, -1 and 0.
        CHT_GetXYZNthCurveNthPoint(id, c, points - 1, &x, &y, &slope);
        CHT_GetXYZNthCurveNthPoint(id, c, points, &x, &y, &slope);
    }
    CHT_GetXYZLowerLeftCorner(id, &flag);
    CHT_GetXYZUpperLeftCorner(id, &flag);
    CHT_GetXYZUpperRightCorner(id, &flag);
    CHT_GetXYZLowerRightCorner(id, &flag);
    CHT_GetDisableMinYOutputChecks(id, &flag);
    CHT_GetDisableMaxYOutputChecks(id, &flag);
    for (auto get :
         {CHT_GetXYZLLMinZ, CHT_GetXYZLLMaxZ, CHT_GetXYZULMinZ, CHT_GetXYZULMaxZ, CHT_GetXYZURMinZ,
          CHT_GetXYZURMaxZ, CHT_GetXYZLRMinZ, CHT_GetXYZLRMaxZ, CHT_GetLSGS}) {
        get(id, &v[0]);
    }
    // Replaces the whole array, including v[0], which the loop above used as a throwaway target.
    v = Limits<XYZId>(id, {CHT_GetXYZXMin, CHT_GetXYZXMax, CHT_GetXYZYMin, CHT_GetXYZYMax,
                           CHT_GetXYZZMin, CHT_GetXYZZMax});
    double a = 0, c = 0, d = 0, e = 0;
    // Three z values with three x and three y values each make 9 evaluations of y and 9 of x,
    // covering the corners, the edge middles and the centre of the limits.
    for (const double z : Probes(v[4], v[5])) {
        CHT_GetXYZCurveMinMaxes(id, z, &a, &c, &d, &e);
        CHT_XYZSinglePointEvaluate(id, z, &a, &c, "", "", b.data(), &b.length);
        for (const double x : Probes(v[0], v[1])) {
            CHT_XYZEvaluateY(id, x, z, &a, &c, "", "", "", "", "", "", b.data(), &b.length);
        }
        for (const double y : Probes(v[2], v[3])) {
            CHT_XYZEvaluateX(id, y, z, &a, &c, &d, "", "", "", "", "", "", b.data(), &b.length);
        }
    }
    // The evaluations that solve for z are tried at one point, the middle of the x and y limits.
    const double x = Probes(v[0], v[1])[1];
    const double y = Probes(v[2], v[3])[1];
    CHT_XYZEvaluateZ(id, x, y, &a, &c, &d, "", "", "", "", b.data(), &b.length);
    CHT_XYZEvaluateZY(id, x, y, 0.001, &a, &c, &d, "", "", "", "", b.data(), &b.length);
    // The name is fixed, so every record of every input is given the same path in the scratch
    // directory.
    const std::string tangents = (ScratchDirectory() / "tangents.txt").string();
    CHT_XYZCreateTangentXYZ(id, y, tangents.c_str());
}

// Follows the pattern of ExerciseXYZ for a chart: texts and values first, then the limits, then
// evaluations at the points those limits give.
void ExerciseChart(ChartId id) {
    Buffer b;
    for (auto get :
         {CHT_GetChartTitle, CHT_GetChartName, CHT_GetChartFigureNumber, CHT_GetChartPageNumber,
          CHT_GetChartXAxisName, CHT_GetChartXAxisUnits, CHT_GetChartYAxisName,
          CHT_GetChartYAxisUnits, CHT_GetChartZAxisName, CHT_GetChartZAxisUnits}) {
        get(id, b.data(), &b.length);
    }
    std::array<double, 6> v{};
    for (auto get :
         {CHT_GetChartAValue, CHT_GetChartBValue, CHT_GetChartCValue, CHT_GetChartDValue}) {
        get(id, &v[0]);
    }
    std::int16_t linear = 0;
    std::int32_t n = 0;
    XYZId panel = 0;
    CHT_GetChartLinear(id, &linear);
    CHT_GetChartWidth(id, &n);
    CHT_GetChartHeight(id, &n);
    // n held the width and the height before this, so the XYZ count has to be read last, directly
    // before the loop that uses it.
    CHT_GetChartNumberOfXYZs(id, &n);
    // With 2 XYZs the indexes are -1, 0, 1 and 2, so both neighbours of the valid range are asked
    // for too.
    for (std::int32_t i = -1; i <= n; ++i) CHT_GetChartNthXYZId(id, i, &panel);
    v = Limits<ChartId>(id, {CHT_GetChartXMin, CHT_GetChartXMax, CHT_GetChartYMin, CHT_GetChartYMax,
                             CHT_GetChartZMin, CHT_GetChartZMax});
    double a = 0, c = 0, d = 0;
    for (const double z : Probes(v[4], v[5])) {
        CHT_ChartSinglePointEvaluate(id, z, &a, &c, b.data(), &b.length);
        for (const double x : Probes(v[0], v[1])) {
            CHT_ChartEvaluateY(id, x, z, &a, &c, &d, b.data(), &b.length);
        }
        for (const double y : Probes(v[2], v[3])) {
            CHT_ChartEvaluateX(id, y, z, &a, &c, &d, b.data(), &b.length);
        }
    }
    const double x = Probes(v[0], v[1])[1];
    const double y = Probes(v[2], v[3])[1];
    // All three ways of solving for z get the same middle point, differing in the extra arguments
    // they take.
    CHT_ChartEvaluateZ(id, x, y, &a, &c, &d, b.data(), &b.length);
    CHT_ChartEvaluateZY(id, x, y, 0.001, &a, &c, &d, b.data(), &b.length);
    CHT_ChartEvaluateZYEx(id, x, y, -1.0, 0xF8, &a, &c, &d, b.data(), &b.length);
}

// Evaluates at the middle of the limits alone and varies the extra axes instead. The dimension is
// read but does not choose how many axes are passed: all four are given each time.
void ExerciseHyperChart(HyperChartId id) {
    Buffer b;
    for (auto get :
         {CHT_GetHyperChartTitle, CHT_GetHyperChartAAxisName, CHT_GetHyperChartAAxisUnits,
          CHT_GetHyperChartBAxisName, CHT_GetHyperChartBAxisUnits, CHT_GetHyperChartCAxisName,
          CHT_GetHyperChartCAxisUnits, CHT_GetHyperChartDAxisName, CHT_GetHyperChartDAxisUnits}) {
        get(id, b.data(), &b.length);
    }
    std::int16_t dimension = 0;
    std::int32_t n = 0;
    ChartId member = 0;
    CHT_GetHyperChartDimension(id, &dimension);
    CHT_GetHyperChartNumberOfCharts(id, &n);
    for (std::int32_t i = -1; i <= n; ++i) CHT_GetHyperChartNthChartId(id, i, &member);
    const std::array<double, 6> v = Limits<HyperChartId>(
        id, {CHT_GetHyperChartXMin, CHT_GetHyperChartXMax, CHT_GetHyperChartYMin,
             CHT_GetHyperChartYMax, CHT_GetHyperChartZMin, CHT_GetHyperChartZMax});
    const double x = Probes(v[0], v[1])[1];
    const double y = Probes(v[2], v[3])[1];
    const double z = Probes(v[4], v[5])[1];
    double a = 0, c = 0;
    // One value fills all four axis arguments, so the combinations are 0,0,0,0 then 5,5,5,5 then
    // 10,10,10,10, never a mixture. With six evaluations each, that is 18 per hyper-chart.
    for (const double axis : {0.0, 5.0, 10.0}) {
        CHT_HyperChartEvaluateY(id, x, z, axis, axis, axis, axis, &a, &c, b.data(), &b.length);
        CHT_HyperChartEvaluateX(id, y, z, axis, axis, axis, axis, &a, &c, b.data(), &b.length);
        CHT_HyperChartEvaluateZ(id, x, y, axis, axis, axis, axis, &a, &c, b.data(), &b.length);
        CHT_HyperChartEvaluateZY(id, x, y, 0.001, axis, axis, axis, axis, &a, &c, b.data(),
                                 &b.length);
        CHT_HyperChartEvaluateZYEx(id, x, y, -1.0, 0xF8, axis, axis, axis, axis, &a, &c, b.data(),
                                   &b.length);
        CHT_HyperChartSinglePointEvaluate(id, z, axis, axis, axis, axis, &a, &c, b.data(),
                                          &b.length);
    }
}

// A chain over the first two charts and a hyper-chain over the first two
// hyper-charts, when the library has them.
void ExerciseChains(const std::vector<ChartId>& charts,
                    const std::vector<HyperChartId>& hyperCharts) {
    Buffer b;
    // Too few charts, or a chain that cannot be made, skips this block alone; the hyper-charts
    // below are still tried.
    if (charts.size() >= 2) {
        const std::int16_t mapping[2] = {0, 1};
        ChainId chain = 0;
        if (CHT_MakeChain(2, charts.data(), mapping, &chain) == 0) {
            // These arrays have one element per chart in the chain, so their size must change
            // together with the 2 passed to CHT_MakeChain.
            const double seconds[2] = {0.0, 0.0};
            double y[2] = {};
            std::int16_t codes[2] = {};
            CHT_EvaluateChain(chain, 1.0, seconds, y, codes, b.data(), &b.length);
        }
    }
    if (hyperCharts.size() >= 2) {
        const std::int16_t flags[2] = {0, 1};
        HyperChainId chain = 0;
        // Returning here leaves the whole function, which is harmless while this is its last
        // block; a step added after it would be skipped.
        if (CHT_CreateHyperChain(2, hyperCharts.data(), flags, &chain) != 0) return;
        CHT_GetHyperChainAxes(chain, 0.0, 0.0, 0.0, 0.0, b.data(), &b.length);
        // Passes null for all eight results, as a caller wanting none of them might.
        CHT_GetHyperChainAxesValues(chain, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
        // Both stages are evaluated before the intermediate values and the interpolation are
        // requested. The bound is the number of hyper-charts in the chain.
        for (std::int32_t stage = 0; stage < 2; ++stage) {
            CHT_HyperChainEvaluateY(chain, stage, 1.0, 1.0);
        }
        double result = 0;
        double* answer = nullptr;
        double* second = nullptr;
        std::int16_t status = 0;
        CHT_GetHyperChainIntermediateValues(chain, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, &answer, &second, &status, b.data(),
                                            &b.length);
        CHT_HyperChainInterpolate(chain, &result);
    }
}

}  // namespace

int ChartCollection(const std::uint8_t* data, std::size_t size) {
    const std::string path = (ScratchDirectory() / "collection.col").string();
    // The library opens a path, not memory, so the bytes have to be a file first. Each input
    // overwrites the one before.
    WriteFile(path, data, size);
    ChartLibraryId library = -1;
    // Bytes the library refuses are an ordinary outcome: the run ends here, with nothing to close.
    if (CHT_OpenChartLibrary(path.c_str(), &library) != 0) return 0;
    ReadHeader(path);
    for (const XYZId id : Ids(CHT_GetNumberOfXYZs, CHT_GetNthXYZId)) ExerciseXYZ(id);
    // Kept in a variable, unlike the XYZ ids, because ExerciseChains needs the list again.
    const std::vector<ChartId> charts = Ids(CHT_GetNumberOfCharts, CHT_GetNthChartId);
    for (const ChartId id : charts) ExerciseChart(id);
    const std::vector<HyperChartId> hyperCharts =
        Ids(CHT_GetNumberOfHyperCharts, CHT_GetNthHyperChartId);
    for (const HyperChartId id : hyperCharts) ExerciseHyperChart(id);
    ExerciseChains(charts, hyperCharts);
    // Closing comes last, since the getters, the ids and the chains above all work on the open
    // library.
    CHT_CloseChartLibrary(library);
    return 0;
}

}  // namespace orvan_fuzz
