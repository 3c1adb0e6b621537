// The tangent-point file of a curve family, checked against the geometry of
// parabolas, and the two derived-family members: the copy with x and y
// exchanged and the test for curves whose slope changes sign.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/chart_families.h"
#include "common/temp_dir.h"
#include "curve.h"
#include "xyz.h"

namespace chartlib {
namespace {

namespace fs = std::filesystem;

// y = x^2 + k on x = 0, 0.25, ..., 4. Akima slopes reproduce a quadratic on
// an even grid exactly, so the curve is the parabola itself. The tangent from
// (0, 0) touches where k - x^2 = 0: at (sqrt k, 2 k).
std::unique_ptr<Curve> Parabola(double k, double z) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i <= 16; ++i) {
        const double x = 0.25 * i;
        xs.push_back(x);
        ys.push_back(x * x + k);
    }
    return chart_test_support::CurveThrough(xs, ys, z);
}

// y = x + 5: every tangent meets x = 0 at 5, never at 0.
std::unique_ptr<Curve> Line(double z) {
    return chart_test_support::CurveThrough({0.0, 1.0, 2.0, 3.0, 4.0}, {5.0, 6.0, 7.0, 8.0, 9.0},
                                            z);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

double Number(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    EXPECT_TRUE(in.eof() && !in.fail()) << text;
    return value;
}

// A directory of its own for each test, removed afterwards.
class TangentFile : public testing::Test {
  protected:
    test_support::TempDir temp_{"tangent"};
    fs::path dir_ = temp_.path();
};

TEST_F(TangentFile, ListsTangentPointOfEveryCurveWithItsZ) {
    XYZ family;
    family.AddCurve(Parabola(1.0, 10.0));
    family.AddCurve(Line(20.0));
    family.AddCurve(Parabola(2.25, 30.0));
    const fs::path path = dir_ / "tangent.txt";
    ASSERT_EQ(family.WriteTangentFile(0.0, path.string()), ChartStatus::kSuccess);

    const std::string text = ReadAll(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    const std::vector<std::string> lines = Split(text, '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "3");
    // No tangent through (0, 0) touches the line.
    EXPECT_EQ(lines[2], "-9999.99,-9999.99,20");
    struct Expected {
        std::size_t line;
        double k;
        const char* z;
    };
    for (const Expected& e : {Expected{1, 1.0, "10"}, Expected{3, 2.25, "30"}}) {
        SCOPED_TRACE(lines[e.line]);
        const std::vector<std::string> fields = Split(lines[e.line], ',');
        ASSERT_EQ(fields.size(), 3u);
        // The search stops once the tangent's intercept is within 1e-4 of c.
        EXPECT_NEAR(Number(fields[0]), std::sqrt(e.k), 1e-4);
        EXPECT_NEAR(Number(fields[1]), 2.0 * e.k, 1e-3);
        EXPECT_EQ(fields[2], e.z);
    }
}

// A numeric punctuation with a decimal comma, as some process locales have.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(TangentFile, WritesNumbersInTheClassicLocale) {
    XYZ family;
    family.AddCurve(Parabola(2.25, 0.5));
    const fs::path path = dir_ / "tangent.txt";
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    const ChartStatus status = family.WriteTangentFile(0.0, path.string());
    std::locale::global(previous);
    ASSERT_EQ(status, ChartStatus::kSuccess);
    const std::vector<std::string> lines = Split(ReadAll(path), '\n');
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Split(lines[1], ',').size(), 3u) << lines[1];
    EXPECT_EQ(Split(lines[1], ',').back(), "0.5");
}

TEST_F(TangentFile, SecondWriteReplacesFirst) {
    XYZ three;
    three.AddCurve(Parabola(1.0, 1.0));
    three.AddCurve(Parabola(2.25, 2.0));
    three.AddCurve(Parabola(4.0, 3.0));
    XYZ one;
    one.AddCurve(Line(7.0));
    const fs::path path = dir_ / "tangent.txt";
    ASSERT_EQ(three.WriteTangentFile(0.0, path.string()), ChartStatus::kSuccess);
    ASSERT_EQ(one.WriteTangentFile(0.0, path.string()), ChartStatus::kSuccess);
    EXPECT_EQ(ReadAll(path), "1\n-9999.99,-9999.99,7\n");
}

TEST_F(TangentFile, ReportsFailureWhenFileCannotBeWritten) {
    XYZ family;
    family.AddCurve(Parabola(1.0, 1.0));
    const fs::path missing = dir_ / "no such directory" / "tangent.txt";
    EXPECT_EQ(family.WriteTangentFile(0.0, missing.string()), ChartStatus::kCannotOpenFile);
    EXPECT_FALSE(fs::exists(missing));
    // A device that opens but takes no bytes: the failure shows when the text is flushed.
    if (fs::exists("/dev/full")) {
        EXPECT_EQ(family.WriteTangentFile(0.0, "/dev/full"), ChartStatus::kCannotOpenFile);
    }
}

// ---- Derived families ----

using chart_test_support::CurveThrough;

TEST(SwappedXYZ, ExchangesXAndYOfCurvesAndLimits) {
    XYZ family;
    family.SetId(42);
    family.SetFileName("cruise.xyz");
    family.AddCurve(CurveThrough({0, 1, 2, 3, 4}, {10, 11, 13, 16, 20}, 5.0), true);
    family.AddCurve(CurveThrough({0, 2, 4}, {12, 15, 22}, 6.0), false);
    family.SetLimits(1.0, 2.0, 3.0, 4.0, 5.0, 6.0);
    family.SetCornerExtension(Corner::kLowerLeft, true);
    family.SetCornerExtension(Corner::kUpperLeft, true);
    family.SetCornerZRange(Corner::kLowerLeft, 5.0, 6.0);
    family.SetEvenIntermediate(true, 30);
    family.SetDisableMaxYOutputChecks(true);
    family.SetLSGS(1.5);

    const std::unique_ptr<XYZ> swapped = family.CreateSwappedXYZ();
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->GetId(), -1);
    EXPECT_EQ(swapped->GetFileName(), "");
    ASSERT_EQ(swapped->GetNumberOfCurves(), 2);
    for (std::int32_t c = 0; c < 2; ++c) {
        const Curve& from = family.GetNthCurve(c);
        const Curve& to = swapped->GetNthCurve(c);
        EXPECT_EQ(to.GetZValue(), from.GetZValue());
        EXPECT_EQ(swapped->IsPairLimited(c), family.IsPairLimited(c));
        ASSERT_EQ(to.GetNumberOfPoints(), from.GetNumberOfPoints());
        for (std::int32_t i = 0; i < from.GetNumberOfPoints(); ++i) {
            EXPECT_EQ(to.GetNthX(i), from.GetNthY(i));
            EXPECT_EQ(to.GetNthY(i), from.GetNthX(i));
        }
    }
    EXPECT_EQ(swapped->GetXMin(), 3.0);
    EXPECT_EQ(swapped->GetXMax(), 4.0);
    EXPECT_EQ(swapped->GetYMin(), 1.0);
    EXPECT_EQ(swapped->GetYMax(), 2.0);
    EXPECT_EQ(swapped->GetZMin(), 5.0);
    EXPECT_EQ(swapped->GetZMax(), 6.0);
    // Mirrored in the diagonal: lower left stays, upper left becomes lower right.
    EXPECT_TRUE(swapped->GetCornerExtension(Corner::kLowerLeft));
    EXPECT_TRUE(swapped->GetCornerExtension(Corner::kLowerRight));
    EXPECT_FALSE(swapped->GetCornerExtension(Corner::kUpperLeft));
    EXPECT_FALSE(swapped->GetCornerExtension(Corner::kUpperRight));
    // What a new family starts with.
    EXPECT_EQ(swapped->GetCornerMinZ(Corner::kLowerLeft), 0.0);
    EXPECT_EQ(swapped->GetCornerMaxZ(Corner::kLowerLeft), 0.0);
    EXPECT_FALSE(swapped->GetEvenIntermediate());
    EXPECT_EQ(swapped->GetEvenIntermediatePoints(), 0);
    EXPECT_FALSE(swapped->GetDisableMaxYOutputChecks());
    EXPECT_EQ(swapped->GetLSGS(), 0.0);
}

TEST(NonMonotonicCurve, FindsCurveWhoseSlopeChangesSign) {
    XYZ empty;
    EXPECT_FALSE(empty.HasNonMonotonicCurve());
    XYZ rising;
    rising.AddCurve(CurveThrough({0, 1, 2, 3, 4}, {0, 1, 4, 9, 16}, 1.0));
    rising.AddCurve(CurveThrough({0, 1, 2, 3, 4}, {9, 8, 6, 3, -1}, 2.0));
    EXPECT_FALSE(rising.HasNonMonotonicCurve());
    // A valley: falling to x = 2, then rising.
    rising.AddCurve(CurveThrough({0, 1, 2, 3, 4}, {4, 1, 0, 1, 4}, 3.0));
    EXPECT_TRUE(rising.HasNonMonotonicCurve());
}

}  // namespace
}  // namespace chartlib
