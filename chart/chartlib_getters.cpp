// The CHT_ getters: counts, ids in file order, header texts and the
// properties of charts, curve families (XYZs) and hyper-charts of the current
// library. Each stores its preset first, then answers -4 without a current
// library, -2 for an id that names no record, -3 for an index out of range.
#include <cstdint>
#include <string>
#include <type_traits>

#include "chart.h"
#include "chartcol.h"
#include "chartlib.h"
#include "chartlib_shell.h"
#include "curve.h"
#include "hypchart.h"
#include "xyz.h"

using chartlib::Chart;
using chartlib::ChartCollection;
using chartlib::ChartStatus;
using chartlib::CopyWrappedToBuffer;
using chartlib::Corner;
using chartlib::Curve;
using chartlib::HyperChart;
using chartlib::XYZ;
using namespace chartlib::shell;

namespace {

// Both constants have the type CHT_status, so a lambda that returns kBadIndex on one path and kOk
// on another still deduces a single return type.
const CHT_status kOk = Code(ChartStatus::kSuccess);
const CHT_status kBadIndex = Code(ChartStatus::kIndexOutOfRange);

// Accepts 0 to count - 1: with a count of 3, the indexes 0, 1 and 2. A count of 0 accepts nothing.
// Negative indexes are refused here, which the later casts to std::size_t depend on.
bool InRange(std::int32_t index, std::int32_t count) {
    return index >= 0 && index < count;
}

// Stores preset in the caller's out-parameter, then runs body at the boundary.
template <typename T, typename Body>
CHT_status WithPreset(const char* exportName, T* out, T preset, Body&& body) {
    // The check has to precede the store. Whatever the export calls its parameter, it is passed to
    // the check as "value".
    if (!RequireOutputs(exportName, {{out, "value"}})) return NullPointerStatus();
    *out = preset;
    // If body fails before it stores an answer, the preset stays in the caller's variable, so the
    // caller finds a known value beside the failure code.
    return Guarded(body);
}

// The caller's text buffer and its length: both required. The export is
// named by the function the getter was called from (a builtin both compilers
// have: clang 14 has no std::source_location with this standard library).
bool RequireTextBuffer(char* buffer, std::int16_t* length, const char* exportName) {
    // Neither pointer is written here, so a text getter that fails later has not touched the
    // caller's buffer through this check.
    return RequireOutputs(exportName, {{buffer, "buffer"}, {length, "length"}});
}

// A text of the current library's header, copied on success only.
template <typename Text>
CHT_status HeaderText(char* buffer, std::int16_t* length, Text&& text,
                      const char* where = __builtin_FUNCTION()) {
    // As a default argument, __builtin_FUNCTION() is evaluated where HeaderText is called, so
    // where holds the export's name although no export passes it.
    if (!RequireTextBuffer(buffer, length, where)) return NullPointerStatus();
    return Guarded([&] {
        return OnCurrentLibrary([&](const ChartCollection& collection) {
            // text may return a temporary string, as the getters that add a prefix do. It lives
            // until the end of this statement, so the copy must be made here and no reference
            // kept.
            CopyWrappedToBuffer(buffer, length, text(collection));
            return kOk;
        });
    });
}

// The n-th id of a file-order list of the current library.
template <typename Count, typename Nth>
CHT_status NthId(const char* exportName, std::int32_t index, std::int32_t* id, std::int32_t preset,
                 Count&& count, Nth&& nth) {
    // The preset is a parameter because the lists differ: charts and curve families use -1,
    // hyper-charts 0.
    return WithPreset(exportName, id, preset, [&] {
        return OnCurrentLibrary([&](const ChartCollection& collection) {
            // count is asked of the same collection that nth reads, and nth is not called unless
            // the index is within it.
            if (!InRange(index, count(collection))) return kBadIndex;
            *id = nth(collection, index);
            return kOk;
        });
    });
}

// Runs use on the chart, curve family or hyper-chart that id names.
template <typename Record, typename Use>
CHT_status OnRecord(std::int32_t id, Use&& use) {
    // The record type is chosen at compile time, and the branches for other types are discarded,
    // so use needs to accept only the one Record it was written for.
    if constexpr (std::is_same_v<Record, Chart>) {
        return OnChart(id, use);
    } else if constexpr (std::is_same_v<Record, XYZ>) {
        return OnXYZ(id, use);
    } else {
        // Chart and XYZ were handled above, so any type other than HyperChart stops the build here
        // instead of being looked up as a hyper-chart.
        static_assert(std::is_same_v<Record, HyperChart>);
        return OnHyperChart(id, use);
    }
}

// Stores preset, then the value read from the record that id names.
template <typename Record, typename T, typename Read>
CHT_status RecordValue(const char* exportName, std::int32_t id, T* out, T preset, Read&& read) {
    // The value path of all simple property getters: check the pointer, store the preset, find the
    // record, overwrite with the value read. An unknown id therefore leaves the preset.
    return WithPreset(exportName, out, preset, [&] {
        // Record can't be deduced from the arguments and has to be named, as here.
        return OnRecord<Record>(id, [&](const Record& record) {
            *out = read(record);
            return kOk;
        });
    });
}

// A text of the record that id names, copied on success only.
template <typename Record, typename Read>
CHT_status RecordText(std::int32_t id, char* buffer, std::int16_t* length, Read&& read,
                      const char* where = __builtin_FUNCTION()) {
    // The text path has no preset, unlike RecordValue: when the library or the record is not
    // found, buffer and length stay as they were.
    if (!RequireTextBuffer(buffer, length, where)) return NullPointerStatus();
    return Guarded([&] {
        return OnRecord<Record>(id, [&](const Record& record) {
            // A read that returns a reference avoids copying the string; one that returns a string
            // by value works too, since it outlives the call.
            CopyWrappedToBuffer(buffer, length, read(record));
            return kOk;
        });
    });
}

// get is a pointer to a const member function, so one body serves the three counts.
CHT_status LibraryCount(const char* exportName, std::int32_t* count,
                        std::int32_t (ChartCollection::*get)() const) {
    // A stored 0 may mean an empty library or a failed call. Only the status tells them apart.
    return WithPreset(exportName, count, 0, [&] {
        return OnCurrentLibrary([&](const ChartCollection& collection) {
            *count = (collection.*get)();
            return kOk;
        });
    });
}

// ---- Charts ----

CHT_status ChartText(ChartId id, char* buffer, std::int16_t* length,
                     const std::string& (Chart::*get)() const,
                     const char* where = __builtin_FUNCTION()) {
    // where is passed on explicitly. Without it RecordText's own default would be evaluated in
    // this function and give "ChartText" as the export's name. A further wrapper would need the
    // same parameter.
    return RecordText<Chart>(
        id, buffer, length,
        [&](const Chart& chart) -> const std::string& { return (chart.*get)(); }, where);
}

// T is deduced from out and from the getter's return type, and the two must agree exactly: an
// int16_t pointer needs a getter returning int16_t. No silent conversion can slip in. The preset
// T{} is zero for the numeric types used here.
template <typename T>
CHT_status ChartValue(const char* exportName, ChartId id, T* out, T (Chart::*get)() const) {
    return RecordValue<Chart>(exportName, id, out, T{},
                              [&](const Chart& chart) { return (chart.*get)(); });
}

// ---- Curve families ----

CHT_status XYZDouble(const char* exportName, XYZId id, double* out, double (XYZ::*get)() const) {
    // The same pattern as ChartValue, for the curve family's properties of type double.
    return RecordValue<XYZ>(exportName, id, out, 0.0, [&](const XYZ& xyz) { return (xyz.*get)(); });
}

// A property as the interface's 16-bit flag: 1 for set, 0 for clear.
std::int16_t AsFlag(bool value) {
    return value ? 1 : 0;
}

// Exists beside XYZDouble because the family returns bool while the interface stores 16 bits, so
// the types would not match without AsFlag.
CHT_status XYZFlag(const char* exportName, XYZId id, std::int16_t* out, bool (XYZ::*get)() const) {
    // The preset is spelled std::int16_t{0} because a plain 0 is an int: T would then be deduced
    // as two different types and the call would not compile.
    return RecordValue<XYZ>(exportName, id, out, std::int16_t{0},
                            [&](const XYZ& xyz) { return AsFlag((xyz.*get)()); });
}

// All four corners share this body. The corner is an argument of one member function, so no member
// pointer is needed.
CHT_status XYZCorner(const char* exportName, XYZId id, std::int16_t* out, Corner corner) {
    return RecordValue<XYZ>(exportName, id, out, std::int16_t{0},
                            [&](const XYZ& xyz) { return AsFlag(xyz.GetCornerExtension(corner)); });
}

// The lower (minimum) or upper (maximum) end of a corner's z range.
enum class End : std::int8_t { kMin, kMax };

// Two member functions and four corners give the eight exports from LL to LR. On failure the
// preset 0.0 remains, which is also a possible z, so the status decides.
CHT_status XYZCornerZ(const char* exportName, XYZId id, double* out, Corner corner, End end) {
    return RecordValue<XYZ>(exportName, id, out, 0.0, [&](const XYZ& xyz) {
        return end == End::kMin ? xyz.GetCornerMinZ(corner) : xyz.GetCornerMaxZ(corner);
    });
}

// Runs use on curve i of the family: -3 when there is no such curve.
template <typename T, typename Use>
CHT_status OnCurve(const char* exportName, XYZId id, std::int32_t curve, T* out, T preset,
                   Use&& use) {
    return WithPreset(exportName, out, preset, [&] {
        return OnXYZ(id, [&](const XYZ& xyz) {
            // The family is looked up first, so a wrong id gives -2 whatever the curve number. The
            // range check must come before GetNthCurve is called below.
            if (!InRange(curve, xyz.GetNumberOfCurves())) return kBadIndex;
            // use gets the family as well as the curve, because some properties, such as the pair
            // limit, are asked of the family by curve number.
            return use(xyz, xyz.GetNthCurve(curve));
        });
    });
}

// ---- Hyper-charts ----

CHT_status HyperChartText(HyperChartId id, char* buffer, std::int16_t* length,
                          const std::string& (HyperChart::*get)() const,
                          const char* where = __builtin_FUNCTION()) {
    // The explicit return type keeps the getter's reference. A lambda without it would return a
    // std::string by value and copy the text. where is handed on as in ChartText.
    return RecordText<HyperChart>(
        id, buffer, length,
        [&](const HyperChart& hyperChart) -> const std::string& { return (hyperChart.*get)(); },
        where);
}

CHT_status HyperChartLimit(const char* exportName, const char* parameter, HyperChartId id,
                           double* out, double (HyperChart::*get)() const) {
    // RecordValue checks the pointer too, but under the name "value". Checking here first gets the
    // failure reported under the export's own parameter name, such as "xmin"; the later check then
    // passes.
    if (!RequireArguments(exportName, {{out, parameter}})) return NullPointerStatus();
    return RecordValue<HyperChart>(exportName, id, out, 0.0, [&](const HyperChart& hyperChart) {
        return (hyperChart.*get)();
    });
}

}  // namespace

extern "C" {

// ---- The library and its header ----

CHT_status CHT_GetNumberOfCharts(int32_t* count) {
    // Gives the bound for CHT_GetNthChartId: valid indexes run from 0 to this count less one.
    return LibraryCount("CHT_GetNumberOfCharts", count, &ChartCollection::GetNumberOfCharts);
}

// Leaves -1 in id for an index out of range or without a current library.
CHT_status CHT_GetNthChartId(int32_t index, ChartId* id) {
    // The two lambdas must refer to the same list, since the count of one guards the access of the
    // other.
    return NthId(
        "CHT_GetNthChartId", index, id, -1,
        [](const ChartCollection& c) { return c.GetNumberOfCharts(); },
        [](const ChartCollection& c, std::int32_t i) { return c.GetNthChartId(i); });
}

// Counts the curve families of the whole library; CHT_GetChartNumberOfXYZs counts those of a
// single chart.
CHT_status CHT_GetNumberOfXYZs(int32_t* count) {
    return LibraryCount("CHT_GetNumberOfXYZs", count, &ChartCollection::GetNumberOfXYZs);
}

CHT_status CHT_GetNthXYZId(int32_t index, XYZId* id) {
    // Same steps as for charts, over the list of curve families, again with -1 when there is no
    // answer.
    return NthId(
        "CHT_GetNthXYZId", index, id, -1,
        [](const ChartCollection& c) { return c.GetNumberOfXYZs(); },
        [](const ChartCollection& c, std::int32_t i) { return c.GetNthXYZId(i); });
}

CHT_status CHT_GetNumberOfHyperCharts(int32_t* count) {
    return LibraryCount("CHT_GetNumberOfHyperCharts", count,
                        &ChartCollection::GetNumberOfHyperCharts);
}

CHT_status CHT_GetNthHyperChartId(int32_t index, HyperChartId* id) {
    // The preset is 0 here, not -1 as for charts and curve families, so a caller testing the id
    // for failure can't use one rule for the three lists.
    return NthId(
        "CHT_GetNthHyperChartId", index, id, 0,
        [](const ChartCollection& c) { return c.GetNumberOfHyperCharts(); },
        [](const ChartCollection& c, std::int32_t i) { return c.GetNthHyperChartId(i); });
}

CHT_status CHT_GetTechOrderName(char* buffer, int16_t* length) {
    // The lambda has no declared return type and so returns the text by value. The copy lasts
    // until HeaderText has filled the buffer.
    return HeaderText(buffer, length,
                      [](const ChartCollection& c) { return c.GetTechnicalOrderName(); });
}

CHT_status CHT_GetTechOrderDate(char* buffer, int16_t* length) {
    return HeaderText(buffer, length, [](const ChartCollection& c) { return c.GetTODate(); });
}

// The prefix is added here and not by the collection: a change number "4" is given as "Chg 4". An
// empty number still gives the prefix alone, so an empty text can't serve as the sign that there
// is none.
CHT_status CHT_GetChangeNumber(char* buffer, int16_t* length) {
    return HeaderText(buffer, length,
                      [](const ChartCollection& c) { return "Chg " + c.GetChangeNumber(); });
}

CHT_status CHT_GetChangeDate(char* buffer, int16_t* length) {
    return HeaderText(buffer, length, [](const ChartCollection& c) { return c.GetChangeDate(); });
}

// Like the change number, with the prefix "Sup ": "2" becomes "Sup 2", and an empty number leaves
// just the prefix.
CHT_status CHT_GetSupplementNumber(char* buffer, int16_t* length) {
    return HeaderText(buffer, length,
                      [](const ChartCollection& c) { return "Sup " + c.GetSupplementNumber(); });
}

CHT_status CHT_GetSupplementDate(char* buffer, int16_t* length) {
    return HeaderText(buffer, length,
                      [](const ChartCollection& c) { return c.GetSupplementDate(); });
}

// ---- Charts ----

CHT_status CHT_GetChartTitle(ChartId id, char* buffer, int16_t* length) {
    // The ten chart texts from here to the z axis units differ only in the member function passed.
    // A new one must return const std::string& from a const member to fit ChartText.
    return ChartText(id, buffer, length, &Chart::GetTitle);
}
CHT_status CHT_GetChartName(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetName);
}
CHT_status CHT_GetChartFigureNumber(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetFigureNumber);
}
CHT_status CHT_GetChartPageNumber(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetPageNumber);
}
CHT_status CHT_GetChartXAxisName(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetXAxisName);
}
CHT_status CHT_GetChartXAxisUnits(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetXAxisUnits);
}
CHT_status CHT_GetChartYAxisName(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetYAxisName);
}
CHT_status CHT_GetChartYAxisUnits(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetYAxisUnits);
}
CHT_status CHT_GetChartZAxisName(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetZAxisName);
}
CHT_status CHT_GetChartZAxisUnits(ChartId id, char* buffer, int16_t* length) {
    return ChartText(id, buffer, length, &Chart::GetZAxisUnits);
}

// From here on the chart's values go through ChartValue, which leaves zero in the caller's
// variable when the id names no chart.
CHT_status CHT_GetChartAValue(ChartId id, double* value) {
    return ChartValue("CHT_GetChartAValue", id, value, &Chart::GetAValue);
}
CHT_status CHT_GetChartBValue(ChartId id, double* value) {
    return ChartValue("CHT_GetChartBValue", id, value, &Chart::GetBValue);
}
CHT_status CHT_GetChartCValue(ChartId id, double* value) {
    return ChartValue("CHT_GetChartCValue", id, value, &Chart::GetCValue);
}
CHT_status CHT_GetChartDValue(ChartId id, double* value) {
    return ChartValue("CHT_GetChartDValue", id, value, &Chart::GetDValue);
}
// T is int16_t here, so Chart::GetLinear itself returns the 16-bit value and no AsFlag step is
// involved.
CHT_status CHT_GetChartLinear(ChartId id, int16_t* linear) {
    return ChartValue("CHT_GetChartLinear", id, linear, &Chart::GetLinear);
}
// Width and height are 32-bit integers in both the chart and the interface, again without
// conversion.
CHT_status CHT_GetChartWidth(ChartId id, int32_t* width) {
    return ChartValue("CHT_GetChartWidth", id, width, &Chart::GetWidth);
}
CHT_status CHT_GetChartHeight(ChartId id, int32_t* height) {
    return ChartValue("CHT_GetChartHeight", id, height, &Chart::GetHeight);
}
// The bound for the index of CHT_GetChartNthXYZId.
CHT_status CHT_GetChartNumberOfXYZs(ChartId id, int32_t* count) {
    return ChartValue("CHT_GetChartNumberOfXYZs", id, count, &Chart::GetNumberOfXYZs);
}

// Turns a position within one chart into a curve family id, which the CHT_GetXYZ exports then
// take. Not to be confused with CHT_GetNthXYZId, whose index runs over the whole library.
CHT_status CHT_GetChartNthXYZId(ChartId id, int32_t index, XYZId* xyz_id) {
    return WithPreset("CHT_GetChartNthXYZId", xyz_id, -1, [&] {
        return OnChart(id, [&](const Chart& chart) {
            // GetXYZIds is indexed without a check of its own below, and a negative index cast to
            // std::size_t would become huge, so this test has to come first.
            if (!InRange(index, chart.GetNumberOfXYZs())) return kBadIndex;
            *xyz_id = chart.GetXYZIds()[static_cast<std::size_t>(index)];
            return kOk;
        });
    });
}

// The six limits are the chart's own. Those of a curve family have separate exports,
// CHT_GetXYZXMin and the rest.
CHT_status CHT_GetChartXMin(ChartId id, double* value) {
    return ChartValue("CHT_GetChartXMin", id, value, &Chart::GetXMin);
}
CHT_status CHT_GetChartXMax(ChartId id, double* value) {
    return ChartValue("CHT_GetChartXMax", id, value, &Chart::GetXMax);
}
CHT_status CHT_GetChartYMin(ChartId id, double* value) {
    return ChartValue("CHT_GetChartYMin", id, value, &Chart::GetYMin);
}
CHT_status CHT_GetChartYMax(ChartId id, double* value) {
    return ChartValue("CHT_GetChartYMax", id, value, &Chart::GetYMax);
}
CHT_status CHT_GetChartZMin(ChartId id, double* value) {
    return ChartValue("CHT_GetChartZMin", id, value, &Chart::GetZMin);
}
CHT_status CHT_GetChartZMax(ChartId id, double* value) {
    return ChartValue("CHT_GetChartZMax", id, value, &Chart::GetZMax);
}

// ---- Curve families ----

CHT_status CHT_GetXYZFileName(XYZId id, char* buffer, int16_t* length) {
    // Calls RecordText directly from the export, so the default for where already gives the right
    // name and need not be passed.
    return RecordText<XYZ>(id, buffer, length,
                           [](const XYZ& xyz) -> const std::string& { return xyz.GetFileName(); });
}

// Gives the bound for the curve index of the CHT_GetXYZNthCurve exports. It is written out in full
// because WithPreset would store a 0 first.
CHT_status CHT_GetXYZNumberOfCurves(XYZId id, int32_t* count) {
    // No preset: a failure leaves the caller's value as it was.
    if (!RequireOutputs("CHT_GetXYZNumberOfCurves", {{count, "value"}})) return NullPointerStatus();
    return Guarded([&] {
        return OnXYZ(id, [&](const XYZ& xyz) {
            *count = xyz.GetNumberOfCurves();
            return kOk;
        });
    });
}

CHT_status CHT_GetXYZCurvePointCount(XYZId id, int32_t curve, int32_t* count) {
    // Only the curve is needed, so the family parameter is left unnamed. The count bounds the
    // point index of CHT_GetXYZNthCurveNthPoint.
    return OnCurve("CHT_GetXYZCurvePointCount", id, curve, count, 0,
                   [&](const XYZ&, const Curve& c) {
                       *count = c.GetNumberOfPoints();
                       return kOk;
                   });
}

// A preset of 0.0 may equal a real curve's z, so a caller has to go by the status.
CHT_status CHT_GetXYZNthCurveZValue(XYZId id, int32_t curve, double* z) {
    return OnCurve("CHT_GetXYZNthCurveZValue", id, curve, z, 0.0, [&](const XYZ&, const Curve& c) {
        *z = c.GetZValue();
        return kOk;
    });
}

// Reads one point and its slope. Two indexes are checked in turn, the curve in OnCurve and the
// point here, and both give -3, so the code alone does not say which was wrong.
CHT_status CHT_GetXYZNthCurveNthPoint(XYZId id, int32_t curve, int32_t point, double* x, double* y,
                                      double* slope) {
    constexpr const char* kName = "CHT_GetXYZNthCurveNthPoint";
    // All three pointers are checked before the first store, so a null slope leaves x and y
    // untouched.
    if (!RequireOutputs(kName, {{x, "x"}, {y, "y"}, {slope, "slope"}})) return NullPointerStatus();
    *y = 0.0;
    *slope = 0.0;
    // OnCurve presets just one variable, here x, which is why y and slope were set to zero above.
    // After any failure past the pointer check all three are 0.0.
    return OnCurve(kName, id, curve, x, 0.0, [&](const XYZ&, const Curve& c) {
        // Must precede the three reads, which use point without a further test. A curve of 11
        // points accepts 0 to 10.
        if (!InRange(point, c.GetNumberOfPoints())) return kBadIndex;
        *x = c.GetNthX(point);
        *y = c.GetNthY(point);
        *slope = c.GetNthSlope(point);
        return kOk;
    });
}

// The property belongs to the family but is indexed by curve. The index is held to the number of
// curves, so the last curve is accepted as well.
CHT_status CHT_GetXYZNthCurvePairLimited(XYZId id, int32_t curve, int16_t* limited) {
    return OnCurve("CHT_GetXYZNthCurvePairLimited", id, curve, limited, std::int16_t{0},
                   [&](const XYZ& xyz, const Curve&) {
                       *limited = xyz.IsPairLimited(curve) ? 1 : 0;
                       return kOk;
                   });
}

// The four corner exports give 1 or 0 for the extension of one corner. The z range that goes with
// a corner is read with the Min and Max exports below.
CHT_status CHT_GetXYZLowerLeftCorner(XYZId id, int16_t* enabled) {
    return XYZCorner("CHT_GetXYZLowerLeftCorner", id, enabled, Corner::kLowerLeft);
}
CHT_status CHT_GetXYZUpperLeftCorner(XYZId id, int16_t* enabled) {
    return XYZCorner("CHT_GetXYZUpperLeftCorner", id, enabled, Corner::kUpperLeft);
}
CHT_status CHT_GetXYZUpperRightCorner(XYZId id, int16_t* enabled) {
    return XYZCorner("CHT_GetXYZUpperRightCorner", id, enabled, Corner::kUpperRight);
}
CHT_status CHT_GetXYZLowerRightCorner(XYZId id, int16_t* enabled) {
    return XYZCorner("CHT_GetXYZLowerRightCorner", id, enabled, Corner::kLowerRight);
}

// These six read the limits stored for the family as a whole. The extent at one particular z comes
// from CHT_GetXYZCurveMinMaxes.
CHT_status CHT_GetXYZXMin(XYZId id, double* value) {
    return XYZDouble("CHT_GetXYZXMin", id, value, &XYZ::GetXMin);
}
CHT_status CHT_GetXYZXMax(XYZId id, double* value) {
    return XYZDouble("CHT_GetXYZXMax", id, value, &XYZ::GetXMax);
}
CHT_status CHT_GetXYZYMin(XYZId id, double* value) {
    return XYZDouble("CHT_GetXYZYMin", id, value, &XYZ::GetYMin);
}
CHT_status CHT_GetXYZYMax(XYZId id, double* value) {
    return XYZDouble("CHT_GetXYZYMax", id, value, &XYZ::GetYMax);
}
CHT_status CHT_GetXYZZMin(XYZId id, double* value) {
    return XYZDouble("CHT_GetXYZZMin", id, value, &XYZ::GetZMin);
}
CHT_status CHT_GetXYZZMax(XYZId id, double* value) {
    return XYZDouble("CHT_GetXYZZMax", id, value, &XYZ::GetZMax);
}

// The name carries the corner (LL, UL, UR, LR) and the end. Each export must pass the matching
// pair, as the compiler can't catch a wrong one.
CHT_status CHT_GetXYZLLMinZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZLLMinZ", id, value, Corner::kLowerLeft, End::kMin);
}
CHT_status CHT_GetXYZLLMaxZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZLLMaxZ", id, value, Corner::kLowerLeft, End::kMax);
}
CHT_status CHT_GetXYZULMinZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZULMinZ", id, value, Corner::kUpperLeft, End::kMin);
}
CHT_status CHT_GetXYZULMaxZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZULMaxZ", id, value, Corner::kUpperLeft, End::kMax);
}
CHT_status CHT_GetXYZURMinZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZURMinZ", id, value, Corner::kUpperRight, End::kMin);
}
CHT_status CHT_GetXYZURMaxZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZURMaxZ", id, value, Corner::kUpperRight, End::kMax);
}
CHT_status CHT_GetXYZLRMinZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZLRMinZ", id, value, Corner::kLowerRight, End::kMin);
}
CHT_status CHT_GetXYZLRMaxZ(XYZId id, double* value) {
    return XYZCornerZ("CHT_GetXYZLRMaxZ", id, value, Corner::kLowerRight, End::kMax);
}

// A 1 means that the check is disabled, not that it is active. The 0 left by a failed call reads
// like an enabled check, so the status has to be looked at.
CHT_status CHT_GetDisableMinYOutputChecks(XYZId id, int16_t* disabled) {
    return XYZFlag("CHT_GetDisableMinYOutputChecks", id, disabled,
                   &XYZ::GetDisableMinYOutputChecks);
}
CHT_status CHT_GetDisableMaxYOutputChecks(XYZId id, int16_t* disabled) {
    return XYZFlag("CHT_GetDisableMaxYOutputChecks", id, disabled,
                   &XYZ::GetDisableMaxYOutputChecks);
}
CHT_status CHT_GetLSGS(XYZId id, double* value) {
    return XYZDouble("CHT_GetLSGS", id, value, &XYZ::GetLSGS);
}

// Gives the x and y extent of the family at a z value, not at a curve index, so InRange plays no
// part.
CHT_status CHT_GetXYZCurveMinMaxes(XYZId id, double z, double* xMin, double* xMax, double* yMin,
                                   double* yMax) {
    constexpr const char* kName = "CHT_GetXYZCurveMinMaxes";
    // All four are required but none is preset, unlike in most getters of this kind: what they
    // hold after a failure is up to GetCurveMinMaxes, or unchanged if the family is not found.
    if (!RequireOutputs(kName, {{xMin, "xMin"}, {xMax, "xMax"}, {yMin, "yMin"}, {yMax, "yMax"}}))
        return NullPointerStatus();
    return Guarded([&] {
        return OnXYZ(id, [&](const XYZ& xyz) {
            // The family's status is returned as it is, including codes other than plain success
            // or failure.
            return Code(xyz.GetCurveMinMaxes(z, xMin, xMax, yMin, yMax));
        });
    });
}

// ---- Hyper-charts ----

CHT_status CHT_GetHyperChartTitle(HyperChartId id, char* buffer, int16_t* length) {
    // The hyper-chart's title and its axis texts take the same path as a chart's, through
    // HyperChartText and RecordText.
    return HyperChartText(id, buffer, length, &HyperChart::GetTitle);
}

// Uses WithPreset directly because the value has to be narrowed to the interface's 16 bits, which
// RecordValue with a plain member pointer would not show.
CHT_status CHT_GetHyperChartDimension(HyperChartId id, int16_t* dimension) {
    return WithPreset("CHT_GetHyperChartDimension", dimension, std::int16_t{0}, [&] {
        return OnHyperChart(id, [&](const HyperChart& hyperChart) {
            *dimension = static_cast<std::int16_t>(hyperChart.GetDimension());
            return kOk;
        });
    });
}

// The eight exports for the names and units of axes A to D follow one pattern. None of them looks
// at the hyper-chart's dimension first, so the text is whatever the record holds for that axis.
CHT_status CHT_GetHyperChartAAxisName(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetAAxisName);
}
CHT_status CHT_GetHyperChartAAxisUnits(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetAAxisUnits);
}
CHT_status CHT_GetHyperChartBAxisName(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetBAxisName);
}
CHT_status CHT_GetHyperChartBAxisUnits(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetBAxisUnits);
}
CHT_status CHT_GetHyperChartCAxisName(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetCAxisName);
}
CHT_status CHT_GetHyperChartCAxisUnits(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetCAxisUnits);
}
CHT_status CHT_GetHyperChartDAxisName(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetDAxisName);
}
CHT_status CHT_GetHyperChartDAxisUnits(HyperChartId id, char* buffer, int16_t* length) {
    return HyperChartText(id, buffer, length, &HyperChart::GetDAxisUnits);
}

// The bound for the index of CHT_GetHyperChartNthChartId.
CHT_status CHT_GetHyperChartNumberOfCharts(HyperChartId id, int32_t* count) {
    return WithPreset("CHT_GetHyperChartNumberOfCharts", count, 0, [&] {
        return OnHyperChart(id, [&](const HyperChart& hyperChart) {
            *count = hyperChart.GetNumberOfCharts();
            return kOk;
        });
    });
}

// Gives the id of a member chart, to be used with the chart exports. On failure chart_id is 0,
// whereas CHT_GetNthChartId leaves -1.
CHT_status CHT_GetHyperChartNthChartId(HyperChartId id, int32_t index, ChartId* chart_id) {
    return WithPreset("CHT_GetHyperChartNthChartId", chart_id, 0, [&] {
        return OnHyperChart(id, [&](const HyperChart& hyperChart) {
            // Guards the unchecked subscript below, as in CHT_GetChartNthXYZId, including against
            // negative indexes.
            if (!InRange(index, hyperChart.GetNumberOfCharts())) return kBadIndex;
            *chart_id = hyperChart.GetChartIds()[static_cast<std::size_t>(index)];
            return kOk;
        });
    });
}

// The limit exports pass their parameter's name as well as the export's, for the check made in
// HyperChartLimit. Both strings need to change along with the signature.
CHT_status CHT_GetHyperChartXMin(HyperChartId id, double* xmin) {
    return HyperChartLimit("CHT_GetHyperChartXMin", "xmin", id, xmin, &HyperChart::GetXMin);
}
CHT_status CHT_GetHyperChartXMax(HyperChartId id, double* xmax) {
    return HyperChartLimit("CHT_GetHyperChartXMax", "xmax", id, xmax, &HyperChart::GetXMax);
}
CHT_status CHT_GetHyperChartYMin(HyperChartId id, double* ymin) {
    return HyperChartLimit("CHT_GetHyperChartYMin", "ymin", id, ymin, &HyperChart::GetYMin);
}
CHT_status CHT_GetHyperChartYMax(HyperChartId id, double* ymax) {
    return HyperChartLimit("CHT_GetHyperChartYMax", "ymax", id, ymax, &HyperChart::GetYMax);
}
CHT_status CHT_GetHyperChartZMin(HyperChartId id, double* zmin) {
    return HyperChartLimit("CHT_GetHyperChartZMin", "zmin", id, zmin, &HyperChart::GetZMin);
}
// Like the other five limits, leaves 0.0 if the id names no hyper-chart.
CHT_status CHT_GetHyperChartZMax(HyperChartId id, double* zmax) {
    return HyperChartLimit("CHT_GetHyperChartZMax", "zmax", id, zmax, &HyperChart::GetZMax);
}

}  // extern "C"
