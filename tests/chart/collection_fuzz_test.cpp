// Sample chart collections written by the chart kit and read back by the
// collection reader: in every creator letter the answers are the closed
// forms the samples were drawn from, to the precision the letter's number
// format keeps; cut-short and damaged copies are refused or read, never a
// crash or a sanitizer finding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "chartcol.h"
#include "chartkit/collection_writer.h"
#include "chartkit/damage.h"
#include "charts/sample_charts.h"
#include "common/temp_dir.h"
#include "curve.h"

namespace {

using chartlib::ChartCollection;
using chartlib::ChartStatus;
namespace sc = sample_charts;

// Marks a number that nobody has answered. It is a starting value and an expected value, not a
// computed one, so it can be compared with ==.
constexpr double kUndefined = -9999.99;
// Every letter the kit writes: little-endian IEEE, big-endian IEEE, IBM, IBM
// with EBCDIC texts, VAX.
constexpr char kLetters[] = {'P', 'D', 'A', 'G', 'H', 'M', 'O', 'S', 'U', 'C', 'B', 'V'};
// The IBM and VAX readers sum the fraction in single precision: 24 bits, of
// which an IBM hexadecimal fraction may spend 3 on leading zeros.
constexpr double kForeignRelativePrecision = 0x1p-18;

// Any letter not named here counts as IEEE. Such a letter gets no extra slack in expect_near, and
// its answers must equal those of 'P' bit for bit, so a new letter with another number format has
// to be added here as well as to kLetters.
bool keeps_ieee_bits(char creator) {
    return creator != 'C' && creator != 'B' && creator != 'V';
}

// A directory of its own for each test, with the files written into it.
class ScratchDirectory {
  public:
    // Only joins the path and creates nothing. Asking twice for the same name gives the same path,
    // which the damage tests use to write one copy after another into a single file.
    std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }

  private:
    test_support::TempDir dir_{"collection_fuzz"};
};

// The collection comes back even when the read was refused, so the caller must look at *ok before
// relying on its contents. The pointer must not be null, since it is written on every call.
std::unique_ptr<ChartCollection> read_bytes(const std::vector<std::uint8_t>& bytes,
                                            const std::filesystem::path& path, bool* ok) {
    chartkit::write_bytes(bytes, path);
    // The type is spelled out because make_unique would forward a plain 1 as an int, and the
    // narrowing would then happen inside the library template, where the value is no longer a
    // constant.
    auto collection = std::make_unique<ChartCollection>(std::int16_t{1});
    *ok = collection->Read(path.string().c_str());
    return collection;
}

// The creator letter is part of the file name, so one test can go through all letters in one
// directory without two samples sharing a file. The description stays the same and only the
// encoding changes.
std::unique_ptr<ChartCollection> read_back(const chartkit::Collection& description, char creator,
                                           const ScratchDirectory& scratch) {
    bool ok = false;
    auto collection = read_bytes(chartkit::collection_bytes(description, creator),
                                 scratch.file(std::string("sample_") + creator + ".col"), &ok);
    // A fatal ASSERT cannot be used here, because it returns void from a function that must return
    // a value. After a failed read the test therefore goes on and queries the refused collection.
    EXPECT_TRUE(ok) << "creator " << creator;
    return collection;
}

// ---- Queries with closed-form answers ----

struct Answer {
    // The defaults carry meaning: an expected answer written as {S::kXBelowMin} leaves both
    // numbers at kUndefined, and expect_near then demands that the evaluation left them at exactly
    // that value.
    ChartStatus status = ChartStatus::kSuccess;
    double first = kUndefined;
    double second = kUndefined;
};

// One row of the table: a question, and the status and numbers it must give. The rows hold no
// collection of their own, so the same table is put to the sample in every creator letter.
struct Query {
    const char* what;
    // The collection is not const because the chain questions create a chain in it before they
    // evaluate.
    std::function<Answer(ChartCollection&)> ask;
    Answer expected;
    double tolerance;  // for IEEE letters; the foreign formats add their own precision
};

// Both result pointers lead into the Answer, so a number that the evaluation does not write stays
// kUndefined. The limit is dropped here; chart_y_limit is the variant that keeps it.
Answer chart_y(ChartCollection& c, std::int32_t chart, double x, double z) {
    Answer a;
    double limit = 0.0;
    std::ostringstream msg;
    a.status = c.GetChart(chart).EvaluateY(x, z, &a.first, &a.second, &limit, msg);
    return a;
}

// Returns the limit in the second slot in place of the second answer, so that a table row can
// check it. For the quadratic at x 20 and z 30 the first number is 4 + 20 + 30 = 54, and the
// second is the border, 50.
Answer chart_y_limit(ChartCollection& c, std::int32_t chart, double x, double z) {
    Answer a;
    double second = 0.0;
    std::ostringstream msg;
    a.status = c.GetChart(chart).EvaluateY(x, z, &a.first, &second, &a.second, msg);
    return a;
}

// The inverse of chart_y. The quadratic gives 0.25 + 5 + 15 = 20.25 at x 5 and z 15, so asking
// with y 20.25 and z 15 must lead back to x 5. Both slots are needed, as a hump has two such x.
Answer chart_x(ChartCollection& c, std::int32_t chart, double y, double z) {
    Answer a;
    double limit = 0.0;
    std::ostringstream msg;
    a.status = c.GetChart(chart).EvaluateX(y, z, &a.first, &a.second, &limit, msg);
    return a;
}

// Solves for the curve parameter instead of a coordinate. The arguments are x and then y, unlike
// chart_y and chart_x, where z comes last.
Answer chart_z(ChartCollection& c, std::int32_t chart, double x, double y) {
    Answer a;
    double limit = 0.0;
    std::ostringstream msg;
    a.status = c.GetChart(chart).EvaluateZ(x, y, &a.first, &a.second, &limit, msg);
    return a;
}

// Here z alone determines both numbers, so they are one pair and not two alternatives: z 15 gives
// 100 + 30 = 130 and 50 - 7.5 = 42.5.
Answer single_point(ChartCollection& c, std::int32_t chart, double z) {
    Answer a;
    std::ostringstream msg;
    a.status = c.GetChart(chart).SinglePointEvaluate(z, &a.first, &a.second, msg);
    return a;
}

// All four series dimensions go through this one call. A series with fewer axes is given 0 for the
// ones it lacks: dimension 4 uses only A, dimension 7 uses A to D.
Answer series_y(ChartCollection& c, std::int32_t series, double x, double z, double A, double B,
                double C, double D) {
    Answer a;
    std::ostringstream msg;
    a.status = c.GetHyperChart(series).EvaluateY(x, z, A, B, C, D, &a.first, &a.second, msg);
    return a;
}

// The y of the first chart becomes the x of the second. With x 5, z1 15 and z2 3 the quadratic
// gives 20.25, and the half-slope chart makes 0.5 * 20.25 + 3 = 13.125 of it.
Answer chain_y(ChartCollection& c, double x, double z1, double z2) {
    const chartlib::ChartId ids[] = {sc::kQuadratic, sc::kHalfSlope};
    const std::int16_t mapping[] = {0, 0};
    const chartlib::ChainOutcome made = c.MakeChain(2, ids, mapping);
    Answer a;
    // Must come before GetChain: when creation fails, the outcome's id need not be that of a
    // chain. The numbers stay kUndefined.
    if (made.status != ChartStatus::kSuccess) return {made.status};
    const double seconds[] = {z1, z2};
    std::ostringstream msg;
    a.status = c.GetChain(made.id).Evaluate(x, seconds, &a.first, nullptr, msg);
    return a;
}

// The calls build on one another: GetAxes takes A and B, each stage is then evaluated at x and z,
// and Interpolate comes last to give the single answer. For x 4, z 5, A 2.5 and B 5 that is 2 +
// 7.5 + 3.75 + 10 = 23.25.
Answer hyper_chain_y(ChartCollection& c, double x, double z, double A, double B) {
    const chartlib::HyperChartId ids[] = {sc::kChainFirst, sc::kChainSecond};
    const std::int16_t flags[] = {0, 0};
    const chartlib::ChainOutcome made = c.CreateHyperChain(2, ids, flags);
    if (made.status != ChartStatus::kSuccess) return {made.status};
    chartlib::HyperChain& chain = c.GetHyperChain(made.id);
    std::ostringstream msg;
    Answer a;
    a.status = chain.GetAxes(A, B, 0.0, 0.0, msg);
    if (a.status != ChartStatus::kSuccess) return a;
    // The stages run in ascending order and stop at the first one that does not succeed.
    // Interpolate is then skipped, and the caller sees that stage's status with both numbers still
    // kUndefined.
    for (std::int32_t stage = 0; stage < 2; ++stage) {
        a.status = chain.EvaluateY(stage, x, z);
        if (a.status != ChartStatus::kSuccess) return a;
    }
    a.first = chain.Interpolate();
    return a;
}

// The formula behind the quadratic chart, used both to ask and to check. Its slope in x is 0.02 *
// x + 1, which is positive for every x above -50, so a given y and z lead to a single x there.
double quadratic(double x, double z) {
    return 0.01 * x * x + x + z;
}

constexpr double kDirect = 1e-9;  // spline and straight-line answers
constexpr double kSolved = 0.01;  // answers found by bisection

// Expected values are written as the sum of their terms, so a failing row shows which one is off.
// Some rows rest on a choice of panel: the left one follows 3 * x + z and the right one x + z +
// 20. They meet at x 10, where z 100 gives 130 from both. At z 0 the left panel reaches only 30
// there, so y 35 must come from the right one, at x 15.
std::vector<Query> sample_queries() {
    using S = ChartStatus;
    // The order of the rows matters only in that it is the same for every letter, since the
    // answers of 'P' are looked up by row index. Each lambda captures nothing, so a row can be
    // asked of any collection.
    return {
        {"quadratic Y at a sample",
         [](auto& c) { return chart_y(c, sc::kQuadratic, 6, 15); },
         {S::kSuccess, quadratic(6, 15)},
         kDirect},
        {"quadratic Y between samples",
         [](auto& c) { return chart_y(c, sc::kQuadratic, 7, 4); },
         {S::kSuccess, quadratic(7, 4)},
         kDirect},
        {"quadratic Y above the border keeps the answer and gives the limit",
         [](auto& c) { return chart_y_limit(c, sc::kQuadratic, 20, 30); },
         {S::kYAboveMax, quadratic(20, 30), 50.0},
         kDirect},
        {"quadratic X",
         [](auto& c) { return chart_x(c, sc::kQuadratic, quadratic(5, 15), 15); },
         {S::kSuccess, 5.0},
         kSolved},
        {"quadratic Z",
         [](auto& c) { return chart_z(c, sc::kQuadratic, 5, quadratic(5, 15)); },
         {S::kSuccess, 15.0},
         kSolved},
        {"left panel",
         [](auto& c) { return chart_y(c, sc::kTwoPanels, 4, 50); },
         {S::kSuccess, 3 * 4 + 50.0},
         kDirect},
        {"right panel",
         [](auto& c) { return chart_y(c, sc::kTwoPanels, 15, 0); },
         {S::kSuccess, 15 + 20.0},
         kDirect},
        {"both panels agree at their seam",
         [](auto& c) { return chart_y(c, sc::kTwoPanels, 10, 100); },
         {S::kSuccess, 130.0},
         kDirect},
        {"X from the one panel that reaches y",
         [](auto& c) { return chart_x(c, sc::kTwoPanels, 35, 0); },
         {S::kSuccess, 15.0},
         kSolved},
        {"Z from the panel that holds x",
         [](auto& c) { return chart_z(c, sc::kTwoPanels, 4, 62); },
         {S::kSuccess, 50.0},
         kSolved},
        {"overlapping panels give two answers",
         [](auto& c) { return chart_y(c, sc::kOverlappingPanels, 8, 0); },
         {S::kTwoAnswers, 24.0, 8.0},
         kDirect},
        {"overlapping panels with one panel in reach",
         [](auto& c) { return chart_y(c, sc::kOverlappingPanels, 12, 50); },
         {S::kSuccess, 12 + 50.0},
         kDirect},
        {"hump Y",
         [](auto& c) { return chart_y(c, sc::kHump, 4, 5); },
         {S::kSuccess, 5 + 10 - 0.1 * 36},
         kDirect},
        {"hump X gives two answers",
         [](auto& c) { return chart_x(c, sc::kHump, 7.5, 0); },
         {S::kTwoAnswers, 10 - std::sqrt(25.0), 10 + std::sqrt(25.0)},
         kSolved},
        {"upper right corner",
         [](auto& c) { return chart_y(c, sc::kRisingCorners, 18, 0); },
         {S::kCornerUpperRight, 18.0},
         kDirect},
        {"lower left corner",
         [](auto& c) { return chart_y(c, sc::kRisingCorners, 2, 10); },
         {S::kCornerLowerLeft, 12.0},
         kDirect},
        {"between rising curves",
         [](auto& c) { return chart_y(c, sc::kRisingCorners, 8, 5); },
         {S::kSuccess, 13.0},
         kDirect},
        {"upper left corner",
         [](auto& c) { return chart_y(c, sc::kFallingCorners, 2, 0); },
         {S::kCornerUpperLeft, 28.0},
         kDirect},
        {"lower right corner",
         [](auto& c) { return chart_y(c, sc::kFallingCorners, 18, 10); },
         {S::kCornerLowerRight, 2.0},
         kDirect},
        {"linear chart rising",
         [](auto& c) { return chart_y(c, sc::kKinkedLines, 5, 0); },
         {S::kSuccess, 5.0},
         kDirect},
        {"linear chart falling",
         [](auto& c) { return chart_y(c, sc::kKinkedLines, 15, 10); },
         {S::kSuccess, 5.0 + 10.0},
         kDirect},
        {"linear chart between curves",
         [](auto& c) { return chart_y(c, sc::kKinkedLines, 25, 5); },
         {S::kSuccess, 2.5 + 5.0},
         kDirect},
        {"single point",
         [](auto& c) { return single_point(c, sc::kSinglePoints, 15); },
         {S::kSuccess, 100 + 2 * 15.0, 50 - 0.5 * 15},
         kDirect},
        {"pair-limited inside the shared range",
         [](auto& c) { return chart_y(c, sc::kPairLimited, 6, 5); },
         {S::kSuccess, 2 * 6 + 5.0},
         kDirect},
        {"pair-limited outside the shared range",
         [](auto& c) { return chart_y(c, sc::kPairLimited, 1, 5); },
         {S::kXBelowMin},
         kDirect},
        {"even intermediate",
         [](auto& c) { return chart_y(c, sc::kEvenIntermediate, 3, 5); },
         {S::kSuccess, 2 * 3 + 5.0},
         kDirect},
        {"series of dimension 4",
         [](auto& c) { return series_y(c, sc::kSeriesA, 4, 5, 15, 0, 0, 0); },
         {S::kSuccess, 4 + 5 + 15.0},
         kDirect},
        {"series of dimension 4 above its A axis",
         [](auto& c) { return series_y(c, sc::kSeriesA, 4, 5, 25, 0, 0, 0); },
         {S::kAxisAAboveMax},
         kDirect},
        {"series of dimension 5",
         [](auto& c) { return series_y(c, sc::kSeriesAB, 4, 5, 2.5, 7.5, 0, 0); },
         {S::kSuccess, 4 + 5 + 2.5 + 2 * 7.5},
         kDirect},
        {"series of dimension 6",
         [](auto& c) { return series_y(c, sc::kSeriesABC, 4, 5, 1, 2, 3, 0); },
         {S::kSuccess, 4 + 5 + 1 + 2 * 2 + 3 * 3.0},
         kDirect},
        {"series of dimension 7",
         [](auto& c) { return series_y(c, sc::kSeriesABCD, 4, 5, 1, 2, 3, 4); },
         {S::kSuccess, 4 + 5 + 1 + 2 * 2 + 3 * 3 + 4 * 4.0},
         kDirect},
        {"chain",
         [](auto& c) { return chain_y(c, 5, 15, 3); },
         {S::kSuccess, 0.5 * quadratic(5, 15) + 3},
         kDirect},
        {"hyper-chain",
         [](auto& c) { return hyper_chain_y(c, 4, 5, 2.5, 5); },
         {S::kSuccess, 0.5 * 4 + 1.5 * 5 + 1.5 * 2.5 + 2 * 5.0},
         kDirect},
    };
}

// An expected kUndefined is compared exactly and without slack, even for the foreign letters,
// because it never passes through a file.
void expect_near(double got, double expected, double tolerance, char creator, const char* what) {
    if (expected == kUndefined) {
        EXPECT_EQ(got, kUndefined) << what << " (creator " << creator << ")";
        return;
    }
    // The 1.0 keeps the slack from vanishing near zero, where a small answer may still come from
    // larger stored numbers that were rounded. For an expected 54 the slack is 55 / 262144, about
    // 0.0002, which far outweighs kDirect.
    const double slack =
        keeps_ieee_bits(creator) ? 0.0 : kForeignRelativePrecision * (1.0 + std::fabs(expected));
    EXPECT_NEAR(got, expected, tolerance + slack) << what << " (creator " << creator << ")";
}

// Each letter is checked twice: against the closed forms within a tolerance, and, for the IEEE
// letters, against the answers of 'P' without any.
TEST(CollectionFuzz, SampleAnswersTheClosedFormsInEveryCreatorLetter) {
    ScratchDirectory scratch;
    const chartkit::Collection description = sc::sample_collection();
    const std::vector<Query> queries = sample_queries();
    // Filled while the letter is 'P' and indexed by row for the letters after it. 'P' must
    // therefore stay first in kLetters; otherwise the lookup would run past the end of an empty
    // vector.
    std::vector<Answer> littleEndian;
    for (const char creator : kLetters) {
        // Each letter gets a new collection, so chains made by the chain questions for one letter
        // cannot affect the next.
        auto collection = read_back(description, creator, scratch);
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const Query& q = queries[i];
            const Answer got = q.ask(*collection);
            EXPECT_EQ(got.status, q.expected.status) << q.what << " (creator " << creator << ")";
            expect_near(got.first, q.expected.first, q.tolerance, creator, q.what);
            expect_near(got.second, q.expected.second, q.tolerance, creator, q.what);
            if (creator == 'P') {
                littleEndian.push_back(got);
            } else if (keeps_ieee_bits(creator)) {
                // The same bits in another byte order give the same answers exactly.
                EXPECT_EQ(got.first, littleEndian[i].first)
                    << q.what << " (creator " << creator << ")";
                EXPECT_EQ(got.second, littleEndian[i].second)
                    << q.what << " (creator " << creator << ")";
            }
        }
    }
}

// Checks the texts and counts that the numeric questions do not reach. The counts are compared
// with the sizes in the description, so adding records to the sample needs no change here.
TEST(CollectionFuzz, SampleHeaderReadsBackInEveryCreatorLetter) {
    ScratchDirectory scratch;
    const chartkit::Collection description = sc::sample_collection();
    for (const char creator : kLetters) {
        auto c = read_back(description, creator, scratch);
        EXPECT_EQ(c->GetFileVersion(), 19) << creator;
        EXPECT_EQ(c->GetVersionText(), "19") << creator;
        EXPECT_EQ(c->GetTechnicalOrderName(), "T.O. 1X-SAMPLE-1") << creator;
        EXPECT_EQ(c->GetChangeDate(), "15 June 2026") << creator;
        EXPECT_EQ(c->GetSupplementDate(), "1 August 2026") << creator;
        EXPECT_EQ(c->GetDataVersion(), 2.5) << creator;  // exact in every format
        EXPECT_EQ(c->GetDataDate(), "12 December 2026") << creator;
        EXPECT_EQ(c->GetNumberOfXYZs(), static_cast<std::int32_t>(description.families.size()));
        EXPECT_EQ(c->GetNumberOfCharts(), static_cast<std::int32_t>(description.charts.size()));
        EXPECT_EQ(c->GetNumberOfHyperCharts(),
                  static_cast<std::int32_t>(description.hyperCharts.size()));
        EXPECT_EQ(c->GetXYZ(sc::kQuadratic).GetFileName(), "QUADRATIC.XYZ") << creator;
        EXPECT_EQ(c->GetChart(sc::kKinkedLines).GetLinear(), 1) << creator;
        EXPECT_EQ(c->GetHyperChart(sc::kSeriesABCD).GetAAxisName(), "Flap angle") << creator;
    }
}

TEST(CollectionFuzz, EveryPrintableCharacterSurvivesEbcdic) {
    // Every printable ASCII character but the circumflex, which EBCDIC
    // files cannot carry, in a record text of up to 254 characters.
    std::string printable;
    // Space to tilde are 95 characters, so 94 remain without the circumflex. That fits a record
    // text whole but is too long for the header text, which takes the first 80, from space to 'p'.
    for (char ch = ' '; ch <= '~'; ++ch) {
        if (ch != '^') printable += ch;
    }
    chartkit::Collection description = sc::small_collection();
    description.families[0].fileName = printable;
    description.header.toName = printable.substr(0, 80);  // a header text of exactly 80
    ScratchDirectory scratch;
    // 'P' serves as the control: a character lost in both letters points to the handling of texts,
    // one lost only in 'B' to the EBCDIC translation.
    for (const char creator : {'B', 'P'}) {
        auto c = read_back(description, creator, scratch);
        EXPECT_EQ(c->GetXYZ(sc::kSmallLow).GetFileName(), printable) << creator;
        EXPECT_EQ(c->GetTechnicalOrderName(), printable.substr(0, 80)) << creator;
        EXPECT_EQ(c->GetTODate(), description.header.toDate) << creator;
    }
}

// The refusal has to come when the chain is created, before any evaluation, and it has to hold for
// axis values read from a foreign number format too.
TEST(CollectionFuzz, HyperChartsWithOtherAxisValuesCannotBeChained) {
    ScratchDirectory scratch;
    for (const char creator : {'P', 'B'}) {
        auto c = read_back(sc::sample_collection(), creator, scratch);
        const chartlib::HyperChartId ids[] = {sc::kChainFirst, sc::kChainMismatch};
        const std::int16_t flags[] = {0, 0};
        const chartlib::ChainOutcome made = c->CreateHyperChain(2, ids, flags);
        EXPECT_EQ(made.status, ChartStatus::kHyperChainsDisagree) << creator;
        // On this refusal the id names the hyper-chart that disagrees and not a chain, which is
        // why callers must look at the status first.
        EXPECT_EQ(made.id, sc::kChainMismatch) << creator;
        EXPECT_EQ(made.message, "Inconsistent HyperChart axis values in hyperchain creation.");
        // The mismatching series itself answers in its own closed form.
        const Answer own = series_y(*c, sc::kChainMismatch, 4, 5, 5, 5, 0, 0);
        EXPECT_EQ(own.status, ChartStatus::kSuccess);
        expect_near(own.first, 4 + 5 + 0.5 * 5 + 2 * 5.0, kDirect, creator, "mismatching series");
    }
}

// Fields that the older layout lacks must come back as fixed defaults: version 0, empty texts,
// linear 0 and LSGS 0.0. The curves must still answer as before: x 7 and z 4 give 0.49 + 7 + 4 =
// 11.49.
TEST(CollectionFuzz, LegacyLayoutAnswersLikeTheCurrentOne) {
    ScratchDirectory scratch;
    for (const char creator : kLetters) {
        auto c = read_back(sc::legacy_collection(), creator, scratch);
        EXPECT_EQ(c->GetFileVersion(), 0) << creator;
        EXPECT_EQ(c->GetVersionText(), "") << creator;
        EXPECT_EQ(c->GetSupplementNumber(), "") << creator;
        EXPECT_EQ(c->GetTechnicalOrderName(), "T.O. 1X-LEGACY-1") << creator;
        EXPECT_EQ(c->GetChart(sc::kQuadratic).GetLinear(), 0) << creator;
        EXPECT_EQ(c->GetXYZ(sc::kQuadratic).GetLSGS(), 0.0) << creator;
        const Answer y = chart_y(*c, sc::kQuadratic, 7, 4);
        EXPECT_EQ(y.status, ChartStatus::kSuccess) << creator;
        expect_near(y.first, quadratic(7, 4), kDirect, creator, "legacy quadratic");
    }
}

// ---- Damaged copies ----

// Walks everything a read collection holds, then evaluates every chart and
// series once in the middle of its ranges: whatever the reader accepted must
// be safe to use.
void touch(ChartCollection& c) {
    // Records are fetched by id, so each position is first turned into its id. This also shows
    // that every id the collection lists can be looked up.
    for (std::int32_t i = 0; i < c.GetNumberOfXYZs(); ++i) {
        const chartlib::XYZ& xyz = c.GetXYZ(c.GetNthXYZId(i));
        for (std::int32_t k = 0; k < xyz.GetNumberOfCurves(); ++k) {
            // The count itself does not matter; asking for it makes the call go through each curve
            // object, where a sanitizer would notice a bad reference.
            static_cast<void>(xyz.GetNthCurve(k).GetNumberOfPoints());
        }
    }
    std::ostringstream msg;
    double first = 0.0;
    double second = 0.0;
    double limit = 0.0;
    for (std::int32_t i = 0; i < c.GetNumberOfCharts(); ++i) {
        const chartlib::Chart& chart = c.GetChart(c.GetNthChartId(i));
        for (std::int32_t k = 0; k < chart.GetNumberOfXYZs(); ++k) {
            // A chart refers to its curve families, and a damaged reference must have led to a
            // refusal. A null here means that the reader accepted a chart with a missing family.
            EXPECT_NE(chart.GetXYZ(k), nullptr);
        }
        // Damage may have changed the ranges themselves, so the midpoints can be any number, even
        // infinite or not a number. The evaluations have to cope with that.
        const double x = 0.5 * (chart.GetXMin() + chart.GetXMax());
        const double y = 0.5 * (chart.GetYMin() + chart.GetYMax());
        const double z = 0.5 * (chart.GetZMin() + chart.GetZMax());
        // The status is ignored on purpose: damaged numbers have no right answer, so the call only
        // has to return.
        chart.EvaluateY(x, z, &first, &second, &limit, msg);
        chart.EvaluateX(y, z, &first, &second, &limit, msg);
    }
    for (std::int32_t i = 0; i < c.GetNumberOfHyperCharts(); ++i) {
        const chartlib::HyperChart& h = c.GetHyperChart(c.GetNthHyperChartId(i));
        for (std::int32_t k = 0; k < h.GetNumberOfCharts(); ++k) EXPECT_NE(h.GetChart(k), nullptr);
        // Series are asked at a fixed point, the one at which the undamaged small series gives 4 +
        // 5 + 2.5 = 11.5. After damage the point may lie outside the ranges, and a status saying
        // so is fine.
        h.EvaluateY(4, 5, 2.5, 0, 0, 0, &first, &second, msg);
    }
}

// A refusal leaves nothing behind: no records and blank header texts.
void expect_clean_refusal(const ChartCollection& c) {
    EXPECT_EQ(c.GetNumberOfXYZs(), 0);
    EXPECT_EQ(c.GetNumberOfCharts(), 0);
    EXPECT_EQ(c.GetNumberOfHyperCharts(), 0);
    // The name stands near the front of the file, so a reader that fails later, among the records,
    // has already read it and must blank it again.
    EXPECT_EQ(c.GetTechnicalOrderName(), "");
}

// Reads, then either walks what was read or checks that the refusal was clean.
void refuse_or_read(ChartCollection& c, const std::filesystem::path& path, std::size_t* reads) {
    // Either outcome passes, provided that it is consistent: an accepted collection must survive
    // touch, a refused one must be empty. The count of accepted files is only for the report.
    if (c.Read(path.string().c_str())) {
        ++*reads;
        touch(c);
    } else {
        expect_clean_refusal(c);
    }
}

TEST(CollectionFuzz, EveryCutOfTheSmallCollectionIsRefusedOrRead) {
    ScratchDirectory scratch;
    for (const char creator : {'P', 'A', 'C', 'B', 'V'}) {
        const auto whole = chartkit::collection_bytes(sc::small_collection(), creator);
        const auto path = scratch.file(std::string("cut_") + creator + ".col");
        bool ok = false;
        auto c = read_bytes(whole, path, &ok);
        EXPECT_TRUE(ok) << creator;
        // Before any cutting, the whole file must read and answer 11.5. Otherwise a reader that
        // refused everything would pass the loop below.
        const Answer y = series_y(*c, sc::kSmallSeries, 4, 5, 2.5, 0, 0, 0);
        expect_near(y.first, 4 + 5 + 2.5, kDirect, creator, "small series");
        // The file written once, then cut shorter and shorter in place.
        std::size_t readWhole = 0;
        // The decrement happens in the test, so the body sees every length from size - 1 down to
        // 0, the empty file included, and the unsigned counter is not used after it wraps.
        for (std::size_t length = whole.size(); length-- > 0;) {
            // Works only from long to short: growing the file again would fill it with zeros
            // instead of the original bytes.
            std::filesystem::resize_file(path, length);
            ChartCollection cut(1);
            refuse_or_read(cut, path, &readWhole);
        }
        // Goes into the test report as a figure to look at; no number of accepted cuts makes the
        // test fail.
        RecordProperty(std::string("cuts_read_") + creator, static_cast<int>(readWhole));
    }
}

// Makes 150 * 3 = 450 damaged copies for each of the five letters, which between them cover every
// number format and both text encodings.
TEST(CollectionFuzz, SeededDamageIsRefusedOrRead) {
    ScratchDirectory scratch;
    constexpr std::uint32_t kSeeds = 150;
    for (const char creator : {'P', 'A', 'C', 'B', 'V'}) {
        const auto whole = chartkit::collection_bytes(sc::small_collection(), creator);
        const auto path = scratch.file(std::string("damaged_") + creator + ".col");
        std::size_t reads = 0;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            // Light and heavy damage test different things: a single change is likelier to leave a
            // file that still reads and reaches touch, while 32 changes hit several fields at
            // once.
            for (const std::size_t flips : {1u, 4u, 32u}) {
                // Each copy starts from the undamaged bytes, so damage does not add up, and a
                // failure depends only on the letter, the flips and the seed.
                chartkit::write_bytes(chartkit::corrupted(whole, flips, seed), path);
                ChartCollection c(1);
                refuse_or_read(c, path, &reads);
            }
        }
        RecordProperty(std::string("damaged_reads_") + creator, static_cast<int>(reads));
    }
}

// The small collection lacks much of what the sample holds, such as the longer series and the
// various panel layouts. One letter and 40 seeds keep the run short, as each accepted copy is
// walked in full.
TEST(CollectionFuzz, SeededDamageOfTheWholeSampleIsRefusedOrRead) {
    ScratchDirectory scratch;
    constexpr std::uint32_t kSeeds = 40;
    const auto whole = chartkit::collection_bytes(sc::sample_collection(), 'P');
    const auto path = scratch.file("damaged_sample.col");
    std::size_t reads = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        chartkit::write_bytes(chartkit::corrupted(whole, 8, seed), path);
        ChartCollection c(1);
        refuse_or_read(c, path, &reads);
    }
    RecordProperty("damaged_sample_reads", static_cast<int>(reads));
}

TEST(CollectionFuzz, ForeignCreatorBytesAreRefusedOrRead) {
    ScratchDirectory scratch;
    auto bytes = chartkit::collection_bytes(sc::small_collection(), 'P');
    // A capital that the kit does not write, the lower case of a valid letter, a digit, and the
    // two extreme byte values. 0xFF is negative where char is signed, which matters if the reader
    // uses the letter as an index.
    for (const std::uint8_t creator : {std::uint8_t{'Z'}, std::uint8_t{'p'}, std::uint8_t{'0'},
                                       std::uint8_t{0}, std::uint8_t{0xFF}}) {
        // The creator is the first byte of the file. Only this byte changes, so the rest stays
        // laid out as 'P' wrote it, whatever the reader takes the letter to mean.
        bytes[0] = creator;
        const auto path = scratch.file("foreign.col");
        chartkit::write_bytes(bytes, path);
        ChartCollection c(1);
        std::size_t reads = 0;
        refuse_or_read(c, path, &reads);
    }
}

}  // namespace
