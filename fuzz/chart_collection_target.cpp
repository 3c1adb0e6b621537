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

constexpr std::int16_t kBufferSize = 512;

// A caller's message or text buffer with its length.
struct Buffer {
    std::array<char, kBufferSize> text{};
    std::int16_t length = kBufferSize;
    char* data() {
        length = kBufferSize;
        return text.data();
    }
};

// The values an evaluation is tried at: both limits and their middle.
std::array<double, 3> Probes(double low, double high) {
    return {low, low + (high - low) / 2.0, high};
}

void ReadHeader(const std::string& path) {
    Buffer b[8];
    double version = 0.0;
    CHT_GetTechOrderName(b[0].data(), &b[0].length);
    CHT_GetTechOrderDate(b[0].data(), &b[0].length);
    CHT_GetChangeNumber(b[0].data(), &b[0].length);
    CHT_GetChangeDate(b[0].data(), &b[0].length);
    CHT_GetSupplementNumber(b[0].data(), &b[0].length);
    CHT_GetSupplementDate(b[0].data(), &b[0].length);
    CHT_GetTOInformation(path.c_str(), b[0].data(), &b[0].length, b[1].data(), &b[1].length,
                         b[2].data(), &b[2].length, b[3].data(), &b[3].length, &version,
                         b[4].data(), &b[4].length);
    CHT_GetExtendedTOInformation(path.c_str(), b[0].data(), &b[0].length, b[1].data(), &b[1].length,
                                 b[2].data(), &b[2].length, b[3].data(), &b[3].length, b[4].data(),
                                 &b[4].length, b[5].data(), &b[5].length, &version, b[6].data(),
                                 &b[6].length);
}

void ExerciseXYZ(XYZId id) {
    Buffer b;
    std::int32_t curves = 0;
    std::int16_t flag = 0;
    double v[6] = {};
    CHT_GetXYZFileName(id, b.data(), &b.length);
    CHT_GetXYZNumberOfCurves(id, &curves);
    for (std::int32_t c = -1; c <= curves; ++c) {
        std::int32_t points = 0;
        double z = 0, x = 0, y = 0, slope = 0;
        CHT_GetXYZCurvePointCount(id, c, &points);
        CHT_GetXYZNthCurveZValue(id, c, &z);
        CHT_GetXYZNthCurvePairLimited(id, c, &flag);
        CHT_GetXYZNthCurveNthPoint(id, c, 0, &x, &y, &slope);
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
    CHT_GetXYZXMin(id, &v[0]);
    CHT_GetXYZXMax(id, &v[1]);
    CHT_GetXYZYMin(id, &v[2]);
    CHT_GetXYZYMax(id, &v[3]);
    CHT_GetXYZZMin(id, &v[4]);
    CHT_GetXYZZMax(id, &v[5]);
    double a = 0, c = 0, d = 0, e = 0;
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
    const double x = Probes(v[0], v[1])[1];
    const double y = Probes(v[2], v[3])[1];
    CHT_XYZEvaluateZ(id, x, y, &a, &c, &d, "", "", "", "", b.data(), &b.length);
    CHT_XYZEvaluateZY(id, x, y, 0.001, &a, &c, &d, "", "", "", "", b.data(), &b.length);
    const std::string tangents = (ScratchDirectory() / "tangents.txt").string();
    CHT_XYZCreateTangentXYZ(id, y, tangents.c_str());
}

void ExerciseChart(ChartId id) {
    Buffer b;
    for (auto get :
         {CHT_GetChartTitle, CHT_GetChartName, CHT_GetChartFigureNumber, CHT_GetChartPageNumber,
          CHT_GetChartXAxisName, CHT_GetChartXAxisUnits, CHT_GetChartYAxisName,
          CHT_GetChartYAxisUnits, CHT_GetChartZAxisName, CHT_GetChartZAxisUnits}) {
        get(id, b.data(), &b.length);
    }
    double v[6] = {};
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
    CHT_GetChartNumberOfXYZs(id, &n);
    for (std::int32_t i = -1; i <= n; ++i) CHT_GetChartNthXYZId(id, i, &panel);
    CHT_GetChartXMin(id, &v[0]);
    CHT_GetChartXMax(id, &v[1]);
    CHT_GetChartYMin(id, &v[2]);
    CHT_GetChartYMax(id, &v[3]);
    CHT_GetChartZMin(id, &v[4]);
    CHT_GetChartZMax(id, &v[5]);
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
    CHT_ChartEvaluateZ(id, x, y, &a, &c, &d, b.data(), &b.length);
    CHT_ChartEvaluateZY(id, x, y, 0.001, &a, &c, &d, b.data(), &b.length);
    CHT_ChartEvaluateZYEx(id, x, y, -1.0, 0xF8, &a, &c, &d, b.data(), &b.length);
}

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
    double v[6] = {};
    CHT_GetHyperChartXMin(id, &v[0]);
    CHT_GetHyperChartXMax(id, &v[1]);
    CHT_GetHyperChartYMin(id, &v[2]);
    CHT_GetHyperChartYMax(id, &v[3]);
    CHT_GetHyperChartZMin(id, &v[4]);
    CHT_GetHyperChartZMax(id, &v[5]);
    const double x = Probes(v[0], v[1])[1];
    const double y = Probes(v[2], v[3])[1];
    const double z = Probes(v[4], v[5])[1];
    double a = 0, c = 0;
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
    if (charts.size() >= 2) {
        const std::int16_t mapping[2] = {0, 1};
        ChainId chain = 0;
        if (CHT_MakeChain(2, charts.data(), mapping, &chain) == 0) {
            const double seconds[2] = {0.0, 0.0};
            double y[2] = {};
            std::int16_t codes[2] = {};
            CHT_EvaluateChain(chain, 1.0, seconds, y, codes, b.data(), &b.length);
        }
    }
    if (hyperCharts.size() >= 2) {
        const std::int16_t flags[2] = {0, 1};
        HyperChainId chain = 0;
        if (CHT_CreateHyperChain(2, hyperCharts.data(), flags, &chain) != 0) return;
        CHT_GetHyperChainAxes(chain, 0.0, 0.0, 0.0, 0.0, b.data(), &b.length);
        CHT_GetHyperChainAxesValues(chain, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr);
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
    WriteFile(path, data, size);
    ChartLibraryId library = -1;
    if (CHT_OpenChartLibrary(path.c_str(), &library) != 0) return 0;
    ReadHeader(path);
    std::int32_t count = 0;
    std::vector<ChartId> charts;
    std::vector<HyperChartId> hyperCharts;
    CHT_GetNumberOfXYZs(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        XYZId id = 0;
        if (CHT_GetNthXYZId(i, &id) == 0) ExerciseXYZ(id);
    }
    CHT_GetNumberOfCharts(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        ChartId id = 0;
        if (CHT_GetNthChartId(i, &id) != 0) continue;
        ExerciseChart(id);
        charts.push_back(id);
    }
    CHT_GetNumberOfHyperCharts(&count);
    for (std::int32_t i = 0; i < count; ++i) {
        HyperChartId id = 0;
        if (CHT_GetNthHyperChartId(i, &id) != 0) continue;
        ExerciseHyperChart(id);
        hyperCharts.push_back(id);
    }
    ExerciseChains(charts, hyperCharts);
    CHT_CloseChartLibrary(library);
    return 0;
}

}  // namespace orvan_fuzz
