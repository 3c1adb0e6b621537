// The ".xpt" reader against hand-written files.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/parametric_fixtures.h"
#include "parametric/index_range.h"
#include "parametric/xpt_reader.h"

namespace {

namespace fx = parametric_fixtures;
using orvan::ApxModelData;
using orvan::XptResult;
using orvan::XptStatus;

// Lets unique_ptr close the temporary file when the helper returns; the reader is handed only the
// raw pointer.
struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Puts the bytes in a temporary file and has the reader parse it from the start. The write is
// skipped for an empty vector, whose data() may be null. The rewind sets the position back to the
// first byte, and C also requires a repositioning between writing and reading on one stream.
XptResult read(const std::vector<std::uint8_t>& bytes, ApxModelData& data) {
    std::unique_ptr<std::FILE, Closer> file(std::tmpfile());
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    std::rewind(file.get());
    return orvan::APX_read_xpt(file.get(), data);
}

// Takes the fixtures' form, byte pairs in hex text, which string replacement can patch before it
// is turned into bytes.
XptResult read(const std::string& hex, ApxModelData& data) {
    return read(fx::bytes(hex), data);
}

// Both bounds belong to the range: 1 to 3 gives 3 - 1 + 1 = 3 elements, and 0 and 4 lie just
// outside it.
TEST(IndexRange, VectorIsAddressedOverItsRangeAndZero) {
    const auto v = orvan::dvector(1, 3);
    EXPECT_EQ(v.columns(), 3u);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(v[i], 0.0);
    EXPECT_TRUE(v.holds(3));
    EXPECT_FALSE(v.holds(0));
    EXPECT_FALSE(v.holds(4));
}

// The row bounds come before the column bounds, both inclusive, so 0 to 2 by 0 to 4 is 3 by 5. An
// upper bound one below the lower, as in 0 to -1, gives no elements and is a valid request.
TEST(IndexRange, MatrixHasRowsByColumnsAndAnEmptyRangeHasNone) {
    auto m = orvan::dmatrix(0, 2, 0, 4);
    EXPECT_EQ(m.rows(), 3u);
    EXPECT_EQ(m.columns(), 5u);
    m(2, 4) = 7.0;
    EXPECT_EQ(m(2, 4), 7.0);
    EXPECT_EQ(m(0, 0), 0.0);
    const auto shifted = orvan::imatrix(-1, 1, 5, 6);
    EXPECT_TRUE(shifted.holds(-1, 5));
    EXPECT_FALSE(shifted.holds(2, 5));
    EXPECT_TRUE(orvan::dvector(0, -1).empty());
}

// The expected numbers are sums of powers of two, such as 0.0625 = 1/16 and 0.03125 = 1/32, so a
// double holds them exactly and they compare without a tolerance.
TEST(XptReader, ReadsEveryFieldOfANewestVersionFile) {
    ApxModelData d;
    const XptResult result = read(fx::minimal29(), d);
    ASSERT_EQ(result.status, XptStatus::read) << result.error;
    EXPECT_EQ(d.name, "MIN");
    EXPECT_EQ(d.groundEffectLaw, 1);
    EXPECT_EQ(d.rotorDiameter, 40.0);
    EXPECT_EQ(d.tipSpeed, 700.0);
    EXPECT_EQ(d.tipSpeed100, 700.0);
    EXPECT_EQ(d.solidity, 0.0625);
    EXPECT_EQ(d.diskArea, 1250.0);
    EXPECT_EQ(d.downloadFraction, 0.03125);
    EXPECT_EQ(d.secondDiameter, 8.0);
    EXPECT_EQ(d.airframeDragArea, 16.0);
    EXPECT_EQ(d.dragAreaAllowance, 1.0);
    EXPECT_EQ(d.surfaces[0].liftCoefficient, 1.0);
    EXPECT_EQ(d.surfaces[0].area, 10.0);
    EXPECT_EQ(d.surfaces[0].aspectRatio, 6.0);
    EXPECT_EQ(d.surfaces[0].referenceDragArea, 0.5);
    EXPECT_EQ(d.climbEfficiency, 0.75);
    EXPECT_EQ(d.unitCount, 2);
    EXPECT_EQ(d.tag, "TG");
    EXPECT_EQ(d.transmissionEfficiency, 0.5);
    EXPECT_EQ(d.accessoryPower, 4.0);
    EXPECT_EQ(d.referredScale, 1.0);
    EXPECT_EQ(d.referredExp[0], 0.5);
    EXPECT_EQ(d.referredExp[1], 1.0);
    EXPECT_EQ(d.oogeHeight, 100.0);
    EXPECT_EQ(d.groundEffectOffset, 2.0);
    EXPECT_EQ(d.groundEffectWeight, 0.25);
    EXPECT_EQ(d.muThreshold, 0.0625);
    EXPECT_EQ(d.powerType, 3);
    EXPECT_TRUE(d.list1.empty());
    EXPECT_EQ(d.baseIncrement, 0.5);
    EXPECT_EQ(d.incrementConstants[0], 3.0);
    EXPECT_EQ(d.incrementConstants[1], 4.0);
    EXPECT_EQ(d.optionIncrement, 0.5);
    // An index of -1 is accepted and gives 0.5 rather than an array element; an index of 1 reaches
    // incrementConstants[1], which is 4.0.
    EXPECT_EQ(d.incrementConstant(-1), 0.5);
    EXPECT_EQ(d.incrementConstant(1), 4.0);
    EXPECT_TRUE(d.list2.empty());
    EXPECT_EQ(d.list2Polys[2].coef(0, 0), 2.0);
    EXPECT_EQ(d.fuelFlowType, 2);
    EXPECT_EQ(d.correctionE.divisor, 10.0);
    EXPECT_EQ(d.correctionE.reference, 12.0);
    EXPECT_EQ(d.envelopeParams[2], -50.0);
    EXPECT_EQ(d.altitudeCurvesA.curveCount, 0);
    EXPECT_TRUE(d.altitudeCurvesA.pointCounts.empty());
    EXPECT_TRUE(d.list2Poly1.empty());
}

TEST(XptReader, HoverSeriesScalesComeFirstThirdSecondAndTheThirdIndexRunsFastest) {
    ApxModelData d;
    ASSERT_EQ(read(fx::minimal29(), d).status, XptStatus::read);
    const orvan::PolyFit3D& h = d.hoverPoly;
    EXPECT_EQ(h.degree1, 1);
    EXPECT_EQ(h.degree2, 0);
    EXPECT_EQ(h.degree3, 1);
    // The file stores 100, 0.25, 2 and 8 after the degrees. Taken in the order first, third,
    // second, factor, they give scale1 100, scale3 0.25 and scale2 2; a reader that assumed 1, 2,
    // 3 would swap the last two scales.
    EXPECT_EQ(h.scale1, 100.0);
    EXPECT_EQ(h.scale2, 2.0);
    EXPECT_EQ(h.scale3, 0.25);
    EXPECT_EQ(h.factor, 8.0);
    ASSERT_EQ(h.planes.size(), 2u);
    // Degrees 1, 0, 1 mean 2 x 1 x 2 = 4 coefficients, stored as 1, 3, 5, 6. The third index moves
    // first, so 1 and 3 fill plane 0, and 5 and 6 fill plane 1.
    EXPECT_EQ(h.planes[0](0, 0), 1.0);
    EXPECT_EQ(h.planes[0](0, 1), 3.0);
    EXPECT_EQ(h.planes[1](0, 0), 5.0);
    EXPECT_EQ(h.planes[1](0, 1), 6.0);
    // Allocated to each degree and no further: memory is what the file holds.
    EXPECT_TRUE(h.planes[1].holds(0, 1));
    EXPECT_FALSE(h.planes[1].holds(1, 0));
    EXPECT_FALSE(h.planes[1].holds(0, 2));
    // A first degree of -1 has no planes.
    EXPECT_EQ(d.forwardPoly.degree1, -1);
    EXPECT_TRUE(d.forwardPoly.planes.empty());
}

TEST(XptReader, TemperatureFactorListsItsSecondDegreeFirstAndRowsRunOverTemperature) {
    ApxModelData d;
    ASSERT_EQ(read(fx::minimal29(), d).status, XptStatus::read);
    const orvan::PolyFit2D& t = d.temperatureFactorPoly;
    // The file's two degree words are 0 and then 1. The first one belongs to degree2, so reading
    // them in the usual order would give a one-row matrix and coef(1, 0) would not exist.
    EXPECT_EQ(t.degree1, 1);
    EXPECT_EQ(t.degree2, 0);
    // The pair is kept with the larger number first, 50 and then -50, so code that uses these
    // limits must not take limits[2] for the lower one.
    EXPECT_EQ(t.limits[2], 50.0);
    EXPECT_EQ(t.limits[3], -50.0);
    EXPECT_EQ(t.scale2, 10.0);
    EXPECT_EQ(t.scale1, 100.0);
    EXPECT_EQ(t.coef(0, 0), 1.0);
    EXPECT_EQ(t.coef(1, 0), -0.5);
}

TEST(XptReader, IncrementPassesFillTheBlockOfTheirSide) {
    ApxModelData d;
    ASSERT_EQ(read(fx::minimal29(), d).status, XptStatus::read);
    // The first index is the table, 0 to 4, and the second is the side, 0 or 1. The side comes
    // from the block itself, so one pass can fill blocks on different sides.
    const auto& b = d.incrementBlocks;
    EXPECT_EQ(b[1][0].constantIndex, 1);
    EXPECT_EQ(b[2][0].kind, 1);
    // Minus one is a legal constant index; incrementConstant takes it as well as 0 and 1.
    EXPECT_EQ(b[2][0].constantIndex, -1);
    EXPECT_EQ(b[2][0].constantFactor, 2.0);
    EXPECT_EQ(b[2][0].fixedIncrement, 1.0);
    EXPECT_EQ(b[3][1].kind, 5);  // another kind reads only its fixed increment
    EXPECT_EQ(b[3][1].side, 1);
    EXPECT_EQ(b[3][1].fixedIncrement, 3.0);
    EXPECT_EQ(b[4][1].constantIndex, 1);
    EXPECT_EQ(b[4][1].constantFactor, 4.0);
    EXPECT_EQ(b[4][1].fixedIncrement, 0.5);
}

TEST(XptReader, FamilyPointsGoToTheirCurveRows) {
    ApxModelData d;
    ASSERT_EQ(read(fx::minimal29(), d).status, XptStatus::read);
    const orvan::CurveFamilyRecord& p = d.polarCurves;
    EXPECT_EQ(p.curveCount, 2);
    // This is the highest point index, not a count: 1 allows points 0 and 1, which is why each
    // curve can have a point count of 2. In x and y the row is the curve and the column is the
    // point.
    EXPECT_EQ(p.maxPoint, 1);
    EXPECT_EQ(p.pointCounts, (std::vector<std::int16_t>{2, 2}));
    EXPECT_EQ(p.parameters, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(p.x(0, 1), 1.0);
    EXPECT_EQ(p.y(0, 1), 2.0);
    EXPECT_EQ(p.x(1, 1), 2.0);
    EXPECT_EQ(p.y(1, 1), 4.0);
}

// The older layout must still fill the whole record. Fields it does not supply end with set
// values, such as a climb efficiency of 0.8, and some stored numbers are multiplied by the
// transmission efficiency while they are read.
TEST(XptReader, OldVersionGetsItsDefaultsAndConversions) {
    ApxModelData d;
    const XptResult result = read(fx::kOld123, d);
    ASSERT_EQ(result.status, XptStatus::read) << result.error;
    EXPECT_EQ(d.name, "OLD");
    EXPECT_EQ(d.dragAreaAllowance, 0.0);
    EXPECT_EQ(d.climbEfficiency, 0.8);
    EXPECT_EQ(d.accessoryPower, 0.0);
    EXPECT_EQ(d.groundEffectWeight, 0.0);
    ASSERT_EQ(d.list1.size(), 1u);
    EXPECT_EQ(d.list1[0].name, "A");
    EXPECT_EQ(d.list1[0].value, 1.0);
    EXPECT_EQ(d.powerPolyA.factor, 3.0);
    EXPECT_EQ(d.powerPolyB.factor, 2.0);  // 4 x transmission efficiency 0.5
    EXPECT_EQ(d.fuelFlowPoly.scale3, 4.0);  // 8 x 0.5
    // One pass of tables 0, 2 and 3; table 1 untouched; table 4 a zero constant
    // on the side of table 3.
    const auto& b = d.incrementBlocks;
    // A kind 0 block carries limits and a table per entry of the first list. That list has one
    // entry here, so index 0 is the one to look at.
    EXPECT_EQ(b[0][0].kind, 0);
    EXPECT_EQ(b[0][0].selection, 0);
    EXPECT_EQ(b[0][0].lowerLimits[0], -50.0);
    EXPECT_EQ(b[0][0].upperLimits[0], 50.0);
    EXPECT_EQ(b[0][0].tables[0].poly.coef(0, 0), 5.0);
    EXPECT_EQ(b[0][0].fixedIncrement, 1.5);
    // Kind 1 with a factor of 0 is what a block holds when no pass has filled it.
    EXPECT_EQ(b[1][0].kind, 1);
    EXPECT_EQ(b[1][0].constantFactor, 0.0);
    EXPECT_EQ(b[2][1].constantFactor, 2.0);
    EXPECT_EQ(b[3][1].constantIndex, 1);
    EXPECT_EQ(b[3][1].constantFactor, 3.0);
    EXPECT_EQ(b[4][1].kind, 1);
    EXPECT_EQ(b[4][1].constantIndex, 0);
    // The third list-2 series: degrees 0, scales 1, factor 0, coefficient 0.
    const orvan::PolyFit2D& third = d.list2Polys[2];
    EXPECT_EQ(third.degree1, 0);
    EXPECT_EQ(third.scale1, 1.0);
    EXPECT_EQ(third.scale2, 1.0);
    EXPECT_EQ(third.factor, 0.0);
    EXPECT_EQ(third.coef(0, 0), 0.0);
    // The spare curve in its one-curve form.
    EXPECT_EQ(d.spareCurves.curveCount, 1);
    EXPECT_EQ(d.spareCurves.maxPoint, 2);
    EXPECT_EQ(d.spareCurves.parameters[0], 2.0);
    EXPECT_EQ(d.spareCurves.y(0, 1), 3.0);
    ASSERT_EQ(d.list2Poly1.size(), 1u);
    EXPECT_EQ(d.list2Poly1Names[0][0], "N1");
    EXPECT_EQ(d.list2Poly1Names[0][1], "N2");
    EXPECT_EQ(d.list2Poly1[0].degree, 1);
    EXPECT_EQ(d.list2Poly1[0].coef[0], 0.5);
    EXPECT_EQ(d.list2Poly1[0].coef[1], 0.25);
    EXPECT_FALSE(d.list2Poly1[0].coef.holds(2));  // allocated to the degree only
}

// Type 0 fills powerPolyA and powerPolyB, type 1 fills powerTables, and type 2 fills
// powerReferredPoly and its upper limit. Each case has its own data object, so nothing read for
// one type can satisfy the checks of the next.
TEST(XptReader, EachPowerTypeReadsItsOwnSection) {
    {
        ApxModelData d;
        ASSERT_EQ(read(fx::with_list_of_one(fx::kPowerType0, fx::kNoFuelFlow), d).status,
                  XptStatus::read);
        EXPECT_EQ(d.powerPolyA.degree1, 1);
        EXPECT_EQ(d.powerPolyA.scale2, 100.0);
        EXPECT_EQ(d.powerPolyA.coef(1, 0), 0.5);
        EXPECT_EQ(d.powerPolyB.factor, 4.0);  // no conversion from 2.5 on
        EXPECT_EQ(d.incrementBlocks[3][0].tables.size(), 1u);
        EXPECT_TRUE(d.powerTables.empty());
    }
    {
        ApxModelData d;
        ASSERT_EQ(read(fx::with_list_of_one(fx::kPowerType1, fx::kNoFuelFlow), d).status,
                  XptStatus::read);
        // One table for the one entry of the first list.
        ASSERT_EQ(d.powerTables.size(), 1u);
        EXPECT_EQ(d.powerTables[0].poly.degree2, 1);
        EXPECT_EQ(d.powerTables[0].poly.scale1, 10.0);
        EXPECT_EQ(d.powerTables[0].poly.factor, 3.0);
        EXPECT_EQ(d.powerTables[0].poly.coef(0, 1), 0.25);
    }
    {
        ApxModelData d;
        ASSERT_EQ(read(fx::with_list_of_one(fx::kPowerType2, fx::kNoFuelFlow), d).status,
                  XptStatus::read);
        EXPECT_EQ(d.powerReferredPoly.factor, 6.0);
        EXPECT_EQ(d.powerReferredUpper, 1.5);
        EXPECT_EQ(d.powerReferredPoly.coef(0, 0), 1.0);
    }
}

// Type 0 fills the three-index fuelFlowPoly and type 1 the one-index referredFlowPoly.
TEST(XptReader, EachFuelFlowTypeReadsItsOwnSection) {
    {
        ApxModelData d;
        ASSERT_EQ(read(fx::with_list_of_one(fx::kPowerType0, fx::kFuelType0), d).status,
                  XptStatus::read);
        const orvan::PolyFit3D& f = d.fuelFlowPoly;
        EXPECT_EQ(f.degree3, 1);
        EXPECT_EQ(f.scale1, 10.0);  // scales in their own order here
        EXPECT_EQ(f.scale2, 100.0);
        // Kept as stored. In the old file the same 8 becomes 4, because there it is multiplied by
        // the transmission efficiency of 0.5.
        EXPECT_EQ(f.scale3, 8.0);
        EXPECT_EQ(f.factor, 2.0);
        EXPECT_EQ(f.planes[0](0, 1), 0.5);
    }
    {
        ApxModelData d;
        ASSERT_EQ(read(fx::with_list_of_one(fx::kPowerType0, fx::kFuelType1), d).status,
                  XptStatus::read);
        const orvan::PolyFit1D& f = d.referredFlowPoly;
        EXPECT_EQ(f.degree, 1);
        EXPECT_EQ(f.limits[1], 100.0);
        EXPECT_EQ(f.scale, 100.0);
        EXPECT_EQ(f.factor, 5.0);
        EXPECT_EQ(f.coef[1], 0.25);
    }
}

// Tries each prefix, from no bytes to all but the last, for three layouts that between them cover
// different power and fuel-flow sections. Each must be refused with an error text, so a read whose
// result goes unchecked would show up here. The status may be any but read, since the test does
// not fix how a cut is classed.
TEST(XptReader, EveryCutOfAFileIsRefused) {
    for (const std::string& hex :
         {fx::minimal29(), fx::kOld123, fx::with_list_of_one(fx::kPowerType1, fx::kFuelType1)}) {
        const std::vector<std::uint8_t> whole = fx::bytes(hex);
        for (std::size_t cut = 0; cut < whole.size(); ++cut) {
            ApxModelData d;
            const XptResult result =
                read(std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut), d);
            EXPECT_NE(result.status, XptStatus::read) << "cut at " << cut;
            EXPECT_FALSE(result.error.empty());
        }
        // The uncut file must read, which proves that the refusals above come from the cut and not
        // from the fixture.
        ApxModelData d;
        EXPECT_EQ(read(whole, d).status, XptStatus::read);
    }
}

// The polar family is last: its bytes begin this far from the end.
constexpr std::size_t kPolarBytes = 4 + (2 + 8) * 2 + 8 * 8;

// The polar family takes 4 + 20 + 64 = 88 bytes: the curve count and highest point index, two
// curves of a 2-byte point count and an 8-byte parameter, then 2 x 2 x 2 coordinates of 8 bytes.
// Counted from the end, the curve count is at 88, the highest point index at 86 and the first
// point count at 84.
TEST(XptReader, MalformedFieldsAreRefusedNamingWhatIsWrong) {
    struct Case {
        const char* what;
        std::size_t offset_from_end;
        std::vector<std::uint8_t> patch;
        XptStatus status;
    };
    // Numbers are little-endian and signed: FE FF is -2 and FF 7F is 32767. A value that can never
    // be right is malformed, while a possible count that needs more bytes than remain is
    // truncated. A point count of 3 fails because a highest index of 1 allows two points; setting
    // that index to 0 fails because the counts still say 2.
    const std::vector<Case> cases{
        {"negative curve count", kPolarBytes, {0xFE, 0xFF}, XptStatus::malformed},
        {"huge curve count", kPolarBytes, {0xFF, 0x7F}, XptStatus::truncated},
        {"more points than the family holds", kPolarBytes - 4, {0x03, 0x00},
         XptStatus::malformed},
        {"negative point count", kPolarBytes - 4, {0xFF, 0xFF}, XptStatus::malformed},
        {"points without a point index", kPolarBytes - 2, {0x00, 0x00}, XptStatus::malformed},
    };
    const std::vector<std::uint8_t> whole = fx::bytes(fx::minimal29());
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = whole;
        // Overwrites in place, so the length stays the same and a refusal can come only from the
        // patched field.
        std::copy(c.patch.begin(), c.patch.end(), bytes.end() - static_cast<long>(c.offset_from_end));
        ApxModelData d;
        const XptResult result = read(bytes, d);
        EXPECT_EQ(result.status, c.status) << c.what << ": " << result.error;
    }
}

TEST(XptReader, ImpossibleSidesIndicesAndDegreesAreRefused) {
    const std::string head = fx::kHead29;
    // Patches the first match only. If the pattern is absent, the expectation fails and replace
    // then throws std::out_of_range, so the test cannot go on with unpatched text.
    const auto replace_once = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string middle = fx::middle29(0);
    // Side 2 on the first block; constant index 2 on the third; degree -2 on
    // the hover series.
    const std::string side2 = replace_once(middle, F64_0_5 "01 00 00 00 00 00 00 00 ",
                                           F64_0_5 "01 00 02 00 00 00 00 00 ");
    // The first FF FF in this text is a constant index of -1; 2 is one past the highest index the
    // other blocks use.
    const std::string index2 = replace_once(middle, "FF FF ", "02 00 ");
    // FE FF makes the first degree -2. The lowest legal degree is -1, which stands for an empty
    // series.
    const std::string degree = replace_once(head, "01 00 00 00 01 00 ", "FE FF 00 00 01 00 ");
    for (const std::string& hex :
         {head + fx::kNoPower + side2 + fx::kNoFuelFlow + fx::kTail29,
          head + fx::kNoPower + index2 + fx::kNoFuelFlow + fx::kTail29,
          degree + fx::kNoPower + middle + fx::kNoFuelFlow + fx::kTail29}) {
        ApxModelData d;
        EXPECT_EQ(read(hex, d).status, XptStatus::malformed);
    }
}

TEST(XptReader, CountsPastTheEndAreRefusedBeforeAnythingIsAllocated) {
    // A first list of 32767 entries in a file of a few hundred bytes.
    const std::string hex =
        fx::kHead29 + "00 00 FF 7F " + fx::middle29(0) + fx::kNoFuelFlow + fx::kTail29;
    ApxModelData d;
    EXPECT_EQ(read(hex, d).status, XptStatus::truncated);
    // A list that is still empty shows that the count was checked against the bytes left before
    // the list was sized from it.
    EXPECT_TRUE(d.list1.empty());
}

// A kind 0 block refers to an entry of the first list, and this file's list is empty. The patch
// keeps the length, so the answer is malformed and not truncated.
TEST(XptReader, AKindZeroBlockWithoutAFirstListIsRefused) {
    const std::string middle = fx::middle29(0);
    std::string patched = middle;
    // Table 0 of pass 1 as kind 0, selection 0: it needs list entry 0.
    const std::string first_block = F64_0_5 "01 00 00 00 00 00 00 00 ";
    // Stops the test here if the pattern is absent, because replace would throw on npos.
    ASSERT_NE(patched.find(first_block), std::string::npos);
    patched.replace(patched.find(first_block), first_block.size(),
                    F64_0_5 "00 00 00 00 00 00 00 00 ");
    ApxModelData d;
    EXPECT_EQ(read(fx::kHead29 + fx::kNoPower + patched + fx::kNoFuelFlow + fx::kTail29, d).status,
              XptStatus::malformed);
}

// A stream with no bytes counts as cut short, whereas a null stream is a malformed request; both
// come back as a status.
TEST(XptReader, AnEmptyStreamIsTruncated) {
    ApxModelData d;
    EXPECT_EQ(read(std::vector<std::uint8_t>{}, d).status, XptStatus::truncated);
    EXPECT_EQ(orvan::APX_read_xpt(nullptr, d).status, XptStatus::malformed);
}

}  // namespace

namespace sizing {

// Replaces the first match only, so the pattern must be long enough to hit the intended series
// first. When it is absent, the expectation records the failure and the text comes back unchanged.
std::string replaced_once(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The complete hover series: degrees 1, 0, 1, then three scales, the factor and the four
// coefficients. Matching all of it lets a replacement drop the coefficients along with the change
// of degrees.
const std::string kHover = "01 00 00 00 01 00 " F64_100 F64_0_25 F64_2 F64_8 F64_1 F64_3 F64_5 F64_6;
// The degree words with the three numbers that follow them; the replacement repeats those numbers,
// so only the degrees change.
const std::string kTemperatureDegrees = "00 00 01 00 " F64_0 F64_0 F64_50;
const std::string kFirstList2Series = "00 00 00 00 " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_1 F64_1;

}  // namespace sizing

TEST(XptReader, SeriesLargerThanTheRestOfTheFileAreRefusedNamingTheSeries) {
    struct Case {
        std::string from;
        std::string to;
        const char* error;
    };
    // Each case names far more coefficients than the file has bytes for. Degrees 32767, 0, 1 ask
    // for 32768 x 1 x 2 = 65536. Degrees 1, 32767, 32767 ask for 2 x 32768 x 32768 = 2147483648,
    // one more than a signed 32-bit integer holds, so the size check needs wider arithmetic to
    // refuse it.
    const std::vector<Case> cases{
        {sizing::kHover, "FF 7F 00 00 01 00 " F64_100 F64_0_25 F64_2 F64_8,
         "hover series: more than the file holds"},
        {sizing::kHover, "01 00 FF 7F FF 7F " F64_100 F64_0_25 F64_2 F64_8,
         "hover series: more than the file holds"},
        {sizing::kTemperatureDegrees, "FF 7F FF 7F " F64_0 F64_0 F64_50,
         "temperature-factor series: more than the file holds"},
        {sizing::kFirstList2Series, "00 00 FF 7F " F64_0 F64_0 F64_0 F64_0 F64_1 F64_1 F64_1 F64_1,
         "list-2 series: more than the file holds"},
    };
    for (const Case& c : cases) {
        ApxModelData d;
        const XptResult result = read(sizing::replaced_once(fx::minimal29(), c.from, c.to), d);
        EXPECT_EQ(result.status, XptStatus::truncated) << c.error;
        // Compares the whole text, so rewording the reader's message means changing these cases
        // too.
        EXPECT_EQ(result.error, c.error);
    }
}

TEST(XptReader, ADegreeOfMinusOneEmptiesTheSeriesWhateverTheOthers) {
    // Degrees 32766, -1, 32766 and no coefficients: nothing is allocated for
    // the planes the other degrees name, and the file reads on.
    const std::string hex = sizing::replaced_once(
        fx::minimal29(), sizing::kHover, "FE 7F FF FF FE 7F " F64_100 F64_0_25 F64_2 F64_8);
    ApxModelData d;
    ASSERT_EQ(read(hex, d).status, XptStatus::read);
    // The degrees are kept as read, so a large degree1 does not prove that planes exist; check
    // planes before indexing it.
    EXPECT_EQ(d.hoverPoly.degree1, 32766);
    EXPECT_EQ(d.hoverPoly.degree2, -1);
    EXPECT_TRUE(d.hoverPoly.planes.empty());
    EXPECT_EQ(d.polarCurves.curveCount, 2);  // the last field, read in place
    // Each curve's row is as long as its own points.
    EXPECT_TRUE(d.polarCurves.x.holds(1, 1));
    EXPECT_FALSE(d.polarCurves.x.holds(1, 2));
}
