// Chart collection files built byte by byte from the file layout by a small
// emitter in this file (integers, IEEE, IBM and VAX doubles and EBCDIC texts
// encoded here, independently of the readers), read back whole, checked
// field by field, and refused whole when they are cut short, carry counts
// the file cannot hold, name records the file does not have or name no
// format. Also the file-order lists, duplicate ids, chains and hyper-chains
// made over a collection, and the header-only readers.

#include "chartcol.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chart_math.h"
#include "common/temp_path.h"
#include "curve.h"

namespace chartlib {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Encoding, written from the file conventions ----

std::uint8_t ToEbcdic(char c) {
    // EBCDIC letters come in three separate runs with gaps between them, so one offset from 'A'
    // would not do. 'K' is the second letter of the J run and becomes 0xD1 + 1 = 0xD2.
    if (c >= 'A' && c <= 'I') return static_cast<std::uint8_t>(0xC1 + (c - 'A'));
    if (c >= 'J' && c <= 'R') return static_cast<std::uint8_t>(0xD1 + (c - 'J'));
    if (c >= 'S' && c <= 'Z') return static_cast<std::uint8_t>(0xE2 + (c - 'S'));
    if (c >= 'a' && c <= 'i') return static_cast<std::uint8_t>(0x81 + (c - 'a'));
    if (c >= 'j' && c <= 'r') return static_cast<std::uint8_t>(0x91 + (c - 'j'));
    if (c >= 's' && c <= 'z') return static_cast<std::uint8_t>(0xA2 + (c - 's'));
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(0xF0 + (c - '0'));
    switch (c) {
        case ' ':
            return 0x40;
        case '.':
            return 0x4B;
        case '-':
            return 0x60;
        case '/':
            return 0x61;
        default:
            // A character outside this table fails the running test instead of slipping a wrong
            // byte into the file. The '+' in one of the version texts below has no code here, so
            // that text can't be written with creator 'B' unless the table grows.
            ADD_FAILURE() << "no EBCDIC code for '" << c << "' in this emitter";
            return 0x6F;
    }
}

std::array<std::uint8_t, 8> BigEndian(std::uint64_t bits) {
    std::array<std::uint8_t, 8> out{};
    // Fills from the last byte to the first, taking the low eight bits each time, so out[0] ends
    // up with the most significant byte whatever the byte order of the machine running the test.
    for (int i = 7; i >= 0; --i, bits >>= 8) out[static_cast<std::size_t>(i)] = bits & 0xFF;
    return out;
}

// IBM hexadecimal: sign, excess-64 power of 16, 56-bit fraction without hidden digit.
std::array<std::uint8_t, 8> IbmDouble(double v) {
    // Zero has no leading digit to normalize. Without this exit the exponent byte would be written
    // as 0 + 64 over an empty fraction instead of eight zero bytes.
    if (v == 0.0) return {};
    int p = 0;
    const double m = std::frexp(std::fabs(v), &p);     // |v| = m 2^p, m in [1/2, 1)
    // Integer division truncates toward zero, hence the two branches. For 100.0, frexp gives
    // 0.78125 and p = 7, so q = 10 / 4 = 2 and g = 0.78125 / 2 = 0.390625, which is 100 / 256. For
    // p = -3 the second branch gives 0, for p = -4 it gives -1.
    const int q = p >= 0 ? (p + 3) / 4 : -((-p) / 4);  // ceil(p / 4): |v| = g 16^q
    const double g = std::ldexp(m, p - 4 * q);         // g in [1/16, 1)
    // g is below 1, so the scaled value stays under 2^56 and leaves the top byte zero for sign and
    // exponent. The conversion is exact: g has at most three leading zero bits before the 53
    // significant bits of a double, 56 in all.
    auto out = BigEndian(static_cast<std::uint64_t>(std::ldexp(g, 56)));
    // 100.0 gets 66 = 0x42 here, followed by the fraction byte 0x64. -2.25 has q = 1 and starts
    // 0xC1 0x24. The value must keep q + 64 within 0 to 127, or the exponent would run into the
    // sign bit.
    out[0] = static_cast<std::uint8_t>((v < 0 ? 0x80 : 0) | (q + 64));
    return out;
}

// VAX D: sign, excess-128 power of 2, 55 fraction bits under a hidden 1/2;
// the first two bytes of that bit string are stored last.
std::array<std::uint8_t, 8> VaxDouble(double v) {
    if (v == 0.0) return {};
    int p = 0;
    const double m = std::frexp(std::fabs(v), &p);
    // Subtracting 0.5 removes the hidden leading bit. What remains is below 1/2, so scaled by 2^56
    // it fits in 55 bits and can't touch the exponent above it.
    const auto fraction = static_cast<std::uint64_t>(std::ldexp(m - 0.5, 56));
    const std::uint64_t bits =
        (v < 0 ? 1ULL << 63 : 0) | (static_cast<std::uint64_t>(p + 128) << 55) | fraction;
    const auto r = BigEndian(bits);
    // For 1.5, m is 0.75 and p is 1, so the exponent field is 129 and the fraction 2^54. The bit
    // string starts 0x40 0xC0 with zeros after it, and the stored form is six zero bytes followed
    // by 0x40 0xC0.
    return {r[2], r[3], r[4], r[5], r[6], r[7], r[0], r[1]};
}

// Writes the fields of a chart collection file in the formats of one creator letter.
class ColWriter {
  public:
    // The creator letter goes out as a plain byte before anything else and is not translated to
    // EBCDIC even for 'B'. Every other field therefore starts at offset 1 or later, which
    // PatchLong relies on.
    explicit ColWriter(char creator) : creator_(creator) { bytes_.push_back(Byte(creator)); }

    void Long(std::int32_t v) { Integer(static_cast<std::uint32_t>(v), 4); }
    void Short(std::int16_t v) { Integer(static_cast<std::uint16_t>(v), 2); }
    // IEEE doubles go out low byte first for 'P' and high byte first for 'A'. 'B' and 'C' share
    // the IBM format and differ only in how Text encodes characters. A letter without a case fails
    // the test and writes eight zero bytes.
    void Double(double v) {
        std::array<std::uint8_t, 8> out{};
        switch (creator_) {
            case 'P':
                out = BigEndian(std::bit_cast<std::uint64_t>(v));
                Reverse(out);
                break;
            case 'A':
                out = BigEndian(std::bit_cast<std::uint64_t>(v));
                break;
            case 'B':
            case 'C':
                out = IbmDouble(v);
                break;
            case 'V':
                out = VaxDouble(v);
                break;
            default:
                ADD_FAILURE() << "no double format for " << creator_;
        }
        bytes_.insert(bytes_.end(), out.begin(), out.end());
    }
    // A text ends with a zero byte unless it fills its limit (80 characters
    // in the header, 254 in records); then the next field follows at once.
    void HeaderText(std::string_view text) { Text(text, 80); }
    void RecordText(std::string_view text) { Text(text, 254); }
    // Reserved bytes are filled with a pattern, so reading them as fields would show.
    void Reserved(std::size_t n) { bytes_.insert(bytes_.end(), n, 0xA5); }

    // Remembers where the next field starts, to patch it later.
    void Mark(const std::string& name) { marks_[name] = bytes_.size(); }
    // Throws std::out_of_range for a name that was not marked, for example "pointCount" in a file
    // whose first XYZ record has no curves.
    std::size_t At(const std::string& name) const { return marks_.at(name); }
    // Encodes the value with a second writer of the same creator letter and skips that writer's
    // leading letter byte. Four bytes are overwritten in place, so the length of the file and the
    // offsets of all other fields and marks stay as they were.
    void PatchLong(const std::string& name, std::int32_t v) {
        ColWriter patch(creator_);
        patch.Long(v);
        std::copy(patch.bytes_.begin() + 1, patch.bytes_.end(), bytes_.begin() + At(name));
    }
    const Bytes& bytes() const { return bytes_; }

  private:
    // The text is not cut to the limit, so callers must pass at most limit characters. A longer
    // one would be written whole, without a zero byte, and put the following fields out of step.
    void Text(std::string_view text, std::size_t limit) {
        for (char c : text) bytes_.push_back(creator_ == 'B' ? ToEbcdic(c) : Byte(c));
        if (text.size() < limit) bytes_.push_back(0);
    }
    static std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }
    static void Reverse(std::array<std::uint8_t, 8>& b) { std::reverse(b.begin(), b.end()); }
    // Only 'P' stores integers low byte first; 'V' uses the high-byte-first order here although
    // its doubles are rearranged. Long(101) gives 65 00 00 00 in hexadecimal for 'P' and 00 00 00
    // 65 for the other letters. Negative values arrive as their two's complement bits, so
    // Short(-3) writes the bytes of 0xFFFD.
    void Integer(std::uint32_t v, int width) {
        const bool little = creator_ == 'P';
        for (int i = 0; i < width; ++i) {
            const int shift = 8 * (little ? i : width - 1 - i);
            bytes_.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
        }
    }

    char creator_;
    Bytes bytes_;
    // Offsets into bytes_, counted from the creator letter, so a mark is also the length of the
    // file up to that field.
    std::map<std::string, std::size_t> marks_;
};

// ---- A collection described in plain values ----

struct CurveSpec {
    double z = 0.0;
    std::vector<std::array<double, 3>> points;  // x, y, stored slope
    std::array<double, 4> bounds{};             // xMin, xMax, yMin, yMax
};

// The vectors and flags are written as they stand, without checks for agreement. A test can thus
// describe a record that the reader must refuse.
struct XYZSpec {
    std::int32_t id = 0;
    std::string fileName;
    std::vector<CurveSpec> curves;
    // In file order: xMin, xMax, yMin, yMax, zMin, zMax.
    std::array<double, 6> limits{};
    std::vector<std::int16_t> pairFlags;  // one per curve
    // Lower left, upper left, upper right, lower right. cornerZ follows the same order with a
    // minimum and a maximum for each corner, so cornerZ[5] is the upper right maximum.
    std::array<std::int16_t, 4> corners{};
    std::int16_t subVersion = 0;
    std::array<double, 8> cornerZ{};
    std::array<std::int16_t, 4> switches{};  // even, even points, disable min Y, disable max Y
    double lsgs = 0.0;
};

struct ChartSpec {
    std::int32_t id = 0;
    std::array<std::string, 10>
        texts;  // title, name, figure, page, X, X units, Z, Z units, Y, Y units
    std::array<double, 4> abcd{};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int16_t linear = 0;  // written only in the version-19 layout
    // Ids of XYZ records in this file. Their order is the order in which Chart::GetXYZ numbers
    // them after the read.
    std::vector<std::int32_t> panels;
};

struct HyperSpec {
    std::int32_t id = 0;
    std::string title;
    std::int32_t dimension = 4;
    // Name and units in turn for the axes A, B, C and D.
    std::array<std::string, 8> texts;
    // Ids of charts, not of XYZ records. The two kinds are looked up separately, so an XYZ id is
    // refused here.
    std::vector<std::int32_t> members;
    std::vector<HyperTreeNode> nodes;
};

struct FileSpec {
    // Puts two more header texts, the maker tag and versionText, before the technical order name.
    // Without it versionText is not written at all.
    bool tagged = false;
    std::string versionText;
    // Set apart from versionText, so a spec has to keep the two in step: the reader expects these
    // fields when the version is 19 or higher. If they disagree, what follows the change date is
    // read from the wrong offsets.
    bool supplementLayout = false;  // supplement texts and chart Linear fields present
    std::string toName = "TO 1K-KR41-1-1";
    std::string toDate = "1 JUNE 1990";
    std::string change = "3";
    std::string changeDate = "15 MAY 1994";
    std::string supplement = "2";
    std::string supplementDate = "1 JULY 1995";
    double dataVersion = 2.5;
    std::string dataDate = "12 MARCH 1996";
    std::vector<XYZSpec> xyzs;
    std::vector<ChartSpec> charts;
    std::vector<HyperSpec> hyperCharts;
};

void WriteCurve(ColWriter& w, const CurveSpec& c, bool first) {
    // Only the first record marks its fields, here and in the writers below. A later record
    // marking the same name would overwrite the offset, and a patch would land in the last record
    // instead of the first.
    if (first) w.Mark("pointCount");
    w.Long(static_cast<std::int32_t>(c.points.size()));
    w.Double(c.z);
    // Points go out as x, y, slope triples, 24 bytes for each point, not as three separate arrays.
    for (const auto& point : c.points) {
        for (double v : point) w.Double(v);
    }
    for (double v : c.bounds) w.Double(v);
    w.Reserved(512);
}

void WriteXYZ(ColWriter& w, const XYZSpec& x, bool first) {
    w.Long(x.id);
    w.RecordText(x.fileName);
    if (first) w.Mark("curveCount");
    w.Long(static_cast<std::int32_t>(x.curves.size()));
    // "pointCount" has to mean the first curve of the first XYZ record, so both conditions are
    // needed.
    for (std::size_t i = 0; i < x.curves.size(); ++i) WriteCurve(w, x.curves[i], first && i == 0);
    for (double v : x.limits) w.Double(v);
    // No count goes before these flags. pairFlags must have as many entries as curves, or the
    // corner flags and the trailer after them are read out of step.
    for (std::int16_t f : x.pairFlags) w.Short(f);
    for (std::int16_t f : x.corners) w.Short(f);
    // The trailer is 512 bytes in all and the sub-version's own two bytes belong to it, so the
    // count starts at 2.
    std::size_t used = 2;
    w.Short(x.subVersion);
    if (x.subVersion >= 10) {
        for (double v : x.cornerZ) w.Double(v);
        for (std::int16_t s : x.switches) w.Short(s);
        // Eight doubles and four shorts: 64 + 8 = 72. At sub-version 12 the used part is 2 + 72 +
        // 8 = 82 bytes and 430 reserved bytes follow; at 9 it is 2 and 510 follow.
        used += 72;
    }
    if (x.subVersion >= 12) {
        w.Double(x.lsgs);
        used += 8;
    }
    w.Reserved(512 - used);
}

void WriteChart(ColWriter& w, const ChartSpec& c, bool supplementLayout, bool first) {
    w.Long(c.id);
    for (const std::string& t : c.texts) w.RecordText(t);
    for (double v : c.abcd) w.Double(v);
    w.Long(c.width);
    w.Long(c.height);
    // These two bytes sit between the height and the panel count. A reader that judges the layout
    // wrongly is two bytes off from here on and takes a wrong panel count.
    if (supplementLayout) w.Short(c.linear);
    if (first) w.Mark("panelCount");
    w.Long(static_cast<std::int32_t>(c.panels.size()));
    // Points at the first id. For a chart without panels it would point into the reserved block.
    if (first) w.Mark("panelId");
    for (std::int32_t id : c.panels) w.Long(id);
    w.Reserved(512);
}

void WriteHyper(ColWriter& w, const HyperSpec& h, bool first) {
    w.Long(h.id);
    w.RecordText(h.title);
    w.Long(h.dimension);
    for (const std::string& t : h.texts) w.RecordText(t);
    if (first) w.Mark("memberCount");
    w.Long(static_cast<std::int32_t>(h.members.size()));
    if (first) w.Mark("memberId");
    for (std::int32_t id : h.members) w.Long(id);
    if (first) w.Mark("nodeCount");
    w.Long(static_cast<std::int32_t>(h.nodes.size()));
    // Each node takes 16 bytes: the chart id, two shorts and the value.
    for (const HyperTreeNode& n : h.nodes) {
        w.Long(n.chartId);
        w.Short(n.numberOfNodes);
        w.Short(n.firstChild);
        w.Double(n.value);
    }
    w.Reserved(512);
}

// Returns the writer, not just its bytes, so that a test can still patch marked fields or ask for
// their offsets.
ColWriter WriteFile(char creator, const FileSpec& f) {
    ColWriter w(creator);
    if (f.tagged) {
        w.HeaderText("DORVIK");
        w.HeaderText(f.versionText);
    }
    w.HeaderText(f.toName);
    w.HeaderText(f.toDate);
    w.HeaderText(f.change);
    w.HeaderText(f.changeDate);
    if (f.supplementLayout) {
        w.HeaderText(f.supplement);
        w.HeaderText(f.supplementDate);
    }
    w.Double(f.dataVersion);
    w.HeaderText(f.dataDate);
    // Directly follows the data date, so this offset is also the length of the header. The
    // short-file test cuts the file relative to it.
    w.Mark("xyzCount");
    w.Long(static_cast<std::int32_t>(f.xyzs.size()));
    for (std::size_t i = 0; i < f.xyzs.size(); ++i) WriteXYZ(w, f.xyzs[i], i == 0);
    w.Mark("chartCount");
    w.Long(static_cast<std::int32_t>(f.charts.size()));
    for (std::size_t i = 0; i < f.charts.size(); ++i) {
        WriteChart(w, f.charts[i], f.supplementLayout, i == 0);
    }
    w.Mark("hyperCount");
    w.Long(static_cast<std::int32_t>(f.hyperCharts.size()));
    for (std::size_t i = 0; i < f.hyperCharts.size(); ++i) WriteHyper(w, f.hyperCharts[i], i == 0);
    w.Reserved(512);
    return w;
}

// Two families, two charts over them and a series of the charts.
FileSpec StandardFile() {
    FileSpec f;
    XYZSpec a;
    a.id = 101;
    a.fileName = "FAM101.XYZ";
    // Three points and two points, few enough that the reader keeps the stored slopes. The slopes
    // given here are therefore the ones to expect back.
    a.curves = {{1.5, {{{0.0, 1.0, 0.5}}, {{2.0, 2.0, 0.25}}, {{4.0, 2.5, 0.125}}}, {0, 4, 1, 2.5}},
                {3.0, {{{0.0, 2.0, 0.5}}, {{4.0, 4.0, 0.5}}}, {0, 4, 2, 4}}};
    a.limits = {0.0, 4.0, 1.0, 4.0, 1.5, 3.0};
    // The flags use 2, -3 and 7 besides 1, so a reader that tests for exactly 1 or for positive
    // values fails.
    a.pairFlags = {2, 0};
    a.corners = {1, 0, -3, 0};
    a.subVersion = 12;
    a.cornerZ = {1.5, 3.0, 0.0, 0.25, 1.5, 2.25, -0.5, 0.5};
    a.switches = {1, 25, 0, 7};
    a.lsgs = 0.75;
    XYZSpec b;
    b.id = 102;
    b.fileName = "FAM102.XYZ";
    // y = 2x + 1 with a nonsense stored slope: five points get computed slopes.
    CurveSpec line{-2.25, {}, {0, 8, 1, 17}};
    // Steps of 2 are exact in binary, so the loop yields exactly five points: x = 0, 2, 4, 6, 8
    // and y = 1, 5, 9, 13, 17, in line with the bounds above.
    for (double x = 0.0; x <= 8.0; x += 2.0) line.points.push_back({x, 2 * x + 1, 99.0});
    b.curves = {line};
    b.limits = {0.0, 8.0, 1.0, 17.0, -2.25, -2.25};
    b.pairFlags = {0};
    // Below 10, so this trailer carries only the sub-version, while the first record carries every
    // optional field. One file covers both forms.
    b.subVersion = 9;
    f.xyzs = {a, b};

    ChartSpec c7;
    c7.id = 7;
    c7.texts = {"Takeoff distance", "TO-1", "A-5",      "A-17", "Temp", "DEG C",
                "Weight",           "LB",   "Distance", "FT"};
    c7.abcd = {1.5, -2.25, 100.0, 0.0};
    c7.width = 640;
    c7.height = 480;
    c7.linear = 2;
    c7.panels = {101, 102};
    ChartSpec c8;
    c8.id = 8;
    c8.texts = {"Second", "TO-2", "A-6", "A-18", "X", "N/D", "Z", "N/D", "Y", "N/D"};
    c8.panels = {101};
    f.charts = {c7, c8};

    HyperSpec h;
    h.id = 900;
    h.title = "Series";
    h.dimension = 4;
    h.texts = {"Alt", "FT", "B", "", "C", "", "D", ""};
    h.members = {7, 8};
    // The first node has chart id 0, which no chart in the file has, and the file is still
    // accepted. Panel and member ids are stricter: a 0 panel id is refused.
    h.nodes = {{0, 1, 1, 0.0}, {7, 2, 0, 1000.0}, {8, 0, 0, 2000.0}};
    f.hyperCharts = {h};
    return f;
}

// A file holding the given bytes for the length of one test.
class TempFile {
  public:
    explicit TempFile(const Bytes& bytes) {
        path_ = test_support::unique_temp_path("chartcol_test", ".col");
        Write(bytes);
    }
    ~TempFile() { std::remove(path_.c_str()); }
    // The destructor removes the file, so a copy would delete it while the other object still uses
    // it.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Replaces the whole content, so a shorter write leaves no tail of the earlier one. The
    // default length is larger than any vector and is cut to bytes.size(). The stream closes on
    // return, before a reader opens the path.
    void Write(const Bytes& bytes, std::size_t length = std::numeric_limits<std::size_t>::max()) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(std::min(length, bytes.size())));
    }
    const char* path() const { return path_.c_str(); }

  private:
    std::string path_;
};

// Reading computes slopes only while no chart has asked for straight lines.
class ChartCollectionTest : public testing::Test {
  protected:
    // currentChartLinear is shared by the whole program and outlives a test. Resetting it before
    // each test keeps the slope checks independent of the order in which tests run.
    void SetUp() override { currentChartLinear = 0; }
};

// Checks that a failed Read leaves neither records nor header fields behind, whether from the
// refused file or from an earlier read of the same collection. The ids 101 and 7 are those of
// StandardFile. EXPECT rather than ASSERT lets the loops that call this go on to their next case.
void ExpectRefusedAndEmpty(ChartCollection& c, const char* path, const std::string& what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(c.Read(path));
    EXPECT_EQ(c.GetNumberOfXYZs(), 0);
    EXPECT_EQ(c.GetNumberOfCharts(), 0);
    EXPECT_EQ(c.GetNumberOfHyperCharts(), 0);
    EXPECT_EQ(c.GetTechnicalOrderName(), "");
    EXPECT_EQ(c.GetDataDate(), "");
    EXPECT_EQ(c.GetDataVersion(), 0.0);
    EXPECT_FALSE(c.DoesXYZExist(101));
    EXPECT_FALSE(c.DoesChartExist(7));
}

// ---- Reading every field ----

class ChartCollectionCreatorTest : public ChartCollectionTest,
                                   public testing::WithParamInterface<char> {};

// Runs once for each creator letter. The exact comparisons of doubles hold in all formats because
// the values in StandardFile are integers or short binary fractions, which IEEE, IBM and VAX
// doubles all represent without rounding.
TEST_P(ChartCollectionCreatorTest, ReadsEveryFieldOfEveryRecord) {
    FileSpec spec = StandardFile();
    spec.tagged = true;
    spec.versionText = "19";
    spec.supplementLayout = true;
    // bytes() refers into a temporary writer that lives only to the end of this statement. That is
    // enough, as the constructor writes the file before it returns.
    TempFile file(WriteFile(GetParam(), spec).bytes());
    ChartCollection c(3);
    ASSERT_TRUE(c.Read(file.path()));
    EXPECT_EQ(c.GetId(), 3);

    EXPECT_EQ(c.GetVersionText(), "19");
    EXPECT_EQ(c.GetFileVersion(), 19);
    EXPECT_EQ(c.GetTechnicalOrderName(), "TO 1K-KR41-1-1");
    EXPECT_EQ(c.GetTODate(), "1 JUNE 1990");
    EXPECT_EQ(c.GetChangeNumber(), "3");
    EXPECT_EQ(c.GetChangeDate(), "15 MAY 1994");
    EXPECT_EQ(c.GetSupplementNumber(), "2");
    EXPECT_EQ(c.GetSupplementDate(), "1 JULY 1995");
    EXPECT_EQ(c.GetDataVersion(), 2.5);
    EXPECT_EQ(c.GetDataDate(), "12 MARCH 1996");

    ASSERT_EQ(c.GetNumberOfXYZs(), 2);
    EXPECT_EQ(c.GetNthXYZId(0), 101);
    EXPECT_EQ(c.GetNthXYZId(1), 102);
    XYZ& a = c.GetXYZ(101);
    EXPECT_EQ(a.GetFileName(), "FAM101.XYZ");
    ASSERT_EQ(a.GetNumberOfCurves(), 2);
    const Curve& first = a.GetNthCurve(0);
    EXPECT_EQ(first.GetZValue(), 1.5);
    ASSERT_EQ(first.GetNumberOfPoints(), 3);
    const double points[3][3] = {{0.0, 1.0, 0.5}, {2.0, 2.0, 0.25}, {4.0, 2.5, 0.125}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first.GetNthX(i), points[i][0]);
        EXPECT_EQ(first.GetNthY(i), points[i][1]);
        EXPECT_EQ(first.GetNthSlope(i), points[i][2]);  // three points keep their stored slopes
    }
    EXPECT_EQ(first.GetXMax(), 4.0);
    EXPECT_EQ(first.GetYMax(), 2.5);
    EXPECT_EQ(a.GetNthCurve(1).GetZValue(), 3.0);
    EXPECT_EQ(a.GetNthCurve(1).GetYMin(), 2.0);
    EXPECT_EQ(a.GetXMin(), 0.0);
    EXPECT_EQ(a.GetYMax(), 4.0);
    EXPECT_EQ(a.GetZMin(), 1.5);
    EXPECT_EQ(a.GetZMax(), 3.0);
    EXPECT_TRUE(a.IsPairLimited(0));  // any non-zero short is true
    EXPECT_FALSE(a.IsPairLimited(1));
    EXPECT_TRUE(a.GetCornerExtension(Corner::kLowerLeft));
    EXPECT_FALSE(a.GetCornerExtension(Corner::kUpperLeft));
    EXPECT_TRUE(a.GetCornerExtension(Corner::kUpperRight));
    EXPECT_FALSE(a.GetCornerExtension(Corner::kLowerRight));
    EXPECT_EQ(a.GetCornerMinZ(Corner::kLowerLeft), 1.5);
    EXPECT_EQ(a.GetCornerMaxZ(Corner::kLowerLeft), 3.0);
    EXPECT_EQ(a.GetCornerMaxZ(Corner::kUpperLeft), 0.25);
    EXPECT_EQ(a.GetCornerMaxZ(Corner::kUpperRight), 2.25);
    EXPECT_EQ(a.GetCornerMinZ(Corner::kLowerRight), -0.5);
    EXPECT_EQ(a.GetCornerMaxZ(Corner::kLowerRight), 0.5);
    EXPECT_TRUE(a.GetEvenIntermediate());
    EXPECT_EQ(a.GetEvenIntermediatePoints(), 25);
    EXPECT_FALSE(a.GetDisableMinYOutputChecks());
    EXPECT_TRUE(a.GetDisableMaxYOutputChecks());
    EXPECT_EQ(a.GetLSGS(), 0.75);

    const Curve& line = c.GetXYZ(102).GetNthCurve(0);
    ASSERT_EQ(line.GetNumberOfPoints(), 5);
    EXPECT_EQ(line.GetZValue(), -2.25);
    // Akima slopes of a straight line are its slope, 2, in place of the stored 99.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(line.GetNthSlope(i), 2.0) << i;

    ASSERT_EQ(c.GetNumberOfCharts(), 2);
    EXPECT_EQ(c.GetNthChartId(0), 7);
    EXPECT_EQ(c.GetNthChartId(1), 8);
    Chart& chart = c.GetChart(7);
    EXPECT_EQ(chart.GetTitle(), "Takeoff distance");
    EXPECT_EQ(chart.GetName(), "TO-1");
    EXPECT_EQ(chart.GetFigureNumber(), "A-5");
    EXPECT_EQ(chart.GetPageNumber(), "A-17");
    EXPECT_EQ(chart.GetXAxisName(), "Temp");
    EXPECT_EQ(chart.GetXAxisUnits(), "DEG C");
    EXPECT_EQ(chart.GetZAxisName(), "Weight");
    EXPECT_EQ(chart.GetZAxisUnits(), "LB");
    EXPECT_EQ(chart.GetYAxisName(), "Distance");
    EXPECT_EQ(chart.GetYAxisUnits(), "FT");
    EXPECT_EQ(chart.GetAValue(), 1.5);
    EXPECT_EQ(chart.GetBValue(), -2.25);
    EXPECT_EQ(chart.GetCValue(), 100.0);
    EXPECT_EQ(chart.GetDValue(), 0.0);
    EXPECT_EQ(chart.GetWidth(), 640);
    EXPECT_EQ(chart.GetHeight(), 480);
    EXPECT_EQ(chart.GetLinear(), 2);  // stored as read
    ASSERT_EQ(chart.GetNumberOfXYZs(), 2);
    EXPECT_EQ(chart.GetXYZ(0), &c.GetXYZ(101));  // linked to the collection's own records
    EXPECT_EQ(chart.GetXYZ(1), &c.GetXYZ(102));
    EXPECT_EQ(c.GetChart(8).GetXYZ(0), &c.GetXYZ(101));

    ASSERT_EQ(c.GetNumberOfHyperCharts(), 1);
    EXPECT_EQ(c.GetNthHyperChartId(0), 900);
    HyperChart& h = c.GetHyperChart(900);
    EXPECT_EQ(h.GetTitle(), "Series");
    EXPECT_EQ(h.GetDimension(), 4);
    EXPECT_EQ(h.GetAAxisName(), "Alt");
    EXPECT_EQ(h.GetAAxisUnits(), "FT");
    EXPECT_EQ(h.GetBAxisName(), "B");
    EXPECT_EQ(h.GetDAxisUnits(), "");
    ASSERT_EQ(h.GetNumberOfCharts(), 2);
    EXPECT_EQ(h.GetChart(0), &c.GetChart(7));
    EXPECT_EQ(h.GetChart(1), &c.GetChart(8));
    ASSERT_EQ(h.GetNodes().size(), 3u);
    EXPECT_EQ(h.GetNodes()[1].chartId, 7);
    EXPECT_EQ(h.GetNodes()[1].numberOfNodes, 2);
    EXPECT_EQ(h.GetNodes()[0].firstChild, 1);
    EXPECT_EQ(h.GetNodes()[2].value, 2000.0);
}

INSTANTIATE_TEST_SUITE_P(CreatorLetters, ChartCollectionCreatorTest,
                         testing::Values('P', 'A', 'C', 'B', 'V'),
                         [](const testing::TestParamInfo<char>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a new parameter must be such a character.
                             return std::string(1, info.param);
                         });

// Without the tag the first text is the technical order name itself. The reader must recognize
// that and take the older layout, with version 0 and no supplement texts.
TEST_F(ChartCollectionTest, ReadsHeaderWithoutMakerTag) {
    FileSpec spec = StandardFile();
    TempFile file(WriteFile('P', spec).bytes());
    ChartCollection c(1);
    ASSERT_TRUE(c.Read(file.path()));
    EXPECT_EQ(c.GetFileVersion(), 0);
    EXPECT_EQ(c.GetVersionText(), "");
    EXPECT_EQ(c.GetTechnicalOrderName(), "TO 1K-KR41-1-1");
    EXPECT_EQ(c.GetChangeDate(), "15 MAY 1994");
    EXPECT_EQ(c.GetSupplementNumber(), "");
    EXPECT_EQ(c.GetSupplementDate(), "");
    EXPECT_EQ(c.GetDataVersion(), 2.5);
    EXPECT_EQ(c.GetChart(7).GetLinear(), 0);  // no Linear field before version 19
    EXPECT_EQ(c.GetChart(7).GetNumberOfXYZs(), 2);
}

TEST_F(ChartCollectionTest, FileVersionFromLeadingDigitsOfVersionText) {
    struct Case {
        const char* text;
        std::int16_t version;
    };
    // Leading space and a sign are allowed, and reading stops at the first character that is not a
    // digit, so "20.1 beta" gives 20 and "v19" gives 0. "99999" does not fit a 16-bit integer and
    // is held at 32767, which still selects the newer layout.
    const Case cases[] = {
        {"19", 19}, {"18", 18}, {"20.1 beta", 20}, {" +21", 21},     {"v19", 0},
        {"", 0},    {"-3", -3}, {"007", 7},        {"99999", 32767},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        FileSpec spec = StandardFile();
        spec.tagged = true;
        spec.versionText = k.text;
        // The layout follows the expected version. If the reader parsed the text differently, it
        // would look for the supplement texts where there are none, or skip over them, and the
        // data date below would come out wrong.
        spec.supplementLayout = k.version >= 19;
        TempFile file(WriteFile('P', spec).bytes());
        ChartCollection c(1);
        ASSERT_TRUE(c.Read(file.path()));
        EXPECT_EQ(c.GetFileVersion(), k.version);
        EXPECT_EQ(c.GetVersionText(), k.text);
        EXPECT_EQ(c.GetSupplementNumber(), k.version >= 19 ? "2" : "");
        EXPECT_EQ(c.GetSupplementDate(), k.version >= 19 ? "1 JULY 1995" : "");
        EXPECT_EQ(c.GetChart(7).GetLinear(), k.version >= 19 ? 2 : 0);
        EXPECT_EQ(c.GetDataDate(), "12 MARCH 1996");
    }
}

TEST_F(ChartCollectionTest, XYZTrailerFieldsFollowSubVersion) {
    struct Case {
        std::int16_t subVersion;
        bool cornerZ;
        bool lsgs;
    };
    for (const Case k : {Case{9, false, false}, Case{10, true, false}, Case{11, true, false},
                         Case{12, true, true}, Case{30, true, true}}) {
        SCOPED_TRACE(k.subVersion);
        FileSpec spec = StandardFile();
        // The spec keeps its corner values, switches and LSGS in all cases, and only the writer
        // leaves them out. Where they are left out the pattern of the reserved bytes stands in
        // their place, so the zeros expected below show that the reader did not take them for
        // fields.
        spec.xyzs[0].subVersion = k.subVersion;
        TempFile file(WriteFile('C', spec).bytes());
        ChartCollection c(1);
        // The record after the trailer is read in step only when the trailer is 512 bytes.
        ASSERT_TRUE(c.Read(file.path()));
        const XYZ& a = c.GetXYZ(101);
        EXPECT_EQ(a.GetCornerMaxZ(Corner::kUpperRight), k.cornerZ ? 2.25 : 0.0);
        EXPECT_EQ(a.GetCornerMinZ(Corner::kLowerRight), k.cornerZ ? -0.5 : 0.0);
        EXPECT_EQ(a.GetEvenIntermediatePoints(), k.cornerZ ? 25 : 0);
        EXPECT_EQ(a.GetDisableMaxYOutputChecks(), k.cornerZ);
        EXPECT_EQ(a.GetLSGS(), k.lsgs ? 0.75 : 0.0);
        EXPECT_EQ(c.GetXYZ(102).GetFileName(), "FAM102.XYZ");
    }
}

TEST_F(ChartCollectionTest, TextsThatFillTheirLimitAreReadWhole) {
    FileSpec spec = StandardFile();
    spec.toName = std::string(80, 'N');
    // 254 characters fill the limit and get no zero byte, while the 253 of the next text get one.
    // The figure number after them comes out right only if the reader treats both cases correctly.
    spec.charts[1].texts[0] = std::string(254, 'T');
    spec.charts[1].texts[1] = std::string(253, 'U');
    TempFile file(WriteFile('B', spec).bytes());
    ChartCollection c(1);
    ASSERT_TRUE(c.Read(file.path()));
    EXPECT_EQ(c.GetTechnicalOrderName(), std::string(80, 'N'));
    EXPECT_EQ(c.GetTODate(), "1 JUNE 1990");
    EXPECT_EQ(c.GetChart(8).GetTitle(), std::string(254, 'T'));
    EXPECT_EQ(c.GetChart(8).GetName(), std::string(253, 'U'));
    EXPECT_EQ(c.GetChart(8).GetFigureNumber(), "A-6");
}

// A curve without points has nothing to evaluate: the record is read whole
// (count, z, bounds, reserved block) and the file refused, as every curve
// evaluation would otherwise meet it half way.
TEST_F(ChartCollectionTest, CurveWithoutPointsIsRefusedFileWithoutRecordsIsRead) {
    FileSpec spec = StandardFile();
    spec.xyzs[0].curves[1].points.clear();
    TempFile file(WriteFile('V', spec).bytes());
    ChartCollection c(1);
    EXPECT_FALSE(c.Read(file.path()));
    EXPECT_EQ(c.GetNumberOfXYZs(), 0);

    FileSpec bare;
    // The same collection that just refused a file reads the next one, so a refusal does not spoil
    // the object for later reads.
    file.Write(WriteFile('A', bare).bytes());
    ASSERT_TRUE(c.Read(file.path()));
    EXPECT_EQ(c.GetNumberOfXYZs(), 0);
    EXPECT_EQ(c.GetNumberOfCharts(), 0);
    EXPECT_EQ(c.GetNumberOfHyperCharts(), 0);
    EXPECT_EQ(c.GetDataDate(), "12 MARCH 1996");
}

TEST_F(ChartCollectionTest, RepeatedIdsAreListedTwiceAndFoundAsTheFirstRecord) {
    FileSpec spec = StandardFile();
    spec.charts[1].id = 7;  // "Second" repeats chart 7
    // Chart 8 no longer exists after the renaming, and a member naming it would have the file
    // refused.
    spec.hyperCharts[0].members = {7};
    spec.hyperCharts.push_back(spec.hyperCharts[0]);
    spec.hyperCharts[1].title = "Again";
    TempFile file(WriteFile('P', spec).bytes());
    ChartCollection c(1);
    ASSERT_TRUE(c.Read(file.path()));
    EXPECT_EQ(c.GetNumberOfCharts(), 2);
    EXPECT_EQ(c.GetNthChartId(0), 7);
    EXPECT_EQ(c.GetNthChartId(1), 7);
    EXPECT_EQ(c.GetChart(7).GetTitle(), "Takeoff distance");
    // The two counts differ on purpose of the check: repeated charts stay in the file-order list,
    // while hyper-charts are counted by id, so two records numbered 900 count as one.
    EXPECT_EQ(c.GetNumberOfHyperCharts(), 1);  // distinct ids
    EXPECT_EQ(c.GetNthHyperChartId(0), 900);
    EXPECT_EQ(c.GetHyperChart(900).GetTitle(), "Series");
}

// ---- Refusals ----

TEST_F(ChartCollectionTest, RefusesEveryTruncationOfAFile) {
    FileSpec spec = StandardFile();
    spec.tagged = true;
    spec.versionText = "19";
    spec.supplementLayout = true;
    // Drops four points of 24 bytes each, which shortens the file, and so the loop below, by 96
    // lengths. The final read also shows that a curve with a single point is accepted.
    spec.xyzs[1].curves[0].points.resize(1);
    const Bytes whole = WriteFile('P', spec).bytes();
    TempFile file(whole);
    ChartCollection c(1);
    // Length 0 is an empty file without even a creator letter. The longest cut lacks only the last
    // reserved byte, so the reader must require the closing 512-byte block in full.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        file.Write(whole, length);
        ASSERT_FALSE(c.Read(file.path())) << "length " << length;
        ASSERT_EQ(c.GetNumberOfXYZs() + c.GetNumberOfCharts() + c.GetNumberOfHyperCharts(), 0);
        ASSERT_EQ(c.GetTechnicalOrderName(), "") << "length " << length;
    }
    // The uncut file is accepted, which ties the refusals above to the missing bytes and not to
    // the content.
    file.Write(whole);
    EXPECT_TRUE(c.Read(file.path()));
}

TEST_F(ChartCollectionTest, RefusesCountsTheFileCannotHold) {
    const std::vector<std::string> counts = {"xyzCount",    "curveCount", "pointCount",
                                             "chartCount",  "panelCount", "hyperCount",
                                             "memberCount", "nodeCount"};
    // Negative counts, and positive ones far beyond what a file of this size could hold.
    const std::int32_t values[] = {-1, std::numeric_limits<std::int32_t>::min(), 1000000,
                                   std::numeric_limits<std::int32_t>::max()};
    ChartCollection c(1);
    // One letter with low-byte-first integers and one with high-byte-first, as PatchLong must
    // encode the count in the order of the file.
    for (char creator : {'P', 'C'}) {
        for (const std::string& count : counts) {
            for (std::int32_t value : values) {
                // Builds a fresh file for each value because PatchLong changes the writer;
                // otherwise earlier bad counts would remain and could cause the refusal.
                ColWriter w = WriteFile(creator, StandardFile());
                w.PatchLong(count, value);
                TempFile file(w.bytes());
                ExpectRefusedAndEmpty(
                    c, file.path(),
                    std::string(1, creator) + " " + count + " = " + std::to_string(value));
            }
        }
    }
}

TEST_F(ChartCollectionTest, RefusesRecordsNamingIdsTheFileDoesNotHold) {
    struct Case {
        const char* mark;
        std::int32_t id;
        bool accepted;
    };
    // Patches the first id of chart 7 or of hyper-chart 900. 102 and 8 repeat the second id of
    // their list, and such repeats are accepted. 101 as a member is refused although an XYZ record
    // has that id, because members must be charts.
    const Case cases[] = {
        {"panelId", 555, false},  {"panelId", 0, false},    {"panelId", 102, true},
        {"memberId", 555, false}, {"memberId", 101, false}, {"memberId", 8, true},
    };
    ChartCollection c(1);
    for (const Case& k : cases) {
        ColWriter w = WriteFile('P', StandardFile());
        w.PatchLong(k.mark, k.id);
        TempFile file(w.bytes());
        const std::string what = std::string(k.mark) + " = " + std::to_string(k.id);
        if (k.accepted) {
            EXPECT_TRUE(c.Read(file.path())) << what;
        } else {
            ExpectRefusedAndEmpty(c, file.path(), what);
        }
    }
}

TEST_F(ChartCollectionTest, RefusesCreatorLettersWithoutRecordFormats) {
    ChartCollection c(1);
    for (char creator : {'p', 'Z', 'X', '1', '\0'}) {
        Bytes bytes = WriteFile('P', StandardFile()).bytes();
        // Only the letter changes and the rest stays a valid 'P' file, so the refusal can come
        // from nothing else. Lower-case 'p' shows that the letter is matched by case.
        bytes[0] = static_cast<std::uint8_t>(creator);
        TempFile file(bytes);
        // std::to_string prints the character as its number, which keeps the zero byte visible in
        // the trace.
        ExpectRefusedAndEmpty(c, file.path(), "creator " + std::to_string(creator));
    }
}

TEST_F(ChartCollectionTest, RefusalLeavesNothingOfAnEarlierRead) {
    TempFile good(WriteFile('P', StandardFile()).bytes());
    IdCounter chainIds(0);
    ChartCollection c(1, chainIds);
    ASSERT_TRUE(c.Read(good.path()));
    const std::array<ChartId, 1> ids{7};
    const std::array<std::int16_t, 1> mapping{0};
    // The chain refers to a chart of the first file. The failed read below drops that chart, so
    // the chain must go with it.
    const ChainOutcome chain = c.MakeChain(1, ids.data(), mapping.data());
    ASSERT_EQ(chain.status, ChartStatus::kSuccess);
    const std::string missing = std::string(good.path()) + ".missing";
    ExpectRefusedAndEmpty(c, missing.c_str(), "missing file");
    EXPECT_FALSE(c.DoesChainExist(chain.id));
    EXPECT_EQ(c.GetFileVersion(), 0);
}

// ---- Chains and hyper-chains ----

TEST_F(ChartCollectionTest, MakeChainRegistersOrNamesTheMissingChart) {
    TempFile file(WriteFile('P', StandardFile()).bytes());
    IdCounter chainIds(0);
    IdCounter hyperChainIds(1);
    ChartCollection c(1, chainIds, hyperChainIds);
    ASSERT_TRUE(c.Read(file.path()));
    // Long enough for the longest chain tried here. The shorter calls use only its first entries.
    const std::array<std::int16_t, 3> mapping{0, 1, 0};

    const std::array<ChartId, 2> good{7, 8};
    const ChainOutcome made = c.MakeChain(2, good.data(), mapping.data());
    ASSERT_EQ(made.status, ChartStatus::kSuccess);
    EXPECT_EQ(made.id, 0);
    ASSERT_TRUE(c.DoesChainExist(made.id));
    EXPECT_EQ(c.GetChain(made.id).GetNumberOfStages(), 2);
    EXPECT_EQ(&c.GetChain(made.id).GetChart(1), &c.GetChart(8));
    const ChainOutcome next = c.MakeChain(1, good.data(), mapping.data());
    EXPECT_EQ(next.id, made.id + 1);

    struct Case {
        std::array<ChartId, 3> ids;
        ChartId missing;
    };
    // Ids of 0 and below are named like any other.
    for (const Case& k : {Case{{7, 42, 8}, 42}, Case{{0, 7, 8}, 0}, Case{{7, 8, -5}, -5}}) {
        // All charts are looked up before a chain is registered. On failure the outcome's id holds
        // the id that was not found, not a chain id, so callers must check the status first.
        const ChainOutcome refused = c.MakeChain(3, k.ids.data(), mapping.data());
        EXPECT_EQ(refused.status, ChartStatus::kUnknownId);
        EXPECT_EQ(refused.id, k.missing);
    }
    const ChainOutcome negative = c.MakeChain(-1, good.data(), mapping.data());
    EXPECT_EQ(negative.status, ChartStatus::kUnknownId);
    EXPECT_EQ(negative.id, -1);
    EXPECT_EQ(c.MakeChain(1, good.data(), mapping.data()).id, next.id + 1);  // refusals draw no id

    // Clear drops records and chains but keeps the header, unlike a refused Read, which empties
    // the header too.
    c.Clear();
    EXPECT_FALSE(c.DoesChainExist(made.id));
    EXPECT_FALSE(c.DoesChartExist(7));
    EXPECT_EQ(c.GetNumberOfCharts(), 0);
    EXPECT_EQ(c.GetTechnicalOrderName(), "TO 1K-KR41-1-1");  // the header stays
}

TEST_F(ChartCollectionTest, CreateHyperChainRegistersOrSaysWhyNot) {
    FileSpec spec = StandardFile();
    HyperSpec wider = spec.hyperCharts[0];
    wider.id = 901;
    // The dimension is the only difference that matters here: 5 against the 4 of hyper-chart 900
    // makes the two unfit for one chain.
    wider.dimension = 5;
    spec.hyperCharts.push_back(wider);
    TempFile file(WriteFile('P', spec).bytes());
    IdCounter chainIds(0);
    // The collection draws its ids from this very counter, as Peek shows at the end. The counters
    // are declared before the collection so that they outlive it.
    IdCounter hyperChainIds(1);
    ChartCollection c(1, chainIds, hyperChainIds);
    ASSERT_TRUE(c.Read(file.path()));
    const std::array<std::int16_t, 2> flags{0, 1};

    // One hyper-chart may serve several stages of the same chain.
    const std::array<HyperChartId, 2> same{900, 900};
    const ChainOutcome made = c.CreateHyperChain(2, same.data(), flags.data());
    ASSERT_EQ(made.status, ChartStatus::kSuccess);
    EXPECT_EQ(made.id, 1);
    EXPECT_TRUE(c.DoesHyperChainExist(made.id));
    EXPECT_EQ(c.GetHyperChain(made.id).GetNumberOfStages(), 2);
    EXPECT_TRUE(made.message.empty());

    const std::array<HyperChartId, 2> mixed{900, 901};
    const ChainOutcome disagree = c.CreateHyperChain(2, mixed.data(), flags.data());
    EXPECT_EQ(disagree.status, ChartStatus::kHyperChainsDisagree);
    // The id names the first hyper-chart that does not fit the ones before it. Only this refusal
    // comes with a message; an unknown id leaves it empty.
    EXPECT_EQ(disagree.id, 901);
    EXPECT_FALSE(disagree.message.empty());

    const std::array<HyperChartId, 2> unknown{900, 0};
    const ChainOutcome missing = c.CreateHyperChain(2, unknown.data(), flags.data());
    EXPECT_EQ(missing.status, ChartStatus::kUnknownId);
    EXPECT_EQ(missing.id, 0);
    EXPECT_TRUE(missing.message.empty());

    // A chain without stages has no id to name, so -1 stands in, as it does for the negative count
    // in MakeChain.
    const ChainOutcome none = c.CreateHyperChain(0, same.data(), flags.data());
    EXPECT_EQ(none.status, ChartStatus::kUnknownId);
    EXPECT_EQ(none.id, -1);
    // One id, 1, was handed out, so the next is 2.
    EXPECT_EQ(hyperChainIds.Peek(), 2);  // refusals draw no id
}

// ---- Header-only reading ----

TEST_F(ChartCollectionTest, HeaderOnlyReadersReadTheirOwnLayout) {
    TempFile plainFile(WriteFile('B', StandardFile()).bytes());
    TOInformation info;
    ASSERT_EQ(ReadTOInformation(plainFile.path(), &info), ChartStatus::kSuccess);
    EXPECT_EQ(info.technicalOrderName, "TO 1K-KR41-1-1");
    EXPECT_EQ(info.toDate, "1 JUNE 1990");
    EXPECT_EQ(info.changeNumber, "3");
    EXPECT_EQ(info.changeDate, "15 MAY 1994");
    EXPECT_EQ(info.supplementNumber, "");
    EXPECT_EQ(info.dataVersion, 2.5);
    EXPECT_EQ(info.dataDate, "12 MARCH 1996");

    FileSpec extended = StandardFile();
    extended.tagged = true;
    extended.versionText = "19";
    extended.supplementLayout = true;
    // Both header readers pass over the maker tag and version text, but neither chooses the layout
    // from the version. The caller has to pick the reader that suits the file.
    TempFile extendedFile(WriteFile('V', extended).bytes());
    TOInformation more;
    ASSERT_EQ(ReadExtendedTOInformation(extendedFile.path(), &more), ChartStatus::kSuccess);
    EXPECT_EQ(more.technicalOrderName, "TO 1K-KR41-1-1");
    EXPECT_EQ(more.changeDate, "15 MAY 1994");
    EXPECT_EQ(more.supplementNumber, "2");
    EXPECT_EQ(more.supplementDate, "1 JULY 1995");
    EXPECT_EQ(more.dataVersion, 2.5);
    EXPECT_EQ(more.dataDate, "12 MARCH 1996");

    // The plain reader on the longer layout takes the supplement texts' bytes for what follows.
    TOInformation mismatched;
    // Success here means only that enough bytes were there. The fields up to the change date are
    // the same in both layouts, so the mismatch first shows after it.
    ASSERT_EQ(ReadTOInformation(extendedFile.path(), &mismatched), ChartStatus::kSuccess);
    EXPECT_EQ(mismatched.changeDate, "15 MAY 1994");
    EXPECT_NE(mismatched.dataDate, "12 MARCH 1996");
}

TEST_F(ChartCollectionTest, HeaderOnlyReadersRefuseMissingOrShortFiles) {
    TOInformation info;
    // Values that no file here contains, to show whether a failed call touches the caller's
    // struct.
    info.dataVersion = 7.0;
    info.toDate = "kept";
    EXPECT_EQ(ReadTOInformation("/nonexistent/dir/file.col", &info), ChartStatus::kCannotOpenFile);
    EXPECT_EQ(ReadExtendedTOInformation("/nonexistent/dir/file.col", &info),
              ChartStatus::kCannotOpenFile);
    const ColWriter w = WriteFile('P', StandardFile());
    TempFile file(w.bytes());
    // Takes away the zero byte and the last two characters of "12 MARCH 1996", so all the fields
    // before the date are still complete.
    file.Write(w.bytes(), w.At("xyzCount") - 3);  // cut inside the data date
    EXPECT_EQ(ReadTOInformation(file.path(), &info), ChartStatus::kCannotOpenFile);
    // The order's date was readable in the cut file and is still not handed over: the struct is
    // filled only when the whole header has been read.
    EXPECT_EQ(info.dataVersion, 7.0);
    EXPECT_EQ(info.toDate, "kept");
}

}  // namespace
}  // namespace chartlib
