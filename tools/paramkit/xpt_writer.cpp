/*
 * Turns a model description into the byte image of its data file, and a configuration description
 * into comma-separated text. For the data file, XptEmitter walks the description in file order and
 * appends every field to one byte buffer, while Gates decides from the version numbers which
 * optional fields go in. The output carries no field labels, so the order of the calls is the
 * format itself: a moved, added or dropped write shifts everything behind it. Arrays that disagree
 * with each other throw partway, and the partial buffer goes with the emitter. The configuration
 * text is built separately, line by line, through number and line_of.
 */
#include "paramkit/xpt_writer.h"

#include <charconv>
#include <stdexcept>

#include "modelkit/byte_emitter.h"

namespace paramkit {

namespace {

using modelkit::ByteEmitter;

constexpr std::size_t kEntryNameBytes = 13;
constexpr std::size_t kNameBytes = 30;
constexpr std::size_t kTagBytes = 5;
constexpr std::size_t kPoly1NameBytes = 10;

// Which optional fields a version carries.
struct Gates {
    std::int16_t major, minor;
    // A higher major version passes whatever its minor is: 1.1 fails this test, while 1.2 and 2.0
    // both pass.
    bool referred_limits() const { return major > 1 || minor >= 2; }
    bool limits() const { return major > 1 || minor >= 24; }
    bool ground_weight() const { return major > 1 || minor >= 25; }
    // The one gate that closes with time: 1.25 passes, 1.26 and 2.0 do not.
    bool one_curve_spare() const { return major == 1 && minor < 26; }
    // For fields that came within major version 2: from2(4) holds for 2.4 and 3.0, not for 2.3 or
    // any 1.x.
    bool from2(std::int16_t m) const { return major > 2 || (major == 2 && minor >= m); }
};

void fail(const std::string& what) {
    throw std::invalid_argument(what);
}

// The subtraction is done in int so that a size of 0 gives -1, the mark of an empty series,
// instead of wrapping round. Sizes up to 32768 fit the result.
std::int16_t degree_of(std::size_t size) {
    return static_cast<std::int16_t>(static_cast<int>(size) - 1);
}

// Keeps a reference to the description, which must outlive the emitter. The buffer is never
// cleared, so an emitter serves for one call of emit.
class XptEmitter {
  public:
    XptEmitter(const XptData& d) : d_(d), g_{d.major, d.minor} {}

    std::vector<std::uint8_t> emit();

  private:
    void f64(double v) { out_.put_double(v); }
    void i16(std::int16_t v) { out_.put_short(v); }
    void doubles(const double* values, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) f64(values[k]);
    }
    // Row by row, the second index running fastest: two rows of three give c00 c01 c02 c10 c11
    // c12. Only one column degree is written for the whole series, so a row of another length
    // could not be told apart and is refused.
    void coefficients2(const Series2& s) {
        for (const auto& row : s.c) {
            if (row.size() != s.c.front().size()) fail("ragged two-variable series");
            for (double v : row) f64(v);
        }
    }
    // An empty series has no first row to measure, so it gets -1 here just as it does for its
    // rows.
    static std::int16_t columns(const Series2& s) {
        return s.c.empty() ? -1 : degree_of(s.c.front().size());
    }
    // A referred power series carries its upper clamp after the factor.
    void series2(const Series2& s, const double* upper = nullptr) {
        // Degrees are written, not counts: three rows of two coefficients give 2 and 1.
        i16(degree_of(s.c.size()));
        i16(columns(s));
        if (g_.limits()) doubles(s.limits.data(), 4);
        f64(s.scale1);
        f64(s.scale2);
        f64(s.factor);
        if (upper != nullptr) f64(*upper);
        coefficients2(s);
    }
    void coefficients3(const Series3& s) {
        for (const auto& plane : s.c) {
            for (const auto& row : plane) {
                if (row.size() != s.c.front().front().size()) fail("ragged series");
                for (double v : row) f64(v);
            }
        }
    }
    // A series without planes is written with the degrees -1, 0, 0.
    void degrees3(const Series3& s) {
        i16(degree_of(s.c.size()));
        // The emptiness tests come first because front() may not be called on an empty vector; the
        // next line relies on the same short circuit, one level deeper.
        i16(s.c.empty() ? 0 : degree_of(s.c.front().size()));
        i16(s.c.empty() || s.c.front().empty() ? 0 : degree_of(s.c.front().front().size()));
    }
    // Hover and forward series: scales first, third, second.
    void rotor_series(const Series3& s) {
        degrees3(s);
        f64(s.scale1);
        f64(s.scale3);
        f64(s.scale2);
        f64(s.factor);
        coefficients3(s);
    }
    // All curve headers come before all points. Two curves of 3 and 5 points give 2, 4, then 3 and
    // its parameter, 5 and its parameter, then the eight pairs in curve order.
    void family(const Family& f) {
        i16(static_cast<std::int16_t>(f.curves.size()));
        std::size_t longest = 0;
        for (const Curve& c : f.curves) longest = std::max(longest, c.points.size());
        // Without points the last index is written as 0, not as the -1 that degree_of would give.
        // A max_point other than 0 replaces the computed value.
        const std::int16_t last = longest > 0 ? degree_of(longest) : 0;
        i16(f.max_point != 0 ? f.max_point : last);
        for (const Curve& c : f.curves) {
            i16(static_cast<std::int16_t>(c.points.size()));
            f64(c.parameter);
        }
        for (const Curve& c : f.curves) {
            for (const auto& [x, y] : c.points) {
                f64(x);
                f64(y);
            }
        }
    }
    void entries(const std::vector<Entry>& list) {
        i16(static_cast<std::int16_t>(list.size()));
        for (const Entry& e : list) {
            out_.put_text(e.name, kEntryNameBytes);
            f64(e.value);
        }
    }
    void power_section();
    void increment(const Increment& b);
    void increment_pass(const std::vector<Increment>& pass);
    void fuel_flow_section();

    const XptData& d_;
    Gates g_;
    ByteEmitter out_{modelkit::ByteOrder::little_endian};
};

// The type number is already written when this runs. A type other than 0, 1 or 2 adds nothing, not
// even list 1.
void XptEmitter::power_section() {
    switch (d_.power_type) {
        case 0:
            entries(d_.list1);
            series2(d_.power_a);
            series2(d_.power_b);
            break;
        case 1:
            entries(d_.list1);
            // The number of tables is not written anywhere; it is implied by the count at the head
            // of list 1, so the two must agree.
            if (d_.power_tables.size() != d_.list1.size()) fail("one power table per entry");
            for (const Series2& s : d_.power_tables) series2(s);
            break;
        case 2:
            entries(d_.list1);
            series2(d_.power_referred, &d_.power_referred_upper);
            break;
        default:
            break;
    }
}

// The kind picks the middle part of the block, and a kind other than 0 or 1 has none; the fixed
// increment closes the block in every case.
void XptEmitter::increment(const Increment& b) {
    i16(b.kind);
    i16(b.side);
    if (g_.from2(4)) {
        i16(b.form);
        // These forms carry no count of their own either and are matched to list 1 by position.
        if (b.table_forms.size() != d_.list1.size()) fail("one table form per entry");
        for (std::int16_t form : b.table_forms) i16(form);
    }
    if (b.kind == 0) {
        i16(b.selection);
        // Form 0 writes polynomials, each behind its own lower and upper limit; other forms write
        // curve families without limits. With a selection other than 0 or 1 no table follows.
        if (b.form == 0 && (b.selection == 0 || b.selection == 1)) {
            // Checked before the loop because it indexes all three arrays by the position of the
            // polynomial.
            if (b.lower.size() != b.polys.size() || b.upper.size() != b.polys.size()) {
                fail("limits per increment table");
            }
            for (std::size_t t = 0; t < b.polys.size(); ++t) {
                f64(b.lower[t]);
                f64(b.upper[t]);
                series2(b.polys[t]);
            }
        } else if (b.selection == 0 || b.selection == 1) {
            for (const Family& f : b.families) family(f);
        }
    } else if (b.kind == 1) {
        i16(b.constant_index);
        f64(b.constant_factor);
    }
    f64(b.fixed_increment);
}

void XptEmitter::increment_pass(const std::vector<Increment>& pass) {
    // Three blocks up to 1.23, four from 1.24, five from 2.6. The count is not written, so a block
    // too many or too few would displace the rest of the file.
    const std::size_t expected = 3 + (g_.limits() ? 1 : 0) + (g_.from2(6) ? 1 : 0);
    if (pass.size() != expected) fail("a pass holds one block per table the version has");
    for (const Increment& b : pass) increment(b);
}

// Here the three scales go in their natural order, unlike in rotor_series. The limits have
// different gates: at 1.10 the one-variable series has them and the three-variable one does not.
void XptEmitter::fuel_flow_section() {
    if (d_.fuel_flow_type == 0) {
        const Series3& s = d_.fuel_flow;
        degrees3(s);
        if (g_.limits()) doubles(s.limits.data(), 6);
        f64(s.scale1);
        f64(s.scale2);
        f64(s.scale3);
        f64(s.factor);
        coefficients3(s);
    } else if (d_.fuel_flow_type == 1) {
        const Series1& s = d_.referred_flow;
        i16(degree_of(s.c.size()));
        if (g_.referred_limits()) doubles(s.limits.data(), 2);
        f64(s.scale);
        f64(s.factor);
        for (double v : s.c) f64(v);
    }
}

std::vector<std::uint8_t> XptEmitter::emit() {
    i16(d_.major);
    i16(d_.minor);
    out_.put_text(d_.name, kNameBytes);
    i16(d_.ground_effect_law);
    // The spare values fill places between the named fields. Across this method each of the twenty
    // is written once, in index order: 0 to 2 here, then 3 to 10, 11 to 14 and 15 to 19.
    for (double v : {d_.rotor_diameter, d_.tip_speed, d_.solidity, d_.spare[0], d_.spare[1],
                     d_.disk_area, d_.spare[2], d_.download_fraction}) {
        f64(v);
    }
    f64(d_.second_diameter);
    doubles(&d_.spare[3], 8);
    f64(d_.airframe_drag_area);
    if (g_.limits()) f64(d_.drag_area_allowance);
    for (const LiftingSurface& s : d_.surfaces) {
        for (double v : {s.lift_coefficient, s.area, s.aspect_ratio, s.reference_drag_area}) f64(v);
    }
    if (g_.from2(1)) f64(d_.climb_efficiency);
    i16(d_.unit_count);
    out_.put_text(d_.tag, kTagBytes);
    f64(d_.transmission_efficiency);
    if (g_.from2(5)) f64(d_.accessory_power);
    f64(d_.referred_scale);
    doubles(d_.referred_exp.data(), 5);
    doubles(&d_.spare[11], 4);
    f64(d_.ooge_height);
    f64(d_.ground_effect_offset);
    if (g_.ground_weight()) f64(d_.ground_effect_weight);
    rotor_series(d_.hover);
    for (double v : {d_.spare[15], d_.spare[16], d_.mu_threshold, d_.spare[17], d_.spare[18],
                     d_.spare[19]}) {
        f64(v);
    }
    rotor_series(d_.forward);
    i16(d_.power_type);
    power_section();
    // Temperature factor: the second variable's degree first.
    const Series2& tf = d_.temperature_factor;
    i16(columns(tf));
    i16(degree_of(tf.c.size()));
    if (g_.limits()) doubles(tf.limits.data(), 4);
    // The scales follow the swapped order of the degrees, but the limits and the coefficients are
    // written as stored. With two rows of three the degrees read 2, 1 and the coefficients still
    // go row by row.
    f64(tf.scale2);
    f64(tf.scale1);
    f64(tf.factor);
    coefficients2(tf);
    f64(d_.base_increment);
    // Two passes from 2.3, one before; the number is implied by the version and not written.
    if (d_.increment_passes.size() != (g_.from2(3) ? 2u : 1u)) fail("increment passes");
    for (const auto& pass : d_.increment_passes) increment_pass(pass);
    f64(d_.increment_constants[0]);
    f64(d_.increment_constants[1]);
    f64(d_.option_increment);
    entries(d_.list2);
    series2(d_.list2_polys[0]);
    series2(d_.list2_polys[1]);
    if (g_.from2(9)) series2(d_.list2_polys[2]);
    i16(d_.fuel_flow_type);
    fuel_flow_section();
    family(d_.altitude_families[0]);
    // Families keep the order A to E with gaps by version: 2.6 writes A and D, 2.7 adds B and C,
    // 2.8 adds E. Each correction pair stands directly before the family it belongs to, D or E.
    if (g_.from2(7)) {
        family(d_.altitude_families[1]);
        family(d_.altitude_families[2]);
    }
    if (g_.from2(8)) doubles(d_.correction_d.data(), 2);
    family(d_.altitude_families[3]);
    if (g_.from2(8)) {
        doubles(d_.correction_e.data(), 2);
        family(d_.altitude_families[4]);
    }
    // The old layout is not a family of one: it has no curve count or last index, and the
    // parameter comes before the point count instead of after it.
    if (g_.one_curve_spare()) {
        if (d_.spare_curves.curves.size() != 1) fail("old files hold one spare curve");
        const Curve& c = d_.spare_curves.curves.front();
        f64(c.parameter);
        i16(static_cast<std::int16_t>(c.points.size()));
        for (const auto& [x, y] : c.points) {
            f64(x);
            f64(y);
        }
    } else {
        family(d_.spare_curves);
    }
    doubles(d_.envelope_params.data(), 3);
    family(d_.envelope);
    i16(static_cast<std::int16_t>(d_.poly1_records.size()));
    for (const Poly1Record& r : d_.poly1_records) {
        out_.put_text(r.first_name, kPoly1NameBytes);
        out_.put_text(r.second_name, kPoly1NameBytes);
        i16(degree_of(r.series.c.size()));
        if (g_.limits()) doubles(r.series.limits.data(), 2);
        f64(r.series.scale);
        f64(r.series.factor);
        for (double v : r.series.c) f64(v);
    }
    family(d_.polar);
    return out_.bytes();
}

// Shortest text that reads back as the same double.
std::string number(double value) {
    // The longest shortest-form double takes 24 characters, so 32 are enough. to_chars ignores the
    // locale, which keeps the decimal mark a point; a decimal comma would split the value in two
    // on a comma-separated line.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) fail("unwritable number");
    return std::string(buffer, end);
}

// Serves whole numbers and doubles alike: a 16-bit value is exact as a double and prints without a
// fraction, so 3 stays "3". No values give a bare line feed.
template <typename Values>
std::string line_of(const Values& values) {
    std::string line;
    for (const auto& v : values) {
        if (!line.empty()) line += ',';
        line += number(static_cast<double>(v));
    }
    return line + '\n';
}

// The last line is shorter when per_line does not divide count. per_line must be above 0, or the
// loop would not advance.
std::string flags_lines(const std::int16_t* flags, std::size_t count, std::size_t per_line) {
    std::string text;
    for (std::size_t f = 0; f < count; f += per_line) {
        std::vector<std::int16_t> line(flags + f, flags + std::min(count, f + per_line));
        text += line_of(line);
    }
    return text;
}

}  // namespace

std::vector<std::uint8_t> xpt_bytes(const XptData& data) {
    return XptEmitter(data).emit();
}

std::string cfg_text(const CfgData& c) {
    std::string text;
    if (c.specific) {
        text += "[specific]\n";
    } else {
        text += line_of(c.header);
        text += "counted layout\n";
    }
    // The header values count only in the counted layout; with the specific one they are neither
    // written nor looked at.
    const bool extended = !c.specific && (c.header[0] > 0 || c.header[1] > 0);
    text += line_of(std::vector<double>{c.max_weight, c.height_above_ground, c.base_drag_area,
                                        c.extra_download});
    text += "\n";
    text += line_of(std::vector<double>{0, c.start_weight, 0, 0, 0, 0, c.landing_weight});
    text += line_of(c.line4);
    text += line_of(c.line5);
    text += line_of(std::vector<double>{c.fuel_flow});
    text += line_of(std::vector<double>{c.rotor_speed, c.first_condition, c.last_condition});
    // The five options and three settings share one line of eight, so the whole numbers are
    // widened to double first.
    std::vector<double> line8(c.options.begin(), c.options.end());
    line8.insert(line8.end(), c.settings.begin(), c.settings.end());
    text += line_of(line8);
    text += line_of(std::vector<double>{c.fuel_flow_factor, c.power_required_factor,
                                        c.power_available_factor});
    text += "\n";
    // 33 flags in eleven lines of three, then the other 6 in three lines of two.
    text += flags_lines(c.flags5048.data(), 33, 3);
    text += flags_lines(c.flags5048.data() + 33, 6, 2);
    text += flags_lines(c.flags6007.data(), 18, 3);
    text += flags_lines(c.flags6007.data() + 18, 1, 1);
    // Flags 0 to 20, 22 to 24 and 25 to 34. Numbers 21, 35 and 36 are skipped here because they go
    // on a line that only the extended layout has.
    text += flags_lines(c.flags_cruise.data(), 21, 3);
    text += flags_lines(c.flags_cruise.data() + 22, 3, 3);
    text += flags_lines(c.flags_cruise.data() + 25, 10, 2);
    if (extended) {
        text += line_of(std::vector<std::int16_t>{c.flags_cruise[21], c.flags_cruise[35],
                                                  c.flags_cruise[36]});
    }
    for (int mode = 0; mode < 2; ++mode) {  // 7024, then 7023
        for (const auto& flags : c.list1_flags[static_cast<std::size_t>(mode)]) text += line_of(flags);
        for (const auto& flags : c.list2_flags[static_cast<std::size_t>(mode)]) text += line_of(flags);
        const auto& s = c.scalar_flags[static_cast<std::size_t>(mode)];
        if (mode == 0) {
            // Flag 6 takes the sixth place here, and flag 5 moves to the extended line.
            text += line_of(std::vector<std::int16_t>{s[0], s[1], s[2], s[3], s[4], s[6]});
            if (extended) text += line_of(std::vector<std::int16_t>{s[5]});
        } else {
            text += line_of(std::vector<std::int16_t>{s[0], s[1], s[2], s[3], s[4], s[5]});
            // This mode has a closing line in both layouts, blank when not extended, whereas the
            // first mode simply leaves its extra line out.
            text += extended ? line_of(std::vector<std::int16_t>{s[6], s[7]}) : std::string("\n");
        }
    }
    return text;
}

}  // namespace paramkit
