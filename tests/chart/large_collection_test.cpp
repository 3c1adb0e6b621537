// Collections several times the size of the stream's buffer, so that fields of
// every kind lie across its end somewhere. A letter whose formats are the
// host's own takes fields straight out of the buffer where they lie whole
// there; a big-endian letter reads every field by its creator's reader. Both
// must give the points the collection was written with, and the same record
// for record.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart_math.h"
#include "chartcol.h"
#include "chartkit/collection_writer.h"
#include "charts/sample_charts.h"
#include "common/temp_file.h"
#include "curve.h"

namespace chartlib {
namespace {

// The collection written under one creator letter.
class CollectionFile : public test_support::TempFile {
  public:
    CollectionFile(const chartkit::Collection& collection, char creator)
        : TempFile("large_collection_test", chartkit::collection_bytes(collection, creator)) {}
};

// Families of differently long curves, with pair flags and corner switches
// that vary from family to family.
chartkit::Collection Varied(std::int32_t families, std::int32_t curves, std::int32_t points) {
    chartkit::Collection collection = sample_charts::bulk_collection(families, curves, points);
    for (std::size_t f = 0; f < collection.families.size(); ++f) {
        chartkit::Family& family = collection.families[f];
        family.pairLimited.assign(family.curves.size(), false);
        for (std::size_t i = f % 2; i < family.pairLimited.size(); i += 2) {
            family.pairLimited[i] = true;
        }
        family.corners.lowerLeft = f % 3 == 0;
        family.corners.upperRight = f % 3 == 1;
    }
    return collection;
}

void ExpectSameCurve(const Curve& read, const Curve& other, const chartkit::Curve& written) {
    ASSERT_EQ(read.GetNumberOfPoints(), static_cast<std::int32_t>(written.points.size()));
    ASSERT_EQ(other.GetNumberOfPoints(), read.GetNumberOfPoints());
    EXPECT_EQ(read.GetZValue(), written.z);
    EXPECT_EQ(other.GetZValue(), written.z);
    for (std::int32_t i = 0; i < read.GetNumberOfPoints(); ++i) {
        const chartkit::Point& point = written.points[static_cast<std::size_t>(i)];
        EXPECT_EQ(read.GetNthX(i), point.x) << i;
        EXPECT_EQ(read.GetNthY(i), point.y) << i;
        EXPECT_EQ(other.GetNthX(i), point.x) << i;
        EXPECT_EQ(other.GetNthY(i), point.y) << i;
        EXPECT_EQ(read.GetNthSlope(i), other.GetNthSlope(i)) << i;
    }
    EXPECT_EQ(read.SlopesDirty(), other.SlopesDirty());
    EXPECT_EQ(read.GetXMin(), other.GetXMin());
    EXPECT_EQ(read.GetXMax(), other.GetXMax());
    EXPECT_EQ(read.GetYMin(), other.GetYMin());
    EXPECT_EQ(read.GetYMax(), other.GetYMax());
}

void ExpectSameFamily(XYZ& read, XYZ& other, const chartkit::Family& written) {
    EXPECT_EQ(read.GetFileName(), written.fileName);
    EXPECT_EQ(other.GetFileName(), written.fileName);
    ASSERT_EQ(read.GetNumberOfCurves(), static_cast<std::int32_t>(written.curves.size()));
    ASSERT_EQ(other.GetNumberOfCurves(), read.GetNumberOfCurves());
    for (std::int32_t i = 0; i < read.GetNumberOfCurves(); ++i) {
        SCOPED_TRACE("curve " + std::to_string(i));
        ExpectSameCurve(read.GetNthCurve(i), other.GetNthCurve(i),
                        written.curves[static_cast<std::size_t>(i)]);
        EXPECT_EQ(read.IsPairLimited(i), written.pairLimited[static_cast<std::size_t>(i)]);
        EXPECT_EQ(other.IsPairLimited(i), read.IsPairLimited(i));
    }
    for (Corner corner :
         {Corner::kLowerLeft, Corner::kUpperLeft, Corner::kUpperRight, Corner::kLowerRight}) {
        EXPECT_EQ(read.GetCornerExtension(corner), other.GetCornerExtension(corner));
    }
    EXPECT_EQ(read.GetCornerExtension(Corner::kLowerLeft), written.corners.lowerLeft);
    EXPECT_EQ(read.GetCornerExtension(Corner::kUpperRight), written.corners.upperRight);
    EXPECT_EQ(read.GetXMin(), other.GetXMin());
    EXPECT_EQ(read.GetZMax(), other.GetZMax());
    EXPECT_EQ(read.GetLSGS(), other.GetLSGS());
}

TEST(LargeCollection, ReadsAlikeUnderHostAndBigEndianLetters) {
    currentChartLinear = 0;  // slopes are computed on reading only while it is clear
    struct Shape {
        std::int32_t families;
        std::int32_t curves;
        std::int32_t points;
    };
    // About 100 to 180 kB each, with different record lengths, so that the
    // buffer ends inside different fields.
    for (const Shape shape :
         {Shape{40, 3, 20}, Shape{37, 5, 7}, Shape{23, 2, 41}, Shape{60, 1, 1}}) {
        SCOPED_TRACE(std::to_string(shape.families) + " families of " +
                     std::to_string(shape.curves) + " curves of " + std::to_string(shape.points));
        const chartkit::Collection written = Varied(shape.families, shape.curves, shape.points);
        const CollectionFile host(written, 'P');
        const CollectionFile bigEndian(written, 'A');
        ChartCollection read(1);
        ChartCollection other(2);
        ASSERT_TRUE(read.Read(host.path()));
        ASSERT_TRUE(other.Read(bigEndian.path()));
        ASSERT_EQ(read.GetNumberOfXYZs(), shape.families);
        ASSERT_EQ(other.GetNumberOfXYZs(), shape.families);
        ASSERT_EQ(read.GetNumberOfCharts(), other.GetNumberOfCharts());
        for (std::int32_t f = 0; f < shape.families; ++f) {
            SCOPED_TRACE("family " + std::to_string(f));
            const XYZId id = read.GetNthXYZId(f);
            ASSERT_EQ(other.GetNthXYZId(f), id);
            ExpectSameFamily(read.GetXYZ(id), other.GetXYZ(id),
                             written.families[static_cast<std::size_t>(f)]);
            const ChartId chartId = read.GetNthChartId(f);
            ASSERT_EQ(other.GetNthChartId(f), chartId);
            const Chart& chart = read.GetChart(chartId);
            const Chart& otherChart = other.GetChart(chartId);
            EXPECT_EQ(chart.GetTitle(), written.charts[static_cast<std::size_t>(f)].title);
            EXPECT_EQ(otherChart.GetTitle(), chart.GetTitle());
            EXPECT_EQ(otherChart.GetYAxisUnits(), chart.GetYAxisUnits());
            EXPECT_EQ(otherChart.GetXYZIds(), chart.GetXYZIds());
        }
    }
}

}  // namespace
}  // namespace chartlib
