// Plain descriptions of a chart collection: curve families with their
// curves, charts over those families and hyper-charts over those charts with
// their axis trees, under a header naming the technical order. The writer
// turns a description into the bytes of a ".col" file; ids are written as
// given and not cross-checked, so a description may also name records that
// do not exist (for refusal tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace chartkit {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct CurveBounds {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

// One digitised line y(x) for one value z of the family parameter.
struct Curve {
    double z = 0.0;
    std::vector<Point> points;  // ascending x as a digitiser records them
    // The slope stored with each point; without it the writer stores the
    // Akima slope the points give (0 for curves of three points or fewer).
    std::optional<std::vector<double>> slopes;
    // The stored bounds; without them the extremes of the points.
    std::optional<CurveBounds> bounds;
};

struct FamilyLimits {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
    double zMin = 0.0;
    double zMax = 0.0;
};

// The range of curve z values for which one corner may be extended; both 0
// admits every curve.
struct ZRange {
    double min = 0.0;
    double max = 0.0;
};

struct CornerSwitches {
    bool lowerLeft = false;
    bool upperLeft = false;
    bool upperRight = false;
    bool lowerRight = false;
};

// Sub-versions of the family trailer: from 10 the corner Z ranges, the
// even-intermediate settings and the Y check switches; from 12 also LSGS.
inline constexpr std::int16_t kSubVersionWithCornerRanges = 10;
inline constexpr std::int16_t kSubVersionWithLsgs = 12;

// One curve family (a chart panel).
struct Family {
    std::int32_t id = 0;
    std::string fileName;
    std::vector<Curve> curves;
    // The chart borders; without them the extremes of the curves' points and z values.
    std::optional<FamilyLimits> limits;
    // One flag per curve, for the pair (curve i, curve i + 1); empty means all false.
    std::vector<bool> pairLimited;
    CornerSwitches corners;
    std::int16_t subVersion = kSubVersionWithLsgs;
    ZRange lowerLeftZ;
    ZRange upperLeftZ;
    ZRange upperRightZ;
    ZRange lowerRightZ;
    bool evenIntermediate = false;
    std::int16_t evenIntermediatePoints = 0;
    bool disableMinYOutputChecks = false;
    bool disableMaxYOutputChecks = false;
    double LSGS = 0.0;
};

struct Axis {
    std::string name;
    std::string units;
};

// One chart over one or more families (its panels).
struct Chart {
    std::int32_t id = 0;
    std::string title;
    std::string name;
    std::string figureNumber;
    std::string pageNumber;
    Axis x;
    Axis z;
    Axis y;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t linear = 0;           // written only in files of version 19 or more
    std::vector<std::int32_t> panels;  // family ids, in panel order
};

// One node of a hyper-chart's axis tree as the file holds it.
struct TreeNode {
    std::int32_t chartId = 0;
    std::int16_t numberOfNodes = 0;
    std::int16_t firstChild = 0;
    double value = 0.0;
};

// A series of charts over up to four further axes A to D.
struct HyperChart {
    std::int32_t id = 0;
    std::string title;
    std::int32_t dimension = 4;  // 3 plus the number of axes in use
    Axis a;
    Axis b;
    Axis c;
    Axis d;
    std::vector<std::int32_t> chartIds;  // the member charts in file order
    std::vector<TreeNode> nodes;         // see axis_tree.h for building them
};

// The texts that name the technical order, and the file version.
struct Header {
    bool makerTag = true;            // without it the file version is 0
    std::string versionText = "19";  // written only after the maker tag
    std::string toName;
    std::string toDate;
    std::string changeNumber;
    std::string changeDate;
    std::string supplementNumber;  // written only in files of version 19 or more
    std::string supplementDate;
    double dataVersion = 0.0;
    std::string dataDate;
};

struct Collection {
    Header header;
    std::vector<Family> families;
    std::vector<Chart> charts;
    std::vector<HyperChart> hyperCharts;
};

}  // namespace chartkit
