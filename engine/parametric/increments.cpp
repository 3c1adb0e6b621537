/*
 * Adds up the increments that the options and settings switch on for one side, power required or
 * power available. The sum decides which blocks count and settles the base for percentages before
 * any table is read; a block then yields a constant, a table value or a percentage of that base.
 * One undefined increment makes the whole sum undefined.
 */
#include "parametric/air_data.h"
#include "parametric/parametric_constants.h"
#include "parametric/polynomials.h"
#include "parametric/power.h"

namespace orvan {

namespace {

constexpr int kCombinedTable = 4;

double table_value(const EntryTable& table, double h, double t) {
    if (table.form == 0) return APX_series_value(table.poly, h, t);
    return APX_interp_family(h, t, table.curves);
}

// The lower limit is applied last, so it wins if the two cross.
double clamped(double t, double upper, double lower) {
    if (t > upper) t = upper;
    if (t < lower) t = lower;
    return t;
}

bool set(std::int16_t option) {
    return option != 0;
}

}  // namespace

double APX_increment(int table, std::int16_t side, std::int16_t k, double h, double t, double x,
                     const ApxModelData& data) {
    const IncrementBlock& b =
        data.incrementBlocks[static_cast<std::size_t>(table)][static_cast<std::size_t>(side)];
    // A constant is settled before the tables, so an undefined x does not affect it.
    if (b.kind == 1) return b.constantFactor * data.incrementConstant(b.constantIndex);
    if (b.kind != 0) return 0.0;
    if (b.selection == 0) {
        if (b.tables.empty()) return 0.0;
        return table_value(b.tables[0], h, clamped(t, b.upperLimits[0], b.lowerLimits[0]));
    }
    if (b.selection == 1) {
        // An entry the list does not have adds nothing.
        if (k < 0 || static_cast<std::size_t>(k) >= b.tables.size()) return 0.0;
        if (apx_undefined(x)) return kApxUndefined;
        const auto e = static_cast<std::size_t>(k);
        // The table gives per cent of x: 3.0 from the table with x = 2000 makes 20 * 3.0 = 60.
        return (x / 100.0) *
               table_value(b.tables[e], h, clamped(t, b.upperLimits[e], b.lowerLimits[e]));
    }
    return 0.0;
}

double APX_sum_increments(std::int16_t side, ApxArgs args, ApxModelData& data) {
    const auto& o = args.d.options;
    auto& st = args.d.settings;
    const double h = args.b.pressureAltitude;
    const double t = args.b.temperature;
    const std::int16_t k = args.c.list1Index;
    const auto block = [&](int table) -> const IncrementBlock& {
        return data.incrementBlocks[static_cast<std::size_t>(table)][static_cast<std::size_t>(side)];
    };
    bool percentage = false;
    if (side != 0) {
        for (int j = 0; j < kCombinedTable; ++j) {
            if (block(j).kind == 0 && block(j).selection != 0) percentage = true;
        }
    }
    // Worked out once, and only when one of tables 0 to 3 needs it as the base for percentages.
    st[3] = percentage ? APX_power_available(0, args, data) : 0.0;
    const double x = side == 0 ? st[4] : st[3];
    // An undefined increment (a flat segment of a curve family, a base that
    // could not be had) makes the sum undefined rather than a number.
    bool undefined = false;
    const auto add = [&](int table) {
        const double value = APX_increment(table, side, k, h, t, x, data);
        if (apx_undefined(value)) undefined = true;
        return value;
    };
    // A default block has side 0, so a slot of side 1 left at its defaults adds nothing.
    const auto on_side = [&](int table) { return block(table).side == side; };

    double acc = side == 0 ? data.baseIncrement / data.transmissionEfficiency : 0.0;
    if (set(o[0]) && set(o[2])) {
        // The combined table stands in for tables 0 and 2 only if it changes the sum. From 100, a
        // combined 12 gives 112 and skips both; a combined 0 leaves 100, so separate increments of
        // 5 and 4 give 109.
        const double before = acc;
        if (on_side(kCombinedTable)) acc += add(kCombinedTable);
        if (acc == before) {
            if (on_side(0)) acc += add(0);
            if (on_side(2)) acc += add(2);
        }
    }
    if (set(o[0]) && !set(o[2]) && on_side(0)) acc += add(0);
    if (set(o[1]) && on_side(1)) acc += add(1);
    if (set(o[2]) && !set(o[0]) && on_side(2)) acc += add(2);
    if (set(o[3]) && on_side(3)) acc += add(3);
    if (side == 1) {
        if (st[0] != 0.0) acc += st[0] * data.incrementConstants[0];
        if (st[1] != 0.0) acc += st[1] * data.incrementConstants[1];
        if (set(o[4])) acc += data.optionIncrement;
        if (st[2] != 0.0) acc += st[2];
    }
    return undefined ? kApxUndefined : acc;
}

}  // namespace orvan
