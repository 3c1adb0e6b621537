/*
 * Builds small chart collection files byte by byte and checks the CHT_ functions against answers
 * known in closed form. ColWriter and the Write functions assemble the bytes, LibraryBytes orders
 * them, and NewFile and OldFile store the two layouts on disk for the tests to open by path. Most
 * calls act on a current library shared by the whole process, so opening, switching and closing
 * change what later calls see. The fixture therefore closes the libraries it opened after each
 * test. Expected numbers follow from y = x + z plus a shift, and preset output values reveal
 * whether a call wrote anything.
 */
#include "chartlib.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <string>
#include <string_view>
#include <vector>
#include "common/temp_path.h"

namespace {

constexpr double kU = -9999.99;      // the undefined value
// Tolerance for answers that are straight lines in exact arithmetic and pick up only rounding
// error. Answers for z use the wider kBisection, because a search stops near the root rather than
// on it.
constexpr double kExact = 1e-9;      // straight-line data read back through splines
constexpr double kBisection = 1e-3;  // z found by bisection

// ---- A chart collection file written byte by byte ----

// Fields as a file of creator 'P' holds them: little-endian integers and
// IEEE doubles, zero-ended texts.
class ColWriter {
  public:
    // Adds the character alone. Text ends its characters with a zero, so the creator mark must go
    // through Byte or the next field would start one byte late.
    ColWriter& Byte(char c) {
        bytes_.push_back(c);
        return *this;
    }
    // The terminator is part of the field, so an empty text still takes one byte. The file without
    // charts depends on this for its blank header fields.
    ColWriter& Text(std::string_view text) {
        bytes_.append(text);
        bytes_.push_back('\0');
        return *this;
    }
    // The cast to unsigned comes before the widening to 64 bits, so a negative value keeps its
    // 32-bit pattern and the shifts in Little work on an unsigned number.
    ColWriter& Long(std::int32_t value) { return Little(static_cast<std::uint32_t>(value), 4); }
    ColWriter& Short(std::int16_t value) { return Little(static_cast<std::uint16_t>(value), 2); }
    // Copies the bit pattern instead of converting the number, so a stored value such as 0.75 can
    // later be compared with EXPECT_EQ.
    ColWriter& Double(double value) { return Little(std::bit_cast<std::uint64_t>(value), 8); }
    ColWriter& Zeros(std::size_t count) {
        bytes_.append(count, '\0');
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

  private:
    // Emits the lowest byte first by shifting, which gives the same file whatever the byte order
    // of the machine. With count 4 the value 640, or 0x280, becomes the bytes 80 02 00 00. Bytes
    // above count are dropped.
    ColWriter& Little(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string bytes_;
};

constexpr std::size_t kReserved = 512;  // bytes ending every record and the file

// The curve values of the fixture: every family is y = x + z + shift on the
// points x = 0, 5, 10 of the curves z = 0, 5, 10, so evaluations have closed forms.
constexpr double kCurveZ[] = {0.0, 5.0, 10.0};
constexpr double kCurveX[] = {0.0, 5.0, 10.0};

// Describes what differs between the curve families; the curves and their points are shared.
// WriteFamily writes pairLimited in full but fixes the curve count at 3, so the vector must hold
// exactly three flags or the fields after it shift.
struct FamilySpec {
    std::int32_t id;
    double shift;
    std::vector<std::int16_t> pairLimited;  // one per curve
    std::int16_t corners[4];                // lower left, upper left, upper right, lower right
    // Selects how much trailer data WriteFamily adds: below 10 none, from 10 the corner values and
    // four shorts, from 12 also kLSGS.
    std::int16_t subVersion;
};

// Family 10: corner data (sub-version 12); family 12: y 10 higher, no trailer data.
const FamilySpec kFamily10 = {10, 0.0, {1, 0, 0}, {0, 1, 0, 1}, 12};
// Its y range of 10 to 30 overlaps the 0 to 20 of family 10, so a chart holding both can give two
// answers for one input.
const FamilySpec kFamily12 = {12, 10.0, {0, 0, 0}, {0, 0, 0, 0}, 9};
// Two values per corner, the minimum and then the maximum. The values all differ, so a getter that
// reads a neighbouring slot fails its test.
constexpr double kCornerZ[8] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};  // ll, ul, ur, lr
constexpr double kLSGS = 0.75;

// Writes one family record: id, file name, curves, overall limits, flags, and a trailer padded to
// a fixed size. The order is the file format, so moving a call changes the meaning of the bytes
// behind it.
void WriteFamily(ColWriter& w, const FamilySpec& f) {
    w.Long(f.id).Text("family" + std::to_string(f.id) + ".xyz").Long(3);
    for (const double z : kCurveZ) {
        w.Long(3).Double(z);
        // A point is x, y and slope. The slope is 1 because y rises by one for each unit of x,
        // which keeps the curve a straight line when it is read back as a spline.
        for (const double x : kCurveX) w.Double(x).Double(x + z + f.shift).Double(1.0);
        // Limits of this curve alone, as x minimum, x maximum, y minimum, y maximum. For family 12
        // at z = 5 they are 0, 10, 15 and 25, the numbers the curve limit getter is later expected
        // to return.
        w.Double(0.0).Double(10.0).Double(z + f.shift).Double(10.0 + z + f.shift).Zeros(kReserved);
    }
    // Limits of the whole family in the order x, y, z. The largest y is 20 + shift, reached at x =
    // 10 on the curve z = 10.
    w.Double(0.0).Double(10.0).Double(f.shift).Double(20.0 + f.shift).Double(0.0).Double(10.0);
    for (const std::int16_t flag : f.pairLimited) w.Short(flag);
    for (const std::int16_t corner : f.corners) w.Short(corner);
    w.Short(f.subVersion);
    // Counts the bytes already taken from the reserved block, starting with the two of subVersion.
    // Each optional part must add its own size here, or the padding would have the wrong length
    // and the next record would start in the wrong place.
    std::size_t used = 2;
    if (f.subVersion >= 10) {
        for (const double z : kCornerZ) w.Double(z);
        w.Short(0).Short(0).Short(1).Short(0);  // even intermediate, its points, disable min, max
        // Eight doubles take 64 bytes and four shorts take 8. Family 10 ends with 2 + 72 + 8 = 82
        // bytes used and 430 zeros, family 12 with 2 used and 510 zeros.
        used += 72;
    }
    if (f.subVersion >= 12) {
        w.Double(kLSGS);
        used += 8;
    }
    w.Zeros(kReserved - used);
}

// 100 characters: a line the 80-column wrap breaks at its blank (position 40).
const std::string kLongTitle = std::string(40, 'a') + " " + std::string(59, 'b');

// The parts of a chart record that vary. Panels holds family ids, which must be among those
// LibraryBytes writes; the names, axes, sizes and A to D values are the same in each chart.
struct ChartSpec {
    std::int32_t id;
    std::string title;
    std::vector<std::int32_t> panels;
};

// Chart 100 gives y = x + z, chart 101 gives y = x + z + 10, and chart 102 has both families and
// so two answers. The table copies kLongTitle during dynamic initialisation, so it must stay below
// that definition.
const ChartSpec kCharts[] = {
    {100, "Takeoff", {10}},
    {101, kLongTitle, {12}},
    {102, "Two panels", {10, 12}},
};
constexpr std::int16_t kStoredLinear = 2;

// Writes one chart record. The axis texts go in the order X, Z, Y, so "Alt" belongs to Z and
// "Dist" to Y. The record carries no axis limits; the limits the tests expect for a chart come
// from its panels.
void WriteChart(ColWriter& w, const ChartSpec& c, bool withLinear) {
    w.Long(c.id).Text(c.title).Text("TO-1").Text("A-1").Text("A-12");
    w.Text("Temp").Text("deg C").Text("Alt").Text("ft").Text("Dist").Text("m");
    w.Double(1.0).Double(2.0).Double(3.0).Double(4.0).Long(640).Long(480);
    // This field exists only in the newer layout. Writing it into the old one would move the panel
    // count by two bytes. Chart 100 alone has a nonzero value, so reading it back shows that the
    // stored number is returned.
    if (withLinear) w.Short(c.id == 100 ? kStoredLinear : 0);
    w.Long(static_cast<std::int32_t>(c.panels.size()));
    for (const std::int32_t panel : c.panels) w.Long(panel);
    w.Zeros(kReserved);
}

// A series over the A axis only: member charts at A = 0 and A = 10.
void WriteHyperChart(ColWriter& w, std::int32_t id, const char* aName, const char* aUnits,
                     std::int32_t atZero, std::int32_t atTen) {
    w.Long(id).Text("Series " + std::to_string(id)).Long(4);
    w.Text(aName).Text(aUnits).Text("B").Text("b").Text("C").Text("c").Text("D").Text("d");
    // The member list names a chart once even when both ends of the A axis use it. The node rows
    // below still number five, since each A value needs its own row.
    if (atZero == atTen) {
        w.Long(1).Long(atZero);
    } else {
        w.Long(2).Long(atZero).Long(atTen);
    }
    // D, C and B groups of one node each, then the A group of two.
    w.Long(5);
    // The second short of these three rows is 1, 2 and 3, the zero-based position of the row that
    // follows, so the groups link D to C to B to A. The first short is 1, the size of each group.
    w.Long(0).Short(1).Short(1).Double(0.0);
    w.Long(0).Short(1).Short(2).Double(0.0);
    w.Long(0).Short(1).Short(3).Double(0.0);
    // The first row of the A group carries the group size 2, and the last row carries 0. These two
    // rows are the ones that name a member chart; the rows above hold 0 instead.
    w.Long(atZero).Short(2).Short(0).Double(0.0);
    w.Long(atTen).Short(0).Short(0).Double(10.0);
    w.Zeros(kReserved);
}

// The two layouts: with the maker tag and version 19 (supplement texts and
// the Linear field present), and the old one without either.
enum class Layout { kVersion19, kOld };

// Assembles a complete file: header, families, charts, series, closing block. Each section starts
// with its record count, and those counts must match the number of Write calls after them. Both
// layouts share the records and differ only in the tag, the supplement texts and the Linear field.
std::string LibraryBytes(Layout layout, std::string_view toName) {
    ColWriter w;
    w.Byte('P');
    if (layout == Layout::kVersion19) w.Text("DORVIK").Text("19");
    w.Text(toName).Text("1 March 1990").Text("3").Text("1 June 1995");
    if (layout == Layout::kVersion19) w.Text("2").Text("5 May 1996");
    w.Double(2.5).Text("12 Dec 1996");
    w.Long(2);
    WriteFamily(w, kFamily10);
    WriteFamily(w, kFamily12);
    w.Long(3);
    for (const ChartSpec& chart : kCharts) WriteChart(w, chart, layout == Layout::kVersion19);
    w.Long(3);
    WriteHyperChart(w, 200, "Weight", "lb", 100, 101);
    WriteHyperChart(w, 201, "Mass", "kg", 100, 101);
    WriteHyperChart(w, 202, "Weight", "lb", 102, 102);
    w.Zeros(kReserved);
    return w.bytes();
}

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is returned. Binary mode keeps line-end translation from altering bytes that
// equal a newline.
std::string WriteFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = test_support::unique_temp_path(name, ".col");
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

// The static local writes the file on the first call and hands the same path to later ones, so the
// tests in one process share a single file. They only read it; a test needing other content writes
// its own, as the empty library test does.
const std::string& NewFile() {
    static const std::string path =
        WriteFile("chartlib_v19", LibraryBytes(Layout::kVersion19, "T.O. 1-1"));
    return path;
}
// Holds the same records as NewFile without the tag, supplement and Linear fields. The different
// order name lets a test tell which of the two libraries answered.
const std::string& OldFile() {
    static const std::string path =
        WriteFile("chartlib_old", LibraryBytes(Layout::kOld, "Old manual"));
    return path;
}
const std::string kMissingFile = "/nonexistent/chartlib_missing.col";

// A message buffer with what the caller wrote in it before the call.
struct Buffer {
    // The preset text makes three outcomes distinguishable: unchanged, emptied, and filled with a
    // message.
    char text[512] = "untouched";
    // Goes in as the capacity, 512, and comes back as the characters written plus the terminator.
    // A buffer used for a second call therefore offers only the length the first call left.
    std::int16_t length = sizeof text;
};

// Runs a header getter on the current library and returns its text. A failure becomes "<failed>",
// which matches none of the expected texts, so callers need no separate status check.
std::string HeaderText(CHT_status (*getter)(char*, int16_t*)) {
    Buffer b;
    if (getter(b.text, &b.length) != CHT_OK) return "<failed>";
    return b.text;
}

// ---- Every test starts and ends without an open library ----

class ChartLibraryTest : public testing::Test {
  protected:
    // Closes the libraries in the order they were opened and ignores the statuses, so an id the
    // test has already closed does no harm here.
    void TearDown() override {
        for (const ChartLibraryId id : opened_) CHT_CloseChartLibrary(id);
    }
    // Opens a library, which also makes it current, and records it for TearDown. It uses EXPECT
    // because ASSERT cannot leave a function that returns a value. The preset -7 differs from -1,
    // the id a failed open reports.
    ChartLibraryId Open(const std::string& path) {
        ChartLibraryId id = -7;
        EXPECT_EQ(CHT_OpenChartLibrary(path.c_str(), &id), CHT_OK) << path;
        opened_.push_back(id);
        return id;
    }

  private:
    std::vector<ChartLibraryId> opened_;
};

// ---- Library management ----

using ChartLibrary = ChartLibraryTest;

TEST_F(ChartLibrary, ReportsItsVersionWithoutAnOpenLibrary) {
    EXPECT_EQ(CHT_GetLibraryVersion(), 1.13);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), -1);
}

// The attempt in the middle consumes an id although its caller receives -1, so the second success
// is first + 2 rather than first + 1.
TEST_F(ChartLibrary, DrawsOneIdPerOpenAttemptFailedOnesIncluded) {
    const ChartLibraryId first = Open(NewFile());
    ChartLibraryId failed = 99;
    EXPECT_EQ(CHT_OpenChartLibrary(kMissingFile.c_str(), &failed), CHT_CANNOT_OPEN_FILE);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), first);  // a failed open changes nothing
    const ChartLibraryId second = Open(NewFile());
    EXPECT_EQ(second, first + 2);
}

// The names refer to the file layouts, not to the order of opening: older is opened last and so
// becomes current. The order name is read as well as the id, to show that getters follow the
// switch. A refused id leaves the earlier choice in place.
TEST_F(ChartLibrary, OpeningMakesTheNewLibraryCurrentAndSettingSwitchesBack) {
    const ChartLibraryId newer = Open(NewFile());
    const ChartLibraryId older = Open(OldFile());
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), older);
    EXPECT_EQ(HeaderText(CHT_GetTechOrderName), "Old manual");
    EXPECT_EQ(CHT_SetCurrentChartLibrary(newer), CHT_OK);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), newer);
    EXPECT_EQ(HeaderText(CHT_GetTechOrderName), "T.O. 1-1");
    EXPECT_EQ(CHT_SetCurrentChartLibrary(older + 1000), CHT_UNKNOWN_ID);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), newer);
}

TEST_F(ChartLibrary, SettingNoLibraryWhenNoneIsCurrentChangesNothing) {
    EXPECT_EQ(CHT_SetCurrentChartLibrary(-1), CHT_OK);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), -1);
}

// Opens directly instead of through Open because closing is the subject here. After the close,
// evaluation finds no current library, and the id itself is unknown both to a second close and to
// a switch.
TEST_F(ChartLibrary, ClosingTheCurrentLibraryLeavesNoneCurrent) {
    ChartLibraryId id = -7;
    ASSERT_EQ(CHT_OpenChartLibrary(NewFile().c_str(), &id), CHT_OK);
    EXPECT_EQ(CHT_CloseChartLibrary(id), CHT_OK);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), -1);
    double y1 = 0, y2 = 0, yLimit = 0;
    Buffer b;
    EXPECT_EQ(CHT_ChartEvaluateY(100, 1.0, 1.0, &y1, &y2, &yLimit, b.text, &b.length),
              CHT_NO_CURRENT_LIBRARY);
    EXPECT_EQ(CHT_CloseChartLibrary(id), CHT_UNKNOWN_ID);
    EXPECT_EQ(CHT_SetCurrentChartLibrary(id), CHT_UNKNOWN_ID);
}

// Calls a long list of functions with no library open and valid pointers, so the missing library
// is the first thing they can object to. The ids would exist in the fixture file, which rules out
// an unknown id as the cause.
TEST_F(ChartLibrary, EveryExportOnTheCurrentLibraryAnswersMinusFourWithoutOne) {
    double d[8] = {};
    double* where[2] = {};
    std::int16_t s = 0;
    std::int32_t l = 0;
    // The same one-element array also serves as a list of series ids for CHT_CreateHyperChain.
    // That is harmless here because the call must stop before it looks up a member.
    const ChartId chain[1] = {100};
    const std::int16_t mapping[1] = {0};
    Buffer b;
    // Wraps calls with different parameter lists into one callable type. The lambdas capture by
    // reference and share the outputs and the buffer, so they must run while these locals exist.
    const std::vector<std::function<CHT_status()>> calls = {
        [&] { return CHT_ChartEvaluateY(100, 1, 1, &d[0], &d[1], &d[2], b.text, &b.length); },
        [&] { return CHT_ChartEvaluateX(100, 1, 1, &d[0], &d[1], &d[2], b.text, &b.length); },
        [&] { return CHT_ChartEvaluateZ(100, 1, 1, &d[0], &d[1], &d[2], b.text, &b.length); },
        [&] { return CHT_ChartEvaluateZY(100, 1, 1, 1, &d[0], &d[1], &d[2], b.text, &b.length); },
        [&] {
            return CHT_ChartEvaluateZYEx(100, 1, 1, 1, 0, &d[0], &d[1], &d[2], b.text, &b.length);
        },
        [&] { return CHT_ChartSinglePointEvaluate(100, 1, &d[0], &d[1], b.text, &b.length); },
        [&] {
            return CHT_HyperChartEvaluateY(200, 1, 1, 0, 0, 0, 0, &d[0], &d[1], b.text, &b.length);
        },
        [&] {
            return CHT_HyperChartEvaluateX(200, 1, 1, 0, 0, 0, 0, &d[0], &d[1], b.text, &b.length);
        },
        [&] {
            return CHT_HyperChartEvaluateZ(200, 1, 1, 0, 0, 0, 0, &d[0], &d[1], b.text, &b.length);
        },
        [&] {
            return CHT_HyperChartEvaluateZY(200, 1, 1, 1, 0, 0, 0, 0, &d[0], &d[1], b.text,
                                            &b.length);
        },
        [&] {
            return CHT_HyperChartEvaluateZYEx(200, 1, 1, 1, 0, 0, 0, 0, 0, &d[0], &d[1], b.text,
                                              &b.length);
        },
        [&] {
            return CHT_HyperChartSinglePointEvaluate(200, 1, 0, 0, 0, 0, &d[0], &d[1], b.text,
                                                     &b.length);
        },
        [&] {
            return CHT_XYZEvaluateY(10, 1, 1, &d[0], &d[1], "", "", "", "", "", "", b.text,
                                    &b.length);
        },
        [&] {
            return CHT_XYZEvaluateX(10, 1, 1, &d[0], &d[1], &d[2], "", "", "", "", "", "", b.text,
                                    &b.length);
        },
        [&] {
            return CHT_XYZEvaluateZ(10, 1, 1, &d[0], &d[1], &d[2], "", "", "", "", b.text,
                                    &b.length);
        },
        [&] {
            return CHT_XYZEvaluateZY(10, 1, 1, 1, &d[0], &d[1], &d[2], "", "", "", "", b.text,
                                     &b.length);
        },
        [&] { return CHT_XYZSinglePointEvaluate(10, 1, &d[0], &d[1], "", "", b.text, &b.length); },
        [&] { return CHT_XYZCreateTangentXYZ(10, 0.0, "/nonexistent/tangent.txt"); },
        [&] { return CHT_EvaluateChain(0, 1, d, &d[0], nullptr, b.text, &b.length); },
        [&] { return CHT_GetHyperChainAxes(1, 0, 0, 0, 0, b.text, &b.length); },
        [&] {
            return CHT_GetHyperChainAxesValues(1, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6],
                                               &d[7]);
        },
        [&] { return CHT_HyperChainEvaluateY(1, 0, 1, 1); },
        [&] {
            return CHT_GetHyperChainIntermediateValues(1, 0, &d[0], &d[1], &d[2], &d[3], &d[4],
                                                       &d[5], &where[0], &where[1], &s, b.text,
                                                       &b.length);
        },
        [&] { return CHT_HyperChainInterpolate(1, &d[0]); },
        [&] { return CHT_CreateHyperChain(1, chain, mapping, &l); },
        [&] { return CHT_GetNumberOfCharts(&l); },
        [&] { return CHT_GetChangeNumber(b.text, &b.length); },
        [&] { return CHT_GetChartTitle(100, b.text, &b.length); },
        [&] { return CHT_GetChartXMin(100, &d[0]); },
        [&] { return CHT_GetLSGS(10, &d[0]); },
        [&] { return CHT_GetXYZCurveMinMaxes(10, 1, &d[0], &d[1], &d[2], &d[3]); },
        [&] { return CHT_GetHyperChartDimension(200, &s); },
        [&] { return CHT_GetHyperChartZMax(200, &d[0]); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i](), CHT_NO_CURRENT_LIBRARY) << "call " << i;
    }
    // One check after the loop is enough, because the calls share this buffer and any text written
    // by one of them would still show.
    EXPECT_STREQ(b.text, "untouched");

    // The value left behind depends on the function: -1 from CHT_MakeChain and CHT_GetNthChartId,
    // 0 from CHT_GetNthHyperChartId, and no change from CHT_GetXYZNumberOfCurves. Callers must
    // therefore test the status, not the output.
    ChainId chainId = 55;
    EXPECT_EQ(CHT_MakeChain(1, chain, mapping, &chainId), CHT_NO_CURRENT_LIBRARY);
    EXPECT_EQ(chainId, -1);
    // What each getter leaves behind.
    ChartId id = 55;
    EXPECT_EQ(CHT_GetNthChartId(0, &id), CHT_NO_CURRENT_LIBRARY);
    EXPECT_EQ(id, -1);
    id = 55;
    EXPECT_EQ(CHT_GetNthHyperChartId(0, &id), CHT_NO_CURRENT_LIBRARY);
    EXPECT_EQ(id, 0);
    std::int32_t curves = 55;
    EXPECT_EQ(CHT_GetXYZNumberOfCurves(10, &curves), CHT_NO_CURRENT_LIBRARY);
    EXPECT_EQ(curves, 55);
}

// Reads one file's header by path while the other file is the open one, so the texts cannot come
// from the current library. The call must also leave the current library as it was.
TEST_F(ChartLibrary, ReadsTheHeaderOfAFileThatIsNotOpen) {
    const ChartLibraryId current = Open(OldFile());
    Buffer name, date, change, changeDate, supplement, supplementDate, dataDate;
    double version = 0.0;
    ASSERT_EQ(CHT_GetExtendedTOInformation(
                  NewFile().c_str(), name.text, &name.length, date.text, &date.length, change.text,
                  &change.length, changeDate.text, &changeDate.length, supplement.text,
                  &supplement.length, supplementDate.text, &supplementDate.length, &version,
                  dataDate.text, &dataDate.length),
              CHT_OK);
    EXPECT_STREQ(name.text, "T.O. 1-1");
    // Eight characters and the terminator.
    EXPECT_EQ(name.length, 9);
    EXPECT_STREQ(date.text, "1 March 1990");
    EXPECT_STREQ(change.text, "Chg 3");
    EXPECT_STREQ(changeDate.text, "1 June 1995");
    EXPECT_STREQ(supplement.text, "Sup 2");
    EXPECT_STREQ(supplementDate.text, "5 May 1996");
    EXPECT_EQ(version, 2.5);
    EXPECT_STREQ(dataDate.text, "12 Dec 1996");

    Buffer plainChange;
    // Reset so that the second call has to write 2.5 itself. That call passes null for the fields
    // it does not want, and its change text begins with "Change" where the extended call gives
    // "Chg".
    version = 0.0;
    ASSERT_EQ(CHT_GetTOInformation(OldFile().c_str(), nullptr, nullptr, nullptr, nullptr,
                                   plainChange.text, &plainChange.length, nullptr, nullptr,
                                   &version, nullptr, nullptr),
              CHT_OK);
    EXPECT_STREQ(plainChange.text, "Change 3");
    EXPECT_EQ(version, 2.5);
    EXPECT_EQ(CHT_GetCurrentChartLibrary(), current);
}

TEST_F(ChartLibrary, HeaderOfAFileThatCannotBeOpenedWritesNothing) {
    Buffer name;
    double version = 42.0;
    EXPECT_EQ(CHT_GetTOInformation(kMissingFile.c_str(), name.text, &name.length, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, &version, nullptr, nullptr),
              CHT_CANNOT_OPEN_FILE);
    EXPECT_STREQ(name.text, "untouched");
    EXPECT_EQ(version, 42.0);
}

// ---- Evaluation ----

using ChartEvaluation = ChartLibraryTest;

// Each function runs twice, with the undefined value first in one input and then in the other. The
// outputs must become undefined too and the message must be emptied, so that no stale result can
// pass for an answer.
TEST_F(ChartEvaluation, UndefinedInputGivesMinus209BeforeAnyOtherCheck) {
    // No library is open: the undefined test comes first.
    struct Case {
        const char* name;
        std::function<CHT_status(double, double, double*, double*, double*, Buffer&)> call;
        // The series functions have two answers and no limit output. Their lambdas ignore the
        // third pointer, so its 7.0 must survive, and this count tells the loop where to expect
        // that.
        int outputs;
    };
    const Case cases[] = {
        {"ChartEvaluateY",
         [](double p, double q, double* a, double* b, double* c, Buffer& f) {
             return CHT_ChartEvaluateY(100, p, q, a, b, c, f.text, &f.length);
         },
         3},
        {"ChartEvaluateX",
         [](double p, double q, double* a, double* b, double* c, Buffer& f) {
             return CHT_ChartEvaluateX(100, p, q, a, b, c, f.text, &f.length);
         },
         3},
        {"ChartEvaluateZ",
         [](double p, double q, double* a, double* b, double* c, Buffer& f) {
             return CHT_ChartEvaluateZ(100, p, q, a, b, c, f.text, &f.length);
         },
         3},
        {"ChartEvaluateZY",
         [](double p, double q, double* a, double* b, double* c, Buffer& f) {
             return CHT_ChartEvaluateZY(100, p, q, 1, a, b, c, f.text, &f.length);
         },
         3},
        {"ChartEvaluateZYEx",
         [](double p, double q, double* a, double* b, double* c, Buffer& f) {
             return CHT_ChartEvaluateZYEx(100, p, q, 1, 0, a, b, c, f.text, &f.length);
         },
         3},
        {"HyperChartEvaluateY",
         [](double p, double q, double* a, double* b, double*, Buffer& f) {
             return CHT_HyperChartEvaluateY(200, p, q, 0, 0, 0, 0, a, b, f.text, &f.length);
         },
         2},
        {"HyperChartEvaluateX",
         [](double p, double q, double* a, double* b, double*, Buffer& f) {
             return CHT_HyperChartEvaluateX(200, p, q, 0, 0, 0, 0, a, b, f.text, &f.length);
         },
         2},
        {"HyperChartEvaluateZ",
         [](double p, double q, double* a, double* b, double*, Buffer& f) {
             return CHT_HyperChartEvaluateZ(200, p, q, 0, 0, 0, 0, a, b, f.text, &f.length);
         },
         2},
        {"HyperChartEvaluateZY",
         [](double p, double q, double* a, double* b, double*, Buffer& f) {
             return CHT_HyperChartEvaluateZY(200, p, q, 1, 0, 0, 0, 0, a, b, f.text, &f.length);
         },
         2},
        {"HyperChartEvaluateZYEx",
         [](double p, double q, double* a, double* b, double*, Buffer& f) {
             return CHT_HyperChartEvaluateZYEx(200, p, q, 1, 0, 0, 0, 0, 0, a, b, f.text,
                                               &f.length);
         },
         2},
    };
    for (const Case& c : cases) {
        for (const auto& [first, second] : {std::pair{kU, 1.0}, std::pair{1.0, kU}}) {
            double out[3] = {7.0, 7.0, 7.0};
            Buffer b;
            EXPECT_EQ(c.call(first, second, &out[0], &out[1], &out[2], b), CHT_UNDEFINED_INPUT)
                << c.name;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], i < c.outputs ? kU : 7.0) << c.name << i;
            EXPECT_STREQ(b.text, "") << c.name;
            // An empty text still counts its terminator, hence 1 and not 0.
            EXPECT_EQ(b.length, 1) << c.name;
        }
    }
}

// Unlike the two-input functions, the single-point ones return the status alone: the answers, the
// text and the length keep what the caller put there.
TEST_F(ChartEvaluation, UndefinedSinglePointInputWritesNothing) {
    double x = 7.0, y = 7.0;
    Buffer b;
    EXPECT_EQ(CHT_ChartSinglePointEvaluate(100, kU, &x, &y, b.text, &b.length),
              CHT_UNDEFINED_INPUT);
    EXPECT_EQ(CHT_HyperChartSinglePointEvaluate(200, kU, 0, 0, 0, 0, &x, &y, b.text, &b.length),
              CHT_UNDEFINED_INPUT);
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 7.0);
    EXPECT_STREQ(b.text, "untouched");
    EXPECT_EQ(b.length, 512);
}

// Nextafter gives the closest double to kU on the side of zero. Since no library is open, the
// error about the library proves that the value got past the undefined test, which must therefore
// compare exactly and not within a tolerance.
TEST_F(ChartEvaluation, AValueNextToTheUndefinedOneIsAnOrdinaryInput) {
    double y1 = 0, y2 = 0, yLimit = 0;
    Buffer b;
    const double near = std::nextafter(kU, 0.0);
    EXPECT_EQ(CHT_ChartEvaluateY(100, near, 1.0, &y1, &y2, &yLimit, b.text, &b.length),
              CHT_NO_CURRENT_LIBRARY);
}

// Solves the same planes in each direction. For chart 100, y = 2.5 + 2.5 = 5, x = 7 - 2 = 5 and z
// = 7 - 3 = 4. Answers for z are compared with the wider tolerance.
TEST_F(ChartEvaluation, EvaluatesChartsAndHyperChartsToTheirClosedForms) {
    Open(NewFile());
    double r1 = 0, r2 = 0, limit = 0;
    Buffer b;
    // Chart 100 is y = x + z.
    ASSERT_EQ(CHT_ChartEvaluateY(100, 2.5, 2.5, &r1, &r2, &limit, b.text, &b.length), CHT_OK);
    EXPECT_NEAR(r1, 5.0, kExact);
    ASSERT_EQ(CHT_ChartEvaluateX(100, 7.0, 2.0, &r1, &r2, &limit, b.text, &b.length), CHT_OK);
    EXPECT_NEAR(r1, 5.0, kExact);
    ASSERT_EQ(CHT_ChartEvaluateZ(100, 3.0, 7.0, &r1, &r2, &limit, b.text, &b.length), CHT_OK);
    EXPECT_NEAR(r1, 4.0, kBisection);
    ASSERT_EQ(CHT_ChartEvaluateZY(100, 3.0, 7.0, 1.0, &r1, &r2, &limit, b.text, &b.length), CHT_OK);
    EXPECT_NEAR(r1, 4.0, kBisection);
    ASSERT_EQ(CHT_ChartEvaluateZYEx(100, 3.0, 7.0, 1.0, 0, &r1, &r2, &limit, b.text, &b.length),
              CHT_OK);
    EXPECT_NEAR(r1, 4.0, kBisection);
    // Series 200 runs from y = x + z at A = 0 to y = x + z + 10 at A = 10.
    ASSERT_EQ(CHT_HyperChartEvaluateY(200, 1.0, 2.0, 5.0, 0, 0, 0, &r1, &r2, b.text, &b.length),
              CHT_OK);
    // With x = 1 and z = 2 the members give 3 at A = 0 and 13 at A = 10; A = 5 lies halfway, so
    // the result is 8.
    EXPECT_NEAR(r1, 8.0, kExact);
    // Family 12 is y = x + z + 10, evaluated without a chart.
    ASSERT_EQ(
        CHT_XYZEvaluateY(12, 4.0, 3.0, &r1, &limit, "", "", "", "", "", "", b.text, &b.length),
        CHT_OK);
    EXPECT_NEAR(r1, 17.0, kExact);
    // Inverts the family 12 plane: 17 - 4 - 10 = 3.
    ASSERT_EQ(CHT_XYZEvaluateZ(12, 4.0, 17.0, &r1, &r2, &limit, "", "", "", "", b.text, &b.length),
              CHT_OK);
    EXPECT_NEAR(r1, 3.0, kBisection);
    EXPECT_STREQ(b.text, "untouched");  // success leaves the buffer alone
}

// The undefined value is treated as an ordinary number on the A axis. At -9999.99 it lies below
// the first node at 0, so the caller gets a range error instead of CHT_UNDEFINED_INPUT.
TEST_F(ChartEvaluation, HyperChartAxisValuesAreNotTestedForTheUndefinedValue) {
    Open(NewFile());
    double answer = 0, second = 0;
    Buffer b;
    const CHT_status status =
        CHT_HyperChartEvaluateY(200, 1.0, 2.0, kU, 0, 0, 0, &answer, &second, b.text, &b.length);
    EXPECT_EQ(status, CHT_AXIS_A_BELOW_MIN);
}

// Ids are looked up by kind: 10 exists only as a family and 100 only as a chart, so either one is
// unknown to a function of another kind. No message is produced for these failures.
TEST_F(ChartEvaluation, UnknownIdsGiveMinus2AndLeaveTheBuffer) {
    Open(NewFile());
    double r[3] = {};
    Buffer b;
    EXPECT_EQ(CHT_ChartEvaluateY(999, 1, 1, &r[0], &r[1], &r[2], b.text, &b.length),
              CHT_UNKNOWN_ID);
    EXPECT_EQ(CHT_ChartEvaluateY(10, 1, 1, &r[0], &r[1], &r[2], b.text, &b.length),
              CHT_UNKNOWN_ID);  // an XYZ id
    EXPECT_EQ(CHT_HyperChartEvaluateY(100, 1, 1, 0, 0, 0, 0, &r[0], &r[1], b.text, &b.length),
              CHT_UNKNOWN_ID);
    EXPECT_EQ(CHT_XYZEvaluateY(100, 1, 1, &r[0], &r[1], "", "", "", "", "", "", b.text, &b.length),
              CHT_UNKNOWN_ID);
    EXPECT_EQ(CHT_XYZCreateTangentXYZ(999, 0.0, "/nonexistent/t.txt"), CHT_UNKNOWN_ID);
    EXPECT_STREQ(b.text, "untouched");
}

// An x of 12 lies beyond the last point at 10. The message opens with the chart's name, title,
// figure and page, which tells the user where the failing chart is printed.
TEST_F(ChartEvaluation, AFailureLeavesTheChartsMessageInTheBuffer) {
    Open(NewFile());
    double r[3] = {};
    const std::string prefix = "In chart TO-1 (Takeoff, fig. A-1)\non page A-12:\n";
    Buffer whole;
    ASSERT_EQ(CHT_ChartEvaluateY(100, 12.0, 1.0, &r[0], &r[1], &r[2], whole.text, &whole.length),
              CHT_X_ABOVE_MAX);
    EXPECT_EQ(std::string(whole.text).substr(0, prefix.size()), prefix);
    EXPECT_EQ(whole.length, static_cast<std::int16_t>(std::strlen(whole.text) + 1));
    Buffer cut;
    cut.length = 10;
    ASSERT_EQ(CHT_ChartEvaluateY(100, 12.0, 1.0, &r[0], &r[1], &r[2], cut.text, &cut.length),
              CHT_X_ABOVE_MAX);
    // A capacity of 10 leaves room for nine characters and the terminator. The text is cut to fit
    // and the length reports what was stored, not what the full message would need.
    EXPECT_STREQ(cut.text, "In chart ");
    EXPECT_EQ(cut.length, 10);
}

// At x = 5 and z = 5 the two panels of chart 102 give 10 and 20. Series 202 uses that chart at
// both ends of A, so A = 5 gives the same pair, but there the status is the only notice.
TEST_F(ChartEvaluation, TwoAnswersFillTheBufferForAChartButNotForAHyperChart) {
    Open(NewFile());
    double r[3] = {};
    Buffer chart;
    ASSERT_EQ(CHT_ChartEvaluateY(102, 5.0, 5.0, &r[0], &r[1], &r[2], chart.text, &chart.length),
              CHT_TWO_ANSWERS);
    EXPECT_NE(std::string(chart.text).find("Found 2 answers."), std::string::npos) << chart.text;
    EXPECT_NEAR(r[0], 10.0, kExact);
    EXPECT_NEAR(r[1], 20.0, kExact);
    Buffer series;
    ASSERT_EQ(CHT_HyperChartEvaluateY(202, 5.0, 5.0, 5.0, 0, 0, 0, &r[0], &r[1], series.text,
                                      &series.length),
              CHT_TWO_ANSWERS);
    EXPECT_STREQ(series.text, "untouched");
    EXPECT_EQ(series.length, 512);
}

// Uses x = 12 to force a message, since the axis texts appear only there. Empty strings are
// replaced by default wording, while a text that was passed, such as "degF", is quoted.
TEST_F(ChartEvaluation, EmptyAxisTextsOfADirectEvaluationTakeTheirDefaults) {
    Open(NewFile());
    double y = 0, limit = 0;
    Buffer defaults;
    ASSERT_EQ(CHT_XYZEvaluateY(12, 12.0, 3.0, &y, &limit, "", "", "", "", "", "", defaults.text,
                               &defaults.length),
              CHT_X_ABOVE_MAX);
    const std::string text = defaults.text;
    EXPECT_NE(text.find("N/D"), std::string::npos) << text;
    EXPECT_NE(text.find('X'), std::string::npos) << text;
    Buffer named;
    ASSERT_EQ(CHT_XYZEvaluateY(12, 12.0, 3.0, &y, &limit, "Temp", "degF", "", "", "", "",
                               named.text, &named.length),
              CHT_X_ABOVE_MAX);
    EXPECT_NE(std::string(named.text).find("degF"), std::string::npos) << named.text;
}

// A locale that writes numbers with a decimal comma.
struct CommaPunct : std::numpunct<char> {
    // Overriding this one function is enough: the class inherits the facet identity of
    // numpunct<char>, so a locale built with it replaces the standard punctuation.
    char do_decimal_point() const override { return ','; }
};

// Opens the library before the switch, so only the evaluation runs under the comma locale. The
// input 12.5 is out of range and has a fraction, which makes its decimal sign visible in the
// message.
TEST_F(ChartEvaluation, MessagesKeepTheDecimalPointUnderAnyLocale) {
    Open(NewFile());
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    double r[3] = {};
    Buffer b;
    const CHT_status status =
        CHT_ChartEvaluateY(100, 12.5, 1.0, &r[0], &r[1], &r[2], b.text, &b.length);
    // Restored before the first assertion. A failing ASSERT returns from the test at once and
    // would otherwise leave the comma locale in force for the tests that follow.
    std::locale::global(previous);
    ASSERT_EQ(status, CHT_X_ABOVE_MAX);
    EXPECT_NE(std::string(b.text).find("12.5"), std::string::npos) << b.text;
    EXPECT_EQ(std::string(b.text).find("12,5"), std::string::npos) << b.text;
}

// ---- Getters ----

using ChartGetters = ChartLibraryTest;

TEST_F(ChartGetters, CountAndListTheRecordsInFileOrder) {
    Open(NewFile());
    std::int32_t count = -1;
    std::int32_t id = 0;
    struct Case {
        CHT_status (*count)(int32_t*);
        CHT_status (*nth)(int32_t, int32_t*);
        std::vector<std::int32_t> ids;
        // What the out-of-range call stores in the id. Series use 0 where charts and families use
        // -1.
        std::int32_t preset;
    };
    const Case cases[] = {
        {CHT_GetNumberOfCharts, CHT_GetNthChartId, {100, 101, 102}, -1},
        {CHT_GetNumberOfXYZs, CHT_GetNthXYZId, {10, 12}, -1},
        {CHT_GetNumberOfHyperCharts, CHT_GetNthHyperChartId, {200, 201, 202}, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.count(&count), CHT_OK);
        EXPECT_EQ(count, static_cast<std::int32_t>(c.ids.size()));
        for (std::int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(c.nth(i, &id), CHT_OK);
            EXPECT_EQ(id, c.ids[static_cast<std::size_t>(i)]);
        }
        // Indexes start at zero, so count is the first invalid one; -1 covers the other side. The
        // id is set to 55 before each call so that the preset must have been written.
        for (const std::int32_t bad : {count, -1}) {
            id = 55;
            EXPECT_EQ(c.nth(bad, &id), CHT_INDEX_OUT_OF_RANGE);
            EXPECT_EQ(id, c.preset);
        }
    }
}

// The change and supplement numbers get a prefix when read, while the file stores only the digits.
// The old layout has no supplement, so the getter still succeeds and returns the bare prefix "Sup
// " with its trailing blank.
TEST_F(ChartGetters, HeaderTextsCarryTheirPrefixes) {
    Open(NewFile());
    EXPECT_EQ(HeaderText(CHT_GetTechOrderName), "T.O. 1-1");
    EXPECT_EQ(HeaderText(CHT_GetTechOrderDate), "1 March 1990");
    EXPECT_EQ(HeaderText(CHT_GetChangeNumber), "Chg 3");
    EXPECT_EQ(HeaderText(CHT_GetChangeDate), "1 June 1995");
    EXPECT_EQ(HeaderText(CHT_GetSupplementNumber), "Sup 2");
    EXPECT_EQ(HeaderText(CHT_GetSupplementDate), "5 May 1996");
    Open(OldFile());
    EXPECT_EQ(HeaderText(CHT_GetSupplementNumber), "Sup ");
    EXPECT_EQ(HeaderText(CHT_GetSupplementDate), "");
}

TEST_F(ChartGetters, ChartPropertiesAsTheFileHoldsThem) {
    Open(NewFile());
    using TextGetter = CHT_status (*)(ChartId, char*, int16_t*);
    // Distinct texts for each property catch a getter that reads a neighbouring field, in
    // particular the Z and Y axes, which the file stores in that order.
    const std::pair<TextGetter, const char*> texts[] = {
        {CHT_GetChartTitle, "Takeoff"},    {CHT_GetChartName, "TO-1"},
        {CHT_GetChartFigureNumber, "A-1"}, {CHT_GetChartPageNumber, "A-12"},
        {CHT_GetChartXAxisName, "Temp"},   {CHT_GetChartXAxisUnits, "deg C"},
        {CHT_GetChartYAxisName, "Dist"},   {CHT_GetChartYAxisUnits, "m"},
        {CHT_GetChartZAxisName, "Alt"},    {CHT_GetChartZAxisUnits, "ft"},
    };
    for (const auto& [getter, expected] : texts) {
        Buffer b;
        EXPECT_EQ(getter(100, b.text, &b.length), CHT_OK) << expected;
        EXPECT_STREQ(b.text, expected);
        Buffer unknown;
        EXPECT_EQ(getter(999, unknown.text, &unknown.length), CHT_UNKNOWN_ID) << expected;
        EXPECT_STREQ(unknown.text, "untouched");
    }
    using DoubleGetter = CHT_status (*)(ChartId, double*);
    // Chart 102 spans families 10 (y 0 to 20) and 12 (y 10 to 30).
    const std::pair<DoubleGetter, double> values[] = {
        {CHT_GetChartAValue, 1.0}, {CHT_GetChartBValue, 2.0}, {CHT_GetChartCValue, 3.0},
        {CHT_GetChartDValue, 4.0}, {CHT_GetChartXMin, 0.0},   {CHT_GetChartXMax, 10.0},
        {CHT_GetChartYMin, 0.0},   {CHT_GetChartYMax, 30.0},  {CHT_GetChartZMin, 0.0},
        {CHT_GetChartZMax, 10.0},
    };
    for (const auto& [getter, expected] : values) {
        double value = 55.0;
        EXPECT_EQ(getter(102, &value), CHT_OK);
        EXPECT_EQ(value, expected);
        value = 55.0;
        EXPECT_EQ(getter(999, &value), CHT_UNKNOWN_ID);
        // An unknown id clears a numeric output to 0, whereas the text getters above leave the
        // buffer alone.
        EXPECT_EQ(value, 0.0);
    }
    std::int16_t linear = 0;
    EXPECT_EQ(CHT_GetChartLinear(100, &linear), CHT_OK);
    EXPECT_EQ(linear, kStoredLinear);
    std::int32_t n = 0;
    EXPECT_EQ(CHT_GetChartWidth(100, &n), CHT_OK);
    EXPECT_EQ(n, 640);
    EXPECT_EQ(CHT_GetChartHeight(100, &n), CHT_OK);
    EXPECT_EQ(n, 480);
    EXPECT_EQ(CHT_GetChartNumberOfXYZs(102, &n), CHT_OK);
    EXPECT_EQ(n, 2);
    XYZId panel = 0;
    // Panel indexes count from zero in stored order, so index 1 is family 12 and index 2 is
    // already past the end, which stores -1.
    EXPECT_EQ(CHT_GetChartNthXYZId(102, 1, &panel), CHT_OK);
    EXPECT_EQ(panel, 12);
    EXPECT_EQ(CHT_GetChartNthXYZId(102, 2, &panel), CHT_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(panel, -1);
}

// The blank at position 40 is replaced by a line break, not followed by one, so the title keeps
// its 100 characters and the length is 101 with the terminator.
TEST_F(ChartGetters, ALongTitleComesBackBrokenAtItsBlank) {
    Open(NewFile());
    Buffer b;
    ASSERT_EQ(CHT_GetChartTitle(101, b.text, &b.length), CHT_OK);
    std::string expected = kLongTitle;
    expected[40] = '\n';
    EXPECT_EQ(b.text, expected);
    EXPECT_EQ(b.length, 101);
}

TEST_F(ChartGetters, CurveFamilyPropertiesAsTheFileHoldsThem) {
    Open(NewFile());
    Buffer name;
    EXPECT_EQ(CHT_GetXYZFileName(10, name.text, &name.length), CHT_OK);
    EXPECT_STREQ(name.text, "family10.xyz");
    std::int32_t n = 0;
    EXPECT_EQ(CHT_GetXYZNumberOfCurves(10, &n), CHT_OK);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(CHT_GetXYZCurvePointCount(10, 2, &n), CHT_OK);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(CHT_GetXYZCurvePointCount(10, 3, &n), CHT_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(n, 0);
    double z = 0.0;
    EXPECT_EQ(CHT_GetXYZNthCurveZValue(10, 1, &z), CHT_OK);
    EXPECT_EQ(z, 5.0);
    double x = 0, y = 0, slope = 0;
    EXPECT_EQ(CHT_GetXYZNthCurveNthPoint(12, 1, 2, &x, &y, &slope), CHT_OK);
    EXPECT_EQ(x, 10.0);
    EXPECT_EQ(y, 25.0);  // 10 + 5 + 10
    EXPECT_NEAR(slope, 1.0, kExact);
    // The outputs get a nonzero value first, so the zeros checked below show that a bad point
    // index clears all three. A negative curve index is refused as well.
    x = y = slope = 5.0;
    EXPECT_EQ(CHT_GetXYZNthCurveNthPoint(12, 1, 3, &x, &y, &slope), CHT_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(slope, 0.0);
    EXPECT_EQ(CHT_GetXYZNthCurveNthPoint(12, -1, 0, &x, &y, &slope), CHT_INDEX_OUT_OF_RANGE);

    using FlagGetter = CHT_status (*)(XYZId, int16_t*);
    const std::pair<FlagGetter, std::int16_t> flags[] = {
        {CHT_GetXYZLowerLeftCorner, 0},      {CHT_GetXYZUpperLeftCorner, 1},
        {CHT_GetXYZUpperRightCorner, 0},     {CHT_GetXYZLowerRightCorner, 1},
        {CHT_GetDisableMinYOutputChecks, 1}, {CHT_GetDisableMaxYOutputChecks, 0},
    };
    for (const auto& [getter, expected] : flags) {
        std::int16_t flag = 9;
        EXPECT_EQ(getter(10, &flag), CHT_OK);
        EXPECT_EQ(flag, expected);
        flag = 9;
        // Id 11 lies between the two families in the file, so an approximate lookup that settled
        // on a neighbour would be caught.
        EXPECT_EQ(getter(11, &flag), CHT_UNKNOWN_ID);
        EXPECT_EQ(flag, 0);
    }
    std::int16_t limited = 0;
    EXPECT_EQ(CHT_GetXYZNthCurvePairLimited(10, 0, &limited), CHT_OK);
    EXPECT_EQ(limited, 1);
    EXPECT_EQ(CHT_GetXYZNthCurvePairLimited(10, 1, &limited), CHT_OK);
    EXPECT_EQ(limited, 0);

    using DoubleGetter = CHT_status (*)(XYZId, double*);
    const std::pair<DoubleGetter, double> values[] = {
        {CHT_GetXYZXMin, 0.0},
        {CHT_GetXYZXMax, 10.0},
        {CHT_GetXYZYMin, 0.0},
        {CHT_GetXYZYMax, 20.0},
        {CHT_GetXYZZMin, 0.0},
        {CHT_GetXYZZMax, 10.0},
        {CHT_GetXYZLLMinZ, kCornerZ[0]},
        {CHT_GetXYZLLMaxZ, kCornerZ[1]},
        {CHT_GetXYZULMinZ, kCornerZ[2]},
        {CHT_GetXYZULMaxZ, kCornerZ[3]},
        {CHT_GetXYZURMinZ, kCornerZ[4]},
        {CHT_GetXYZURMaxZ, kCornerZ[5]},
        {CHT_GetXYZLRMinZ, kCornerZ[6]},
        {CHT_GetXYZLRMaxZ, kCornerZ[7]},
        {CHT_GetLSGS, kLSGS},
    };
    for (const auto& [getter, expected] : values) {
        double value = 55.0;
        EXPECT_EQ(getter(10, &value), CHT_OK);
        // Compared without tolerance because these doubles are stored in the file and should come
        // back bit for bit.
        EXPECT_EQ(value, expected);
        value = 55.0;
        EXPECT_EQ(getter(11, &value), CHT_UNKNOWN_ID);
        EXPECT_EQ(value, 0.0);
    }
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    // Takes a z value, not a curve index: 5.0 selects the middle curve. With the shift of 10 its y
    // runs from 0 + 5 + 10 = 15 to 10 + 5 + 10 = 25.
    EXPECT_EQ(CHT_GetXYZCurveMinMaxes(12, 5.0, &xMin, &xMax, &yMin, &yMax), CHT_OK);
    EXPECT_EQ(xMin, 0.0);
    EXPECT_EQ(xMax, 10.0);
    EXPECT_EQ(yMin, 15.0);
    EXPECT_EQ(yMax, 25.0);
}

TEST_F(ChartGetters, HyperChartPropertiesAsTheFileHoldsThem) {
    Open(NewFile());
    using TextGetter = CHT_status (*)(HyperChartId, char*, int16_t*);
    const std::pair<TextGetter, const char*> texts[] = {
        {CHT_GetHyperChartTitle, "Series 200"}, {CHT_GetHyperChartAAxisName, "Weight"},
        {CHT_GetHyperChartAAxisUnits, "lb"},    {CHT_GetHyperChartBAxisName, "B"},
        {CHT_GetHyperChartBAxisUnits, "b"},     {CHT_GetHyperChartCAxisName, "C"},
        {CHT_GetHyperChartCAxisUnits, "c"},     {CHT_GetHyperChartDAxisName, "D"},
        {CHT_GetHyperChartDAxisUnits, "d"},
    };
    for (const auto& [getter, expected] : texts) {
        Buffer b;
        EXPECT_EQ(getter(200, b.text, &b.length), CHT_OK) << expected;
        EXPECT_STREQ(b.text, expected);
        // Id 100 is a chart, and the axis and title getters for series must not accept it.
        EXPECT_EQ(getter(100, b.text, &b.length), CHT_UNKNOWN_ID) << expected;
    }
    std::int16_t dimension = 0;
    EXPECT_EQ(CHT_GetHyperChartDimension(200, &dimension), CHT_OK);
    EXPECT_EQ(dimension, 4);
    std::int32_t n = 0;
    EXPECT_EQ(CHT_GetHyperChartNumberOfCharts(200, &n), CHT_OK);
    EXPECT_EQ(n, 2);
    ChartId member = 0;
    EXPECT_EQ(CHT_GetHyperChartNthChartId(200, 1, &member), CHT_OK);
    EXPECT_EQ(member, 101);
    member = 55;
    // Two members make index 2 the first invalid one. The output becomes 0 here, while the
    // matching call for a chart's panels stores -1.
    EXPECT_EQ(CHT_GetHyperChartNthChartId(200, 2, &member), CHT_INDEX_OUT_OF_RANGE);
    EXPECT_EQ(member, 0);
    using DoubleGetter = CHT_status (*)(HyperChartId, double*);
    // Members y = x + z (y 0 to 20) and y = x + z + 10 (y 10 to 30).
    const std::pair<DoubleGetter, double> limits[] = {
        {CHT_GetHyperChartXMin, 0.0},  {CHT_GetHyperChartXMax, 10.0}, {CHT_GetHyperChartYMin, 0.0},
        {CHT_GetHyperChartYMax, 30.0}, {CHT_GetHyperChartZMin, 0.0},  {CHT_GetHyperChartZMax, 10.0},
    };
    for (const auto& [getter, expected] : limits) {
        double value = 55.0;
        EXPECT_EQ(getter(200, &value), CHT_OK);
        EXPECT_EQ(value, expected);
        value = 55.0;
        EXPECT_EQ(getter(999, &value), CHT_UNKNOWN_ID);
        EXPECT_EQ(value, 0.0);
    }
}

// The lookup must use only the current library, although family 10 is present in the other open
// one. The second library has no records at all, which also checks that zero counts are accepted.
TEST_F(ChartGetters, AnIdOfAnotherOpenLibraryIsUnknown) {
    Open(NewFile());
    ChartLibraryId empty = -7;
    const std::string path = WriteFile("chartlib_empty", [] {
        ColWriter w;
        // Header of the old layout, without tag or supplement texts. The three counts after it
        // stand for families, charts and series, and with no records the closing block follows at
        // once.
        w.Byte('P').Text("Empty").Text("").Text("").Text("").Double(1.0).Text("");
        w.Long(0).Long(0).Long(0).Zeros(kReserved);
        return w.bytes();
    }());
    ASSERT_EQ(CHT_OpenChartLibrary(path.c_str(), &empty), CHT_OK);
    double value = 55.0;
    EXPECT_EQ(CHT_GetXYZXMax(10, &value), CHT_UNKNOWN_ID);
    std::int32_t count = -1;
    EXPECT_EQ(CHT_GetNumberOfCharts(&count), CHT_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(CHT_CloseChartLibrary(empty), CHT_OK);
}

// ---- Chains and hyper-chains ----

using ChartChains = ChartLibraryTest;

// The answer of one stage is the first input of the next: 1 + 2 = 3, then 3 + 3 = 6. The codes
// start at 9 so that a 0 for each stage has to be written by the call.
TEST_F(ChartChains, MakeAndRunAChainOfCharts) {
    Open(NewFile());
    const ChartId ids[] = {100, 100};
    const std::int16_t mapping[] = {0, 0};
    ChainId chain = -7;
    ASSERT_EQ(CHT_MakeChain(2, ids, mapping, &chain), CHT_OK);
    EXPECT_GE(chain, 0);
    // Input 1 with second inputs 2 and 3 on y = x + z: 1 + 2, then 3 + 3.
    const double seconds[] = {2.0, 3.0};
    double y = 0.0;
    std::int16_t codes[2] = {9, 9};
    Buffer b;
    ASSERT_EQ(CHT_EvaluateChain(chain, 1.0, seconds, &y, codes, b.text, &b.length), CHT_OK);
    EXPECT_NEAR(y, 6.0, kExact);
    EXPECT_EQ(codes[0], 0);
    EXPECT_EQ(codes[1], 0);
    EXPECT_STREQ(b.text, "untouched");
}

// The first stage succeeds with 6 + 5 = 11 and the second rejects it, so the message comes from
// inside the chain. The stage codes are optional, and null is passed for them.
TEST_F(ChartChains, AChainStageOutOfRangeFillsTheBuffer) {
    Open(NewFile());
    const ChartId ids[] = {100, 100};
    const std::int16_t mapping[] = {0, 0};
    ChainId chain = -7;
    ASSERT_EQ(CHT_MakeChain(2, ids, mapping, &chain), CHT_OK);
    const double seconds[] = {5.0, 1.0};  // stage one gives 11, beyond X 10 of stage two
    double y = 0.0;
    Buffer b;
    const CHT_status status =
        CHT_EvaluateChain(chain, 6.0, seconds, &y, nullptr, b.text, &b.length);
    EXPECT_LT(status, 0);
    EXPECT_STRNE(b.text, "untouched");
    EXPECT_EQ(b.length, static_cast<std::int16_t>(std::strlen(b.text) + 1));
}

// On failure the output holds the offending member id, even when that is 999 and looks like a
// usable handle. Callers must therefore decide by the status. A negative member count is refused
// in the same way.
TEST_F(ChartChains, AMemberThatNamesNothingIsReportedNeverMade) {
    Open(NewFile());
    // A missing id of 0 or below cannot hide behind a ChainId.
    for (const ChartId missing : {999, 0, -5}) {
        const ChartId ids[] = {100, missing};
        const std::int16_t mapping[] = {0, 0};
        ChainId chain = 55;
        EXPECT_EQ(CHT_MakeChain(2, ids, mapping, &chain), CHT_UNKNOWN_ID) << missing;
        EXPECT_EQ(chain, missing);
        HyperChainId hyperChain = 55;
        const HyperChartId hyperIds[] = {200, missing};
        EXPECT_EQ(CHT_CreateHyperChain(2, hyperIds, mapping, &hyperChain), CHT_UNKNOWN_ID)
            << missing;
        EXPECT_EQ(hyperChain, missing);
    }
    const ChartId ids[] = {100};
    const std::int16_t mapping[] = {0};
    ChainId chain = 55;
    EXPECT_EQ(CHT_MakeChain(-1, ids, mapping, &chain), CHT_UNKNOWN_ID);
    double y = 0.0;
    Buffer b;
    const double seconds[] = {0.0};
    EXPECT_EQ(CHT_EvaluateChain(-1, 1.0, seconds, &y, nullptr, b.text, &b.length), CHT_UNKNOWN_ID);
}

// The two series have the same member charts and differ only in the name and units of the A axis,
// so that alone makes them unfit for one chain. The output names the second one, which disagrees
// with the first.
TEST_F(ChartChains, HyperChartsThatDisagreeAreRefusedWithTheirId) {
    Open(NewFile());
    const HyperChartId ids[] = {200, 201};
    const std::int16_t mapping[] = {0, 0};
    HyperChainId chain = 55;
    EXPECT_EQ(CHT_CreateHyperChain(2, ids, mapping, &chain), CHT_HYPER_CHARTS_DISAGREE);
    EXPECT_EQ(chain, 201);
}

// Follows the working order of a hyper-chain: create it, set the axis values, evaluate a stage,
// then read or interpolate. The axis values pick the bracketing charts, and the evaluation
// supplies the corner answers that the interpolation needs.
TEST_F(ChartChains, AHyperChainBracketsRunsAndInterpolates) {
    Open(NewFile());
    const HyperChartId ids[] = {200, 200};
    const std::int16_t mapping[] = {0, 0};
    HyperChainId chain = -7;
    ASSERT_EQ(CHT_CreateHyperChain(2, ids, mapping, &chain), CHT_OK);
    EXPECT_GE(chain, 1);
    Buffer b;
    ASSERT_EQ(CHT_GetHyperChainAxes(chain, 5.0, 0, 0, 0, b.text, &b.length), CHT_OK);
    EXPECT_STREQ(b.text, "untouched");
    double aLower = -1, aUpper = -1;
    // The A value of 5 lies between the nodes 0 and 10, which become the lower and upper bracket.
    // Outputs that are not wanted may be null.
    EXPECT_EQ(CHT_GetHyperChainAxesValues(chain, &aLower, &aUpper, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr),
              CHT_OK);
    EXPECT_EQ(aLower, 0.0);
    EXPECT_EQ(aUpper, 10.0);
    // Runs the first stage for both bracketing charts at once: the answer at A = 10 is available
    // below without another evaluation.
    ASSERT_EQ(CHT_HyperChainEvaluateY(chain, 0, 1.0, 2.0), CHT_OK);
    // Corner 1 lies at A = 10: y = 1 + 2 + 10.
    double xInput = 0, a = -1;
    // The answer is returned as a pointer to a double and not as a copied value, so it is checked
    // for null before it is read.
    double* answer = nullptr;
    std::int16_t status = 9;
    EXPECT_EQ(
        CHT_GetHyperChainIntermediateValues(chain, 1, &xInput, nullptr, &a, nullptr, nullptr,
                                            nullptr, &answer, nullptr, &status, nullptr, nullptr),
        CHT_OK);
    EXPECT_EQ(xInput, 1.0);
    EXPECT_EQ(a, 10.0);
    ASSERT_NE(answer, nullptr);
    EXPECT_NEAR(*answer, 13.0, kExact);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(
        CHT_GetHyperChainIntermediateValues(chain, 2, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, b.text, &b.length),
        CHT_INDEX_OUT_OF_RANGE);
    double result = 0.0;
    EXPECT_EQ(CHT_HyperChainInterpolate(chain, &result), CHT_OK);
    EXPECT_NEAR(result, 8.0, kExact);  // halfway between 3 and 13
    // Here the index counts the stages of the chain, of which there are also two.
    EXPECT_EQ(CHT_HyperChainEvaluateY(chain, 2, 1.0, 2.0), CHT_INDEX_OUT_OF_RANGE);
}

// The nodes run from 0 to 10, so -1 and 11 miss on either side and each gets its own status. The
// message contains the title of the series.
TEST_F(ChartChains, AxisValuesOutsideTheSeriesFillTheBuffer) {
    Open(NewFile());
    const HyperChartId ids[] = {200};
    const std::int16_t mapping[] = {0};
    HyperChainId chain = -7;
    ASSERT_EQ(CHT_CreateHyperChain(1, ids, mapping, &chain), CHT_OK);
    for (const auto& [a, expected] :
         {std::pair{-1.0, CHT_AXIS_A_BELOW_MIN}, std::pair{11.0, CHT_AXIS_A_ABOVE_MAX}}) {
        Buffer b;
        EXPECT_EQ(CHT_GetHyperChainAxes(chain, a, 0, 0, 0, b.text, &b.length), expected);
        EXPECT_NE(std::string(b.text).find("Series 200"), std::string::npos) << b.text;
    }
}

// The second library comes from the same file and holds the same chart ids, yet it does not know
// the chain. The handle works again once its own library is current, giving 1 + 1 = 2.
TEST_F(ChartChains, BelongToTheLibraryThatWasCurrentWhenMade) {
    const ChartLibraryId first = Open(NewFile());
    const ChartId ids[] = {100};
    const std::int16_t mapping[] = {0};
    ChainId chain = -7;
    ASSERT_EQ(CHT_MakeChain(1, ids, mapping, &chain), CHT_OK);
    Open(NewFile());
    const double seconds[] = {1.0};
    double y = 0.0;
    Buffer b;
    EXPECT_EQ(CHT_EvaluateChain(chain, 1.0, seconds, &y, nullptr, b.text, &b.length),
              CHT_UNKNOWN_ID);
    ASSERT_EQ(CHT_SetCurrentChartLibrary(first), CHT_OK);
    EXPECT_EQ(CHT_EvaluateChain(chain, 1.0, seconds, &y, nullptr, b.text, &b.length), CHT_OK);
    EXPECT_NEAR(y, 2.0, kExact);
}

// ---- Preconditions ----

#ifndef NDEBUG
TEST(ChartPreconditionsDeathTest, NullPointersStopTheCallNamingParameterAndExport) {
    // Compiled only when NDEBUG is not defined. EXPECT_DEATH runs each call in a child process and
    // matches the text against its error output, so the test itself goes on after each stop. No
    // library is opened, since the pointers are checked first.
    double d[3] = {};
    std::int16_t length = 8;
    // The input is undefined as well, which would otherwise return a status. That the call stops
    // shows the pointer check comes before the test of the values.
    EXPECT_DEATH(CHT_ChartEvaluateY(100, kU, 1, &d[0], &d[1], &d[2], nullptr, &length),
                 "Invalid error buffer passed to CHT_ChartEvaluateY");
    EXPECT_DEATH(
        CHT_ChartEvaluateY(100, kU, 1, &d[0], &d[1], &d[2], reinterpret_cast<char*>(d), nullptr),
        "Invalid buffer size pointer in CHT_ChartEvaluateY");
    // Both the answer and the error buffer are null here, and the expected message names the
    // answer, so that parameter is checked ahead of the buffer.
    EXPECT_DEATH(
        CHT_XYZEvaluateY(10, 1, 1, nullptr, &d[0], "", "", "", "", "", "", nullptr, &length),
        "NULL yAnswer parameter in CHT_XYZEvaluateY");
    const ChartId ids[] = {100};
    const std::int16_t mapping[] = {0};
    EXPECT_DEATH(CHT_MakeChain(1, ids, mapping, nullptr),
                 "chain_id parameter is NULL in CHT_MakeChain");
    EXPECT_DEATH(CHT_GetHyperChartXMin(200, nullptr),
                 "xmin parameter is NULL in CHT_GetHyperChartXMin");
}
#endif

}  // namespace
