/*
 * Lays out model and table records by appending their fields in file order to one shared
 * ByteEmitter. Model file records are packed without padding and vary in length, so each list
 * follows its count and type-dependent values follow their type. Table records have a fixed stride
 * instead: their emitters note the size on entry and pad to that size plus the stride. When a
 * count or text is refused, the exception leaves the bytes already appended in the emitter, so its
 * contents are then incomplete.
 */
#include "modelkit/record_emitter.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace modelkit {

namespace {

constexpr std::int16_t kEquationType = 1;
constexpr std::int16_t kContinuationType = 2;

// Checks before narrowing, so with a capacity of INT16_MAX a size of 32767 passes and 32768 throws
// instead of becoming negative. The capacity must itself fit a short for the cast to keep the
// value.
std::int16_t count_of(std::size_t size, std::size_t capacity, const char* what) {
    if (size > capacity) {
        throw std::invalid_argument(std::string(what) + ": " + std::to_string(size) +
                                    " entries, at most " + std::to_string(capacity));
    }
    return static_cast<std::int16_t>(size);
}

bool is_enum(InputType type) {
    return type == InputType::enum_id || type == InputType::enum_value;
}

// The form is the owner's type and sets the item size: 2 + 40 = 42 bytes for enum_id, 8 + 40 = 48
// for enum_value.
void emit_items(ByteEmitter& out, const std::vector<EnumItem>& items, InputType form) {
    out.put_short(count_of(items.size(), INT16_MAX, "enumeration items"));
    for (const EnumItem& item : items) emit_enum_item(out, item, form);
}

template <std::size_t N>
void emit_shorts(ByteEmitter& out, const std::array<std::int16_t, N>& values) {
    for (std::int16_t v : values) out.put_short(v);
}

// A fixed array of floats: the values given, then zeros.
void emit_floats(ByteEmitter& out, const std::vector<float>& values, std::size_t capacity) {
    for (float v : values) out.put_float(v);
    // Three values with a capacity of 16 are followed by 13 zeros. Too many values would not be
    // cut here, so callers check the size first.
    for (std::size_t i = values.size(); i < capacity; ++i) out.put_float(0.0f);
}

// Eleven shorts, four range floats and 20 coefficients take 22 + 16 + 80 = 118 bytes, which leaves
// four zero bytes for emit_equation to add.
void emit_equation_fields(ByteEmitter& out, const Equation& e) {
    out.put_short(kEquationType);
    out.put_short(e.link);
    emit_shorts(out, e.spare);
    out.put_short(e.scale_a);
    out.put_short(e.scale_b);
    out.put_short(e.scale_answer);
    out.put_short(e.form);
    out.put_short(e.swap);
    out.put_short(e.powers_a);
    out.put_short(e.powers_b);
    out.put_float(e.low_a);
    out.put_float(e.high_a);
    out.put_float(e.low_b);
    out.put_float(e.high_b);
    for (float c : e.coefficients) out.put_float(c);
}

// The type and 30 floats take 2 + 120 = 122 bytes, the whole stride, so this record gets no
// padding.
void emit_equation_fields(ByteEmitter& out, const Continuation& c) {
    out.put_short(kContinuationType);
    for (float v : c.coefficients) out.put_float(v);
}

// The other 120 bytes of the record come from the padding in emit_equation.
void emit_equation_fields(ByteEmitter& out, const OtherEquationRecord& r) {
    out.put_short(r.type);
}

}  // namespace

void emit_file_header(ByteEmitter& out, const FileHeader& header) {
    out.put_creator();
    out.put_text(header.date, kDateWidth);
    out.put_float(header.spare);
    out.put_float(header.version);
}

void emit_model_info(ByteEmitter& out, const ModelInfo& info) {
    out.put_text(info.title, kNameWidth);
    for (const std::string& prefix : info.prefixes) out.put_text(prefix, kPrefixWidth);
    for (const std::string& line : info.descriptions) out.put_text(line, kDescriptionWidth);
    out.put_short(info.value);
}

void emit_constant(ByteEmitter& out, const Constant& constant) {
    out.put_short(constant.id);
    out.put_double(constant.value);
}

void emit_enum_item(ByteEmitter& out, const EnumItem& item, InputType form) {
    if (form == InputType::enum_value) {
        out.put_double(item.value);
    } else {
        out.put_short(item.id);
    }
    out.put_text(item.label, kNameWidth);
}

void emit_mode_descriptor(ByteEmitter& out, const ModeDescriptor& descriptor) {
    out.put_short(descriptor.category);
    out.put_text(descriptor.name, kNameWidth);
    out.put_short(descriptor.type_mask);
    out.put_short(descriptor.old_mode_id);
    out.put_boolean(descriptor.enabled);
}

void emit_input(ByteEmitter& out, const Input& input) {
    out.put_short(input.id);
    out.put_text(input.name, kNameWidth);
    out.put_text(input.units, kUnitsWidth);
    out.put_boolean(input.iterate);
    out.put_short(input.iterate_order);
    out.put_double(input.iterate_step);
    // The type must precede the values because it decides their form. It ends the 75 bytes common
    // to all inputs; then come 24 bytes for a real, 6 for an integer, or 4 plus the items for an
    // enumeration.
    out.put_short(static_cast<std::int16_t>(input.type));
    switch (input.type) {
        case InputType::real:
            out.put_double(input.real_minimum);
            out.put_double(input.real_maximum);
            out.put_double(input.real_default);
            break;
        case InputType::integer:
            out.put_short(input.integer_minimum);
            out.put_short(input.integer_maximum);
            out.put_short(input.integer_default);
            break;
        case InputType::enum_id:
        case InputType::enum_value:
            out.put_short(input.enum_default);
            emit_items(out, input.items, input.type);
            break;
        default:  // an unknown type has nothing more in the file
            break;
    }
}

void emit_output(ByteEmitter& out, const Output& output) {
    out.put_short(output.id);
    out.put_text(output.name, kNameWidth);
    out.put_text(output.units, kUnitsWidth);
    out.put_short(static_cast<std::int16_t>(output.type));
    // A real or integer output ends with its type, and items given for it are not written.
    if (is_enum(output.type)) emit_items(out, output.items, output.type);
}

void emit_step(ByteEmitter& out, const Step& step) {
    out.put_short(step.result_id);
    out.put_short(step.branch_kind);
    out.put_short(step.compare_id);
    out.put_short(step.target_step);
    out.put_short(step.operation);
    emit_shorts(out, step.operands);
    out.put_short(step.error_code);
}

// Steps are written as given and all counted, so an end marker in mode.steps is part of the count;
// none is added here.
void emit_mode(ByteEmitter& out, const Mode& mode) {
    out.put_short(mode.id);
    emit_mode_descriptor(out, mode.descriptor);
    out.put_short(count_of(mode.inputs.size(), INT16_MAX, "inputs"));
    for (const Input& input : mode.inputs) emit_input(out, input);
    out.put_short(count_of(mode.outputs.size(), INT16_MAX, "outputs"));
    for (const Output& output : mode.outputs) emit_output(out, output);
    out.put_short(count_of(mode.steps.size(), INT16_MAX, "steps"));
    for (const Step& step : mode.steps) emit_step(out, step);
}

// The model id and information take 2 + 282 bytes, so after the 35-byte head the constant count
// lies at offset 319. From the first mode on, offsets depend on the contents.
void emit_model_body(ByteEmitter& out, const Model& model) {
    out.put_short(model.model_id);
    emit_model_info(out, model.info);
    out.put_short(count_of(model.constants.size(), INT16_MAX, "constants"));
    for (const Constant& constant : model.constants) emit_constant(out, constant);
    out.put_short(count_of(model.modes.size(), INT16_MAX, "modes"));
    for (const Mode& mode : model.modes) emit_mode(out, mode);
}

void emit_equation(ByteEmitter& out, const EquationRecord& record) {
    const std::size_t start = out.size();
    // The alternative held selects the overload, which writes the matching type code. A new
    // alternative in EquationRecord needs its own overload, or this call does not compile.
    std::visit([&out](const auto& r) { emit_equation_fields(out, r); }, record);
    // pad_to takes an absolute size, hence the saved start: a record begun at 157 is filled up to
    // 279. It throws if the fields already run past the stride.
    out.pad_to(start + kEquationStride);
}

// The fields take 26 bytes of shorts and 49 of name, so one zero byte completes the 76.
void emit_polyindex(ByteEmitter& out, const Polyindex& polyindex) {
    const std::size_t start = out.size();
    emit_shorts(out, polyindex.spare);
    out.put_short(polyindex.index);
    emit_shorts(out, polyindex.equations);
    emit_shorts(out, polyindex.limits);
    out.put_text(polyindex.name, kPolyindexNameWidth);
    out.pad_to(start + kPolyindexStride);
}

void emit_index(ByteEmitter& out, const IndexTable& index) {
    const std::size_t start = out.size();
    const std::int16_t rows = count_of(index.first_values.size(), kIndexRows, "first-index values");
    const std::int16_t columns =
        count_of(index.second_values.size(), kIndexColumns, "second-index values");
    // Called only for its check: the loop below stops at kIndexRows and would silently drop
    // further rows.
    count_of(index.grid.size(), kIndexRows, "grid rows");
    emit_shorts(out, index.spare);
    for (std::size_t r = 0; r < kIndexRows; ++r) {
        const std::vector<std::int16_t> empty;
        // Missing rows and short rows are written as zeros, which keeps cell (r, c) at 4 + 2 x
        // (16r + c) within the record. Both choices are const vectors, so row refers to the grid's
        // own row without a copy.
        const auto& row = r < index.grid.size() ? index.grid[r] : empty;
        count_of(row.size(), kIndexColumns, "grid columns");
        for (std::size_t c = 0; c < kIndexColumns; ++c) out.put_short(c < row.size() ? row[c] : 0);
    }
    // The counts used follow the full-size grid: 4 + 1280 + 4 + 160 + 64 bytes make exactly 1512.
    out.put_short(rows);
    out.put_short(columns);
    emit_floats(out, index.first_values, kIndexRows);
    emit_floats(out, index.second_values, kIndexColumns);
    out.pad_to(start + kIndexStride);
}

void emit_limit(ByteEmitter& out, const Limit& limit) {
    const std::size_t start = out.size();
    const std::int16_t points = count_of(limit.abscissae.size(), kLimitPoints, "limit points");
    // The record holds a single point count for all three arrays, so they must agree in length.
    // This is settled before the first byte is appended.
    if (limit.lows.size() != limit.abscissae.size() ||
        limit.highs.size() != limit.abscissae.size()) {
        throw std::invalid_argument("limit bounds do not match its abscissae");
    }
    out.put_short(limit.next);
    emit_shorts(out, limit.spare);
    out.put_short(points);
    out.put_short(limit.kind);
    emit_floats(out, limit.abscissae, kLimitPoints);
    emit_floats(out, limit.lows, kLimitPoints);
    emit_floats(out, limit.highs, kLimitPoints);
    out.pad_to(start + kLimitStride);
}

}  // namespace modelkit
