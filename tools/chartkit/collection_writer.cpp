/*
 * Lays a chart collection out as one sequential byte stream: header, families, charts,
 * hyper-charts and a closing reserved block. One ByteEmitter passes by reference through the put
 * functions, so the order of their calls is the file layout. The version worked out from the
 * header decides which optional fields the header and the charts carry, while a family trailer
 * goes by its own sub-version. The bytes are complete in memory before a file is opened.
 */
#include "chartkit/collection_writer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "chartkit/byte_emitter.h"
#include "chartkit/curve_slopes.h"

namespace chartkit {
namespace {

constexpr std::size_t kHeaderTextLimit = 80;     // characters of a header text
constexpr std::size_t kRecordTextLimit = 254;    // characters of a text inside a record
constexpr std::size_t kReservedBlock = 512;      // bytes closing records and the file
constexpr std::size_t kTrailerSubVersion = 2;    // the short that opens a family trailer
constexpr std::size_t kTrailerCornerBlock = 72;  // eight doubles and four shorts
constexpr std::size_t kTrailerLsgs = 8;

// Counts are stored as signed 32-bit numbers, so a size above 2147483647 is refused here instead
// of turning into a wrong count in the cast.
std::int32_t count_of(std::size_t size, const char* what) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::invalid_argument(std::string("too many ") + what);
    }
    return static_cast<std::int32_t>(size);
}

// Starts from the first point instead of zero, so a curve lying between y 5 and 9 does not get a
// yMin of 0. Without points all four bounds are 0.
CurveBounds point_bounds(const std::vector<Point>& points) {
    if (points.empty()) return {};
    CurveBounds b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Point& p : points) {
        b.xMin = std::min(b.xMin, p.x);
        b.xMax = std::max(b.xMax, p.x);
        b.yMin = std::min(b.yMin, p.y);
        b.yMax = std::max(b.yMax, p.y);
    }
    return b;
}

// A curve's explicit bounds take precedence over its points. A curve with neither still takes
// part, with zeros: beside one spanning y 5 to 9 it pulls yMin down to 0.
FamilyLimits curve_limits(const std::vector<Curve>& curves) {
    if (curves.empty()) return {};
    FamilyLimits l{};
    bool first = true;
    for (const Curve& c : curves) {
        const CurveBounds b = c.bounds.value_or(point_bounds(c.points));
        if (first) {
            l = {b.xMin, b.xMax, b.yMin, b.yMax, c.z, c.z};
            first = false;
            continue;
        }
        l.xMin = std::min(l.xMin, b.xMin);
        l.xMax = std::max(l.xMax, b.xMax);
        l.yMin = std::min(l.yMin, b.yMin);
        l.yMax = std::max(l.yMax, b.yMax);
        l.zMin = std::min(l.zMin, c.z);
        l.zMax = std::max(l.zMax, c.z);
    }
    return l;
}

void put_curve(ByteEmitter& out, const Curve& curve) {
    const std::vector<double> slopes = curve.slopes.value_or(akima_slopes(curve.points));
    // A supplied slope list can have any length, so it is checked before the curve's first byte;
    // the computed list has one entry per point by construction.
    if (slopes.size() != curve.points.size()) {
        throw std::invalid_argument("a curve needs one slope per point");
    }
    out.put_long(count_of(curve.points.size(), "curve points"));
    out.put_double(curve.z);
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        out.put_double(curve.points[i].x);
        out.put_double(curve.points[i].y);
        out.put_double(slopes[i]);
    }
    const CurveBounds b = curve.bounds.value_or(point_bounds(curve.points));
    out.put_double(b.xMin);
    out.put_double(b.xMax);
    out.put_double(b.yMin);
    out.put_double(b.yMax);
    out.put_reserved(kReservedBlock);
}

void put_z_range(ByteEmitter& out, const ZRange& range) {
    out.put_double(range.min);
    out.put_double(range.max);
}

// The trailer fills 512 bytes whatever the sub-version, so used has to grow by exactly what each
// block emits, or the records after it shift. Sub-version 12 uses 2 + 72 + 8 = 82 bytes and leaves
// 430 reserved, sub-version 10 uses 74 and leaves 438, and one below 10 uses 2 and leaves 510.
void put_family_trailer(ByteEmitter& out, const Family& family) {
    std::size_t used = kTrailerSubVersion;
    out.put_short(family.subVersion);
    if (family.subVersion >= kSubVersionWithCornerRanges) {
        put_z_range(out, family.lowerLeftZ);
        put_z_range(out, family.upperLeftZ);
        put_z_range(out, family.upperRightZ);
        put_z_range(out, family.lowerRightZ);
        out.put_flag(family.evenIntermediate);
        out.put_short(family.evenIntermediatePoints);
        out.put_flag(family.disableMinYOutputChecks);
        out.put_flag(family.disableMaxYOutputChecks);
        used += kTrailerCornerBlock;
    }
    if (family.subVersion >= kSubVersionWithLsgs) {
        out.put_double(family.LSGS);
        used += kTrailerLsgs;
    }
    out.put_reserved(kReservedBlock - used);
}

void put_family(ByteEmitter& out, const Family& family) {
    const std::size_t n = family.curves.size();
    // The flags are written without a count of their own, so their number has to follow from the
    // curve count. An empty list is accepted and stands for n false flags.
    if (!family.pairLimited.empty() && family.pairLimited.size() != n) {
        std::string what = "family ";
        what += std::to_string(family.id);
        what += " needs one pair-limited flag per curve";
        throw std::invalid_argument(what);
    }
    out.put_long(family.id);
    out.put_text(family.fileName, kRecordTextLimit);
    out.put_long(count_of(n, "curves"));
    for (const Curve& curve : family.curves) put_curve(out, curve);
    const FamilyLimits l = family.limits.value_or(curve_limits(family.curves));
    for (const double limit : {l.xMin, l.xMax, l.yMin, l.yMax, l.zMin, l.zMax}) {
        out.put_double(limit);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The emptiness test has to come first, as it keeps the index off an empty list. The last
        // curve gets a flag too, although no curve follows it to form a pair.
        out.put_flag(!family.pairLimited.empty() && family.pairLimited[i]);
    }
    out.put_flag(family.corners.lowerLeft);
    out.put_flag(family.corners.upperLeft);
    out.put_flag(family.corners.upperRight);
    out.put_flag(family.corners.lowerRight);
    put_family_trailer(out, family);
}

void put_axis(ByteEmitter& out, const Axis& axis) {
    out.put_text(axis.name, kRecordTextLimit);
    out.put_text(axis.units, kRecordTextLimit);
}

void put_chart(ByteEmitter& out, const Chart& chart, std::int16_t version) {
    out.put_long(chart.id);
    out.put_text(chart.title, kRecordTextLimit);
    out.put_text(chart.name, kRecordTextLimit);
    out.put_text(chart.figureNumber, kRecordTextLimit);
    out.put_text(chart.pageNumber, kRecordTextLimit);
    put_axis(out, chart.x);
    put_axis(out, chart.z);
    put_axis(out, chart.y);
    for (const double v : {chart.a, chart.b, chart.c, chart.d}) out.put_double(v);
    out.put_long(chart.width);
    out.put_long(chart.height);
    // Below version 19 the short is left out, not written as 0, so the version passed in has to
    // match the header or the panel count would be looked for at the wrong place.
    if (version >= kVersionWithSupplement) out.put_short(chart.linear);
    out.put_long(count_of(chart.panels.size(), "panels"));
    for (const std::int32_t id : chart.panels) out.put_long(id);
    out.put_reserved(kReservedBlock);
}

void put_hyper_chart(ByteEmitter& out, const HyperChart& hyper) {
    out.put_long(hyper.id);
    out.put_text(hyper.title, kRecordTextLimit);
    out.put_long(hyper.dimension);
    // All four axes are written whatever the dimension says, so the record's layout does not
    // depend on it.
    put_axis(out, hyper.a);
    put_axis(out, hyper.b);
    put_axis(out, hyper.c);
    put_axis(out, hyper.d);
    out.put_long(count_of(hyper.chartIds.size(), "member charts"));
    for (const std::int32_t id : hyper.chartIds) out.put_long(id);
    out.put_long(count_of(hyper.nodes.size(), "tree nodes"));
    for (const TreeNode& node : hyper.nodes) {
        out.put_long(node.chartId);
        out.put_short(node.numberOfNodes);
        out.put_short(node.firstChild);
        out.put_double(node.value);
    }
    out.put_reserved(kReservedBlock);
}

void put_header(ByteEmitter& out, const Header& header, std::int16_t version) {
    out.put_creator();
    if (header.makerTag) {
        out.put_text(kMakerTag, kHeaderTextLimit);
        out.put_text(header.versionText, kHeaderTextLimit);
    } else if (header.toName == kMakerTag) {
        // With or without the tag, a text follows the creator directly, and only its content tells
        // the two headers apart. An untagged TO name equal to the tag would put the TO date where
        // the version text belongs.
        throw std::invalid_argument("a TO name equal to the maker tag needs the maker tag");
    }
    out.put_text(header.toName, kHeaderTextLimit);
    out.put_text(header.toDate, kHeaderTextLimit);
    out.put_text(header.changeNumber, kHeaderTextLimit);
    out.put_text(header.changeDate, kHeaderTextLimit);
    if (version >= kVersionWithSupplement) {
        out.put_text(header.supplementNumber, kHeaderTextLimit);
        out.put_text(header.supplementDate, kHeaderTextLimit);
    }
    out.put_double(header.dataVersion);
    out.put_text(header.dataDate, kHeaderTextLimit);
}

}  // namespace

// Reads blanks, one optional sign and then digits, stopping at the first other character without
// an error. "19b" gives 19, while "x19" and "--5" give 0.
std::int16_t file_version(const Header& header) {
    if (!header.makerTag) return 0;
    const std::string& text = header.versionText;
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    constexpr long kCap = 1L << 40;  // far beyond 16 bits; keeps the sum from overflowing
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = std::min(kCap, value * 10 + (text[i] - '0'));
    }
    // The sign is applied before the mask below: -1 becomes 0xFFFF, which narrows back to -1, and
    // 65555 becomes 65555 - 65536 = 19.
    if (negative) value = -value;
    // Kept as a 16-bit number, wrapping as the narrowing does.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// The version is derived once and handed to both header and charts, so they agree on the fields
// that depend on it. An empty list still writes its count, 0.
std::vector<std::uint8_t> collection_bytes(const Collection& collection, char creator) {
    ByteEmitter out(creator);
    const std::int16_t version = file_version(collection.header);
    put_header(out, collection.header, version);
    out.put_long(count_of(collection.families.size(), "families"));
    for (const Family& family : collection.families) put_family(out, family);
    out.put_long(count_of(collection.charts.size(), "charts"));
    for (const Chart& chart : collection.charts) put_chart(out, chart, version);
    out.put_long(count_of(collection.hyperCharts.size(), "hyper-charts"));
    for (const HyperChart& hyper : collection.hyperCharts) put_hyper_chart(out, hyper);
    out.put_reserved(kReservedBlock);
    return out.take_bytes();
}

void write_bytes(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& path) {
    // Binary mode keeps bytes that equal a line end from being translated on platforms that do so,
    // and truncation drops the contents of an older file.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot create " + path.string());
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

void write_collection(const Collection& collection, const std::filesystem::path& path,
                      char creator) {
    // The bytes are built before the path is touched, so a description that is refused leaves an
    // existing file as it was.
    write_bytes(collection_bytes(collection, creator), path);
}

}  // namespace chartkit
