/*
 * Reads a binary model file from front to back into ApxModelData. Fields have no tags, so the
 * order of the reads is the format, and the version read first decides which optional fields are
 * present. Counts and degrees from the file are checked against the bytes left before storage is
 * sized by them. A failed check throws through all nested reads, and APX_read_xpt turns the
 * exception into a status and a text. The caller's model is filled in place, so after a failure it
 * holds whatever was read up to then.
 */
#include "parametric/xpt_reader.h"

#include <exception>
#include <new>
#include <string_view>
#include <vector>

#include "fixed_text.h"
#include "record_stream.h"

namespace orvan {

namespace {

// The file holds no creator letter: it is always in the host's formats.
constexpr FIL_creator kXptCreator = 'P';
constexpr std::int64_t kShortBytes = 2;
constexpr std::int64_t kDoubleBytes = 8;
// Size of one list entry in the file: the fixed-width name and its value, with no padding between.
constexpr std::int64_t kEntryBytes = static_cast<std::int64_t>(kListNameChars) + kDoubleBytes;

// Thrown to leave nested reads at once. It does not derive from std::exception, so it needs its
// own catch clause.
struct Refusal {
    XptStatus status;
    std::string text;
};

// How a two-variable series lies in the file: plain; the temperature factor,
// which gives its second degree and second scale first (its first variable,
// temperature, still runs over the rows); the referred power series, with its
// upper clamp after the factor.
enum class Series2Layout { plain, temperature_factor, referred_power };

// The coefficients a series holds over one variable: degree + 1, none for
// the empty series' -1. Wide enough that no degree wraps.
std::int64_t terms(std::int16_t degree) {
    return std::int64_t{degree} + 1;
}

// The stream position in in_ and the version in v_ are shared by all the read methods: calling
// them in another order would read the wrong bytes, and v_ must be set before a method that tests
// it.
class XptParser {
  public:
    XptParser(std::FILE* stream, ApxModelData& data) : in_(stream, kXptCreator), d_(data) {}

    void parse();

  private:
    // Checks the end after the read and before the value is handed on, so a number from a short
    // read never reaches the model.
    std::int16_t read_short() {
        const std::int16_t value = in_.read_short();
        check_end();
        return value;
    }
    double read_double() {
        const double value = in_.read_double();
        check_end();
        return value;
    }
    // N is the width of the field in the file; the string returned holds only what the fixed
    // text's view shows.
    template <std::size_t N>
    std::string read_text() {
        FixedText<N> text;
        in_.read_text(text);
        check_end();
        return std::string(text.view());
    }
    void check_end() const {
        if (in_.truncated()) throw Refusal{XptStatus::truncated, "the data file ends early"};
    }
    // Always throws, so code after a call may rely on the condition it tested.
    static void malformed(std::string_view what) {
        throw Refusal{XptStatus::malformed, std::string(what)};
    }
    // Refuses a count of elements the rest of the file cannot hold, before
    // anything is allocated for them.
    void require(std::int64_t count, std::int64_t element_bytes, std::string_view what) const {
        // The two refusals differ: a negative count cannot come from a good file, while too large
        // a count is reported as a file that ends early.
        if (count < 0) malformed(std::string(what) + ": negative count");
        if (!in_.can_hold(count, element_bytes)) {
            throw Refusal{XptStatus::truncated, std::string(what) + ": more than the file holds"};
        }
    }
    // -1 stands for an empty series. Lower values must go before degrees are multiplied: two
    // degrees of -3 would give -2 times -2, and pass the size check as 4 coefficients.
    static void require_degree(std::int16_t degree, std::string_view what) {
        if (degree < -1) malformed(std::string(what) + ": degree below -1");
    }

    // count doubles in a row into values[0..count).
    void read_doubles(double* values, std::size_t count) {
        in_.read_doubles(values, count);
        check_end();
    }
    template <std::size_t N>
    void read_doubles(std::array<double, N>& values, std::size_t from, std::size_t count) {
        // Fills values[from] onward; from + count must not exceed N, which is not checked here.
        read_doubles(values.data() + from, count);
    }
    // The coefficients of a series over 0..degree, checked against the
    // bytes left and then allocated to exactly that.
    IndexRange<double> read_vector(std::int16_t degree, std::string_view what);
    // A matrix over rows 0..row_degree and columns 0..column_degree, row by
    // row; empty when either degree is -1.
    IndexRange<double> read_matrix(std::int16_t row_degree, std::int16_t column_degree);
    void read_series2(PolyFit2D& poly, std::string_view what,
                      Series2Layout layout = Series2Layout::plain);
    void read_series3(PolyFit3D& poly, std::string_view what, bool fuel_flow = false);
    void read_referred_flow_series();
    void read_family(CurveFamilyRecord& family, std::string_view what);
    // The count (x, y) points of one curve of a family, as pairs.
    void read_points(CurveFamilyRecord& family, int curve);
    void read_one_curve_family(CurveFamilyRecord& family);
    void read_entries(std::vector<ApxListEntry>& entries, std::string_view what);
    void allocate_per_entry_arrays();
    void read_power_section();
    void read_increment_pass();
    void read_increment_block(int table, std::int16_t& side_read);
    void read_fuel_flow_section();
    void read_poly1_records();

    RecordReader in_;
    ApxModelData& d_;
    XptVersion v_;
    // Kept as a member so that its storage is reused from curve to curve.
    std::vector<double> points_;  // a curve's (x, y) pairs as the file holds them
};

IndexRange<double> XptParser::read_vector(std::int16_t degree, std::string_view what) {
    // Comes before the allocation, so a false degree cannot ask for more memory than the file
    // could fill.
    require(terms(degree), kDoubleBytes, what);
    IndexRange<double> coef = dvector(0, degree);
    // An empty range has no element 0 whose address could be taken.
    if (!coef.empty()) read_doubles(&coef[0], coef.columns());
    return coef;
}

// Does not compare the size with the bytes left; both callers do so for the whole series first.
IndexRange<double> XptParser::read_matrix(std::int16_t row_degree, std::int16_t column_degree) {
    IndexRange<double> coef = dmatrix(0, row_degree, 0, column_degree);
    if (coef.empty()) return coef;
    // Row by row, since only the elements within one row are taken to be contiguous.
    for (int i = 0; i <= row_degree; ++i) read_doubles(&coef(i, 0), coef.columns());
    return coef;
}

void XptParser::read_series2(PolyFit2D& poly, std::string_view what, Series2Layout layout) {
    // Only the order in the file is swapped. Once read, degree1 and scale1 belong to the rows in
    // every layout, so the matrix below needs no special case.
    const bool swapped = layout == Series2Layout::temperature_factor;
    (swapped ? poly.degree2 : poly.degree1) = read_short();
    (swapped ? poly.degree1 : poly.degree2) = read_short();
    require_degree(poly.degree1, what);
    require_degree(poly.degree2, what);
    // Files without v1_24 have no limits here, and the record keeps those it was built with.
    if (v_.v1_24()) read_doubles(poly.limits, 0, poly.limits.size());
    (swapped ? poly.scale2 : poly.scale1) = read_double();
    (swapped ? poly.scale1 : poly.scale2) = read_double();
    poly.factor = read_double();
    // Has to be read at this point, between the factor and the coefficients, or the matrix would
    // start eight bytes early.
    if (layout == Series2Layout::referred_power) d_.powerReferredUpper = read_double();
    // What the file holds is what is allocated: the check and the matrix
    // count the same coefficients.
    require(terms(poly.degree1) * terms(poly.degree2), kDoubleBytes, what);
    poly.coef = read_matrix(poly.degree1, poly.degree2);
}

// Rotor series give their scales first, third, second; the fuel-flow series
// gives six limits first and its scales in order.
void XptParser::read_series3(PolyFit3D& poly, std::string_view what, bool fuel_flow) {
    poly.degree1 = read_short();
    poly.degree2 = read_short();
    poly.degree3 = read_short();
    require_degree(poly.degree1, what);
    require_degree(poly.degree2, what);
    require_degree(poly.degree3, what);
    if (fuel_flow && v_.v1_24()) read_doubles(poly.limits, 0, poly.limits.size());
    poly.scale1 = read_double();
    if (fuel_flow) {
        poly.scale2 = read_double();
        poly.scale3 = read_double();
        // Older files are converted to the present meaning of scale3. This needs the transmission
        // efficiency, which parse reads well before the fuel-flow section.
        if (!v_.v2(5)) poly.scale3 *= d_.transmissionEfficiency;
    } else {
        poly.scale3 = read_double();
        poly.scale2 = read_double();
    }
    poly.factor = read_double();
    // Planes, rows and columns as allocated, and all of them in the file: a
    // degree of -1 anywhere leaves the series empty, without planes.
    const std::int64_t coefficients = terms(poly.degree1) * terms(poly.degree2) * terms(poly.degree3);
    require(coefficients, kDoubleBytes, what);
    if (coefficients == 0) return;
    // One plane for each power of the first variable, each a matrix over the second and third.
    poly.planes.resize(static_cast<std::size_t>(terms(poly.degree1)));
    for (IndexRange<double>& plane : poly.planes) plane = read_matrix(poly.degree2, poly.degree3);
}

void XptParser::read_referred_flow_series() {
    PolyFit1D& poly = d_.referredFlowPoly;
    poly.degree = read_short();
    require_degree(poly.degree, "referred fuel-flow series");
    // These limits depend on v1_02, not on v1_24 as in the other series.
    if (v_.v1_02()) read_doubles(poly.limits, 0, poly.limits.size());
    poly.scale = read_double();
    poly.factor = read_double();
    poly.coef = read_vector(poly.degree, "referred fuel-flow series");
}

// The file gives a header, then the point count and parameter of each curve, and only then the
// points of all curves. The counts can therefore be summed and checked before the rows are
// allocated.
void XptParser::read_family(CurveFamilyRecord& family, std::string_view what) {
    family.curveCount = read_short();
    family.maxPoint = read_short();
    // Each curve takes at least a count and a parameter, 2 + 8 = 10 bytes, so this bounds the two
    // resizes below.
    require(family.curveCount, kShortBytes + kDoubleBytes, what);
    if (family.curveCount == 0) return;
    family.pointCounts.resize(static_cast<std::size_t>(family.curveCount));
    family.parameters.resize(static_cast<std::size_t>(family.curveCount));
    std::int64_t points = 0;
    for (std::size_t c = 0; c < family.pointCounts.size(); ++c) {
        family.pointCounts[c] = read_short();
        family.parameters[c] = read_double();
        const std::int16_t count = family.pointCounts[c];
        if (count < 0) malformed(std::string(what) + ": negative point count");
        // A curve may have up to maxPoint + 1 points, so a maxPoint of 9 allows 10. With a
        // maxPoint of 0 or less only empty curves are accepted.
        if (count > 0 && (family.maxPoint <= 0 || count > family.maxPoint + 1)) {
            malformed(std::string(what) + ": more points than the family holds");
        }
        points += count;
    }
    // A point is two doubles, 16 bytes.
    require(points, 2 * kDoubleBytes, what);
    // The loop has let only empty curves through in this case, so no points follow in the file.
    if (family.maxPoint <= 0) return;
    // Each curve's row as long as its points: the rows hold exactly the
    // points just checked against the bytes left.
    family.x = CurveRows(family.pointCounts);
    family.y = CurveRows(family.pointCounts);
    for (int c = 0; c < family.curveCount; ++c) read_points(family, c);
}

void XptParser::read_points(CurveFamilyRecord& family, int curve) {
    const std::int16_t count = family.pointCounts[static_cast<std::size_t>(curve)];
    // Sized by this curve alone; a curve without points reads nothing, and the loop below does not
    // run.
    points_.resize(2 * static_cast<std::size_t>(count));
    read_doubles(points_.data(), points_.size());
    for (int p = 0; p < count; ++p) {
        // The file holds x0, y0, x1, y1 and so on, while the model keeps x and y in separate rows.
        family.x(curve, p) = points_[2 * static_cast<std::size_t>(p)];
        family.y(curve, p) = points_[2 * static_cast<std::size_t>(p) + 1];
    }
}

// Files before 1.26: one curve, its parameter first.
void XptParser::read_one_curve_family(CurveFamilyRecord& family) {
    // The parameter comes before the count here, the reverse of read_family, and the file gives no
    // curve count or largest point.
    const double parameter = read_double();
    const std::int16_t count = read_short();
    if (count < 0) malformed("spare curve: negative point count");
    require(count, 2 * kDoubleBytes, "spare curve");
    family.curveCount = 1;
    family.maxPoint = count;
    family.pointCounts = {count};
    family.parameters = {parameter};
    // The rows take their shape from pointCounts, so that has to be set first, and read_points
    // then finds both the count and the rows ready.
    family.x = CurveRows(family.pointCounts);
    family.y = CurveRows(family.pointCounts);
    read_points(family, 0);
}

void XptParser::read_entries(std::vector<ApxListEntry>& entries, std::string_view what) {
    const std::int16_t count = read_short();
    // Checked before the resize. Entries are of fixed size, so this one check covers the whole
    // list.
    require(count, kEntryBytes, what);
    entries.resize(static_cast<std::size_t>(count));
    for (ApxListEntry& entry : entries) {
        entry.name = read_text<kListNameChars>();
        entry.value = read_double();
    }
}

// Gives each increment block one table and one pair of limits per entry of the first list. It must
// run after that list is read and before the increment blocks, which index these arrays by entry.
void XptParser::allocate_per_entry_arrays() {
    const std::size_t count = d_.list1.size();
    for (auto& table : d_.incrementBlocks) {
        for (IncrementBlock& block : table) {
            block.tables.resize(count);
            block.upperLimits.assign(count, 0.0);
            block.lowerLimits.assign(count, 0.0);
        }
    }
}

void XptParser::read_power_section() {
    // The type decides whether a first list follows at all. Where it does, the list comes first,
    // because the number of power tables and of increment tables depends on it.
    switch (d_.powerType) {
        case 0:
            read_entries(d_.list1, "first list");
            allocate_per_entry_arrays();
            read_series2(d_.powerPolyA, "power series A");
            read_series2(d_.powerPolyB, "power series B");
            // Files without v2(5) get the transmission efficiency multiplied into the factor, so
            // that evaluation need not know the version. The power tables below are treated alike.
            if (!v_.v2(5)) d_.powerPolyB.factor *= d_.transmissionEfficiency;
            break;
        case 1:
            read_entries(d_.list1, "first list");
            allocate_per_entry_arrays();
            // One table per entry of the first list; the file stores no separate count.
            d_.powerTables.resize(d_.list1.size());
            for (EntryTable& table : d_.powerTables) {
                read_series2(table.poly, "power table");
                if (!v_.v2(5)) table.poly.factor *= d_.transmissionEfficiency;
            }
            break;
        case 2:
            read_entries(d_.list1, "first list");
            allocate_per_entry_arrays();
            read_series2(d_.powerReferredPoly, "referred power series",
                         Series2Layout::referred_power);
            break;
        default:  // no power section and an empty first list
            break;
    }
}

void XptParser::read_increment_block(int table, std::int16_t& side_read) {
    const std::int16_t kind = read_short();
    const std::int16_t side = read_short();
    // side is used as an array index just below, so it is checked first.
    if (side != 0 && side != 1) malformed("increment block: side other than 0 and 1");
    side_read = side;
    IncrementBlock& block = d_.incrementBlocks[static_cast<std::size_t>(table)]
                                              [static_cast<std::size_t>(side)];
    block.kind = kind;
    block.side = side;
    const std::size_t entries = d_.list1.size();
    // Without v2(4) the file names no forms, and the block and its tables keep the ones they were
    // built with.
    if (v_.v2(4)) {
        block.form = read_short();
        require(static_cast<std::int64_t>(entries), kShortBytes, "increment block forms");
        for (EntryTable& entry_table : block.tables) entry_table.form = read_short();
    }
    // Kind 0 holds tables, kind 1 a constant with a factor; other kinds add nothing before the
    // fixed increment.
    if (kind == 0) {
        // The reader fills what the block's form names, the evaluation follows
        // each table's own: they must agree.
        for (const EntryTable& entry_table : block.tables) {
            if ((entry_table.form == 0) != (block.form == 0)) {
                malformed("increment block: a table's form differs from its block's");
            }
        }
        block.selection = read_short();
        const bool form0 = block.form == 0;
        // Selection 0 stores a single table, kept at entry 0; selection 1 stores one for each
        // entry of the first list.
        if (block.selection == 0 && form0) {
            // Without entries the arrays are empty and element 0 does not exist.
            if (entries == 0) malformed("increment table without a first list");
            block.lowerLimits[0] = read_double();
            block.upperLimits[0] = read_double();
            read_series2(block.tables[0].poly, "increment table");
        } else if (block.selection == 1 && form0) {
            for (std::size_t e = 0; e < entries; ++e) {
                block.lowerLimits[e] = read_double();
                block.upperLimits[e] = read_double();
                read_series2(block.tables[e].poly, "increment table");
            }
        } else if (block.selection == 0 || block.selection == 1) {
            // Curve families come one per entry for either selection, and have no limits in front.
            for (EntryTable& entry_table : block.tables) {
                read_family(entry_table.curves, "increment table");
            }
        }
    } else if (kind == 1) {
        block.constantIndex = read_short();
        // Only the indices that incrementConstant maps to a stored constant are accepted; others
        // would give 0 there.
        if (block.constantIndex < -1 || block.constantIndex > 1) {
            malformed("increment block: constant index other than -1, 0 and 1");
        }
        block.constantFactor = read_double();
    }
    // Present for every kind, so it must be read even when the block held nothing else.
    block.fixedIncrement = read_double();
}

// Reads one block for each increment table. Blocks are stored by the side they name, so a second
// pass adds the other side, or overwrites where the side is the same.
void XptParser::read_increment_pass() {
    std::int16_t side = 0;
    for (int table = 0; table < kIncrementTables; ++table) {
        // Files without v1_24 have no bytes for table 1, so it is skipped without a read.
        if (table == 1 && !v_.v1_24()) continue;
        if (table == 4 && !v_.v2(6)) {
            // Table 4 absent: the side of table 3 gets a zero constant.
            IncrementBlock& block = d_.incrementBlocks[4][static_cast<std::size_t>(side)];
            block.kind = 1;
            block.constantIndex = 0;
            block.constantFactor = 0.0;
            block.fixedIncrement = 0.0;
            continue;
        }
        read_increment_block(table, side);
    }
}

void XptParser::read_fuel_flow_section() {
    // Types other than 0 and 1 have no fuel-flow data in the file, so nothing is read for them.
    if (d_.fuelFlowType == 0) {
        read_series3(d_.fuelFlowPoly, "fuel-flow series", true);
    } else if (d_.fuelFlowType == 1) {
        read_referred_flow_series();
    }
}

void XptParser::read_poly1_records() {
    const std::int16_t count = read_short();
    // The least a record can take: two names, the degree, the scale and the factor. Limits and
    // coefficients are checked as each record is read.
    require(count, 2 * static_cast<std::int64_t>(kPoly1NameChars) + kShortBytes + 2 * kDoubleBytes,
            "one-variable series");
    d_.list2Poly1.resize(static_cast<std::size_t>(count));
    d_.list2Poly1Names.resize(static_cast<std::size_t>(count));
    for (std::size_t r = 0; r < d_.list2Poly1.size(); ++r) {
        d_.list2Poly1Names[r][0] = read_text<kPoly1NameChars>();
        d_.list2Poly1Names[r][1] = read_text<kPoly1NameChars>();
        PolyFit1D& poly = d_.list2Poly1[r];
        poly.degree = read_short();
        require_degree(poly.degree, "one-variable series");
        if (v_.v1_24()) read_doubles(poly.limits, 0, poly.limits.size());
        poly.scale = read_double();
        poly.factor = read_double();
        poly.coef = read_vector(poly.degree, "one-variable series");
    }
}

// Reads the sections in file order. Later sections rely on earlier ones: the version on everything
// optional, the transmission efficiency on converting older series, and the first list on the size
// of the increment tables.
void XptParser::parse() {
    v_.major = read_short();
    v_.minor = read_short();
    d_.name = read_text<kModelNameChars>();
    d_.groundEffectLaw = read_short();

    d_.rotorDiameter = read_double();
    d_.tipSpeed = read_double();
    // Keeps the tip speed at full rotor speed; the minimum-speed search sets tipSpeed anew from
    // it.
    d_.tipSpeed100 = d_.tipSpeed;
    d_.solidity = read_double();
    d_.spare[0] = read_double();
    d_.spare[1] = read_double();
    d_.diskArea = read_double();
    d_.spare[2] = read_double();
    d_.downloadFraction = read_double();

    d_.secondDiameter = read_double();
    // Values without a field of their own go to spare in file order: here 3 to 10, later 11 to 14,
    // 15 and 16, and 17 to 19. A changed start or count would overlap the next group.
    read_doubles(d_.spare, 3, 8);
    d_.airframeDragArea = read_double();
    // Where the file has no allowance the field keeps its initial value, and no bytes are
    // consumed.
    if (v_.v1_24()) d_.dragAreaAllowance = read_double();
    for (LiftingSurface& surface : d_.surfaces) {
        surface.liftCoefficient = read_double();
        surface.area = read_double();
        surface.aspectRatio = read_double();
        surface.referenceDragArea = read_double();
    }
    d_.climbEfficiency = v_.v2(1) ? read_double() : kDefaultClimbEfficiency;
    d_.unitCount = read_short();
    d_.tag = read_text<kTagChars>();
    // Must be known before the power and fuel-flow sections, which multiply it into series of
    // older files.
    d_.transmissionEfficiency = read_double();
    if (v_.v2(5)) d_.accessoryPower = read_double();
    d_.referredScale = read_double();
    read_doubles(d_.referredExp, 0, d_.referredExp.size());
    read_doubles(d_.spare, 11, 4);
    d_.oogeHeight = read_double();
    d_.groundEffectOffset = read_double();
    if (v_.v1_25()) d_.groundEffectWeight = read_double();

    read_series3(d_.hoverPoly, "hover series");
    read_doubles(d_.spare, 15, 2);
    d_.muThreshold = read_double();
    read_doubles(d_.spare, 17, 3);
    read_series3(d_.forwardPoly, "forward series");

    d_.powerType = read_short();
    read_power_section();
    read_series2(d_.temperatureFactorPoly, "temperature-factor series",
                 Series2Layout::temperature_factor);
    d_.baseIncrement = read_double();
    read_increment_pass();
    // A further pass of the same layout, found only in files with v2(3).
    if (v_.v2(3)) read_increment_pass();
    d_.incrementConstants[0] = read_double();
    d_.incrementConstants[1] = read_double();
    d_.optionIncrement = read_double();

    read_entries(d_.list2, "second list");
    read_series2(d_.list2Polys[0], "list-2 series");
    read_series2(d_.list2Polys[1], "list-2 series");
    if (v_.v2(9)) {
        read_series2(d_.list2Polys[2], "list-2 series");
    } else {
        PolyFit2D& poly = d_.list2Polys[2];
        // Stands in for the series that files without v2(9) do not hold. Scales of 1 leave the
        // variables unchanged when they are divided by them.
        poly.scale1 = 1.0;
        poly.scale2 = 1.0;
        poly.coef = dmatrix(0, 1, 0, 1);
    }

    d_.fuelFlowType = read_short();
    read_fuel_flow_section();

    read_family(d_.altitudeCurvesA, "altitude curves A");
    if (v_.v2(7)) {
        read_family(d_.altitudeCurvesB, "altitude curves B");
        read_family(d_.altitudeCurvesC, "altitude curves C");
    }
    // The corrections are not stored together: the pair for D comes before curves D, and the pair
    // for E between curves D and E.
    if (v_.v2(8)) {
        d_.correctionD.divisor = read_double();
        d_.correctionD.reference = read_double();
    }
    read_family(d_.altitudeCurvesD, "altitude curves D");
    if (v_.v2(8)) {
        d_.correctionE.divisor = read_double();
        d_.correctionE.reference = read_double();
        read_family(d_.altitudeCurvesE, "altitude curves E");
    }
    // The two layouts begin with different fields, so the wrong choice would shift all that
    // follows.
    if (v_.old1_26()) {
        read_one_curve_family(d_.spareCurves);
    } else {
        read_family(d_.spareCurves, "spare curves");
    }
    read_doubles(d_.envelopeParams, 0, d_.envelopeParams.size());
    read_family(d_.envelopeCurves, "envelope curves");
    read_poly1_records();
    read_family(d_.polarCurves, "polar curves");
}

}  // namespace

// Maps a block's constant index to its value: -1 is the option increment, 0 and 1 the two stored
// constants.
double ApxModelData::incrementConstant(std::int16_t index) const {
    switch (index) {
        case -1: return optionIncrement;
        case 0: return incrementConstants[0];
        case 1: return incrementConstants[1];
        default: return 0.0;
    }
}

XptResult APX_read_xpt(std::FILE* stream, ApxModelData& data) {
    if (stream == nullptr) return {XptStatus::malformed, "no data file"};
    // Reads from the start wherever the caller left the stream, and clears its error and end
    // flags.
    std::rewind(stream);
    try {
        XptParser(stream, data).parse();
    } catch (const Refusal& refusal) {
        return {refusal.status, refusal.text};
    } catch (const std::bad_alloc&) {
        // Caught ahead of std::exception, from which bad_alloc derives; in the other order a lack
        // of memory would be reported as a malformed file.
        return {XptStatus::out_of_memory, "not enough memory for the model data"};
    } catch (const std::exception& error) {
        // Anything else a read throws is a file it could not take.
        return {XptStatus::malformed, std::string("the data file could not be read: ") + error.what()};
    }
    // Reached only when every field was read; bytes after the last field are not looked at.
    return {};
}

}  // namespace orvan
