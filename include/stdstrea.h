// The record readers of chart collection files: curves, curve families
// (XYZs), charts, hyper-charts with their axis-tree nodes, and the whole
// collection. Each reads its record in file order from a ChartFileStream.
// Counts are admitted only when the rest of the file could hold them, so a
// damaged count never sizes anything. A curve family is refused when its
// curves or its settings break what evaluation relies on. Any fault leaves
// the stream faulted and the record partly filled, for the caller to discard.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "chart.h"
#include "chart_file_stream.h"
#include "curve.h"
#include "hypchart.h"
#include "xyz.h"

namespace chartlib {

class ChartCollection;

// Smallest sizes of the parts of a collection file, in bytes, for checking
// counts against the rest of the file: a long 4, a short 2, a double 8, a
// text at least its terminating zero byte.
namespace chartfile {
inline constexpr std::uint64_t kLong = 4;
inline constexpr std::uint64_t kShort = 2;
inline constexpr std::uint64_t kDouble = 8;
inline constexpr std::uint64_t kMinText = 1;
// x, y and slope.
inline constexpr std::uint64_t kPoint = 3 * kDouble;
// Count, z value, four bounds and the reserved block.
inline constexpr std::uint64_t kMinCurve = kLong + kDouble + 4 * kDouble + kReservedBlockSize;
// A curve and its pair-limited flag.
inline constexpr std::uint64_t kMinCurveOfFamily = kMinCurve + kShort;
// Id, file name, curve count, six limits, four corner switches, trailer.
inline constexpr std::uint64_t kMinXYZ =
    kLong + kMinText + kLong + 6 * kDouble + 4 * kShort + kReservedBlockSize;
// Id, ten texts, A to D, width and height, panel count, reserved block.
inline constexpr std::uint64_t kMinChart =
    kLong + 10 * kMinText + 4 * kDouble + 2 * kLong + kLong + kReservedBlockSize;
// Id, title, dimension, eight texts, two counts, reserved block.
inline constexpr std::uint64_t kMinHyperChart =
    kLong + kMinText + kLong + 8 * kMinText + 2 * kLong + kReservedBlockSize;
// Chart id, group size, first child, value.
inline constexpr std::uint64_t kTreeNode = kLong + 2 * kShort + kDouble;
// XYZ trailer sub-versions that add fields.
inline constexpr std::int16_t kCornerZSubVersion = 10;
inline constexpr std::int16_t kLSGSSubVersion = 12;
// Trailer bytes of the corner Z ranges and the four switches after them.
inline constexpr std::size_t kCornerZFieldsSize = 8 * kDouble + 4 * kShort;
// File version from which chart records carry Linear and the header the supplement texts.
inline constexpr std::int16_t kSupplementFileVersion = 19;
}  // namespace chartfile

// Reads count longs into ids, after admitting the count.
inline void ReadIdList(ChartFileStream& stream, std::vector<std::int32_t>& ids) {
    std::int32_t count = 0;
    stream >> count;
    if (!stream.AdmitCount(count, chartfile::kLong)) return;
    ids.assign(static_cast<std::size_t>(count), 0);
    for (std::int32_t& id : ids) stream >> id;
}

inline ChartFileStream& operator>>(ChartFileStream& stream, Curve& curve) {
    std::int32_t numberOfPoints = 0;
    double zValue = 0.0;
    stream >> numberOfPoints >> zValue;
    if (!stream.AdmitCount(numberOfPoints, chartfile::kPoint)) return stream;
    // Straight into the curve's storage: points and stored slopes.
    curve.FillPointsAndSlopes(
        static_cast<std::size_t>(numberOfPoints),
        [&stream](std::span<double> x, std::span<double> y, std::span<double> slopes) {
            stream.ReadDoubleTriples(x, y, slopes);
        });
    std::array<double, 4> bounds{};  // X minimum and maximum, Y minimum and maximum
    stream.ReadDoubles(bounds);
    stream.SkipBytes(kReservedBlockSize);
    curve.SetZValue(zValue);
    curve.SetLimits(bounds[0], bounds[1], bounds[2], bounds[3]);
    curve.UpdateSlopes();
    return stream;
}

// The 512-byte trailer that ends an XYZ record: its sub-version says which
// leading fields it holds; the rest is reserved.
inline void ReadXYZTrailer(ChartFileStream& stream, XYZ& xyz) {
    std::int16_t subVersion = 0;
    stream >> subVersion;
    std::size_t used = chartfile::kShort;
    if (subVersion >= chartfile::kCornerZSubVersion) {
        for (Corner corner :
             {Corner::kLowerLeft, Corner::kUpperLeft, Corner::kUpperRight, Corner::kLowerRight}) {
            double minZ = 0.0;
            double maxZ = 0.0;
            stream >> minZ >> maxZ;
            xyz.SetCornerZRange(corner, minZ, maxZ);
        }
        bool evenIntermediate = false;
        std::int16_t evenIntermediatePoints = 0;
        bool disableMinYOutputChecks = false;
        bool disableMaxYOutputChecks = false;
        stream >> evenIntermediate >> evenIntermediatePoints >> disableMinYOutputChecks >>
            disableMaxYOutputChecks;
        xyz.SetEvenIntermediate(evenIntermediate, evenIntermediatePoints);
        xyz.SetDisableMinYOutputChecks(disableMinYOutputChecks);
        xyz.SetDisableMaxYOutputChecks(disableMaxYOutputChecks);
        used += chartfile::kCornerZFieldsSize;
    }
    if (subVersion >= chartfile::kLSGSSubVersion) {
        double lsgs = 0.0;
        stream >> lsgs;
        xyz.SetLSGS(lsgs);
        used += chartfile::kDouble;
    }
    stream.SkipBytes(kReservedBlockSize - used);
}

inline ChartFileStream& operator>>(ChartFileStream& stream, XYZ& xyz) {
    xyz.Clear();
    std::int32_t xyzId = 0;
    std::string fileName;
    std::int32_t numberOfCurves = 0;
    stream >> xyzId;
    stream.ReadText(fileName);
    stream >> numberOfCurves;
    xyz.SetId(xyzId);
    xyz.SetFileName(std::move(fileName));
    if (!stream.AdmitCount(numberOfCurves, chartfile::kMinCurveOfFamily)) return stream;
    // The pair flags follow all the curves, so the curves wait for them.
    std::vector<Curve> curves;
    curves.reserve(static_cast<std::size_t>(numberOfCurves));
    for (std::int32_t i = 0; i < numberOfCurves && !stream.Faulted(); ++i) {
        stream >> curves.emplace_back();
    }
    std::array<double, 6> limits{};  // X, Y and Z minimum and maximum
    stream.ReadDoubles(limits);
    xyz.SetLimits(limits[0], limits[1], limits[2], limits[3], limits[4], limits[5]);
    std::vector<bool> pairLimited(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        bool limited = false;
        stream >> limited;
        pairLimited[i] = limited;
    }
    xyz.SetCurves(std::move(curves), std::move(pairLimited));
    for (Corner corner :
         {Corner::kLowerLeft, Corner::kUpperLeft, Corner::kUpperRight, Corner::kLowerRight}) {
        bool enabled = false;
        stream >> enabled;
        xyz.SetCornerExtension(corner, enabled);
    }
    ReadXYZTrailer(stream, xyz);
    // Curves out of x order, outside their bounds or without points, and
    // sample counts that would make one evaluation slow, are refused here
    // rather than met half way through an evaluation.
    if (!stream.Faulted() && !xyz.IsEvaluable()) stream.Refuse(StreamFault::kUnsoundRecord);
    return stream;
}

inline ChartFileStream& operator>>(ChartFileStream& stream, Chart& chart) {
    std::int32_t chartId = 0;
    stream >> chartId;
    chart.SetId(chartId);
    // Title, name, figure, page, then the X, Z and Y axis names and units.
    std::array<std::string, 10> texts;
    for (std::string& text : texts) stream.ReadText(text);
    chart.SetTitle(std::move(texts[0]));
    chart.SetName(std::move(texts[1]));
    chart.SetFigureNumber(std::move(texts[2]));
    chart.SetPageNumber(std::move(texts[3]));
    chart.SetXAxis(std::move(texts[4]), std::move(texts[5]));
    chart.SetZAxis(std::move(texts[6]), std::move(texts[7]));
    chart.SetYAxis(std::move(texts[8]), std::move(texts[9]));
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    stream >> a >> b >> c >> d >> width >> height;
    chart.SetABCD(a, b, c, d);
    chart.SetSize(width, height);
    std::int16_t linear = 0;
    if (stream.GetFileVersion() >= chartfile::kSupplementFileVersion) stream >> linear;
    chart.SetLinear(linear);
    std::vector<XYZId> panels;
    ReadIdList(stream, panels);
    chart.SetXYZIds(std::move(panels));
    stream.SkipBytes(kReservedBlockSize);
    return stream;
}

inline ChartFileStream& operator>>(ChartFileStream& stream, HyperTreeNode& node) {
    return stream >> node.chartId >> node.numberOfNodes >> node.firstChild >> node.value;
}

inline ChartFileStream& operator>>(ChartFileStream& stream, HyperChart& hyperChart) {
    std::int32_t hyperChartId = 0;
    std::string title;
    std::int32_t dimension = 0;
    stream >> hyperChartId;
    stream.ReadText(title);
    stream >> dimension;
    hyperChart.SetId(hyperChartId);
    hyperChart.SetTitle(std::move(title));
    hyperChart.SetDimension(dimension);
    // Name and units of the A, B, C and D axes.
    std::array<std::string, 8> texts;
    for (std::string& text : texts) stream.ReadText(text);
    hyperChart.SetAAxis(std::move(texts[0]), std::move(texts[1]));
    hyperChart.SetBAxis(std::move(texts[2]), std::move(texts[3]));
    hyperChart.SetCAxis(std::move(texts[4]), std::move(texts[5]));
    hyperChart.SetDAxis(std::move(texts[6]), std::move(texts[7]));
    std::vector<ChartId> members;
    ReadIdList(stream, members);
    hyperChart.SetChartIds(std::move(members));
    std::int32_t numberOfNodes = 0;
    stream >> numberOfNodes;
    if (!stream.AdmitCount(numberOfNodes, chartfile::kTreeNode)) return stream;
    std::vector<HyperTreeNode> nodes(static_cast<std::size_t>(numberOfNodes));
    for (HyperTreeNode& node : nodes) stream >> node;
    hyperChart.SetNodes(std::move(nodes));
    stream.SkipBytes(kReservedBlockSize);
    return stream;
}

// Reads the whole collection (defined with the collection).
ChartFileStream& operator>>(ChartFileStream& stream, ChartCollection& collection);

}  // namespace chartlib
